// What the scroll-bar window tests share: a skin whose scroll pictures are
// flat frames of distinct colours (so each painted part can be read off the
// screen and compared with the frame cut from the skin's own picture), a
// form brought up with or without it, and a hand on the real mouse that can
// keep the button down while the test thread runs the scrolling loop.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/window/message_pump.h"

namespace scroll_fixture {

inline skin::TColor FrameColour(int strip, int frame, int shift) {
  return skin::MakeColor((40 + strip * 50 + frame * 7 + shift) % 256, (20 + frame * 10) % 256,
                         (240 - strip * 30 - frame * 3 + shift) % 256);
}

// Strip `strip` of the skin: `frames` flat frames of w by h.
inline skin::TPixelBuffer Strip(int strip, int frames, int w, int h, int shift) {
  return skin_test::FlatFrames(frames, w, h, [&](int frame) { return FrameColour(strip, frame, shift); });
}

// A skin with the five scroll sections; `shift` gives a second skin whose
// frames have other colours.
inline std::vector<std::uint8_t> ScrollSkin(const std::string& name, int shift, skin::TColor face) {
  const int a = GetSystemMetrics(SM_CXHSCROLL);
  const std::string faceText = std::to_string(skin::RedOf(face)) + "," + std::to_string(skin::GreenOf(face)) + "," +
                               std::to_string(skin::BlueOf(face));
  std::string ini = skin_test::GreyFrameIni(name);
  const std::string standard = "ButtonFace=200,200,190";
  ini.replace(ini.find(standard), standard.size(), "ButtonFace=" + faceText);
  ini +=
      "[Scrollbar]\r\nImage=scrollbar.bmp\r\n"
      "[VertScroll]\r\nImage=vtrack.bmp\r\n[HorzScroll]\r\nImage=htrack.bmp\r\n"
      "[VertScrollThumb]\r\nImage=vthumb.bmp\r\n[HorzScrollThumb]\r\nImage=hthumb.bmp\r\n";
  std::vector<skin_fixture::TPicture> pictures = skin_test::GreyFramePictures();
  pictures.insert(pictures.end(), {
                                      {"scrollbar.bmp", Strip(0, 23, a, a, shift)},
                                      {"vtrack.bmp", Strip(1, 4, a, 20, shift)},
                                      {"htrack.bmp", Strip(2, 4, 20, a, shift)},
                                      {"vthumb.bmp", Strip(3, 3, a, 20, shift)},
                                      {"hthumb.bmp", Strip(4, 3, 20, a, shift)},
                                  });
  return skin_fixture::SkinFile(ini, pictures);
}

using skin_test::Screen;

// The real mouse, driven from a second thread as a hand would drive it: the
// test thread meanwhile runs its message loop, and inside it whatever loop
// a press starts (the system's scroll tracking), so the hand can stop
// with the button down and look at the screen.
class THand {
 public:
  void MoveTo(POINT p) { Send(0, p); }
  void Press(POINT p) { Send(MOUSEEVENTF_LEFTDOWN, p); }
  void Release(POINT p) { Send(MOUSEEVENTF_LEFTUP, p); }
  // Waits for the window thread to take the input in and paint.
  static void Wait(DWORD ms = 250) { Sleep(ms); }

 private:
  static void Send(DWORD flags, POINT p) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(p.x, 65535, sw - 1);
    in.mi.dy = MulDiv(p.y, 65535, sh - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
  }
};

// Runs `gesture` on its own thread while this thread pumps; true when it
// finished in time.
inline bool RunGesture(const std::function<void(THand&)>& gesture, DWORD timeoutMs = 20000) {
  std::atomic<bool> done{false};
  THand hand;
  std::thread worker([&] {
    gesture(hand);
    done = true;
  });
  const bool finished = testing_window::PumpUntil([&] { return done.load(); }, timeoutMs);
  if (!finished) {
    // Let go of the button so the loop can end, then wait for the hand.
    hand.Release(POINT{0, 0});
    testing_window::PumpUntil([&] { return done.load(); }, 5000);
  }
  worker.join();
  testing_window::PumpFor(200);
  return finished;
}

// Drags the real pointer along a bar: onto `grab`, pressed there, then on to
// `grab` plus each running total of `moves` in turn, waiting `pause` ms after
// each move and then calling `afterMove` (on the hand's thread) with the
// distance moved so far, and let go where it ended. True when it finished in
// time.
inline bool DragAlong(const std::function<POINT(int along)>& at, int grab, const std::vector<int>& moves,
                      DWORD pause, const std::function<void(int moved)>& afterMove = {}) {
  return RunGesture([&](THand& hand) {
    hand.MoveTo(at(grab));
    THand::Wait();
    hand.Press(at(grab));
    THand::Wait();
    int moved = 0;
    for (int m : moves) {
      moved += m;
      hand.MoveTo(at(grab + moved));
      THand::Wait(pause);
      if (afterMove) afterMove(moved);
    }
    hand.Release(at(grab + moved));
  });
}

// An application, a skin manager and a form per test (the skinned-form
// fixture's); the scroll skin loaded on demand.
class TScrollFormTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(const std::string& name = "Scrolls", int shift = 0,
                skin::TColor face = skin::MakeColor(200, 200, 190)) {
    LoadSkinFile(name + ".skn", ScrollSkin(name, shift, face));
  }
  void NewForm(int width = 460, int height = 340) { TSkinnedFormTest::NewForm(60, 60, width, height, L"滚动"); }
  void ShowPlain() {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    testing_window::PumpFor(300);
  }
  COLORREF CutOf(skin::TElementSlot slot, int frames, int frame) const {
    const skin::TDataSkinObject* e = data_->Element(slot);
    EXPECT_TRUE(e && e->Bitmap);
    return e && e->Bitmap ? Cut(e->Bitmap.get(), frames, frame) : 0;
  }
};

}  // namespace scroll_fixture
