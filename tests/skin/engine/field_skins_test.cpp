// Combo boxes, edits and progress bars on a skinned form: the combo
// button shows the frame of the skin's strip its state calls for (read off
// the screen and compared with the frame cut from the skin's own picture),
// bordered edits get the skin's frame and borderless ones keep their look,
// a progress bar fills with the second frame of its picture, and status
// bar panels show the edge frame of their bevel.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "skin/engine/controls/date_time_skin.h"
#include "skin/engine/controls/field_skins.h"
#include "skin/engine/controls/status_bar_skin.h"
#include "skin/engine/controls/up_down_skin.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/controls/buttons.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/up_down.h"

namespace {

using testing_window::PumpFor;
using testing_window::PumpUntil;
using testing_window::ScreenPixel;

constexpr COLORREF kFace = RGB(200, 200, 190);
constexpr COLORREF kShadow = RGB(10, 60, 120);

skin::TColor FrameColour(int strip, int frame) {
  return skin::MakeColor(30 + strip * 70, 20 + frame * 40, 220 - frame * 35);
}

skin::TPixelBuffer Strip(int strip, int frames, int w, int h) {
  return skin_test::FlatFrames(frames, w, h, [strip](int frame) { return FrameColour(strip, frame); });
}

// `comboStyle` 1 draws the box's ring and its button from the combo picture,
// 2 the whole box from it.
std::vector<std::uint8_t> FieldSkin(int comboStyle = 1) {
  const std::string ini = skin_test::GreyFrameIni("Fields") + "[ComboButton]\r\nImage=combo.bmp\r\nStyle=" +
                          std::to_string(comboStyle) + "\r\nTrans=0\r\n"
                          "[Progress]\r\nBitmap=progress.bmp\r\nStyle=0\r\nTrans=0\r\nTile=0\r\n"
                          "[StatusBarEdges]\r\nImage=edges.bmp\r\nTrans=0\r\n"
                          "[UpDown.Vert]\r\nImage=updown.bmp\r\n";
  std::vector<skin_fixture::TPicture> pictures = skin_test::GreyFramePictures();
  pictures.push_back({"combo.bmp", Strip(0, 4, 17, 17)});
  pictures.push_back({"progress.bmp", Strip(1, 2, 20, 16)});
  pictures.push_back({"edges.bmp", Strip(2, 3, 20, 20)});
  pictures.push_back({"updown.bmp", Strip(3, 8, 12, 10)});
  return skin_fixture::SkinFile(ini, pictures);
}

class FieldSkinsTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(int comboStyle = 1) { LoadSkinFile("fields.skn", FieldSkin(comboStyle)); }
  void NewForm() { TSkinnedFormTest::NewForm(60, 60, 460, 340, L"输入"); }
  template <class T>
  T* Add(int left, int top, int w, int h) {
    auto* c = new T(form_.get());
    c->SetParent(form_.get());
    c->SetBounds(left, top, w, h);
    return c;
  }
};

