// A tool bar on a skinned form: the bar's background is the skin's tool-bar
// picture stretched over it (unless the options keep the bar's own), each
// button shows the frame of the skin's tool-button strip its state calls for
// (read off the screen and compared with the frame cut from the skin's own
// picture) with its caption in the strip's colour for that state, the mouse
// drives them with real input, and the painters leave with the skin. The
// skin is made here: every frame is one flat colour of its own, so a pixel
// tells which frame is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/engine/controls/toolbar_painters.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "ui/controls/tool_bar.h"

namespace {

using skin_test::ScreenPixel;
using testing_window::PumpFor;

// The caption colours the skin's tool-button strip gives (plain integers in
// the ini, as COLORREF values).
constexpr COLORREF kNormalText = 0x00A000;     // green
constexpr COLORREF kMouseOverText = 0xFF0000;  // blue
constexpr COLORREF kPressedText = 0x0000FF;    // red

// Each frame differs in green (20 plus 35 per frame) and blue (200 less 30 per frame), so no two
// frames of a strip share a colour; frame 2 of strip 3 is MakeColor(210, 90, 140).
skin::TColor FrameColour(int strip, int frame) {
  return skin::MakeColor(30 + strip * 60, 20 + frame * 35, 200 - frame * 30);
}

// Builds `frames` flat frames of w by h, frame i filled with FrameColour(strip, i), so one pixel
// read off the screen names the frame it came from.
skin::TPixelBuffer Strip(int strip, int frames, int w, int h) {
  return skin_test::FlatFrames(frames, w, h, [strip](int frame) { return FrameColour(strip, frame); });
}

// Returns the packed skin file. The border pictures are always there; the [ToolBars] section and
// its picture are added only when toolButtons is set, which is how the strip-less case is built.
std::vector<std::uint8_t> ToolbarSkin(bool toolButtons) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Toolbar\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\n";
  std::vector<skin_fixture::TPicture> pictures = {
      {"top.bmp", Strip(4, 1, 60, 2 * 22)},
      {"side.bmp", Strip(4, 1, 2 * 4, 40)},
      {"bottom.bmp", Strip(4, 1, 40, 2 * 4)},
  };
  if (toolButtons) {
    // std::to_string writes each COLORREF as a decimal integer: kNormalText 0x00A000 becomes 40960
    // and kPressedText becomes 255.
    ini += "[ToolBars]\r\nImage=toolbars.bmp\r\nNormalColour=" + std::to_string(kNormalText) +
           "\r\nMouseOverColour=" + std::to_string(kMouseOverText) +
           "\r\nPressedColour=" + std::to_string(kPressedText) + "\r\n";
    // Five 20 by 20 frames in strip 3's colours, the picture ButtonFrame reads from.
    pictures.push_back({"toolbars.bmp", Strip(3, 5, 20, 20)});
  }
  return skin_fixture::SkinFile(ini, pictures);
}

// Scans the control's screen pixels, skipping a two-pixel border, and stops at the first match. A
// control four pixels or less wide or high is never scanned and gives false.
bool ShowsColour(ui::TControl& c, COLORREF colour) {
  for (int y = 2; y < c.Height() - 2; ++y)
    for (int x = 2; x < c.Width() - 2; ++x)
      if (ScreenPixel(c, x, y) == colour) return true;
  return false;
}

