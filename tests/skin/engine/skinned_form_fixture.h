// The set-up the skin window tests share. TSkinTest: the application, the
// scripted message boxes, the skin manager and the loaded skin.
// TSkinnedFormTest adds a form on the test display under a skin made by the
// test (written to a temporary folder), showing the form until its skin
// runs, taking the skin off and on again, and the small helpers the tests
// read the screen and drive the mouse with. The test skins are built from
// flat pictures, so one pixel tells which frame of a strip is drawn.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
#include "support/window/real_click.h"
#include "support/window/screen.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"

namespace skin_test {

// A w by h picture of one colour.
inline skin::TPixelBuffer Flat(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// A strip of `frames` flat frames, each w by h, side by side; frame f
// (counted from 1) has the colour colourOf(f).
template <class TColourOf>
skin::TPixelBuffer FlatFrames(int frames, int w, int h, TColourOf colourOf) {
  skin::TPixelBuffer p(w * frames, h);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.SetPixel(f * w + x, y, colourOf(f + 1));
  return p;
}

// The start of a test skin named `name` with a grey two-frame border, the
// face, text and shadow colours and a plain button picture; the test adds
// its own sections after it and its pictures after GreyFramePictures().
inline std::string GreyFrameIni(const std::string& name) {
  return "[TitlebarSkin]\r\nSkinName=" + name +
         "\r\n"
         "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
         "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
         "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
         "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\nButtonShadow=10,60,120\r\n"
         "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n";
}

inline std::vector<skin_fixture::TPicture> GreyFramePictures() {
  return {
      {"top.bmp", Flat(60, 44, skin::MakeColor(90, 90, 90))},
      {"side.bmp", Flat(8, 40, skin::MakeColor(90, 90, 90))},
      {"bottom.bmp", Flat(40, 8, skin::MakeColor(90, 90, 90))},
      {"buttons.bmp", Flat(100, 20, skin::MakeColor(160, 160, 160))},
  };
}

// The colour on the screen at a point in screen coordinates.
inline COLORREF Screen(POINT p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

// The colour on the screen at a point of a control's client area (the
// control may have no window of its own).
inline COLORREF ScreenPixel(ui::TControl& c, int x, int y) { return Screen(c.ClientToScreen(POINT{x, y})); }

// The application, the scripted message boxes and the skin manager a skin
// test runs under, and the skin it loads.
class TSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pointer starts in the screen's corner, away from every window a
    // test puts up: where the previous test left it (the display outlives
    // each test) must not make a control hot.
    SetCursorPos(0, 0);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    boxes_ = std::make_unique<ui::TMessageBoxScript>();
    app_ = std::make_unique<ui::TApplication>();
    skin::RegisterSkinManager();
  }
  void TearDown() override {
    data_.reset();
    skin::FreeSkinManager();
    app_.reset();
    boxes_.reset();
  }
  // Makes the skin file at `path` the active skin; `configure` sets the
  // skin's options before it goes active.
  void LoadSkinPath(const std::wstring& path, const std::function<void(skin::TSkinData&)>& configure = {}) {
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(path);
    if (configure) configure(*data_);
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  std::unique_ptr<skin::TSkinData> data_;
};

// A form of the test's under a skin the test made.
class TSkinnedFormTest : public TSkinTest {
 protected:
  void TearDown() override {
    DropForm();
    TSkinTest::TearDown();
  }
  // Frees the form; a test that makes windows of its own beside the form
  // frees them here first.
  virtual void DropForm() { form_.reset(); }
  // Between the cases of a table: a fresh skin manager, no form, no skin.
  void Reset() {
    DropForm();
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }

  // Writes the skin file `bytes` as `fileName` into the test's folder and
  // makes it the active skin; `configure` sets the skin's options before it
  // goes active.
  void LoadSkinFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                    const std::function<void(skin::TSkinData&)>& configure = {}) {
    const std::filesystem::path path = folder_ / fileName;
    WriteBytes(path, bytes);
    LoadSkinPath(path.wstring(), configure);
  }

  void NewForm(int left, int top, int w, int h, const std::wstring& caption) {
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(left, top, w, h);
    form_->SetCaption(caption);
  }
  // Shows the form in front, skins it and waits until its controls are
  // skinned.
  void ShowSkinned(int settleMs = 200) {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    WaitSkinned(settleMs);
  }
  // Hands the shown form to the skin manager (unless it took it already),
  // waits until its skin runs, then lets the first paints settle.
  void WaitSkinned(int settleMs) {
    skin::TSkinManage* m = skin::TSkinManage::Instance();
    ASSERT_NE(m, nullptr);
    if (!m->FindForm(form_->Handle())) {
      ASSERT_TRUE(m->AddForm(form_->Handle()));
    }
    ASSERT_TRUE(testing_window::PumpUntil([&] {
      skin::TSkinForm* f = m->FindForm(form_->Handle());
      return f && f->State() == skin::kStateRunning;
    }));
    testing_window::PumpFor(settleMs);
  }
  skin::TSkinForm* FormSkin() const { return skin::TSkinManage::Instance()->FindForm(form_->Handle()); }
  skin::TSkinControl* SkinOf(ui::TControl* c) const {
    skin::TSkinForm* f = FormSkin();
    if (!f) return nullptr;
    for (skin::TSkinControl* s : f->SkinControlList())
      if (s->Control == c) return s;
    return nullptr;
  }
  // Turns the skin off and waits until every form has given its skin up.
  void SkinOff(int settleMs = 100) {
    skin::TSkinManage::Instance()->SetStartCounter(1);
    data_->SetActive(false);
    ASSERT_TRUE(testing_window::PumpUntil([&] { return skin::TSkinManage::Instance()->FormCount() == 0; }));
    testing_window::PumpFor(settleMs);
  }

  // Turns the skin on again and waits until the form's skin runs.
  void SkinOn() {
    data_->SetActive(true);
    ASSERT_TRUE(testing_window::PumpUntil([&] {
      skin::TSkinForm* f = FormSkin();
      return f && f->State() == skin::kStateRunning;
    }));
  }
  // Repaints the form and every control on it now.
  void RepaintAll() const {
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  // Once round: the skin off, a repaint, the skin on, a repaint.
  void SwitchSkinOffAndOn() {
    SkinOff();
    RepaintAll();
    SkinOn();
    RepaintAll();
    testing_window::PumpFor(20);
  }

  // The colour of frame `frame` (from 1) cut from the middle of a skin
  // picture of `frames` frames.
  static COLORREF Cut(HBITMAP strip, int frames, int frame) {
    const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(strip);
    EXPECT_TRUE(p);
    if (!p) return 0;
    const int w = p->Width() / frames;
    return static_cast<COLORREF>(p->Pixel((frame - 1) * w + w / 2, p->Height() / 2));
  }
  // Real mouse input: the cursor moved to a screen point, or a button
  // pressed or released where the cursor is.
  static void MoveTo(POINT p, int settleMs = 150) {
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    testing_window::PumpFor(settleMs);
  }
  static void Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
    testing_window::PumpFor(150);
  }
  // A left click at a screen point, and `notches` wheel notches down
  // (negative: up) with the cursor there.
  static void Click(POINT p) { testing_window::RealLeftClick(p, 250); }
  static void Wheel(POINT p, int notches) {
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA * notches);
    SendInput(1, &in, sizeof in);
    testing_window::PumpFor(200);
  }

  testing_support::TempFolder folder_;
  std::unique_ptr<ui::TForm> form_;
};

}  // namespace skin_test
