/*
 * Subclasses raw windows through a fixed pool of 512 slots. Each slot has its own generated window
 * procedure, SlotProc<N>, so a message finds its slot without any window data. Install takes the
 * first free slot and swaps the window's procedure for the slot's. Dispatch hands each message to
 * the control's HookWindowProc. Release puts the former procedure back when ours is still on top;
 * otherwise the slot passes messages on until WM_NCDESTROY frees it.
 */
#include "skin/engine/controls/raw_window_proc.h"

#include <array>
#include <utility>

#include "skin/engine/controls/skin_control.h"
#include "ui/application.h"

namespace skin {

namespace {

constexpr std::size_t kSlots = 512;

std::array<TRawWindowProc, kSlots>& Slots() {
  static std::array<TRawWindowProc, kSlots> slots;
  return slots;
}

template <std::size_t N>
LRESULT CALLBACK SlotProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // N is fixed when the template is instantiated, so each of the 512 procedures names its own
  // slot.
  return TRawWindowProc::Dispatch(N, window, msg, wParam, lParam);
}

template <std::size_t... N>
constexpr std::array<WNDPROC, sizeof...(N)> MakeProcs(std::index_sequence<N...>) {
  // Expands the index sequence into one pointer per slot, from 0 to 511.
  return {&SlotProc<N>...};
}

const std::array<WNDPROC, kSlots>& Procs() {
  static const std::array<WNDPROC, kSlots> procs = MakeProcs(std::make_index_sequence<kSlots>{});
  return procs;
}

LRESULT CallOld(WNDPROC proc, bool unicode, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return DefWindowProcW(window, msg, wParam, lParam);
  return unicode ? CallWindowProcW(proc, window, msg, wParam, lParam)
                 : CallWindowProcA(proc, window, msg, wParam, lParam);
}

}  // namespace

WNDPROC TRawWindowProc::Procedure() const { return Procs()[slot_]; }

std::size_t TRawWindowProc::Capacity() { return kSlots; }

std::size_t TRawWindowProc::InUse() {
  std::size_t n = 0;
  // Counts slots still in use, including released ones kept for pass-through.
  for (const TRawWindowProc& p : Slots()) n += p.used_ ? 1 : 0;
  return n;
}

TRawWindowProc* TRawWindowProc::Install(TSkinControl* control, HWND window, bool unicode,
                                        WNDPROC& previous) {
  auto& slots = Slots();
  // First free slot wins. With all 512 in use the install fails with nullptr.
  for (std::size_t i = 0; i < kSlots; ++i) {
    TRawWindowProc& p = slots[i];
    if (p.used_) continue;
    p.used_ = true;
    p.slot_ = i;
    p.control_ = control;
    p.window_ = window;
    p.unicode_ = unicode;
    const auto proc = reinterpret_cast<LONG_PTR>(Procs()[i]);
    // The former procedure is known before the first message reaches ours.
    p.previous_ = reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                                    : GetWindowLongPtrA(window, GWLP_WNDPROC));
    const LONG_PTR old = unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, proc)
                                 : SetWindowLongPtrA(window, GWLP_WNDPROC, proc);
    // SetWindowLongPtr returns 0 on failure. The slot is wiped and free again.
    if (!old) {
      p = TRawWindowProc{};
      return nullptr;
    }
    p.previous_ = reinterpret_cast<WNDPROC>(old);
    previous = p.previous_;
    return &p;
  }
  return nullptr;
}

void TRawWindowProc::Release(TRawWindowProc* proc) {
  if (!proc || !proc->used_) return;
  // Cleared first, so any further message goes to the former procedure instead of the control.
  proc->control_ = nullptr;
  // A destroyed window needs no restore; the slot is simply freed.
  if (!IsWindow(proc->window_)) {
    *proc = TRawWindowProc{};
    return;
  }
  const LONG_PTR current = proc->unicode_ ? GetWindowLongPtrW(proc->window_, GWLP_WNDPROC)
                                          : GetWindowLongPtrA(proc->window_, GWLP_WNDPROC);
  // The former procedure is restored only while ours is the window's current one.
  if (current == reinterpret_cast<LONG_PTR>(proc->Procedure())) {
    const auto old = reinterpret_cast<LONG_PTR>(proc->previous_);
    if (proc->unicode_)
      SetWindowLongPtrW(proc->window_, GWLP_WNDPROC, old);
    else
      SetWindowLongPtrA(proc->window_, GWLP_WNDPROC, old);
    *proc = TRawWindowProc{};
  }
  // Otherwise a procedure installed later still calls ours: it keeps
  // passing messages on until the window goes.
}

LRESULT TRawWindowProc::Dispatch(std::size_t slot, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TRawWindowProc& p = Slots()[slot];
  // A free slot still receiving messages falls back to the default procedure.
  if (!p.used_) return DefWindowProcW(window, msg, wParam, lParam);
  if (!p.control_) {
    // Copied before the reset below, which wipes the slot. WM_NCDESTROY is the window's last
    // message, so the slot can be reused afterwards.
    const WNDPROC previous = p.previous_;
    const bool unicode = p.unicode_;
    if (msg == WM_NCDESTROY) p = TRawWindowProc{};
    return CallOld(previous, unicode, window, msg, wParam, lParam);
  }
  ui::TMessage m{msg, wParam, lParam, 0};
  // Exceptions are stopped here so none leaves the window procedure. The result is whatever the
  // hook left in m.Result.
  try {
    p.control_->HookWindowProc(m);
  } catch (...) {
    ui::HandleEscapedException();
  }
  return m.Result;
}

}  // namespace skin
