// Glyph and speed buttons, radio groups, splitters and tool bars, driven by
// messages sent to their windows (windowless ones through their parent).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ui/actions.h"
#include "ui/controls/buttons.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/splitter.h"
#include "ui/controls/tool_bar.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using ControlsTest = testing::FrameworkTest;

// Mouse messages carry client coordinates with x in the low word and y in the high word of LParam.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// A left click on a windowless control, delivered as its parent gets it.
void ClickIn(TControl* c, int dx = 3, int dy = 3) {
  // A windowless control has no window, so press and release go to its parent's window at the
  // control's offset in the parent's client area; the default 3, 3 lands just inside its corner.
  HWND parent = c->Parent()->Handle();
  SendMessageW(parent, WM_LBUTTONDOWN, MK_LBUTTON, At(c->Left() + dx, c->Top() + dy));
  SendMessageW(parent, WM_LBUTTONUP, 0, At(c->Left() + dx, c->Top() + dy));
}

TEST_F(ControlsTest, SpeedButtonsOfOneGroupKeepExactlyOneDown) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  TSpeedButton* b[3];
  int clicks = 0;
  for (int i = 0; i < 3; ++i) {
    b[i] = new TSpeedButton(form);
    b[i]->SetParent(form);
    b[i]->SetBounds(10 + 30 * i, 10, 25, 25);
    b[i]->SetGroupIndex(1);
    // All three share group 1, so pressing one lifts the others.
    b[i]->OnClick = [&](TComponent*) { ++clicks; };
  }
  form->Show();
  ClickIn(b[0]);
  EXPECT_TRUE(b[0]->Down());
  ClickIn(b[2]);
  EXPECT_FALSE(b[0]->Down());
  EXPECT_TRUE(b[2]->Down());
  // A second click on the only down button of the group leaves it down yet still fires OnClick, as
  // the total of 4 below shows.
  ClickIn(b[2]);
  EXPECT_TRUE(b[2]->Down()) << "without AllowAllUp the last down button stays down";
  b[2]->SetAllowAllUp(true);
  ClickIn(b[2]);
  EXPECT_FALSE(b[2]->Down());
  EXPECT_EQ(clicks, 4);

  // Released outside: no click, and the button comes back up.
  SendMessageW(form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(b[1]->Left() + 3, 13));
  // Pressed is the sunken state while the mouse is held, apart from the group's Down state.
  EXPECT_TRUE(b[1]->Pressed());
  // (300, 200) lies outside all three buttons, which cover x 10 to 95 and y 10 to 35.
  SendMessageW(form->Handle(), WM_LBUTTONUP, 0, At(300, 200));
  EXPECT_FALSE(b[1]->Pressed());
  EXPECT_EQ(clicks, 4);
}

TEST_F(ControlsTest, GlyphButtonsPublishTheirLayoutAndStayOwnerDrawn) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* bit = new TBitBtn(form);
  bit->SetParent(form);
  // A 32 x 16 glyph; NumGlyphs 2 below cuts it into two frames, hence a frame width of 16.
  bit->Glyph().SetSize(32, 16);
  EXPECT_EQ(bit->ClassName(), "TBitBtn");
  EXPECT_TRUE(bit->InheritsFrom("TButton"));
  EXPECT_EQ(GetPropAsString(bit, "Layout"), L"blGlyphLeft");
  // The property is named in lower case here, so lookup by name is expected to ignore case.
  EXPECT_TRUE(SetPropByName(bit, "layout", L"blGlyphTop"));
  EXPECT_EQ(bit->Layout(), TButtonLayout::blGlyphTop);
  EXPECT_TRUE(SetPropByName(bit, "NumGlyphs", L"2"));
  EXPECT_EQ(bit->ButtonGlyph().FrameWidth(), 16);
  // These defaults are the values CalcButtonLayout reads as a free margin and a spacing of 4.
  EXPECT_EQ(GetOrdProp(bit, "Margin"), -1);
  EXPECT_EQ(GetOrdProp(bit, "Spacing"), 4);
  EXPECT_FALSE(GetObjectProp(bit, "Glyph").Empty());

  bit->SetDefault(true);
  wchar_t cls[64];
  GetClassNameW(bit->Handle(), cls, 64);
  EXPECT_STREQ(cls, L"TBitBtn");
  // Becoming the default button must leave the window's button type at BS_OWNERDRAW.
  EXPECT_EQ(GetWindowLongW(bit->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW)
      << "becoming the default button keeps owner drawing";

  // This speed button has no parent; its published properties still read and write.
  auto* speed = new TSpeedButton(form);
  EXPECT_TRUE(SetPropByName(speed, "Flat", L"True"));
  EXPECT_TRUE(speed->Flat());
  EXPECT_EQ(GetPropAsString(speed, "Down"), L"False");
}