// The table pins the order of the rules. Disabled or grayed wins over everything and gives 0.
// Selected gives 2 even under the mouse. Hot or focused gives 4 and beats default, default alone
// gives 1, and checked alone gives 0.
TEST(ToolButtonFrameTest, EachButtonStateShowsItsFrameOfTheStrip) {
  struct TCase {
    ui::TCustomDrawState state;
    int frame;
    const char* what;
  };
  const TCase cases[] = {
      {0, 0, "a plain button shows none"},
      {ui::cdsSelected, 2, "selected"},
      {ui::cdsHot, 4, "hot"},
      {ui::cdsFocused, 4, "focused"},
      {ui::cdsDefault, 1, "the default button"},
      {ui::cdsSelected | ui::cdsHot, 2, "pressed under the mouse is selected"},
      {ui::cdsHot | ui::cdsDefault, 4, "hot before default"},
      {ui::cdsHot | ui::cdsDisabled, 0, "disabled shows none"},
      {ui::cdsSelected | ui::cdsGrayed, 0, "grayed shows none"},
      {ui::cdsChecked, 0, "checked alone shows none"},
  };
  for (const TCase& c : cases) EXPECT_EQ(skin::ToolButtonFrame(c.state), c.frame) << c.what;
}

class ToolbarSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(bool toolButtons, bool ownBackground) {
    // std::to_string(bool) gives each choice its own file name, "toolbar1.skn" or "toolbar0.skn".
    // The callback sets Options to only the xoToolbarBK bit or clears every option.
    LoadSkinFile("toolbar" + std::to_string(toolButtons) + ".skn", ToolbarSkin(toolButtons), [&](skin::TSkinData& d) {
      d.Options = ownBackground ? skin::Bit(skin::TSkinOption::xoToolbarBK) : 0u;
    });
  }
  // A bitmap that cannot be read back records a failure and gives 0.
  static COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(bitmap);
    EXPECT_TRUE(p);
    return p ? static_cast<COLORREF>(p->Pixel(x, y)) : 0;
  }
  // The middle of frame `frame` of the skin's tool-button strip.
  COLORREF ButtonFrame(int frame) const {
    EXPECT_NE(data_->Element(skin::TElementSlot::ToolBars), nullptr);
    // Without a ToolBars element it returns CLR_INVALID rather than going through a null pointer.
    if (!data_->Element(skin::TElementSlot::ToolBars)) return CLR_INVALID;
    return Cut(data_->Element(skin::TElementSlot::ToolBars)->Bitmap.get(), 5, frame);
  }
  // Top and bottom rows of the skin's tool-bar picture.
  COLORREF BarTop() const { return PixelOf(data_->Element(skin::TElementSlot::Toolbar)->Bitmap.get(), 5, 0); }
  // Reads x 5 of the picture's last row; unlike PixelOf, an unreadable bitmap gives 0 without
  // recording a failure.
  COLORREF BarBottom() const {
    HBITMAP b = data_->Element(skin::TElementSlot::Toolbar)->Bitmap.get();
    const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(b);
    return p ? static_cast<COLORREF>(p->Pixel(5, p->Height() - 1)) : 0;
  }
  // Builds the form with one bar of two captioned 60 by 40 buttons; stop_ is disabled so the tests
  // can hover a disabled button.
  void NewForm() {
    TSkinnedFormTest::NewForm(80, 80, 420, 300, L"工具栏");
    bar_ = new ui::TToolBar(form_.get());
    bar_->SetParent(form_.get());
    bar_->SetShowCaptions(true);
    bar_->SetButtonWidth(60);
    bar_->SetButtonHeight(40);
    send_ = AddButton(L"发送");
    stop_ = AddButton(L"停止");
    stop_->SetEnabled(false);
  }
  ui::TToolButton* AddButton(const std::wstring& caption) {
    auto* b = new ui::TToolButton(form_.get());
    b->SetParent(bar_);
    b->SetCaption(caption);
    // The bar is laid out again after each button, so the new one has its place before a test
    // reads its position.
    bar_->ArrangeButtons();
    return b;
  }
  void SkinOff() { TSkinnedFormTest::SkinOff(200); }
  // The control's centre in screen coordinates, for MoveTo.
  static POINT Inside(ui::TControl& c) { return c.ClientToScreen(POINT{c.Width() / 2, c.Height() / 2}); }
  // A form point at (400, 260), used to take the mouse off both buttons.
  POINT Away() const { return form_->ClientToScreen(POINT{400, 260}); }
  // A pixel of the bar clear of its buttons.
  COLORREF BarPixel(int y) const { return ScreenPixel(*bar_, bar_->Width() - 4, y); }

  // Set by NewForm; null before it runs.
  ui::TToolBar* bar_ = nullptr;
  ui::TToolButton* send_ = nullptr;
  ui::TToolButton* stop_ = nullptr;
};

