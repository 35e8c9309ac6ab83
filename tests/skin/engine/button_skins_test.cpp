// Buttons, speed buttons, check boxes and radio buttons on a skinned form:
// each shows the frame of the skin's strip its state calls for (read off the
// screen and compared with the frame cut from the skin's own picture), the
// mouse drives them with real input, and the native look comes back when
// the skin goes off. The skin is made here: every frame of every strip is
// one flat colour of its own, so a pixel tells which frame is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "ui/controls/buttons.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"

namespace {

using skin::TSkinManage;
using skin_test::ScreenPixel;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// A control hooked by the skin answers this message with 1; the tests use it to tell hooked from
// unhooked.
constexpr UINT kSkinQuery = 0x3523;

// Strip and frame each move different channels, so every frame of every strip gets its own colour;
// for example, strip 0 frame 1 is (30,55,170) and strip 1 frame 2 is (90,90,140).
skin::TColor FrameColour(int strip, int frame) {
  return skin::MakeColor(30 + strip * 60, 20 + frame * 35, 200 - frame * 30);
}

// A strip of `frames` flat frames, each w by h, side by side.
skin::TPixelBuffer Strip(int strip, int frames, int w, int h) {
  // Each frame is filled flat with the colour the callback gives for its index.
  return skin_test::FlatFrames(frames, w, h, [strip](int frame) { return FrameColour(strip, frame); });
}

// Says whether the skin carries a check-mark strip and how many frames it has; the default is a
// four-frame strip.
struct TSkinShape {
  bool checkStrip = true;
  int checkFrames = 4;
};

// The border pictures are single tall flat pictures, and the ini splits each into two frames. The
// Buttons strip has five 20x20 frames with 3-pixel edges, and the radio strip has four 13x13
// frames. ButtonFace is the colour a flat speed button shows with no frame.
std::vector<std::uint8_t> ButtonSkin(TSkinShape shape) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Buttons\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\n"
      "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n"
      "RadioButton=radio.bmp\r\nRadioButtonFrame=4\r\n";
  std::vector<skin_fixture::TPicture> pictures = {
      {"top.bmp", Strip(4, 1, 60, 2 * 22)},
      {"side.bmp", Strip(4, 1, 2 * 4, 40)},
      {"bottom.bmp", Strip(4, 1, 40, 2 * 4)},
      {"buttons.bmp", Strip(0, 5, 20, 20)},
      {"radio.bmp", Strip(2, 4, 13, 13)},
  };
  // The frame count is written into the ini and used to build the picture, so the two always
  // agree.
  if (shape.checkStrip) {
    ini += "CheckButton=check.bmp\r\nCheckButtonFrame=" + std::to_string(shape.checkFrames) + "\r\n";
    pictures.push_back({"check.bmp", Strip(1, shape.checkFrames, 13, 13)});
  }
  return skin_fixture::SkinFile(ini, pictures);
}

class ButtonSkinsTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(TSkinShape shape = {}) {
    // The shape goes into the file name, so the default shape loads "buttons14.skn" and different
    // shapes never share a file.
    LoadSkinFile("buttons" + std::to_string(shape.checkStrip) + std::to_string(shape.checkFrames) + ".skn",
                 ButtonSkin(shape));
  }
  // Expected colours are cut from the bitmap the engine loaded, not worked out from FrameColour,
  // so the test checks the drawing against what the skin really holds.
  COLORREF ButtonFrame(int frame) const { return Cut(data_->Buttons()->Bitmap.get(), 5, frame); }
  COLORREF CheckFrame(int frame, int frames = 4) const {
    return Cut(data_->Buttons()->CheckBitmap.get(), frames, frame);
  }
  COLORREF RadioFrame(int frame) const { return Cut(data_->Buttons()->RadioBitmap.get(), 4, frame); }

  // Passes the form to the constructor, then sets it as parent before sizing and captioning the
  // control.
  template <class T>
  T* Add(int left, int top, int w, int h, const std::wstring& caption) {
    auto* c = new T(form_.get());
    c->SetParent(form_.get());
    c->SetBounds(left, top, w, h);
    c->SetCaption(caption);
    return c;
  }
  void NewForm() { TSkinnedFormTest::NewForm(80, 80, 420, 300, L"按钮"); }
  // A negative coordinate means the middle, so a 90x30 button gives client point (45,15), which is
  // then turned into screen coordinates.
  static POINT Inside(ui::TControl& c, int x = -1, int y = -1) {
    return c.ClientToScreen(POINT{x < 0 ? c.Width() / 2 : x, y < 0 ? c.Height() / 2 : y});
  }
  // A form point clear of every control the tests place, used to take the mouse off them.
  POINT Away() const { return form_->ClientToScreen(POINT{400, 260}); }
};

