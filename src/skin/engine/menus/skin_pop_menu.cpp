/*
 * Binds one pop-up menu window to its skin. Subclass stores this object in a window property and
 * installs PopMenuThunk, which finds the object through that property and forwards messages to
 * WndProc. When skinning is off, every message except the skin query goes to the saved procedure.
 * Otherwise the object handles erasing, non-client painting and WM_PRINT itself. It paints from a
 * picture that BuildBackground makes at the window's size from the MenuBackground element. On
 * WM_DESTROY the object detaches and then lets the saved procedure handle that message.
 */
#include "skin/engine/menus/skin_pop_menu.h"

#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/draw_routines.h"
#include "ui/application.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

// The window properties binding a pop-up menu window to its skin. The
// previous procedure stays readable after the skin has gone, so a procedure
// someone installed above ours keeps reaching the menu's own one.
constexpr wchar_t kObjectProp[] = L"SmsSkinPopMenu";
constexpr wchar_t kPreviousProp[] = L"SmsSkinPopMenuPrevious";

// Width in pixels of the frame strips PaintFrame copies, and of the margin kept out of the
// WM_PRINT clip.
constexpr int kBorder = 3;
// GetDCEx's flag for the window's own class and style clipping.
constexpr DWORD kDcxUseStyle = 0x10000;

// A device context from GetDCEx, released at scope end.
struct TWindowDCEx {
  TWindowDCEx(HWND w, HDC d) : window(w), dc(d) {}
  HWND window;
  HDC dc;
  ~TWindowDCEx() {
    if (dc) ReleaseDC(window, dc);
  }
  TWindowDCEx(const TWindowDCEx&) = delete;
  TWindowDCEx& operator=(const TWindowDCEx&) = delete;
};

// With no object bound, the thunk falls back to the procedure kept in the second property. It
// removes that property on WM_NCDESTROY, the window's last message, and calls the procedure in the
// window's own character set.
LRESULT CALLBACK PopMenuThunk(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TSkinPopMenu*>(GetPropW(window, kObjectProp));
  if (!self) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kPreviousProp));
    if (msg == WM_NCDESTROY) RemovePropW(window, kPreviousProp);
    if (!previous) return DefWindowProcW(window, msg, wParam, lParam);
    return IsWindowUnicode(window) ? CallWindowProcW(previous, window, msg, wParam, lParam)
                                   : CallWindowProcA(previous, window, msg, wParam, lParam);
  }
  // Every exception is caught here, so none leaves the window procedure.
  try {
    return self->WndProc(msg, wParam, lParam);
  } catch (...) {
    // A failing paint is reported; the menu stays usable.
    ui::HandleEscapedException();
    return 0;
  }
}

}  // namespace

TSkinPopMenu::TSkinPopMenu(TSkinManage* manager) : manager_(manager) {}

TSkinPopMenu::~TSkinPopMenu() { Unsubclass(); }

// The fields are updated on every call, but the thunk is installed only once per attachment. A
// second call never saves the thunk itself as the previous procedure.
void TSkinPopMenu::Subclass(HWND window, TSkinData* skinData, HMENU menu) {
  window_ = window;
  skinData_ = skinData;
  menu_ = menu;
  repaint_ = false;
  if (!IsWindow(window) || attached_) return;
  // This flag selects the A or W variants here and in every later call to the saved procedure.
  unicode_ = IsWindowUnicode(window) != FALSE;
  SetPropW(window, kObjectProp, this);
  const LONG_PTR thunk = reinterpret_cast<LONG_PTR>(&PopMenuThunk);
  savedProc_ = reinterpret_cast<WNDPROC>(unicode_ ? SetWindowLongPtrW(window, GWLP_WNDPROC, thunk)
                                                  : SetWindowLongPtrA(window, GWLP_WNDPROC, thunk));
  SetPropW(window, kPreviousProp, reinterpret_cast<HANDLE>(savedProc_));
  attached_ = true;
}

// The saved procedure is restored only while the thunk is still on top. If another procedure was
// installed above it, the thunk stays in place, and since the object property is gone it reaches
// the saved procedure through kPreviousProp.
void TSkinPopMenu::Unsubclass() {
  if (!attached_) return;
  // The GDI object is deleted only when it is flagged as owned.
  if (ownsObject_ && ownedObject_) DeleteObject(ownedObject_);
  ownedObject_ = nullptr;
  ownsObject_ = false;
  if (IsWindow(window_)) {
    RemovePropW(window_, kObjectProp);
    const LONG_PTR thunk = reinterpret_cast<LONG_PTR>(&PopMenuThunk);
    const LONG_PTR current = unicode_ ? GetWindowLongPtrW(window_, GWLP_WNDPROC)
                                      : GetWindowLongPtrA(window_, GWLP_WNDPROC);
    if (current == thunk) {
      if (unicode_)
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(savedProc_));
      else
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(savedProc_));
      RemovePropW(window_, kPreviousProp);
    }
  }
  workBitmap_.reset();
  attached_ = false;
}

LRESULT TSkinPopMenu::Saved(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!savedProc_) return DefWindowProcW(window_, msg, wParam, lParam);
  return unicode_ ? CallWindowProcW(savedProc_, window_, msg, wParam, lParam)
                  : CallWindowProcA(savedProc_, window_, msg, wParam, lParam);
}

