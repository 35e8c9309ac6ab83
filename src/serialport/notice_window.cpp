/*
 * Owns a message-only window whose procedure forwards the five thread notices to a receiver
 * callback; the object pointer lives in the window's user data and is cleared before the window
 * goes.
 */
#include "serialport/notice_window.h"

#include <system_error>

#include "serialport/comm_notices.h"
#include "serialport/data_block.h"

namespace serialport {

namespace {
constexpr wchar_t kClassName[] = L"SmsCommNoticeWindow";

bool IsNotice(UINT msg) { return msg >= kNoticeData && msg <= kNoticeSendEmpty; }

void RegisterNoticeClass(WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClassName;
  // Registration is shared by every instance; the class already existing counts as success.
  if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "RegisterClassW");
}
}  // namespace

TNoticeWindow::TNoticeWindow(TReceiver receiver) : receiver_(std::move(receiver)) {
  RegisterNoticeClass(&TNoticeWindow::WindowProc);
  handle_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (!handle_)
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateWindowExW");
  // Until this pointer is set, the procedure finds null and only frees data blocks.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TNoticeWindow::~TNoticeWindow() {
  // Cleared first so no later notice reaches the receiver.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  MSG msg;
  // Drains queued data notices; each adopted temporary frees its block at once.
  while (PeekMessageW(&msg, handle_, kNoticeData, kNoticeData, PM_REMOVE))
    TDataBlock::Adopt(reinterpret_cast<std::uint8_t*>(msg.lParam), msg.wParam);
  DestroyWindow(handle_);
}

LRESULT CALLBACK TNoticeWindow::WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsNotice(msg)) return DefWindowProcW(wnd, msg, wParam, lParam);
  auto* self = reinterpret_cast<TNoticeWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self) {
    self->receiver_(msg, wParam, lParam);
  } else if (msg == kNoticeData) {
    TDataBlock::Adopt(reinterpret_cast<std::uint8_t*>(lParam), wParam);
  }
  return 0;
}

}  // namespace serialport
