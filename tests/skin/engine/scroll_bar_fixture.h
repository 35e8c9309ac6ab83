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
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/gdi/dib.h"
#include "support/temp_folder.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"

namespace scroll_fixture {

inline skin::TColor FrameColour(int strip, int frame, int shift) {
  return skin::MakeColor((40 + strip * 50 + frame * 7 + shift) % 256, (20 + frame * 10) % 256,
                         (240 - strip * 30 - frame * 3 + shift) % 256);
}

inline skin::TPixelBuffer Strip(int strip, int frames, int w, int h, int shift) {
  skin::TPixelBuffer p(w * frames, h);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.SetPixel(f * w + x, y, FrameColour(strip, f + 1, shift));
  return p;
}

inline skin::TPixelBuffer Flat(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// A skin with the five scroll sections; `shift` gives a second skin whose
// frames have other colours.
inline std::vector<std::uint8_t> ScrollSkin(const std::string& name, int shift, skin::TColor face) {
  const int a = GetSystemMetrics(SM_CXHSCROLL);
  const std::string faceText = std::to_string(skin::RedOf(face)) + "," + std::to_string(skin::GreenOf(face)) + "," +
                               std::to_string(skin::BlueOf(face));
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=" + name + "\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=" + faceText + "\r\nButtonText=0,0,0\r\nButtonShadow=10,60,120\r\n"
      "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n"
      "[Scrollbar]\r\nImage=scrollbar.bmp\r\n"
      "[VertScroll]\r\nImage=vtrack.bmp\r\n[HorzScroll]\r\nImage=htrack.bmp\r\n"
      "[VertScrollThumb]\r\nImage=vthumb.bmp\r\n[HorzScrollThumb]\r\nImage=hthumb.bmp\r\n";
  return skin_fixture::SkinFile(ini, {
                                         {"top.bmp", Flat(60, 44, skin::MakeColor(90, 90, 90))},
                                         {"side.bmp", Flat(8, 40, skin::MakeColor(90, 90, 90))},
                                         {"bottom.bmp", Flat(40, 8, skin::MakeColor(90, 90, 90))},
                                         {"buttons.bmp", Flat(100, 20, skin::MakeColor(160, 160, 160))},
                                         {"scrollbar.bmp", Strip(0, 23, a, a, shift)},
                                         {"vtrack.bmp", Strip(1, 4, a, 20, shift)},
                                         {"htrack.bmp", Strip(2, 4, 20, a, shift)},
                                         {"vthumb.bmp", Strip(3, 3, a, 20, shift)},
                                         {"hthumb.bmp", Strip(4, 3, 20, a, shift)},
                                     });
}

inline COLORREF Screen(POINT p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The middle pixel of one frame of a strip of equal frames.
inline COLORREF Cut(HBITMAP strip, int frames, int frame) {
  const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(strip);
  EXPECT_TRUE(p);
  if (!p) return 0;
  const int w = p->Width() / frames;
  return static_cast<COLORREF>(p->Pixel((frame - 1) * w + w / 2, p->Height() / 2));
}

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

// An application, a skin manager and a form per test; the skin loaded on
// demand.
class TScrollFormTest : public testing::Test {
 protected:
  void SetUp() override {
    boxes_ = std::make_unique<ui::TMessageBoxScript>();
    app_ = std::make_unique<ui::TApplication>();
    skin::RegisterSkinManager();
  }
  void TearDown() override {
    // The pointer is left in the screen's corner, out of the way of the
    // windows the next test puts up (the display outlives this process).
    SetCursorPos(0, 0);
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    app_.reset();
    boxes_.reset();
  }
  void LoadSkin(const std::string& name = "Scrolls", int shift = 0,
                skin::TColor face = skin::MakeColor(200, 200, 190)) {
    const std::filesystem::path path = folder_ / (name + ".skn");
    skin_test::WriteBytes(path, ScrollSkin(name, shift, face));
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(path.wstring());
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
  }
  void NewForm(int width = 460, int height = 340) {
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(60, 60, width, height);
    form_->SetCaption(L"滚动");
  }
  void ShowPlain() {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    testing_window::PumpFor(300);
  }
  void ShowSkinned() {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    skin::TSkinManage* m = skin::TSkinManage::Instance();
    ASSERT_NE(m, nullptr);
    if (!m->FindForm(form_->Handle())) {
      ASSERT_TRUE(m->AddForm(form_->Handle()));
    }
    ASSERT_TRUE(testing_window::PumpUntil([&] {
      skin::TSkinForm* f = m->FindForm(form_->Handle());
      return f && f->State() == skin::kStateRunning;
    }));
    testing_window::PumpFor(200);
  }
  // Between the runs of one test: no form, no skin, a fresh manager.
  void Reset() {
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }
  skin::TSkinForm* FormSkin() const { return skin::TSkinManage::Instance()->FindForm(form_->Handle()); }
  skin::TSkinControl* SkinOf(ui::TControl* c) const {
    skin::TSkinForm* f = FormSkin();
    if (!f) return nullptr;
    for (skin::TSkinControl* s : f->SkinControlList())
      if (s->Control == c) return s;
    return nullptr;
  }
  COLORREF CutOf(skin::TElementSlot slot, int frames, int frame) const {
    const skin::TDataSkinObject* e = data_->Element(slot);
    EXPECT_TRUE(e && e->Bitmap);
    return e && e->Bitmap ? Cut(e->Bitmap.get(), frames, frame) : 0;
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  testing_support::TempFolder folder_;
  std::unique_ptr<skin::TSkinData> data_;
  std::unique_ptr<ui::TForm> form_;
};

}  // namespace scroll_fixture