TEST_F(ControlsTest, RadioGroupLaysItemsOutInColumnsAndFollowsClicks) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* group = new TRadioGroup(form);
  group->SetParent(form);
  group->SetBounds(10, 10, 310, 60);
  group->SetCaption(L"帐户类型");
  group->SetColumns(3);
  group->SetItems({L"普通帐户", L"代理帐户", L"测试帐户"});
  int clicks = 0;
  group->OnClick = [&](TComponent*) { ++clicks; };
  form->Show();

  // Three items in three columns fill one row, ordered left to right.
  EXPECT_EQ(group->Button(0)->Top(), group->Button(2)->Top()) << "three columns make one row";
  EXPECT_LT(group->Button(0)->Left(), group->Button(1)->Left());
  EXPECT_LT(group->Button(1)->Left(), group->Button(2)->Left());
  EXPECT_EQ(group->ItemIndex(), -1);

  // Setting the index in code also fires OnClick: the expected total of 2 counts it and the
  // BM_CLICK below.
  group->SetItemIndex(0);
  EXPECT_TRUE(group->Button(0)->Checked());
  // A click on the second button's window, as the user makes it.
  SendMessageW(group->Button(1)->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_FALSE(group->Button(0)->Checked());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(GetOrdProp(group, "ItemIndex"), 1);
  EXPECT_TRUE(group->InheritsFrom("TCustomGroupBox"));

  // One column stacks the items, so the second sits below the first.
  group->SetColumns(1);
  EXPECT_LT(group->Button(0)->Top(), group->Button(1)->Top());
}

TEST_F(ControlsTest, SplitterResizesTheControlBeforeItWithinMinSize) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  form->SetClientSize(400, 200);
  auto* left = new TPanel(form);
  left->SetParent(form);
  left->SetWidth(100);
  left->SetAlign(TAlign::alLeft);
  auto* splitter = new TSplitter(form);
  splitter->SetParent(form);
  // Left 200 gives way to alLeft, which places the splitter right after the 100-wide panel, as the
  // assertion below checks.
  splitter->SetLeft(200);
  splitter->SetAlign(TAlign::alLeft);
  auto* rest = new TPanel(form);
  rest->SetParent(form);
  rest->SetAlign(TAlign::alClient);
  bool moved = false;
  splitter->OnMoved = [&](TComponent*) { moved = true; };
  form->Show();
  ASSERT_EQ(splitter->Left(), 100);
  EXPECT_EQ(splitter->ResizeControl(), left);

  HWND h = form->Handle();
  // The press is one pixel inside the splitter; the move to 161 drags it 60 to the right, so the
  // panel grows from 100 to 160.
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(101, 50));
  SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, At(161, 50));
  EXPECT_EQ(left->Width(), 160);
  EXPECT_EQ(splitter->Left(), 160) << "the splitter follows by Align";
  // Dragging past the left edge is clamped so the panel keeps MinSize.
  SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, At(0, 50));
  EXPECT_EQ(left->Width(), splitter->MinSize);
  // Dragging to the far right stops where the client panel would fall below MinSize: 400 minus the
  // splitter's width minus MinSize.
  SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, At(399, 50));
  EXPECT_EQ(left->Width(), 400 - splitter->Width() - splitter->MinSize) << "the client part keeps MinSize";
  // OnMoved is expected once the drag ends with the release.
  SendMessageW(h, WM_LBUTTONUP, 0, At(399, 50));
  EXPECT_TRUE(moved);
}

