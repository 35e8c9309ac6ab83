// The component's hidden message-only window: the threads post their notices
// to it, so the events run on the thread that made the component.
#pragma once

#include <windows.h>

#include <functional>

namespace serialport {

class TNoticeWindow {
 public:
  // Receives the five notices; the data notice's block is the receiver's.
  using TReceiver = std::function<void(UINT notice, WPARAM wParam, LPARAM lParam)>;

  // Throws std::system_error when the window cannot be made.
  explicit TNoticeWindow(TReceiver receiver);
  // Destroys the window, releasing the data blocks of notices not yet taken.
  ~TNoticeWindow();
  TNoticeWindow(const TNoticeWindow&) = delete;
  TNoticeWindow& operator=(const TNoticeWindow&) = delete;

  HWND Handle() const { return handle_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  TReceiver receiver_;
  HWND handle_ = nullptr;
};

}  // namespace serialport
