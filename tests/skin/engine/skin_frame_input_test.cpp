// The skinned frame driven as a user drives it: caption buttons shown by
// their visibility codes and placed by their align codes (read off the
// screen), each button's action on a real click, double clicks on the
// caption, the window's shape from the key colour, and the keyboard menu
// (Alt+letter, F10, Alt+Space) with real keys. The skin is a small one made
// here, so every place and colour is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/temp_folder.h"
#include "support/window/menu_windows.h"
#include "support/window/message_pump.h"
#include "support/window/message_recorder.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

using skin::TSkinForm;
using skin::TSkinManage;
using testing_window::kWParam;
using testing_window::MessagesInclude;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// The engine's private messages by their numbers.
constexpr UINT kRepaintFrame = 0x3502;
constexpr UINT kCaptionCommand = 0x3514;
constexpr UINT kCaptionQuery = 0x3515;
constexpr UINT kGetMenuOfPopup = 0x01E1;  // MN_GETHMENU

// ---- The skin ----------------------------------------------------------

constexpr int kCaptionHeight = 24;  // one of the two stacked caption frames
constexpr int kSideWidth = 6;       // one of the two side-by-side border frames
constexpr int kBottomHeight = 6;
constexpr int kTitleShift = 60;
constexpr int kButtonSize = 16;
constexpr int kButtonTop = 4;
const skin::TColor kKey = skin::MakeColor(255, 0, 255);
const skin::TColor kCaptionColour = skin::MakeColor(90, 90, 120);

skin::TPixelBuffer Solid(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// A caption button of the skin: its section and the colour of its picture.
struct TButtonDef {
  int action;
  int align;
  int x;
  int visibility;
  int visibility1;  // -2: not written
  skin::TColor colour;
};

skin::TColor ButtonColour(int i) { return skin::MakeColor(20 + i * 13, 200 - i * 11, 40 + i * 7); }

// The buttons, one picture colour each (three frames, all that colour).
std::vector<TButtonDef> Buttons() {
  std::vector<TButtonDef> b = {
      {0, 1, 22, 0, -2, 0},     // close, from the right
      {1, 1, 42, 2, -2, 0},     // maximize, when not maximized
      {1, 1, 42, 1, -2, 0},     // restore, when maximized
      {2, 1, 62, 0, -2, 0},     // minimize
      {40, 2, 3, 0, -2, 0},     // before the title
      {41, 3, 5, 1000, -2, 0},  // after the title, when the window says so
      {42, 1, 82, 4, -2, 0},    // inactive only
      {43, 1, 102, 3, -2, 0},   // active only
      {44, 1, 122, 7, -2, 0},   // no maximize box
      {45, 1, 142, 0, 5, 0},    // its second code says never
      {46, 1, 162, 6, -2, 0},   // maximize box and system menu
      {47, 1, 182, 200, -2, 0}, // a dialog frame of a window that is no dialog box
  };
  for (std::size_t i = 0; i < b.size(); ++i) b[i].colour = ButtonColour(static_cast<int>(i));
  return b;
}

// Which border parts carry the key colour: the left part in its top left
// corner (columns 0-2 of rows 0-9), the bottom part in its left margin
// (columns 0-3 of its lowest three rows).
struct TKeyed {
  bool left = false;
  bool bottom = false;
};

std::vector<std::uint8_t> FrameSkin(TKeyed keyed) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Frame\r\n"
      "[Personality]\r\n"
      "Top=top.bmp\r\nTopFrame=2\r\nTopStretch=0\r\nTopTrans=0\r\n"
      "Left=left.bmp\r\nLeftFrame=2\r\nLeftTopHeight=10\r\nLeftTrans=" +
      std::string(keyed.left ? "1" : "0") +
      "\r\nRight=right.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTopHeight=4\r\nBottomTrans=" +
      std::string(keyed.bottom ? "1" : "0") +
      "\r\nTextShift=" + std::to_string(kTitleShift) +
      "\r\nTextAlignment=0\r\n"
      "[Colours]\r\nButtonFace=200,200,200\r\nButtonText=0,0,0\r\n";
  std::vector<skin_fixture::TPicture> pictures;
  const std::vector<TButtonDef> buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const TButtonDef& d = buttons[i];
    const std::string name = "b" + std::to_string(i) + ".bmp";
    ini += "[BUTTON" + std::to_string(i + 1) + "]\r\nAction=" + std::to_string(d.action) +
           "\r\nAlign=" + std::to_string(d.align) + "\r\nXcoord=" + std::to_string(d.x) +
           "\r\nYcoord=" + std::to_string(kButtonTop) + "\r\nVisibility=" + std::to_string(d.visibility) +
           "\r\nButtonImage=" + name + "\r\nframe=3\r\n";
    if (d.visibility1 != -2) ini += "Visibility1=" + std::to_string(d.visibility1) + "\r\n";
    pictures.push_back({name, Solid(3 * kButtonSize, kButtonSize, d.colour)});
  }
  // The window-icon button: the window's icon, no picture of its own.
  ini += "[BUTTON99]\r\nAction=3\r\nAlign=0\r\nXcoord=6\r\nYcoord=4\r\nVisibility=0\r\n";

  skin::TPixelBuffer top = Solid(60, 2 * kCaptionHeight, kCaptionColour);
  skin::TPixelBuffer left = Solid(2 * kSideWidth, 60, skin::MakeColor(30, 30, 90));
  skin::TPixelBuffer right = Solid(2 * kSideWidth, 60, skin::MakeColor(30, 90, 30));
  skin::TPixelBuffer bottom = Solid(40, 2 * kBottomHeight, skin::MakeColor(90, 30, 30));
  if (keyed.left)
    for (int f = 0; f < 2; ++f)
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 3; ++x) left.SetPixel(f * kSideWidth + x, y, kKey);
  if (keyed.bottom)
    for (int f = 0; f < 2; ++f)
      for (int y = 3; y < kBottomHeight; ++y)
        for (int x = 0; x < 4; ++x) bottom.SetPixel(x, f * kBottomHeight + y, kKey);
  pictures.push_back({"top.bmp", top});
  pictures.push_back({"left.bmp", left});
  pictures.push_back({"right.bmp", right});
  pictures.push_back({"bottom.bmp", bottom});
  return skin_fixture::SkinFile(ini, pictures);
}