TEST_F(ControlsTest, ToolButtonsFollowTheirActionAndRunIt) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* actions = new TActionList(form);
  auto* send = new TAction(form);
  send->SetActionList(actions);
  send->SetCaption(L"发送");
  send->SetImageIndex(3);
  int runs = 0;
  send->OnExecute = [&](TComponent*) { ++runs; };

  auto* bar = new TToolBar(form);
  bar->SetParent(form);
  bar->SetButtonWidth(60);
  bar->SetButtonHeight(40);
  bar->SetShowCaptions(true);
  auto* first = new TToolButton(form);
  first->SetParent(bar);
  // Caption and ImageIndex come from the action, as the checks after Show expect.
  first->SetAction(send);
  auto* divider = new TToolButton(form);
  divider->SetParent(bar);
  divider->SetStyle(TToolButtonStyle::tbsDivider);
  auto* second = new TToolButton(form);
  second->SetParent(bar);
  second->SetCaption(L"退出");
  form->Show();

  EXPECT_EQ(first->Caption(), L"发送");
  EXPECT_EQ(first->ImageIndex(), 3);
  EXPECT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(first->Width(), 60);
  EXPECT_EQ(second->Left(), first->Left() + 60 + divider->Width());
  EXPECT_EQ(bar->Height(), 47);

  ClickIn(first);
  EXPECT_EQ(runs, 1);
  // Disabling the action disables the button linked to it, so the next click must not run it.
  send->SetEnabled(false);
  EXPECT_FALSE(first->Enabled());
  ClickIn(first);
  EXPECT_EQ(runs, 1) << "a disabled button is not clicked";

  bool drawnByHandler = false;
  // The handler takes over drawing by clearing defaultDraw; any call for the second button sets
  // the flag.
  bar->OnCustomDrawButton = [&](TToolBar*, TToolButton* b, TCustomDrawState, bool& defaultDraw) {
    drawnByHandler = drawnByHandler || b == second;
    defaultDraw = false;
  };
  second->Invalidate();
  // UpdateWindow paints at once, so the handler has run before the check rather than in a later
  // pass of the message loop.
  UpdateWindow(bar->Handle());
  EXPECT_TRUE(drawnByHandler);
  EXPECT_TRUE(SetPropByName(bar, "Flat", L"True"));
  EXPECT_TRUE(bar->Flat());
}

