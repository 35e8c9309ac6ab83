// Looks at the send roads' progress window from a second thread while a slow
// service call holds the window thread, as a person would: once the stand-in
// has received the first SendSMS request (it holds its reply back), the
// window, its progress bar and its Stop button must be on the screen and
// painted. Then it clicks Stop with real input, which the road can only see
// once the call has come back.
#pragma once

#include "support/standin/standin_process.h"  // winsock2 before windows.h

#include <windows.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/window/screen.h"

namespace testing_pages {

struct TSendingLook {
  bool callSeen = false;        // the first request reached the service
  bool found = false;           // the window, its progress bar and its Stop button exist
  bool visible = false;         // all three are visible
  bool nothingToPaint = false;  // none of them waits to be painted
  double blackShare = 1.0;      // of the screen over the window's client area
  // Distinct colours on the screen over the progress bar and the Stop button:
  // one alone is whatever lay under a window shown but never painted.
  std::size_t barColours = 0;
  std::size_t stopColours = 0;
  bool stopClicked = false;
};

class TSendingProgressWatch {
 public:
  // `lookMs`: how long after the request arrived the window may take to
  // show painted; keep it well under the stand-in's hold on the reply.
  TSendingProgressWatch(const testing_standin::StandinProcess& standin, DWORD lookMs)
      : standin_(standin), lookMs_(lookMs), thread_([this] { Run(); }) {}
  ~TSendingProgressWatch() { Join(); }
  TSendingProgressWatch(const TSendingProgressWatch&) = delete;
  TSendingProgressWatch& operator=(const TSendingProgressWatch&) = delete;

  const TSendingLook& Join() {
    if (thread_.joinable()) thread_.join();
    return look_;
  }

 private:
  static bool Looks(const TSendingLook& l) {
    return l.visible && l.nothingToPaint && l.blackShare < 0.2 && l.barColours >= 2 && l.stopColours >= 2;
  }

  TSendingLook LookOnce() const {
    TSendingLook l;
    l.callSeen = true;
    // Found by class, never by text: asking another thread's window for its
    // text waits for that thread.
    HWND form = FindWindowW(L"TfrmSMSSending", nullptr);
    HWND bar = form ? FindWindowExW(form, nullptr, L"TProgressBar", nullptr) : nullptr;
    HWND stop = form ? FindWindowExW(form, nullptr, L"TButton", nullptr) : nullptr;
    l.found = form && bar && stop;
    if (!l.found) return l;
    l.visible = IsWindowVisible(form) && IsWindowVisible(bar) && IsWindowVisible(stop);
    l.nothingToPaint = !GetUpdateRect(form, nullptr, FALSE) && !GetUpdateRect(bar, nullptr, FALSE) &&
                       !GetUpdateRect(stop, nullptr, FALSE);
    RECT client;
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const auto pixels = testing_window::ScreenRectPixels(client);
    std::size_t black = 0;
    for (COLORREF c : pixels) black += c == RGB(0, 0, 0);
    l.blackShare = pixels.empty() ? 1.0 : static_cast<double>(black) / static_cast<double>(pixels.size());
    const auto colours = [](HWND control) {
      RECT r;
      GetWindowRect(control, &r);
      const auto seen = testing_window::ScreenRectPixels(r);
      return std::set<COLORREF>(seen.begin(), seen.end()).size();
    };
    l.barColours = colours(bar);
    l.stopColours = colours(stop);
    return l;
  }

  void ClickStop() {
    HWND form = FindWindowW(L"TfrmSMSSending", nullptr);
    HWND stop = form ? FindWindowExW(form, nullptr, L"TButton", nullptr) : nullptr;
    if (!stop) return;
    RECT r;
    GetWindowRect(stop, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    look_.stopClicked = SendInput(2, in, sizeof in[0]) == 2;
  }

  void Run() {
    using clock = std::chrono::steady_clock;
    const auto waitUntil = clock::now() + std::chrono::seconds(20);
    while (standin_.RequestLogText().find("<MobileNum") == std::string::npos) {
      if (clock::now() > waitUntil) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto lookUntil = clock::now() + std::chrono::milliseconds(lookMs_);
    do {
      look_ = LookOnce();
      if (Looks(look_)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (clock::now() < lookUntil);
    ClickStop();
  }

  const testing_standin::StandinProcess& standin_;
  const DWORD lookMs_;
  TSendingLook look_;
  std::thread thread_;
};

// What the tests of both send roads ask of the look: the window was there
// while the first call was out, painted whole with its bar and Stop button,
// and the Stop click went in (the road can see it only after the call).
inline ::testing::AssertionResult ShownPaintedAndStopClicked(const TSendingLook& l) {
  std::string wrong;
  if (!l.callSeen) wrong += " the first request never reached the service;";
  if (!l.found) wrong += " no progress window with its progress bar and Stop button;";
  if (l.found && !l.visible) wrong += " not visible;";
  if (l.found && !l.nothingToPaint) wrong += " not painted before the call (an update region is left);";
  if (l.found && l.blackShare >= 0.2) wrong += " a black window (" + std::to_string(l.blackShare) + " black);";
  if (l.found && l.barColours < 2) wrong += " the progress bar is not drawn;";
  if (l.found && l.stopColours < 2) wrong += " the Stop button's face and caption are not drawn;";
  if (!l.stopClicked) wrong += " Stop could not be clicked;";
  if (wrong.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the progress window during the held call:" << wrong;
}

}  // namespace testing_pages