// ---- The window ----------------------------------------------------------

testing_window::TMessageRecorder* g_log = nullptr;
LRESULT g_captionAnswer = 0;

LRESULT CALLBACK FrameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_log) g_log->Record(msg, msg == WM_SYSCOMMAND ? (wp & 0xFFF0) : wp, lp);
  if (msg == kCaptionQuery) return g_captionAnswer;
  if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) return 0;  // kept; the test destroys it
  if (msg == WM_CLOSE) return 0;
  return DefWindowProcW(w, msg, wp, lp);
}

struct TWindow {
  HWND handle = nullptr;
  explicit TWindow(HWND h) : handle(h) {}
  ~TWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
};

// A drop-down or system menu seen open: where, which menu, and whether it
// holds the close command.
struct TSeenMenu {
  bool open = false;
  RECT rect{};
  HMENU menu = nullptr;
  std::vector<UINT> commands;  // read while it is open
};
TSeenMenu* g_seen = nullptr;

HWND OpenPopup() { return testing_window::OpenMenuWindow(); }

// Notes the first menu that opens and closes it. When none opens within
// about a second, Escape ends whatever menu mode the keys started, so a
// broken keyboard menu fails the test instead of holding it.
int g_watchTicks = 0;
void PressEscape() {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = VK_ESCAPE;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}
void CALLBACK WatchMenu(HWND, UINT, UINT_PTR, DWORD) {
  HWND popup = OpenPopup();
  if (!g_seen || g_seen->open) return;
  if (!popup) {
    if (++g_watchTicks % 30 == 0) {
      EndMenu();
      PressEscape();
    }
    return;
  }
  g_seen->open = true;
  GetWindowRect(popup, &g_seen->rect);
  g_seen->menu = reinterpret_cast<HMENU>(SendMessageW(popup, kGetMenuOfPopup, 0, 0));
  for (int i = 0; g_seen->menu && i < GetMenuItemCount(g_seen->menu); ++i)
    g_seen->commands.push_back(GetMenuItemID(g_seen->menu, i));
  EndMenu();
}

bool HasCommand(const TSeenMenu& seen, UINT id) {
  return std::find(seen.commands.begin(), seen.commands.end(), id) != seen.commands.end();
}

