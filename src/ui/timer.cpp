/*
 * Each TTimer creates a hidden message-only window and stores its this pointer in the window's
 * user data, so the one shared window procedure finds its timer. Every setter ends in UpdateTimer,
 * which kills any running system timer and starts a new one only when the timer is enabled, has a
 * nonzero interval and has a handler. Ticks arrive as WM_TIMER through the message loop and call
 * the handler with the timer as sender.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/exception.h"

namespace ui {

namespace {
constexpr wchar_t kTimerClass[] = L"TTimerWindow";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  // The window class is registered once per process, on the first construction, through the static
  // initialiser.
  static const ATOM registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TimerWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kTimerClass;
    return RegisterClassExW(&wc);
  }();
  (void)registered;
  window_ = CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!window_) throw Exception(L"Out of system resources");
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTimer::~TTimer() {
  if (running_) KillTimer(window_, kTimerId);
  DestroyWindow(window_);
}

void TTimer::SetEnabled(bool v) {
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (running_) KillTimer(window_, kTimerId);
  running_ = false;
  // running_ records whether SetTimer succeeded; the destructor and the tick handler rely on it.
  if (enabled_ && interval_ > 0 && onTimer_) running_ = SetTimer(window_, kTimerId, interval_, nullptr) != 0;
}

LRESULT CALLBACK TTimer::TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    auto* self = reinterpret_cast<TTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // running_ and onTimer_ are checked at each tick, so a timer stopped or cleared meanwhile does
    // nothing.
    if (self && self->running_ && self->onTimer_) {
      // Copy: the handler may replace or clear itself.
      TNotifyEvent handler = self->onTimer_;
      try {
        handler(self);
      } catch (...) {
        HandleEscapedException();
      }
    }
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

void TTimer::DefineProperties(TPropertyList& list) const {
  list.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled);
  list.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval);
}

}  // namespace ui