// Speed and tool buttons share their press: it sinks the button, a release
// over the button clicks it and a release elsewhere only lifts it; a
// disabled button or a divider takes no press.
TEST_F(ControlsTest, WindowlessButtonsSinkOnThePressAndClickOnlyWhenReleasedOverThem) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* bar = new TToolBar(form);
  bar->SetParent(form);
  // Speed buttons sit on the form at y 60; tool buttons are placed by the bar itself.
  auto speedButton = [&](int left, bool enabled) {
    auto* b = new TSpeedButton(form);
    b->SetParent(form);
    b->SetBounds(left, 60, 25, 25);
    b->SetEnabled(enabled);
    return b;
  };
  auto toolButton = [&](TToolButtonStyle style, bool enabled) {
    auto* b = new TToolButton(form);
    b->SetParent(bar);
    b->SetStyle(style);
    b->SetEnabled(enabled);
    return b;
  };
  TSpeedButton* speed = speedButton(10, true);
  TSpeedButton* disabledSpeed = speedButton(40, false);
  TToolButton* tool = toolButton(TToolButtonStyle::tbsButton, true);
  TToolButton* check = toolButton(TToolButtonStyle::tbsCheck, true);
  TToolButton* divider = toolButton(TToolButtonStyle::tbsDivider, true);
  TToolButton* disabledTool = toolButton(TToolButtonStyle::tbsButton, false);
  form->Show();

  struct Case {
    const char* what;
    TControl* button;
    std::function<bool()> pressed;
    bool takesPress;
  };
  // The disabled buttons and the divider take no press, so they are neither sunk nor clicked.
  const Case cases[] = {
      {"speed button", speed, [&] { return speed->Pressed(); }, true},
      {"disabled speed button", disabledSpeed, [&] { return disabledSpeed->Pressed(); }, false},
      {"tool button", tool, [&] { return tool->Pressed(); }, true},
      {"check tool button", check, [&] { return check->Pressed(); }, true},
      {"divider", divider, [&] { return divider->Pressed(); }, false},
      {"disabled tool button", disabledTool, [&] { return disabledTool->Pressed(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    // Each case installs a fresh handler and counter, so clicks from earlier cases do not carry
    // over.
    c.button->OnClick = [&](TComponent*) { ++clicks; };
    HWND parent = c.button->Parent()->Handle();
    const LPARAM on = At(c.button->Left() + 3, c.button->Top() + 3);
    // A point two pixels in from the parent's bottom-right corner, away from the button under
    // test.
    const LPARAM elsewhere = At(c.button->Parent()->ClientWidth() - 2, c.button->Parent()->ClientHeight() - 2);

    SendMessageW(parent, WM_LBUTTONDOWN, MK_LBUTTON, on);
    EXPECT_EQ(c.pressed(), c.takesPress);
    SendMessageW(parent, WM_LBUTTONUP, 0, elsewhere);
    EXPECT_FALSE(c.pressed());
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    // A release over the button clicks only the buttons that took the press.
    SendMessageW(parent, WM_LBUTTONDOWN, MK_LBUTTON, on);
    SendMessageW(parent, WM_LBUTTONUP, 0, on);
    EXPECT_FALSE(c.pressed());
    EXPECT_EQ(clicks, c.takesPress ? 1 : 0) << "released over the button";
  }
  // The loop pressed and released over the check button once, so it is left down.
  EXPECT_TRUE(check->Down()) << "the click put the check button down";
}

// The columns and rows of the panel where anything but its face is shown.
struct TInk {
  // left and right stay -1 when nothing differs from the face; bands counts runs of rows with ink,
  // a new run starting after a row without any.
  int left = -1, right = -1, bands = 0;
};
// Reads the screen, so the panel must be shown and painted first; the face colour is sampled at
// client (1, 1) and every pixel of the panel's width and height is compared with it.
TInk InkOf(TPanel& panel) {
  HDC screen = GetDC(nullptr);
  const POINT o = panel.ClientToScreen(POINT{0, 0});
  const COLORREF face = GetPixel(screen, o.x + 1, o.y + 1);
  TInk ink;
  bool inBand = false;
  for (int y = 0; y < panel.Height(); ++y) {
    bool row = false;
    for (int x = 0; x < panel.Width(); ++x)
      if (GetPixel(screen, o.x + x, o.y + y) != face) {
        row = true;
        if (ink.left < 0 || x < ink.left) ink.left = x;
        ink.right = std::max(ink.right, x);
      }
    // For example, two lines of text with blank rows between them make two bands.
    if (row && !inBand) ++ink.bands;
    inBand = row;
  }
  ReleaseDC(nullptr, screen);
  return ink;
}

TEST_F(ControlsTest, AWrappingPanelPutsACaptionTooWideForItOnMoreLinesInsteadOfCuttingIt) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  form->SetClientSize(400, 200);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 200, 58);
  panel->SetBevelOuter(TBevelCut::bvNone);
  panel->SetCaption(L"服务商名称：客服   服务商联系电话：010-00000000");
  panel->WordWrap = true;
  form->Show();
  // RDW_UPDATENOW paints the form and its children before the pixels are read.
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  TInk ink = InkOf(*panel);
  EXPECT_EQ(ink.bands, 2) << "two lines";
  // Ink kept clear of the first two and last two columns shows the caption was wrapped rather than
  // clipped at the edges.
  EXPECT_GT(ink.left, 1) << "nothing cut on the left";
  EXPECT_LT(ink.right, panel->Width() - 2) << "nothing cut on the right";
  // Where it fits it stays one line.
  panel->SetWidth(390);
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ink = InkOf(*panel);
  EXPECT_EQ(ink.bands, 1);
}

}  // namespace
}  // namespace ui