// Stretched, the picture's top row must land on the bar's top row and its bottom row on the bar's
// bottom row.
TEST_F(ToolbarSkinTest, TheBarShowsTheSkinsToolbarPictureStretchedOverIt) {
  LoadSkin(true, false);
  NewForm();
  ShowSkinned();
  // The mouse is moved away first so no hot button is drawn while pixels are read.
  MoveTo(Away());
  // If the two rows were equal, the checks below could not tell a stretched picture from a flat
  // fill.
  ASSERT_NE(BarTop(), BarBottom()) << "the picture is a gradient";
  EXPECT_EQ(BarPixel(0), BarTop());
  EXPECT_EQ(BarPixel(bar_->Height() - 1), BarBottom());
}

TEST_F(ToolbarSkinTest, WithTheOptionToKeepItsOwnTheBarIsNotPaintedFromTheSkin) {
  LoadSkin(true, true);
  NewForm();
  ShowSkinned();
  MoveTo(Away());
  // With xoToolbarBK the bottom row is not the skin's, and equal top and bottom pixels show a flat
  // fill.
  EXPECT_NE(BarPixel(bar_->Height() - 1), BarBottom());
  EXPECT_EQ(BarPixel(bar_->Height() - 1), BarPixel(0)) << "one flat colour";
}

TEST_F(ToolbarSkinTest, AButtonShowsTheFrameAndCaptionColourOfItsState) {
  LoadSkin(true, false);
  NewForm();
  int clicks = 0;
  send_->OnClick = [&](base::TComponent*) { ++clicks; };
  ShowSkinned();
  // Inside the rectangle shrunk by one, clear of image and caption.
  auto frameShown = [](ui::TControl& c) { return ScreenPixel(c, 2, 2); };
  MoveTo(Away());
  // ButtonFrame takes frames 1 to 5, so checking each one proves no frame of the strip is drawn on
  // a resting button.
  for (int f = 1; f <= 5; ++f) EXPECT_NE(frameShown(*send_), ButtonFrame(f)) << "resting, frame " << f;
  EXPECT_FALSE(ShowsColour(*send_, kNormalText));

  // Hovering makes the button hot: frame 4 and the mouse-over caption colour, as the
  // ToolButtonFrame table gives.
  MoveTo(Inside(*send_));
  EXPECT_EQ(frameShown(*send_), ButtonFrame(4)) << "hot";
  EXPECT_TRUE(ShowsColour(*send_, kMouseOverText)) << "hot caption";
  // Pressed under the mouse is selected and hot, which the table turns into frame 2.
  Mouse(MOUSEEVENTF_LEFTDOWN);
  EXPECT_EQ(frameShown(*send_), ButtonFrame(2)) << "pressed";
  EXPECT_TRUE(ShowsColour(*send_, kPressedText)) << "pressed caption";
  Mouse(MOUSEEVENTF_LEFTUP);
  // A single click after the release shows the painter leaves the button's own click handling
  // alone.
  EXPECT_EQ(clicks, 1) << "the skin does not take the click";

  // The disabled button shows no frame even while hovered, because disabled wins in the table.
  MoveTo(Inside(*stop_));
  for (int f = 1; f <= 5; ++f) EXPECT_NE(frameShown(*stop_), ButtonFrame(f)) << "disabled, hovered, frame " << f;
  MoveTo(Away());
  // Once the mouse leaves, send_ goes back to no frame and its caption leaves the mouse-over
  // colour.
  for (int f = 1; f <= 5; ++f) EXPECT_NE(frameShown(*send_), ButtonFrame(f)) << "left again, frame " << f;
  EXPECT_FALSE(ShowsColour(*send_, kMouseOverText)) << "the caption is back in its own colour";
}

