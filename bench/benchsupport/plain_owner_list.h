// A plain Win32 window filled by an owner-data list box, for the scrolling
// benches' anchors: no framework, no skin, only what the system offers for
// showing many rows of text. The list keeps no texts (LBS_NODATA), only its
// count; the bench draws each row in `draw` when the list asks (WM_DRAWITEM),
// from its own texts, with the font the list was given.
#pragma once

#include <windows.h>

#include <functional>

namespace bench_support {

class TPlainOwnerList {
 public:
  using TDraw = std::function<void(const DRAWITEMSTRUCT&)>;

  // A top-level window of `width` by `height` whose client area the list
  // fills; rows of `itemHeight` pixels in `font` (the caller keeps it).
  TPlainOwnerList(int width, int height, HFONT font, int itemHeight, int count, TDraw draw) : draw_(std::move(draw)) {
    static const wchar_t kClass[] = L"SmsBenchPlainListFrame";
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TPlainOwnerList::FrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);  // a second window finds the class there already
    frame_ = CreateWindowExW(0, kClass, L"plain", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, width, height,
                             nullptr, nullptr, wc.hInstance, this);
    RECT client{};
    GetClientRect(frame_, &client);
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                LBS_OWNERDRAWFIXED | LBS_NODATA,
                            0, 0, client.right, client.bottom, frame_, reinterpret_cast<HMENU>(1), wc.hInstance,
                            nullptr);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list_, LB_SETITEMHEIGHT, 0, itemHeight);
    SendMessageW(list_, LB_SETCOUNT, static_cast<WPARAM>(count), 0);
    ShowWindow(frame_, SW_SHOWNORMAL);
    UpdateWindow(frame_);
  }
  ~TPlainOwnerList() {
    if (frame_) DestroyWindow(frame_);
  }
  TPlainOwnerList(const TPlainOwnerList&) = delete;
  TPlainOwnerList& operator=(const TPlainOwnerList&) = delete;

  HWND Frame() const { return frame_; }
  HWND List() const { return list_; }

 private:
  static LRESULT CALLBACK FrameProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(w, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<TPlainOwnerList*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && msg == WM_DRAWITEM) {
      self->draw_(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
  }
  TDraw draw_;
  HWND frame_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace bench_support