LRESULT TSkinPopMenu::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The skin query is answered even while skinning is off.
  if (msg == WM_SKINQUERY) return 1;
  if (!manager_ || !manager_->SkinningOn()) return Saved(msg, wParam, lParam);
  scratch_ = 0;
  if (msg == WM_DESTROY) {
    // The saved procedure is kept for this last call.
    const WNDPROC saved = savedProc_;
    const HWND window = window_;
    const bool unicode = unicode_;
    Unsubclass();
    if (!saved) return DefWindowProcW(window, msg, wParam, lParam);
    return unicode ? CallWindowProcW(saved, window, msg, wParam, lParam)
                   : CallWindowProcA(saved, window, msg, wParam, lParam);
  }
  switch (msg) {
    case WM_ERASEBKGND:
      // Without the xoMenuBG option the original erase runs. Either way, 1 reports the background
      // as erased.
      if (!(skinData_ && (skinData_->Options & Bit(TSkinOption::xoMenuBG))))
        Saved(msg, wParam, lParam);
      return 1;
    case WM_NCPAINT:
      // If the skin has no picture, the system's own frame is drawn.
      if (!BuildBackground()) return Saved(msg, wParam, lParam);
      PaintFrame(wParam);
      return 0;
    case WM_PRINT:
      return PrintWithBackground(wParam, lParam);
    default:
      return Saved(msg, wParam, lParam);
  }
}

bool TSkinPopMenu::BuildBackground() {
  if (!skinData_ || skinData_->SkinMissing()) return false;
  const TDataSkinObject* element = skinData_->Element(TElementSlot::MenuBackground);
  if (!element || !element->HasPicture()) return false;
  RECT r{};
  if (!GetWindowRect(window_, &r)) return false;
  OffsetRect(&r, -r.left, -r.top);
  TOwnedBitmap picture = BuildElementBitmap(r, element->Bitmap.get(), element->Margins(), false,
                                            element->Tile == 1, element->Frame < 1 ? 1 : element->Frame, 1);
  if (!picture) return false;
  workBitmap_ = std::move(picture);
  return true;
}

void TSkinPopMenu::PaintFrame(WPARAM region) {
  // A real update region narrows the DC; 1 means the whole frame.
  const bool clip = region > 1;
  HDC got = GetDCEx(window_, clip ? reinterpret_cast<HRGN>(region) : nullptr,
                    DCX_WINDOW | kDcxUseStyle | (clip ? DCX_INTERSECTRGN : 0));
  // If GetDCEx fails, the plain window DC is used; TWindowDCEx releases whichever one was
  // obtained.
  if (!got) got = GetWindowDC(window_);
  const TWindowDCEx windowDC(window_, got);
  HDC dc = windowDC.dc;
  if (!dc) return;
  const SIZE size = BitmapSize(workBitmap_.get());
  const int w = size.cx, h = size.cy;
  ui::TMemoryDC src = BitmapDC(workBitmap_.get(), dc);
  if (!src.Valid()) return;
  // For a 200×100 window, the top strip is rows 0–2, the bottom strip rows 97–99, and the side
  // strips rows 3–96.
  BitBlt(dc, 0, 0, w, kBorder, src.Handle(), 0, 0, SRCCOPY);
  BitBlt(dc, 0, h - kBorder, w, kBorder, src.Handle(), 0, h - kBorder, SRCCOPY);
  BitBlt(dc, 0, kBorder, kBorder, h - 2 * kBorder, src.Handle(), 0, kBorder, SRCCOPY);
  BitBlt(dc, w - kBorder, kBorder, kBorder, h - 2 * kBorder, src.Handle(), w - kBorder, kBorder, SRCCOPY);
  BitBlt(dc, 0, 0, w, h, src.Handle(), 0, 0, SRCCOPY);
}

// The picture is drawn into the WM_PRINT target DC first. The original print then runs with a
// transparent background, clipped to the inside of the frame.
LRESULT TSkinPopMenu::PrintWithBackground(WPARAM wParam, LPARAM flags) {
  RECT r{};
  if (!GetWindowRect(window_, &r) || !BuildBackground()) return Saved(WM_PRINT, wParam, flags);
  HDC dc = reinterpret_cast<HDC>(wParam);
  const SIZE size = BitmapSize(workBitmap_.get());
  {
    ui::TMemoryDC src = BitmapDC(workBitmap_.get(), dc);
    if (src.Valid()) BitBlt(dc, 0, 0, size.cx, size.cy, src.Handle(), 0, 0, SRCCOPY);
  }
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // Example: a 200×100 window gives the clip (3,3)–(197,97).
  HRGN clip = CreateRectRgn(kBorder, kBorder, (r.right - r.left) - kBorder, (r.bottom - r.top) - kBorder);
  SelectClipRgn(dc, clip);
  const LRESULT result = Saved(WM_PRINT, wParam, flags);
  // Afterwards the clip is removed and the DC's old background mode is restored.
  SelectClipRgn(dc, nullptr);
  if (clip) DeleteObject(clip);
  SetBkMode(dc, oldMode);
  return result;
}

}  // namespace skin