TEST_F(ButtonSkinsTest, AButtonShowsTheFrameOfItsStateAndClicksOnlyWhenReleasedOverIt) {
  LoadSkin();
  NewForm();
  auto* send = Add<ui::TButton>(20, 20, 90, 30, L"发送");
  auto* other = Add<ui::TButton>(20, 70, 90, 30, L"取消");
  int clicks = 0;
  send->OnClick = [&](base::TComponent*) { ++clicks; };
  ShowSkinned();
  // The corner lies inside the frame's margin, clear of the caption.
  auto frameShown = [&](ui::TControl& c) { return ScreenPixel(c, 1, 1); };

  // Putting the mouse away and the focus on the other button leaves this one neither hot nor
  // focused.
  MoveTo(Away());
  other->SetFocus();
  PumpFor(150);
  EXPECT_EQ(frameShown(*send), ButtonFrame(1)) << "normal";
  MoveTo(Inside(*send));
  EXPECT_EQ(frameShown(*send), ButtonFrame(4)) << "hot";
  Mouse(MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(frameShown(*send), ButtonFrame(2)) << "pressed";
  // Released elsewhere: no click, and the pressed look has gone.
  MoveTo(Away());
  // Letting go away from the button must not click it. The press gave it the focus, so it now
  // shows the push button's focused frame 5.
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(frameShown(*send), ButtonFrame(5)) << "focused (the press took the focus)";
  // Pressed and released over it: one click.
  MoveTo(Inside(*send));
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(clicks, 1);

  // Disabled shows frame 3 under the mouse and with the focus it had.
  send->SetEnabled(false);
  PumpFor(150);
  // Moves to a new point inside so a fresh mouse move reaches the disabled button.
  MoveTo(Inside(*send, 10, 10));
  EXPECT_EQ(frameShown(*send), ButtonFrame(3)) << "disabled, hovered";
}

TEST_F(ButtonSkinsTest, ADisabledButtonWithTheFocusAndTheMouseOnItShowsTheDisabledFrame) {
  LoadSkin();
  NewForm();
  auto* b = Add<ui::TButton>(20, 20, 90, 30, L"确定");
  ShowSkinned();
  MoveTo(Inside(*b));
  b->SetFocus();
  PumpFor(100);
  // The focus must really be here first, or the check below would not cover the
  // disabled-with-focus case.
  ASSERT_EQ(GetFocus(), b->Handle());
  // Disabled while it keeps the focus and the mouse: the state the user
  // sees is the disabled one.
  EnableWindow(b->Handle(), FALSE);
  SetFocus(b->Handle());
  RedrawWindow(b->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_EQ(ScreenPixel(*b, 1, 1), ButtonFrame(3));
}

// Rows of the button that show anything other than the frame's colour.
int TextRows(ui::TControl& c, COLORREF frame) {
  int first = -1, last = -1;
  for (int y = 3; y < c.Height() - 3; ++y)
    for (int x = 3; x < c.Width() - 3; ++x)
      if (ScreenPixel(c, x, y) != frame) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(ButtonSkinsTest, ADoubleBarPutsTheRestOfTheCaptionOnASecondLine) {
  LoadSkin();
  NewForm();
  auto* one = Add<ui::TButton>(20, 20, 90, 50, L"发送短信");
  auto* two = Add<ui::TButton>(130, 20, 90, 50, L"发送||短信");
  ShowSkinned();
  MoveTo(Away());
  form_->SetFocus();
  PumpFor(100);
  const int oneLine = TextRows(*one, ButtonFrame(1));
  const int twoLines = TextRows(*two, ButtonFrame(1));
  ASSERT_GT(oneLine, 0);
  // The two-line caption must be at least half again as tall; if one line spans 12 rows, two must
  // span at least 18.
  EXPECT_GE(twoLines, oneLine * 3 / 2);
}

// The glyph is filled blue, with one magenta pixel in its bottom-left corner as the transparent
// key.
TEST_F(ButtonSkinsTest, AGlyphButtonWithMarginAndSpacingMinusOneSplitsTheFreeRoomInThirds) {
  LoadSkin();
  NewForm();
  auto* b = Add<ui::TBitBtn>(20, 20, 150, 34, L"发送");
  // A blue square; its bottom-left pixel (the key) is magenta.
  const COLORREF blue = RGB(0, 0, 255);
  ui::TBitmap& glyph = b->Glyph();
  glyph.SetSize(16, 16);
  {
    HDC g = glyph.Canvas().Handle();
    const RECT all{0, 0, 16, 16};
    const HBRUSH brush = CreateSolidBrush(blue);
    FillRect(g, &all, brush);
    DeleteObject(brush);
    SetPixel(g, 0, 15, RGB(255, 0, 255));
  }
  b->SetMargin(-1);
  b->SetSpacing(-1);
  // Drawing on the canvas does not tell the button by itself, so the glyph is announced as changed
  // before showing.
  b->GlyphChanged();
  ShowSkinned();
  MoveTo(Away());
  form_->SetFocus();
  PumpFor(100);
  // The caption as the button measures it: its font, the width left beside
  // the glyph.
  HDC dc = GetDC(b->Handle());
  const HGDIOBJ old = SelectObject(dc, b->Font().Handle());
  // Measured the way the button lays out its caption: with its font, in the width left beside the
  // glyph and a gap of 2, with 2 pixels off each edge.
  RECT measure{0, 0, b->Width() - 4 - (16 + 2), b->Height() - 4};
  DrawTextW(dc, L"发送", -1, &measure, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(dc, old);
  ReleaseDC(b->Handle(), dc);
  const int textWidth = measure.right - measure.left;
  // The "a third each" rule from the layout tests; with a text 26 wide, (150-16-26)/3 = 36, so the
  // glyph covers columns 36 to 51.
  const int third = (b->Width() - 16 - textWidth) / 3;
  // The middle row falls inside the glyph's 16 rows once they are centred in 34.
  const int y = b->Height() / 2;
  EXPECT_EQ(ScreenPixel(*b, third, y), blue) << "the glyph's first column";
  EXPECT_EQ(ScreenPixel(*b, third + 15, y), blue) << "the glyph's last column";
  EXPECT_NE(ScreenPixel(*b, third - 1, y), blue) << "left of the glyph";
  EXPECT_NE(ScreenPixel(*b, third + 16, y), blue) << "right of the glyph";
}

// The skin is already showing when the button is added, so its menu-button family is created by
// hand from the form's skin record, the skin data and the control. HandleNeeded comes first so the
// control has a window to hook.
TEST_F(ButtonSkinsTest, ADropDownButtonShowsTheHotFrameForFocusAndAnArrow) {
  LoadSkin();
  NewForm();
  ShowSkinned();
  auto* b = Add<ui::TButton>(20, 20, 110, 30, L"更多");
  b->HandleNeeded();
  skin::TFamilySetUp s;
  s.Form = TSkinManage::Instance()->FindForm(form_->Handle());
  s.SkinData = data_.get();
  s.Control = b;
  ASSERT_NE(skin::CreateControlFamily("TSkinMenuButton", s), nullptr);
  MoveTo(Away());
  b->SetFocus();
  PumpFor(150);
  // A focused menu button uses the hot frame 4, as the frame rules say.
  EXPECT_EQ(ScreenPixel(*b, 1, 1), ButtonFrame(4)) << "focused";
  // The arrow's middle: the window-text colour.
  EXPECT_EQ(ScreenPixel(*b, b->Width() - 12, b->Height() / 2), GetSysColor(COLOR_WINDOWTEXT));
  b->SetEnabled(false);
  PumpFor(150);
  EXPECT_EQ(ScreenPixel(*b, 1, 1), ButtonFrame(3)) << "disabled";
  // Once disabled, the arrow changes from window text to button shadow colour.
  EXPECT_EQ(ScreenPixel(*b, b->Width() - 12, b->Height() / 2), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(ButtonSkinsTest, AFlatSpeedButtonShowsAFrameOnlyWhenHotOrPressed) {
  LoadSkin();
  NewForm();
  auto* flat = Add<ui::TSpeedButton>(20, 20, 60, 26, L"");
  flat->SetFlat(true);
  auto* raised = Add<ui::TSpeedButton>(100, 20, 60, 26, L"");
  ShowSkinned();
  MoveTo(Away());
  // The ButtonFace colour from the skin's [Colours] section, shown where a flat button draws no
  // frame.
  const COLORREF face = RGB(200, 200, 190);
  EXPECT_EQ(ScreenPixel(*flat, 1, 1), face) << "flat, normal: no frame";
  EXPECT_EQ(ScreenPixel(*raised, 1, 1), ButtonFrame(1)) << "not flat: the normal frame";
  MoveTo(Inside(*flat));
  EXPECT_EQ(ScreenPixel(*flat, 1, 1), ButtonFrame(4)) << "flat, hot";
  Mouse(MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(ScreenPixel(*flat, 1, 1), ButtonFrame(2)) << "flat, pressed";
  Mouse(MOUSEEVENTF_LEFTUP);
  MoveTo(Away());
  EXPECT_EQ(ScreenPixel(*flat, 1, 1), face) << "flat, left again";
  // With a group index and AllowAllUp, SetDown(true) keeps the button down on its own, so it shows
  // the pressed frame 2.
  raised->SetGroupIndex(1);
  raised->SetAllowAllUp(true);
  raised->SetDown(true);
  PumpFor(100);
  EXPECT_EQ(ScreenPixel(*raised, 1, 1), ButtonFrame(2)) << "down";
}

TEST_F(ButtonSkinsTest, CheckBoxAndRadioMarksFollowTheirState) {
  LoadSkin();
  NewForm();
  auto* check = Add<ui::TCheckBox>(20, 20, 150, 20, L"保存密码");
  auto* grey = Add<ui::TCheckBox>(20, 50, 150, 20, L"部分");
  grey->AllowGrayed = true;
  auto* left = Add<ui::TCheckBox>(20, 80, 150, 20, L"左边文字");
  left->Alignment = ui::TAlignment::taLeftJustify;
  auto* radio = Add<ui::TRadioButton>(20, 110, 150, 20, L"定时发送");
  ShowSkinned();
  MoveTo(Away());
  // The mark sits at the left edge, centred; its middle pixel tells the frame.
  auto mark = [](ui::TControl& c) { return ScreenPixel(c, 6, c.Height() / 2); };

  struct TStep {
    const char* what;
    std::function<void()> act;
    ui::TControl* control;
    COLORREF expected;
  } steps[] = {
      {"unchecked", [] {}, check, CheckFrame(1)},
      {"checked", [&] { check->SetChecked(true); }, check, CheckFrame(2)},
      {"checked, disabled", [&] { check->SetEnabled(false); }, check, CheckFrame(4)},
      {"unchecked, disabled", [&] { check->SetChecked(false); }, check, CheckFrame(3)},
      {"indeterminate", [&] { grey->SetState(ui::TCheckBoxState::cbGrayed); }, grey, CheckFrame(4)},
      {"radio unchecked", [] {}, radio, RadioFrame(1)},
      {"radio checked", [&] { radio->SetChecked(true); }, radio, RadioFrame(2)},
      {"radio checked, disabled", [&] { radio->SetEnabled(false); }, radio, RadioFrame(4)},
  };
  // The steps run in order and each builds on the one before, for example "checked, disabled"
  // after "checked". The expected colours were all read when the array was built.
  for (TStep& s : steps) {
    s.act();
    PumpFor(100);
    EXPECT_EQ(mark(*s.control), s.expected) << s.what;
  }
  // A click goes to the control itself: it checks the box.
  MoveTo(Inside(*left, left->Width() - 6, left->Height() / 2));
  // BS_LEFTTEXT: the mark at the right edge, the caption left of it.
  EXPECT_EQ(ScreenPixel(*left, left->Width() - 6, left->Height() / 2), CheckFrame(1));
  EXPECT_NE(ScreenPixel(*left, 6, left->Height() / 2), CheckFrame(1));
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(left->Checked());
  EXPECT_EQ(ScreenPixel(*left, left->Width() - 6, left->Height() / 2), CheckFrame(2));
}

// Loads a skin whose check strip has twelve frames, so each state shows its own row of the strip.
TEST_F(ButtonSkinsTest, TwelveFrameCheckStripsShowTheirRows) {
  LoadSkin({true, 12});
  NewForm();
  auto* box = Add<ui::TCheckBox>(20, 20, 150, 20, L"十二");
  box->AllowGrayed = true;
  ShowSkinned();
  MoveTo(Away());
  auto mark = [&] { return ScreenPixel(*box, 6, box->Height() / 2); };
  struct TStep {
    const char* what;
    ui::TCheckBoxState state;
    bool enabled;
    int frame;
  } steps[] = {
      {"unchecked", ui::TCheckBoxState::cbUnchecked, true, 1},
      {"checked", ui::TCheckBoxState::cbChecked, true, 5},
      {"indeterminate", ui::TCheckBoxState::cbGrayed, true, 9},
      {"indeterminate, disabled", ui::TCheckBoxState::cbGrayed, false, 12},
      {"checked, disabled", ui::TCheckBoxState::cbChecked, false, 8},
      {"unchecked, disabled", ui::TCheckBoxState::cbUnchecked, false, 4},
  };
  // Enabled is set before the state, so each step shows one exact pair whatever the previous step
  // left.
  for (const TStep& s : steps) {
    box->SetEnabled(s.enabled);
    box->SetState(s.state);
    PumpFor(100);
    EXPECT_EQ(mark(), CheckFrame(s.frame, 12)) << s.what;
  }
}

TEST_F(ButtonSkinsTest, WithoutACheckStripTheCheckBoxPaintsItself) {
  LoadSkin({false, 4});
  NewForm();
  auto* box = Add<ui::TCheckBox>(20, 20, 150, 20, L"自己画");
  auto* radio = Add<ui::TRadioButton>(20, 50, 150, 20, L"有标记");
  ShowSkinned();
  MoveTo(Away());
  // Hooked all the same (it answers the skin query) but drawn by itself.
  EXPECT_EQ(SendMessageW(box->Handle(), kSkinQuery, 0, 0), 1);
  bool anySkinColour = false;
  // Checks the first 20 columns, where the mark would sit, for any colour of the radio strip.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < box->Height(); ++y)
      for (int f = 1; f <= 4; ++f) anySkinColour = anySkinColour || ScreenPixel(*box, x, y) == RadioFrame(f);
  EXPECT_FALSE(anySkinColour);
  // The radio strip is still present, so the radio button keeps its skinned mark.
  EXPECT_EQ(ScreenPixel(*radio, 6, radio->Height() / 2), RadioFrame(1));
}

TEST_F(ButtonSkinsTest, TheNativeLookComesBackWhenTheSkinGoesOff) {
  LoadSkin();
  NewForm();
  auto* b = Add<ui::TButton>(20, 20, 90, 30, L"发送");
  auto* c = Add<ui::TCheckBox>(20, 70, 150, 20, L"保存");
  ShowSkinned();
  MoveTo(Away());
  form_->SetFocus();
  PumpFor(100);
  ASSERT_EQ(ScreenPixel(*b, 1, 1), ButtonFrame(1));
  ASSERT_EQ(ScreenPixel(*c, 6, c->Height() / 2), CheckFrame(1));
  SkinOff(200);
  // Once unhooked, the control no longer answers the skin query with 1.
  EXPECT_NE(SendMessageW(b->Handle(), kSkinQuery, 0, 0), 1);
  for (int f = 1; f <= 5; ++f) EXPECT_NE(ScreenPixel(*b, 1, 1), ButtonFrame(f)) << "button frame " << f;
  for (int f = 1; f <= 4; ++f) EXPECT_NE(ScreenPixel(*c, 6, c->Height() / 2), CheckFrame(f)) << "mark " << f;
  // And the skin again.
  SkinOn();
  PumpFor(200);
  EXPECT_EQ(ScreenPixel(*b, 1, 1), ButtonFrame(1));
}

// Sixteen controls, four of each kind, and the button captions use a double bar so the two-line
// path is exercised too.
TEST_F(ButtonSkinsTest, RepaintsAndSkinSwitchesLeaveTheGdiObjectsLevel) {
  LoadSkin();
  NewForm();
  std::vector<ui::TControl*> controls;
  for (int i = 0; i < 4; ++i) {
    controls.push_back(Add<ui::TButton>(10 + i * 100, 10, 90, 28, L"按钮||二"));
    controls.push_back(Add<ui::TCheckBox>(10 + i * 100, 50, 90, 20, L"选择"));
    controls.push_back(Add<ui::TRadioButton>(10 + i * 100, 80, 90, 20, L"单选"));
    controls.push_back(Add<ui::TSpeedButton>(10 + i * 100, 110, 60, 24, L"快"));
  }
  ShowSkinned();
  auto switchOffAndOn = [&] {
    TSkinManage::Instance()->SetStartCounter(1);
    data_->SetActive(false);
    // Waits until every form has been let go before repainting them natively and turning the skin
    // back on.
    ASSERT_TRUE(PumpUntil([&] { return TSkinManage::Instance()->FormCount() == 0; }));
    RepaintAll();
    SkinOn();
    RepaintAll();
    PumpFor(20);
  };
  // Once round first: the controls' own first paint makes what the system
  // keeps for them.
  switchOffAndOn();
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 300; ++i) RepaintAll();
  PumpFor(50);
  // Three hundred repaints must leave the number of live GDI objects exactly where it started.
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after repaints";
  for (int i = 0; i < 10; ++i) switchOffAndOn();
  PumpFor(100);
  // Ten more rounds of turning the skin off and on must also leave the count unchanged.
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after switching off and on";
}

}  // namespace