TEST(ComboButtonFrame, TheLaterRuleWins) {
  struct TCase {
    bool focused, pressed, hot, enabled;
    int frame;
  };
  const TCase cases[] = {
      {false, false, false, true, 1}, {true, false, false, true, 4},  {false, false, true, true, 4},
      {false, true, false, true, 2},  {true, true, false, true, 2},   {false, true, true, true, 2},
      {false, false, false, false, 3}, {true, true, true, false, 3},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(skin::ComboButtonFrame(c.focused, c.pressed, c.hot, c.enabled), c.frame)
        << c.focused << c.pressed << c.hot << c.enabled;
}

TEST(UpDownHalfFrame, OnlyTheHalfUnderTheCursorIsPressedOrHotAndDisabledWins) {
  struct TCase {
    bool second, under, pressed, hot, enabled;
    int frame;
  };
  const TCase cases[] = {
      {false, false, false, false, true, 1}, {true, false, false, false, true, 5},
      {false, true, false, true, true, 4},   {true, false, false, true, true, 5},
      {true, true, true, true, true, 6},     {false, false, true, false, true, 1},
      {false, true, true, false, false, 3},  {true, false, false, false, false, 7},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(skin::UpDownHalfFrame(c.second, c.under, c.pressed, c.hot, c.enabled), c.frame)
        << c.second << c.under << c.pressed << c.hot << c.enabled;
}

TEST_F(FieldSkinsTest, AnUpDownShowsTheFrameOfEachHalfsState) {
  LoadSkin();
  NewForm();
  auto* spin = Add<ui::TUpDown>(40, 20, 20, 40);
  ShowSkinned();
  const auto* e = data_->BorderElement(skin::TElementSlot::UpDownVert);
  ASSERT_NE(e, nullptr);
  const HWND w = spin->Handle();
  RECT r{};
  GetWindowRect(w, &r);
  const POINT top{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4};
  const POINT bottom{(r.left + r.right) / 2, r.bottom - (r.bottom - r.top) / 4};
  const auto pixel = &skin_test::Screen;
  auto frame = [&](int f) { return Cut(e->Bitmap.get(), 8, f); };
  const POINT away = form_->ClientToScreen(POINT{380, 250});
  MoveTo(away);
  EXPECT_EQ(pixel(top), frame(1)) << "top, normal";
  EXPECT_EQ(pixel(bottom), frame(5)) << "bottom, normal";
  MoveTo(top);
  EXPECT_EQ(pixel(top), frame(4)) << "top, hot";
  EXPECT_EQ(pixel(bottom), frame(5)) << "bottom while the top is hot";
  // Held down on the top half: that half shows its pressed frame.
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &in, sizeof in);
  PumpFor(150);
  EXPECT_EQ(pixel(top), frame(2)) << "top, pressed";
  EXPECT_EQ(pixel(bottom), frame(5)) << "bottom while the top is pressed";
  in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
  PumpFor(150);
  EXPECT_EQ(pixel(top), frame(4)) << "top, hot again after the release";
  MoveTo(away);
  spin->SetEnabled(false);
  PumpFor(150);
  EXPECT_EQ(pixel(top), frame(3)) << "top, disabled";
  EXPECT_EQ(pixel(bottom), frame(7)) << "bottom, disabled";
}

// A click handler that frees the arrows it runs for (on the press, where the
// arrows report their step) frees their skin with them: the skin must not
// touch itself after the arrows' own handling of the press.
TEST_F(FieldSkinsTest, AnUpDownFreedByItsOwnClickLeavesItsSkinUntouched) {
  LoadSkin();
  NewForm();
  auto* spin = Add<ui::TUpDown>(40, 20, 20, 40);
  bool freed = false;
  spin->OnClick = [&](base::TComponent*, ui::TUDBtnType) {
    // Once: the arrows may report the press more than once before they go.
    if (freed) return;
    freed = true;
    delete spin;
  };
  ShowSkinned();
  ASSERT_NE(SkinOf(spin), nullptr);
  RECT r{};
  GetWindowRect(spin->Handle(), &r);
  const POINT top{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4};
  MoveTo(top);
  Click(top);
  PumpFor(200);
  ASSERT_TRUE(freed);
  for (skin::TSkinControl* s : FormSkin()->SkinControlList()) EXPECT_NE(s->Control, spin);
}

// With style 1 the button shows the frame of the box's state inside a ring
// of the skin's shadow colour; with style 2 the whole box is that frame,
// ring included. Each state is a repaint of the same box.
TEST_F(FieldSkinsTest, AComboButtonShowsTheFrameOfItsState) {
  struct TCase {
    int style;
    bool ringIsFrame;
  };
  for (const TCase c : {TCase{1, false}, TCase{2, true}}) {
    SCOPED_TRACE(c.style);
    LoadSkin(c.style);
    NewForm();
    auto* combo = Add<ui::TComboBox>(20, 20, 160, 24);
    auto* other = Add<ui::TEdit>(20, 80, 160, 24);
    ShowSkinned();
    const HWND w = combo->Handle();
    RECT window{};
    GetWindowRect(w, &window);
    // The button: scroll-arrow width + 2 wide, 2 pixels in from the right edge.
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    const POINT centre{(window.right - window.left) - 2 - (arrow + 2) / 2, (window.bottom - window.top) / 2};
    auto shown = [&](POINT at) {
      HDC screen = GetDC(nullptr);
      const COLORREF colour = GetPixel(screen, window.left + at.x, window.top + at.y);
      ReleaseDC(nullptr, screen);
      return colour;
    };
    const POINT ring{10, 0};
    const auto* element = data_->BorderElement(skin::TElementSlot::ComboButton);
    ASSERT_NE(element, nullptr);
    auto frame = [&](int f) { return Cut(element->Bitmap.get(), 4, f); };
    const POINT away = form_->ClientToScreen(POINT{380, 250});

    MoveTo(away);
    other->SetFocus();
    PumpFor(150);
    EXPECT_EQ(shown(centre), frame(1)) << "normal";
    MoveTo(POINT{window.left + centre.x, window.top + centre.y});
    EXPECT_EQ(shown(centre), frame(4)) << "hot";
    MoveTo(away);
    EXPECT_EQ(shown(centre), frame(1)) << "left";
    combo->SetFocus();
    PumpFor(150);
    EXPECT_EQ(shown(centre), frame(4)) << "focused";
    other->SetFocus();
    combo->SetEnabled(false);
    PumpFor(150);
    EXPECT_EQ(shown(centre), frame(3)) << "disabled";
    EXPECT_EQ(shown(ring), c.ringIsFrame ? frame(3) : kShadow) << "the border ring";
    Reset();
  }
}

TEST_F(FieldSkinsTest, ABorderedEditGetsTheSkinFrameAndABorderlessOneKeepsItsLook) {
  LoadSkin();
  NewForm();
  auto* bordered = Add<ui::TEdit>(20, 20, 160, 24);
  auto* bare = Add<ui::TEdit>(20, 70, 160, 24);
  bare->SetBorderStyle(ui::TBorderStyle::bsNone);
  bordered->SetText(L"13800000000");
  bare->SetText(L"13800000000");
  ShowSkinned();
  struct TCase {
    const char* name;
    ui::TEdit* edit;
    bool framed;
  };
  for (const TCase& c : {TCase{"bordered", bordered, true}, TCase{"borderless", bare, false}}) {
    SCOPED_TRACE(c.name);
    RECT r{};
    GetWindowRect(c.edit->Handle(), &r);
    HDC screen = GetDC(nullptr);
    const COLORREF corner = GetPixel(screen, r.left, r.top + 5);
    const COLORREF inside = GetPixel(screen, r.left + 1, r.top + 5);
    ReleaseDC(nullptr, screen);
    if (c.framed) {
      EXPECT_EQ(corner, kShadow);
      EXPECT_EQ(inside, RGB(255, 255, 255));
    } else {
      EXPECT_NE(corner, kShadow);
    }
  }
}

TEST_F(FieldSkinsTest, AProgressBarFillsWithTheSecondFrameUpToItsPosition) {
  LoadSkin();
  NewForm();
  auto* bar = Add<ui::TProgressBar>(20, 20, 300, 20);
  bar->SetRange(0, 200);
  bar->SetPosition(80);
  ShowSkinned();
  const auto* element = data_->Element(skin::TElementSlot::Progress);
  ASSERT_NE(element, nullptr);
  const HWND w = bar->Handle();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(100);
  // 80 of 200: the first 40% is filled.
  EXPECT_EQ(ScreenPixel(w, 300 * 20 / 100, 10), Cut(element->Bitmap.get(), 2, 2)) << "filled part";
  EXPECT_EQ(ScreenPixel(w, 300 * 60 / 100, 10), Cut(element->Bitmap.get(), 2, 1)) << "empty part";
  bar->SetPosition(200);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(100);
  EXPECT_EQ(ScreenPixel(w, 300 * 95 / 100, 10), Cut(element->Bitmap.get(), 2, 2)) << "full";
}

TEST_F(FieldSkinsTest, StatusBarPanelsShowTheEdgeFrameOfTheirBevel) {
  LoadSkin();
  NewForm();
  auto* bar = new ui::TStatusBar(form_.get());
  bar->SetParent(form_.get());
  bar->SetAlign(ui::TAlign::alBottom);
  struct TCase {
    const char* name;
    ui::TStatusPanelBevel bevel;
    int frame;  // lowered 1, raised 2, none 3
  };
  const TCase cases[] = {
      {"lowered", ui::TStatusPanelBevel::pbLowered, 1},
      {"raised", ui::TStatusPanelBevel::pbRaised, 2},
      {"none", ui::TStatusPanelBevel::pbNone, 3},
  };
  for (const TCase& c : cases) {
    ui::TStatusPanel& p = bar->AddPanel();
    p.Bevel = c.bevel;
    p.Width = 120;
  }
  for (int i = 0; i < 3; ++i) bar->SetPanelText(i, L"状态");
  ShowSkinned();
  const auto* edges = data_->Element(skin::TElementSlot::StatusBarEdges);
  ASSERT_NE(edges, nullptr);
  const HWND w = bar->Handle();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(100);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    RECT r{};
    ASSERT_TRUE(SendMessageW(w, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r)));
    // Above the caption, which is centred top to bottom.
    EXPECT_EQ(ScreenPixel(w, (r.left + r.right) / 2, r.top + 1), Cut(edges->Bitmap.get(), 3, cases[i].frame));
  }
  // In simple mode the whole bar is one lowered panel.
  bar->SetSimplePanel(true);
  bar->SetSimpleText(L"就绪");
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  PumpFor(100);
  RECT client{};
  GetClientRect(w, &client);
  EXPECT_EQ(ScreenPixel(w, client.right * 3 / 4, 1), Cut(edges->Bitmap.get(), 3, 1)) << "simple";
}