class SkinFrameInputTest : public skin_test::TSkinTest {
 protected:
  void SetUp() override {
    TSkinTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinFrameTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    g_captionAnswer = 0;
    g_log = &log_;
  }
  void TearDown() override {
    g_log = nullptr;
    g_seen = nullptr;
    TSkinTest::TearDown();
  }
  void StartSkin(TKeyed keyed = {}) {
    const std::filesystem::path path =
        folder_ / ("frame" + std::to_string(keyed.left) + std::to_string(keyed.bottom) + ".skn");
    skin_test::WriteBytes(path, FrameSkin(keyed));
    ASSERT_NO_FATAL_FAILURE(LoadSkinPath(path.wstring()));
    ASSERT_NE(TSkinManage::Instance(), nullptr);
  }
  static TSkinForm* Skinned(HWND w) {
    return TSkinManage::Instance() ? TSkinManage::Instance()->FindForm(w) : nullptr;
  }
  static bool Started(HWND w) {
    TSkinForm* f = Skinned(w);
    return f && f->State() == skin::kStateRunning && f->TopHeight() > 0;
  }
  // A shown, active, skinned window.
  HWND Open(DWORD style, HMENU menu = nullptr, int w = 420, int h = 260) {
    HWND window = CreateWindowExW(0, L"SkinFrameTest", L"Frame", style, 50, 50, w, h, nullptr, menu,
                                  GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (!Skinned(window)) {
      EXPECT_TRUE(TSkinManage::Instance()->AddForm(window));
    }
    EXPECT_TRUE(PumpUntil([&] { return Started(window); }));
    PumpFor(150);
    return window;
  }
  static RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  static COLORREF ScreenAt(POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }
  // The title's width: the window text with a blank before and two after,
  // in the skin's caption font.
  int TitleWidth(HWND w) const {
    wchar_t text[64] = {};
    GetWindowTextW(w, text, 63);
    const std::wstring shown = L" " + std::wstring(text) + L"  ";
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, data_->CaptionFont() ? static_cast<HGDIOBJ>(data_->CaptionFont())
                                                         : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return r.right - r.left;
  }
  // Where the skin's table of align codes puts button `i` (window
  // co-ordinates of its top left corner).
  POINT ButtonPlace(HWND w, int i) const {
    const TButtonDef d = Buttons()[static_cast<std::size_t>(i)];
    const RECT wr = WindowRect(w);
    const int width = wr.right - wr.left;
    switch (d.align) {
      case 0: return POINT{d.x, kButtonTop};
      case 1: return POINT{width - d.x, kButtonTop};
      case 2: return POINT{kTitleShift - kButtonSize - d.x, kButtonTop};
      default: return POINT{kTitleShift + TitleWidth(w) + d.x, kButtonTop};
    }
  }
  // The middle of button `i` on the screen.
  POINT ButtonMiddle(HWND w, int i) const {
    const RECT wr = WindowRect(w);
    const POINT at = ButtonPlace(w, i);
    return POINT{wr.left + at.x + kButtonSize / 2, wr.top + at.y + kButtonSize / 2};
  }
  bool ButtonShows(HWND w, int i) const {
    return ScreenAt(ButtonMiddle(w, i)) == static_cast<COLORREF>(Buttons()[static_cast<std::size_t>(i)].colour);
  }
  void Repaint(HWND w) {
    SendMessageW(w, kRepaintFrame, 0, 0);
    PumpFor(100);
  }

  static void ClickAt(POINT p, int clicks = 1) {
    SetCursorPos(p.x, p.y);
    PumpFor(50);
    for (int i = 0; i < clicks; ++i) {
      INPUT in[2] = {};
      in[0].type = in[1].type = INPUT_MOUSE;
      in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(2, in, sizeof(INPUT));
      PumpFor(30);
    }
    PumpFor(250);
  }
  // Presses the keys in order and lets them go in reverse order.
  static void Keys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = k;
      in.push_back(i);
    }
    for (auto it = keys.end(); it != keys.begin();) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = *--it;
      i.ki.dwFlags = KEYEVENTF_KEYUP;
      in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  }
  // Runs `act` and returns the first menu that opened within a second
  // (closed again at once).
  static TSeenMenu MenuOpenedBy(const std::function<void()>& act) {
    TSeenMenu seen;
    g_seen = &seen;
    g_watchTicks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
    act();
    PumpUntil([&] { return seen.open; }, 1500);
    PumpFor(100);
    KillTimer(nullptr, timer);
    g_seen = nullptr;
    return seen;
  }

  testing_support::TempFolder folder_;
  testing_window::TMessageRecorder log_;
};

