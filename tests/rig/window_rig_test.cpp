// Proves the test rig: a real top-level window with a child control is created
// on the test display, painted, and its pixels are read back from the screen.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "support/window/message_pump.h"
#include "support/window/screen.h"

namespace {

using testing_window::PumpFor;
using testing_window::ScreenPixel;

// Two colours that differ in every channel, so one pixel read tells background from child;
// kChildId lets GetDlgItem find the child again.
constexpr COLORREF kBackground = RGB(0x20, 0x60, 0xC0);
constexpr COLORREF kChildFill = RGB(0xF0, 0xA0, 0x10);
constexpr int kChildId = 101;

// On erase, fills the whole client area with kBackground and returns 1 so the background counts as
// erased. WM_CTLCOLORSTATIC hands the STATIC child a kChildFill brush, created once in a function
// static, and sets the text background to the same colour.
LRESULT CALLBACK RigWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(wnd, &rc);
      HBRUSH brush = CreateSolidBrush(kBackground);
      FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
      DeleteObject(brush);
      return 1;
    }
    case WM_CTLCOLORSTATIC: {
      static HBRUSH childBrush = CreateSolidBrush(kChildFill);
      SetBkColor(reinterpret_cast<HDC>(wp), kChildFill);
      return reinterpret_cast<LRESULT>(childBrush);
    }
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

TEST(WindowRig, ChildControlIsPaintedAndReadBack) {
  // ICC_STANDARD_CLASSES covers the STATIC class the child uses.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&icc));

  WNDCLASSW wc{};
  wc.lpfnWndProc = RigWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"SmsRigWindow";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(RegisterClassW(&wc), 0);

  // WS_POPUP gives a window without caption or border, and WS_EX_TOPMOST keeps other windows from
  // covering it while its pixels are read from the screen.
  HWND top = CreateWindowExW(WS_EX_TOPMOST, L"SmsRigWindow", L"测试窗口", WS_POPUP | WS_VISIBLE,
                             40, 40, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(top, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 150, 100, 100, 60, top,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)),
                               wc.hInstance, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetDlgItem(top, kChildId), child);

  UpdateWindow(top);
  SetForegroundWindow(top);
  PumpFor(500);

  // The child spans x 150 to 250 and y 100 to 160, so (20, 20) lies on the background and (200,
  // 130) inside the child.
  EXPECT_EQ(ScreenPixel(top, 20, 20), kBackground);
  EXPECT_EQ(ScreenPixel(top, 200, 130), kChildFill);

  // The same pixels copied out of the window's own DC into a memory bitmap.
  HDC windowDc = GetDC(top);
  HDC mem = CreateCompatibleDC(windowDc);
  HBITMAP bmp = CreateCompatibleBitmap(windowDc, 300, 200);
  HGDIOBJ old = SelectObject(mem, bmp);
  ASSERT_TRUE(BitBlt(mem, 0, 0, 300, 200, windowDc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mem, 20, 20), kBackground);
  EXPECT_EQ(GetPixel(mem, 200, 130), kChildFill);
  // The old bitmap is put back first, so bmp is no longer selected into a DC when it is deleted.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(top, windowDc);

  DestroyWindow(top);
}

}  // namespace