// A bar made in a narrow window: its last panel (the balance, the service
// state) still shows its text. The window then widened, a panel's text set
// from code while the bar shows (the balance after a query, the service
// state after a reconnect) shows at once, as it does on the bar unskinned:
// what the panel shows then is what a full repaint shows.
TEST_F(FieldSkinsTest, AStatusBarsLastPanelShowsAndPanelTextsSetFromCodeShowAtOnce) {
  LoadSkin();
  NewForm();
  auto* bar = new ui::TStatusBar(form_.get());
  bar->SetParent(form_.get());
  bar->SetAlign(ui::TAlign::alBottom);
  // Together wider than the window.
  for (int width : {150, 150, 200, 50}) bar->AddPanel().Width = width;
  bar->SetPanelText(0, L"2026-03-04 05:06:07");
  bar->SetPanelText(1, L"注册账号:demo");
  bar->SetPanelText(3, L"您还可以发送短信:1000条");
  ShowSkinned();
  const HWND w = bar->Handle();
  auto panelRect = [&](int i) {
    RECT r{};
    SendMessageW(w, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  };
  auto panelPixels = [&](int i) {
    RECT r = panelRect(i);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return testing_window::ScreenRectPixels(r);
  };
  const COLORREF text = RGB(0, 0, 0);  // the skin's ButtonText
  auto inked = [&](int i) {
    const std::vector<COLORREF> shown = panelPixels(i);
    return std::count(shown.begin(), shown.end(), text);
  };
  RECT client{};
  GetClientRect(w, &client);
  {
    SCOPED_TRACE("narrow");
    SIZE extent{};
    {
      HDC dc = GetDC(w);
      const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(w, WM_GETFONT, 0, 0)));
      const std::wstring balance = L"您还可以发送短信:1000条";
      GetTextExtentPoint32W(dc, balance.c_str(), static_cast<int>(balance.size()), &extent);
      SelectObject(dc, old);
      ReleaseDC(w, dc);
    }
    const RECT last = panelRect(3);
    EXPECT_LE(last.left + extent.cx, client.right) << "the last panel's text lies inside the bar";
    EXPECT_GT(inked(3), 0) << "and shows";
    EXPECT_GT(inked(0), 0) << "the first panel still shows";
  }

  form_->SetBounds(form_->Left(), form_->Top(), 760, form_->Height());
  PumpFor(200);
  struct TStep {
    int panel;
    const wchar_t* text;
  };
  const TStep steps[] = {
      {3, L"您还可以发送短信:100条"}, {3, L"您还可以发送短信:99条"}, {3, L"服务状态：在线"}, {1, L""}, {1, L"注册账号:demo"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(step.text)));
    bar->SetPanelText(step.panel, step.text);
    PumpFor(100);
    const std::vector<COLORREF> shown = panelPixels(step.panel);
    if (step.text[0] != L'\0')
      EXPECT_GT(std::count(shown.begin(), shown.end(), text), 0) << "the text shows";
    else
      EXPECT_EQ(std::count(shown.begin(), shown.end(), text), 0) << "the panel is empty";
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(100);
    EXPECT_TRUE(shown == panelPixels(step.panel)) << "a full repaint shows something else";
  }
}