constexpr int kClose = 0, kMaximize = 1, kRestore = 2, kMinimize = 3, kBeforeTitle = 4,
              kAfterTitle = 5, kInactiveOnly = 6, kActiveOnly = 7, kNoMaxBox = 8,
              kSecondNever = 9, kMaxBoxAndSysMenu = 10, kDialogFrameOnly = 11;

TEST_F(SkinFrameInputTest, CaptionButtonsShowByTheirCodesWhereTheirAlignPutsThem) {
  StartSkin();
  struct TCase {
    const char* what;
    DWORD style;
    int state;  // 0 active, 1 inactive, 2 maximized
    LRESULT answer;
    std::vector<int> shown;
    std::vector<int> hidden;
  } cases[] = {
      {"an active window with every box", WS_OVERLAPPEDWINDOW, 0, 0,
       {kClose, kMaximize, kMinimize, kBeforeTitle, kActiveOnly, kMaxBoxAndSysMenu},
       {kRestore, kAfterTitle, kInactiveOnly, kNoMaxBox, kSecondNever, kDialogFrameOnly}},
      {"the window says show", WS_OVERLAPPEDWINDOW, 0, 1, {kAfterTitle}, {}},
      {"an inactive window", WS_OVERLAPPEDWINDOW, 1, 0, {kInactiveOnly, kClose}, {kActiveOnly}},
      {"a maximized window", WS_OVERLAPPEDWINDOW, 2, 0, {kRestore, kClose}, {kMaximize}},
      {"no maximize box", WS_OVERLAPPEDWINDOW & ~static_cast<DWORD>(WS_MAXIMIZEBOX), 0, 0,
       {kNoMaxBox, kMinimize}, {kMaximize, kRestore, kMaxBoxAndSysMenu}},
      {"no minimize box", WS_OVERLAPPEDWINDOW & ~static_cast<DWORD>(WS_MINIMIZEBOX), 0, 0,
       {kMaximize}, {kMinimize}},
      {"a dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
       {kDialogFrameOnly, kClose}, {kMaximize, kMinimize}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_captionAnswer = c.answer;
    log_.Clear();
    TWindow w(Open(c.style));
    TWindow other(nullptr);
    if (c.state == 1) {
      other.handle = CreateWindowExW(0, L"SkinFrameTest", L"Other", WS_POPUP | WS_VISIBLE, 600, 400,
                                     80, 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      SetForegroundWindow(other.handle);
      SetActiveWindow(other.handle);
      PumpFor(150);
      ASSERT_NE(GetActiveWindow(), w.handle);
    } else if (c.state == 2) {
      ShowWindow(w.handle, SW_MAXIMIZE);
      PumpFor(150);
      ASSERT_TRUE(IsZoomed(w.handle));
    }
    Repaint(w.handle);
    for (int i : c.shown) EXPECT_TRUE(ButtonShows(w.handle, i)) << "button " << i << " should show";
    for (int i : c.hidden) EXPECT_FALSE(ButtonShows(w.handle, i)) << "button " << i << " should not show";
    // A code from 1000 asks the window, with the code and the action.
    bool asked = false;
    for (const auto& m : log_.Messages())
      asked = asked || (m.message == kCaptionQuery && m.wParam == 1000 && m.lParam == 41);
    EXPECT_TRUE(asked);
  }
}

TEST_F(SkinFrameInputTest, EachCaptionButtonDoesItsActionOnARealClick) {
  StartSkin();
  TWindow w(Open(WS_OVERLAPPEDWINDOW));
  Repaint(w.handle);

  log_.Clear();
  ClickAt(ButtonMiddle(w.handle, kClose));
  EXPECT_TRUE(MessagesInclude(log_, {{WM_SYSCOMMAND, kWParam, SC_CLOSE}})) << "close";

  // An action the engine does not know is the window's, by its number.
  log_.Clear();
  ClickAt(ButtonMiddle(w.handle, kBeforeTitle));
  EXPECT_TRUE(MessagesInclude(log_, {{kCaptionCommand, kWParam, 40}})) << "the window's own action";
  EXPECT_EQ(log_.Count(WM_SYSCOMMAND), 0u);

  ClickAt(ButtonMiddle(w.handle, kMaximize));
  EXPECT_TRUE(PumpUntil([&] { return IsZoomed(w.handle) != FALSE; }, 2000)) << "maximize";
  Repaint(w.handle);
  ClickAt(ButtonMiddle(w.handle, kRestore));
  EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(w.handle); }, 2000)) << "restore";
  Repaint(w.handle);

  // The window-icon button opens the skinned system menu just below and
  // right of the click.
  const POINT icon{WindowRect(w.handle).left + 6 + 4, WindowRect(w.handle).top + kButtonTop + 4};
  const TSeenMenu sys = MenuOpenedBy([&] { ClickAt(icon); });
  ASSERT_TRUE(sys.open) << "the icon's menu";
  EXPECT_EQ(sys.rect.left, icon.x + 1);
  EXPECT_EQ(sys.rect.top, icon.y + 1);
  EXPECT_TRUE(HasCommand(sys, SC_CLOSE));
  EXPECT_NE(sys.menu, GetSystemMenu(w.handle, FALSE)) << "a copy of the system menu, not the system's own";
}