// With no [ToolBars] there is no strip, so the hovered button must look as the framework draws it
// while the bar keeps the skin's background.
TEST_F(ToolbarSkinTest, WithoutAToolButtonStripTheButtonsDrawThemselves) {
  LoadSkin(false, false);
  NewForm();
  ShowSkinned();
  MoveTo(Inside(*send_));
  // The framework's hot look: the face inside a raised edge.
  EXPECT_EQ(ScreenPixel(*send_, 2, 2), ScreenPixel(*send_, send_->Width() - 3, 2));
  // Equal pixels at both inner sides show a flat face, and a different corner pixel shows the edge
  // around it.
  EXPECT_NE(ScreenPixel(*send_, 0, 0), ScreenPixel(*send_, 2, 2)) << "edge";
  EXPECT_EQ(BarPixel(0), BarTop()) << "the background still comes from the skin";
}

TEST_F(ToolbarSkinTest, OwnHandlersStayAndTheSkinsPaintersLeaveWithTheSkin) {
  LoadSkin(true, false);
  NewForm();
  // `own` gets its own OnCustomDraw before skinning, so the skin must keep that handler and only
  // fill in the unassigned button handler.
  auto* own = new ui::TToolBar(form_.get());
  own->SetParent(form_.get());
  int ownPaints = 0;
  own->OnCustomDraw = [&](ui::TToolBar*, const RECT&, bool&) { ++ownPaints; };
  ShowSkinned();
  ASSERT_TRUE(bar_->OnCustomDraw);
  ASSERT_TRUE(bar_->OnCustomDrawButton);
  // std::function::target<T>() returns null when the stored callable is not a T, so this checks
  // the skin's background painter did not replace the handler.
  EXPECT_FALSE(own->OnCustomDraw.target<skin::TToolbarBackgroundPainter>()) << "its own handler is kept";
  EXPECT_TRUE(own->OnCustomDrawButton.target<skin::TToolbarButtonPainter>()) << "the unassigned one is given";
  // Reset so that only paints from the forced redraw below are counted.
  ownPaints = 0;
  RedrawWindow(own->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GT(ownPaints, 0);

  // Turning the skin off must remove every handler the skin gave and keep the one the bar brought.
  SkinOff();
  EXPECT_FALSE(bar_->OnCustomDraw);
  EXPECT_FALSE(bar_->OnCustomDrawButton);
  EXPECT_TRUE(own->OnCustomDraw) << "its own handler stays after the skin";
  EXPECT_FALSE(own->OnCustomDrawButton);
  MoveTo(Inside(*send_));
  // With the skin gone, a hovered button shows no strip frame and the bar's bottom is not the
  // skin's.
  for (int f = 1; f <= 5; ++f) EXPECT_NE(ScreenPixel(*send_, 2, 2), ButtonFrame(f)) << "frame " << f;
  EXPECT_NE(BarPixel(bar_->Height() - 1), BarBottom());
}

// Counts live GDI objects around 100 full repaints of the form and its children while a button is
// hot.
TEST_F(ToolbarSkinTest, RepaintsLeaveTheGdiObjectsLevel) {
  LoadSkin(true, false);
  NewForm();
  ShowSkinned();
  MoveTo(Inside(*send_));
  auto repaint = [&] {
    RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  };
  // One repaint and a pump come first, so objects made by the first paint are already in the
  // baseline count.
  repaint();
  PumpFor(50);
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 100; ++i) repaint();
  PumpFor(50);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before);
  // The mouse never moved, so the button must still show hot frame 4 after all the repaints.
  EXPECT_EQ(ScreenPixel(*send_, 2, 2), ButtonFrame(4)) << "still hot and skinned";
}

}  // namespace