TEST_F(FieldSkinsTest, ADatePickersArrowShowsTheSkinsArrowAndOpensTheCalendar) {
  LoadSkin();
  NewForm();
  auto* picker = Add<ui::TDateTimePicker>(20, 20, 160, 24);
  auto* other = Add<ui::TEdit>(20, 80, 160, 24);
  ShowSkinned();
  auto* s = base::As<skin::TSkinDateTime>(SkinOf(picker));
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->Arrow, nullptr);
  const HWND arrow = s->Arrow->Window();
  ASSERT_TRUE(IsWindowVisible(arrow));
  // Laid over the picker's button: arrow-size wide, one more high, at the
  // top, 4 pixels in from the right edge.
  const int a = GetSystemMetrics(SM_CXHSCROLL);
  RECT pr{}, ar{};
  GetWindowRect(picker->Handle(), &pr);
  GetWindowRect(arrow, &ar);
  MapWindowPoints(nullptr, picker->Handle(), reinterpret_cast<POINT*>(&ar), 2);
  EXPECT_EQ(ar.right - ar.left, a);
  EXPECT_EQ(ar.bottom - ar.top, a + 1);
  EXPECT_EQ(ar.top, 0);
  EXPECT_EQ(ar.left, (pr.right - pr.left) - a - 4);

  const auto* element = data_->Element(skin::TElementSlot::ComboxArrow);
  ASSERT_NE(element, nullptr);
  const int frames = std::max(element->Frame, 1);
  ASSERT_GE(frames, 4);
  RECT screenArrow{};
  GetWindowRect(arrow, &screenArrow);
  const POINT centre{(screenArrow.left + screenArrow.right) / 2, (screenArrow.top + screenArrow.bottom) / 2};
  auto shown = [&] {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, centre.x, centre.y);
    ReleaseDC(nullptr, screen);
    return c;
  };
  const POINT away = form_->ClientToScreen(POINT{380, 250});
  MoveTo(away);
  other->SetFocus();
  PumpFor(100);
  EXPECT_EQ(shown(), Cut(element->Bitmap.get(), frames, 1)) << "normal";
  MoveTo(centre);
  EXPECT_EQ(shown(), Cut(element->Bitmap.get(), frames, 4)) << "hot";
  MoveTo(away);
  EXPECT_EQ(shown(), Cut(element->Bitmap.get(), frames, 1)) << "left";

  // A press on the arrow opens the calendar.
  auto calendarOpen = [&] {
    const HWND cal = reinterpret_cast<HWND>(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
    return cal && IsWindowVisible(cal);
  };
  ASSERT_FALSE(calendarOpen());
  SetCursorPos(centre.x, centre.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof in[0]);
  ASSERT_TRUE(PumpUntil(calendarOpen));
  INPUT esc[2]{};
  esc[0].type = esc[1].type = INPUT_KEYBOARD;
  esc[0].ki.wVk = esc[1].ki.wVk = VK_ESCAPE;
  esc[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, esc, sizeof esc[0]);
  PumpFor(200);
}

TEST_F(FieldSkinsTest, RepaintsAndSkinSwitchesLeaveTheGdiObjectsLevel) {
  LoadSkin();
  NewForm();
  for (int i = 0; i < 3; ++i) {
    Add<ui::TComboBox>(10 + i * 140, 10, 130, 24);
    Add<ui::TEdit>(10 + i * 140, 50, 130, 24);
    Add<ui::TProgressBar>(10 + i * 140, 90, 130, 18)->SetPosition(30 * i);
    Add<ui::TDateTimePicker>(10 + i * 140, 120, 130, 24);
  }
  ShowSkinned();
  SwitchSkinOffAndOn();
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 200; ++i) RepaintAll();
  PumpFor(50);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after repaints";
  for (int i = 0; i < 10; ++i) SwitchSkinOffAndOn();
  PumpFor(100);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after switching the skin off and on";
}

}  // namespace