TEST_F(SkinFrameInputTest, TheMinimizeButtonLeavesTheSystemMenuReachable) {
  StartSkin();
  TWindow w(Open(WS_OVERLAPPEDWINDOW));
  Repaint(w.handle);
  // The skin paints the caption buttons: the system's own are taken away.
  ASSERT_EQ(GetWindowLongW(w.handle, GWL_STYLE) & WS_SYSMENU, 0);
  ClickAt(ButtonMiddle(w.handle, kMinimize));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(w.handle) != FALSE; }, 2000));
  PumpFor(200);
  RedrawWindow(w.handle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(100);
  // The task bar's menu and Alt+Space need the system menu style.
  EXPECT_EQ(GetWindowLongW(w.handle, GWL_STYLE) & WS_SYSMENU, WS_SYSMENU);
  SetForegroundWindow(w.handle);
  SetActiveWindow(w.handle);
  PumpFor(100);
  const TSeenMenu sys = MenuOpenedBy([] { Keys({VK_MENU, VK_SPACE}); });
  ASSERT_TRUE(sys.open) << "Alt+Space on the minimised window";
  EXPECT_TRUE(HasCommand(sys, SC_RESTORE));
  ShowWindow(w.handle, SW_RESTORE);
  PumpFor(200);
  Repaint(w.handle);
  // Shown again, the skin's buttons are the only ones.
  EXPECT_EQ(GetWindowLongW(w.handle, GWL_STYLE) & WS_SYSMENU, 0);
}

TEST_F(SkinFrameInputTest, DoubleClicksOnTheCaption) {
  StartSkin();
  struct TCase {
    const char* where;
    int button;  // -1: the caption clear of buttons
    std::vector<WPARAM> commands;
    bool zoomed;
  } cases[] = {
      {"the window-icon button closes", -2, {SC_CLOSE}, false},
      {"another button does nothing", kMinimize, {}, false},
      {"the bare caption maximizes", -1, {SC_MAXIMIZE}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.where);
    TWindow w(Open(WS_OVERLAPPEDWINDOW));
    Repaint(w.handle);
    const RECT wr = WindowRect(w.handle);
    POINT at{};
    if (c.button == -2)
      at = POINT{wr.left + 6 + 4, wr.top + kButtonTop + 4};
    else if (c.button == -1)
      at = POINT{wr.left + (wr.right - wr.left) / 2, wr.top + kCaptionHeight - 3};
    else
      at = ButtonMiddle(w.handle, c.button);
    log_.Clear();
    SendMessageW(w.handle, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
    PumpFor(200);
    std::vector<WPARAM> commands;
    for (const auto& m : log_.Messages())
      if (m.message == WM_SYSCOMMAND) commands.push_back(m.wParam);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(IsZoomed(w.handle) != FALSE, c.zoomed);
  }
}

TEST_F(SkinFrameInputTest, TheKeyColourOfABorderPartShapesTheWindow) {
  struct TCase {
    const char* what;
    TKeyed keyed;
    std::vector<POINT> cut;   // window co-ordinates outside the window
    std::vector<POINT> kept;  // and inside it
  };
  const int w = 420, h = 260;
  const TCase cases[] = {
      {"only the bottom part keyed", {false, true},
       {{kSideWidth + 1, h - 1}, {kSideWidth + 3, h - 3}},
       {{kSideWidth + 1, h - 4}, {kSideWidth + 4, h - 1}, {w / 2, h - 1}, {1, 1}}},
      {"only the left part keyed", {true, false},
       {{0, 0}, {2, 9}},
       {{3, 0}, {0, 10}, {kSideWidth + 1, 1}, {w / 2, h - 1}}},
      {"nothing keyed", {false, false}, {}, {{0, 0}, {w - 1, h - 1}, {kSideWidth + 1, h - 1}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartSkin(c.keyed);
    TWindow win(Open(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    HWND window = win.handle;
    SetWindowPos(window, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
    PumpFor(150);
    const RECT wr = WindowRect(window);
    ASSERT_EQ(wr.right - wr.left, w);
    ASSERT_EQ(wr.bottom - wr.top, h);
    for (const POINT& p : c.cut)
      EXPECT_NE(WindowFromPoint(POINT{wr.left + p.x, wr.top + p.y}), window) << p.x << "," << p.y;
    for (const POINT& p : c.kept)
      EXPECT_EQ(WindowFromPoint(POINT{wr.left + p.x, wr.top + p.y}), window) << p.x << "," << p.y;
    DestroyWindow(window);
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }
}

// A window with a menu: 文件(&F) with 退出(&X), 编辑(&E) with 复制(&C).
HMENU TwoMenus(HMENU& file, HMENU& edit) {
  HMENU bar = CreateMenu();
  file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 101, L"退出(&X)");
  edit = CreatePopupMenu();
  AppendMenuW(edit, MF_STRING, 201, L"复制(&C)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"编辑(&E)");
  return bar;
}

TEST_F(SkinFrameInputTest, TheKeyboardOpensTheSkinnedMenuLineAndSystemMenu) {
  StartSkin();
  HMENU file = nullptr, edit = nullptr;
  TWindow w(Open(WS_OVERLAPPEDWINDOW, TwoMenus(file, edit)));
  TSkinForm* f = Skinned(w.handle);
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->MenuHeight(), 0);
  Repaint(w.handle);
  const RECT wr = WindowRect(w.handle);
  // Drop-downs open at the bottom of their item (one pixel above the end of
  // the skin's menu line); without a menu-bar element the first item starts
  // 6 pixels into the line.
  const LONG lineBottom = wr.top + kCaptionHeight + GetSystemMetrics(SM_CYMENU) - 1;

  const TSeenMenu byF10 = MenuOpenedBy([] { Keys({VK_F10}); });
  ASSERT_TRUE(byF10.open) << "F10";
  EXPECT_EQ(byF10.menu, file);
  EXPECT_EQ(byF10.rect.top, lineBottom);
  EXPECT_EQ(byF10.rect.left, wr.left + kSideWidth + 6);

  const TSeenMenu byAltE = MenuOpenedBy([] { Keys({VK_MENU, 'E'}); });
  ASSERT_TRUE(byAltE.open) << "Alt+E";
  EXPECT_EQ(byAltE.menu, edit);
  EXPECT_EQ(byAltE.rect.top, lineBottom);
  EXPECT_GT(byAltE.rect.left, byF10.rect.left);

  // Alt+Space: the skinned system menu at the client area's corner.
  POINT origin{0, 0};
  ClientToScreen(w.handle, &origin);
  const TSeenMenu byAltSpace = MenuOpenedBy([] { Keys({VK_MENU, VK_SPACE}); });
  ASSERT_TRUE(byAltSpace.open) << "Alt+Space";
  EXPECT_EQ(byAltSpace.rect.left, origin.x);
  EXPECT_EQ(byAltSpace.rect.top, origin.y);
  EXPECT_TRUE(HasCommand(byAltSpace, SC_CLOSE));
  EXPECT_NE(byAltSpace.menu, GetSystemMenu(w.handle, FALSE));
}

}  // namespace
