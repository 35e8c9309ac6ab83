// The skinned menu bar: the window's menu taken away while skinned and
// given back with its client size when the skin goes off, the items laid
// out from the skin's start offset (left to right and right to left), a
// hidden item taking no room, an item without text named by the framework's
// item of the same command, the bar painted from the skin's menu-bar
// picture with a hover frame, and the keyboard and the mouse moving from
// one open drop-down to the next, driven with real keys and pointer moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/menus/skin_menu.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/temp_folder.h"
#include "support/window/menu_windows.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/seams/message_box.h"

namespace {

using skin::TSkinForm;
using skin::TSkinManage;
using skin::TSkinMenu;
using testing_window::PumpFor;
using testing_window::PumpUntil;

constexpr UINT kGetMenuOfPopup = 0x01E1;  // MN_GETHMENU

constexpr int kCaptionHeight = 24;
constexpr int kSideWidth = 6;
const skin::TColor kBarActive = skin::MakeColor(150, 60, 150);
const skin::TColor kBarInactive = skin::MakeColor(60, 150, 150);
const skin::TColor kHover = skin::MakeColor(255, 255, 0);

skin::TPixelBuffer Solid(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// A plain frame and a two-frame menu bar picture (active, inactive side by
// side) with the given margins.
std::vector<std::uint8_t> BarSkin(int tileLeft, int tileRight) {
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Bar\r\n"
      "[Personality]\r\n"
      "Top=top.bmp\r\nTopFrame=2\r\nTopStretch=0\r\nTopTrans=0\r\n"
      "Left=left.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\n"
      "Right=right.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "menuBar=menubar.bmp\r\nTileMenu=0\r\nTileLeftMenu=" +
      std::to_string(tileLeft) + "\r\nTileRightMenu=" + std::to_string(tileRight) +
      "\r\n[Colours]\r\nButtonFace=200,200,200\r\nButtonText=0,0,0\r\nMenuBarText=0,0,0\r\n"
      "ButtonHilight=255,255,0\r\n";
  skin::TPixelBuffer bar(2 * 40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) bar.SetPixel(x, y, x < 40 ? kBarActive : kBarInactive);
  return skin_fixture::SkinFile(
      ini, {{"top.bmp", Solid(60, 2 * kCaptionHeight, skin::MakeColor(90, 90, 120))},
            {"left.bmp", Solid(2 * kSideWidth, 60, skin::MakeColor(30, 30, 90))},
            {"right.bmp", Solid(2 * kSideWidth, 60, skin::MakeColor(30, 90, 30))},
            {"bottom.bmp", Solid(40, 12, skin::MakeColor(90, 30, 30))},
            {"menubar.bmp", bar}});
}

LRESULT CALLBACK BarProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) return 0;
  return DefWindowProcW(w, msg, wp, lp);
}

// Three drop-downs: 文件 (a leaf first), 编辑 (a submenu first), 帮助.
struct TMenus {
  HMENU bar = nullptr, file = nullptr, edit = nullptr, sub = nullptr, help = nullptr;
};
TMenus ThreeMenus() {
  TMenus m;
  m.bar = CreateMenu();
  m.file = CreatePopupMenu();
  AppendMenuW(m.file, MF_STRING, 101, L"新建短信(&N)");
  AppendMenuW(m.file, MF_STRING, 102, L"退出(&X)");
  m.edit = CreatePopupMenu();
  m.sub = CreatePopupMenu();
  AppendMenuW(m.sub, MF_STRING, 211, L"全部");
  AppendMenuW(m.edit, MF_POPUP, reinterpret_cast<UINT_PTR>(m.sub), L"选择(&S)");
  AppendMenuW(m.edit, MF_STRING, 201, L"复制(&C)");
  m.help = CreatePopupMenu();
  AppendMenuW(m.help, MF_STRING, 301, L"关于(&A)");
  AppendMenuW(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.file), L"文件(&F)");
  AppendMenuW(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.edit), L"编辑(&E)");
  AppendMenuW(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.help), L"帮助(&H)");
  return m;
}

// ---- Watching open menus ---------------------------------------------------

std::set<HMENU> OpenMenus() {
  std::set<HMENU> open;
  for (HWND w : testing_window::OpenMenuWindows())
    open.insert(reinterpret_cast<HMENU>(SendMessageW(w, kGetMenuOfPopup, 0, 0)));
  return open;
}

// A script run from a timer while menus are open: each step waits until
// its menu has been open for a moment, then acts. Every change of the set
// of open menus is noted.
struct TStep {
  HMENU waitFor;
  std::function<void()> act;
};
struct TScript {
  std::vector<TStep> steps;
  std::size_t next = 0;
  int seenFor = 0;
  int ticks = 0;
  std::vector<std::set<HMENU>> seen;
};
TScript* g_script = nullptr;

void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD) {
  TScript* s = g_script;
  if (!s) return;
  ++s->ticks;
  const std::set<HMENU> open = OpenMenus();
  if (!open.empty() && (s->seen.empty() || s->seen.back() != open)) s->seen.push_back(open);
  if (s->next < s->steps.size() && open.count(s->steps[s->next].waitFor)) {
    if (++s->seenFor >= 3) {
      s->seenFor = 0;
      s->steps[s->next++].act();
    }
  } else {
    s->seenFor = 0;
  }
  // A script that stalls ends the menu mode, so the test fails instead of
  // hanging.
  if (s->ticks > 120) EndMenu();
}

void Keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> in;
  for (WORD k : keys) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = k;
    in.push_back(i);
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    in.push_back(i);
  }
  SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void MoveTo(POINT p) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = (p.x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = (p.y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(INPUT));
}

void ClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  PumpFor(50);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

class SkinMenuBarTest : public skin_test::TSkinTest {
 protected:
  void SetUp() override {
    TSkinTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = BarProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinBarTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
  }
  void TearDown() override {
    g_script = nullptr;
    for (HWND w : windows_)
      if (IsWindow(w)) DestroyWindow(w);
    TSkinTest::TearDown();
  }
  void StartSkin(int tileLeft = 2, int tileRight = 2) {
    const std::filesystem::path path =
        folder_ / ("bar" + std::to_string(tileLeft) + "_" + std::to_string(tileRight) + ".skn");
    skin_test::WriteBytes(path, BarSkin(tileLeft, tileRight));
    ASSERT_NO_FATAL_FAILURE(LoadSkinPath(path.wstring()));
  }
  static TSkinManage& Manager() { return *TSkinManage::Instance(); }
  static TSkinForm* Skinned(HWND w) { return Manager().FindForm(w); }
  static bool Started(HWND w) {
    TSkinForm* f = Skinned(w);
    return f && f->State() == skin::kStateRunning && f->TopHeight() > 0;
  }
  HWND Create(HMENU menu, DWORD exStyle = 0, int w = 420, int h = 260) {
    HWND window = CreateWindowExW(exStyle, L"SkinBarTest", L"Bar", WS_OVERLAPPEDWINDOW, 50, 50, w, h,
                                  nullptr, menu, GetModuleHandleW(nullptr), nullptr);
    windows_.push_back(window);
    return window;
  }
  HWND Skin(HWND window) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (!Skinned(window)) {
      EXPECT_TRUE(Manager().AddForm(window));
    }
    EXPECT_TRUE(PumpUntil([&] { return Started(window); }));
    PumpFor(150);
    return window;
  }
  HWND Open(HMENU menu, DWORD exStyle = 0, int w = 420, int h = 260) {
    return Skin(Create(menu, exStyle, w, h));
  }
  static RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
  }
  // The width the bar gives a caption: its text in the system menu font,
  // plus 10.
  static int CaptionWidth(const std::wstring& text) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    HFONT font = CreateFontIndirectW(&ncm.lfMenuFont);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOCLIP);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return (r.right - r.left) + 10;
  }
  // The middle of bar item `i` on the screen.
  static POINT ItemMiddle(HWND w, int i) {
    const TSkinMenu* bar = Skinned(w)->SkinMenu();
    const RECT r = bar->Items()[static_cast<std::size_t>(i)]->Rect;
    const RECT wr = WindowRect(w);
    return POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
  }
  static COLORREF ScreenAt(POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }
  // Clicks bar item `start`, runs the steps and returns the sets of open
  // menus in the order they were seen.
  std::vector<std::set<HMENU>> Drive(HWND w, int start, std::vector<TStep> steps) {
    TScript script;
    script.steps = std::move(steps);
    g_script = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, RunScript);
    ClickAt(ItemMiddle(w, start));
    PumpUntil([&] { return script.next == script.steps.size() && OpenMenus().empty(); }, 6000);
    PumpFor(100);
    KillTimer(nullptr, timer);
    g_script = nullptr;
    EndMenu();
    PumpFor(50);
    return script.seen;
  }

  testing_support::TempFolder folder_;
  std::vector<HWND> windows_;
};

TEST_F(SkinMenuBarTest, TheMenuIsTakenAwayWhileSkinnedAndGivenBackWithItsClientSize) {
  StartSkin();
  const TMenus m = ThreeMenus();
  HWND w = Create(m.bar);
  // Measured before the first showing, which skins the window.
  RECT nativeClient{};
  GetClientRect(w, &nativeClient);
  Skin(w);
  TSkinForm* f = Skinned(w);
  ASSERT_NE(f->SkinMenu(), nullptr);
  EXPECT_EQ(GetMenu(w), nullptr);
  EXPECT_EQ(f->SkinMenu()->Menu(), m.bar);
  ASSERT_EQ(f->SkinMenu()->ItemCount(), 3);
  EXPECT_EQ(f->SkinMenu()->Items()[1]->Caption, L"编辑(&E)");
  EXPECT_EQ(f->SkinMenu()->Items()[1]->DropDown, m.edit);
  // Skin off: the window has its menu again and the same client area.
  data_->SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return !Skinned(w); }));
  PumpFor(100);
  EXPECT_EQ(GetMenu(w), m.bar);
  RECT after{};
  GetClientRect(w, &after);
  EXPECT_EQ(after.right, nativeClient.right);
  EXPECT_EQ(after.bottom, nativeClient.bottom);
}

TEST_F(SkinMenuBarTest, ItemsAreLaidOutFromTheStartOffset) {
  struct TCase {
    const char* what;
    int tileLeft, tileRight;
    DWORD exStyle;
    int width;     // of the window
    int expected;  // first item's start, from the bar's left (or right) end
  };
  const TCase cases[] = {
      {"left margin + 4", 2, 2, 0, 420, 2 + 4},
      {"another left margin", 20, 2, 0, 420, 20 + 4},
      {"right to left: right margin + 8", 2, 5, WS_EX_LEFTSCROLLBAR, 420, 5 + 8},
      {"offset wider than the bar", 300, 2, 0, 260, 12},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartSkin(c.tileLeft, c.tileRight);
    const TMenus m = ThreeMenus();
    HWND w = Open(m.bar, c.exStyle, c.width);
    TSkinForm* f = Skinned(w);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->SkinMenu(), nullptr);
    const TSkinMenu& bar = *f->SkinMenu();
    const RECT wr = WindowRect(w);
    const int barLeft = f->LeftWidth(), barRight = (wr.right - wr.left) - f->RightWidth();
    const int w0 = CaptionWidth(L"文件(&F)"), w1 = CaptionWidth(L"编辑(&E)");
    const RECT r0 = bar.Items()[0]->Rect, r1 = bar.Items()[1]->Rect;
    if (c.exStyle & WS_EX_LEFTSCROLLBAR) {
      EXPECT_EQ(r0.right, barRight - c.expected);
      EXPECT_EQ(r0.left, r0.right - w0);
      EXPECT_EQ(r1.right, r0.left);
      EXPECT_EQ(r1.left, r1.right - w1);
    } else {
      EXPECT_EQ(r0.left, barLeft + c.expected);
      EXPECT_EQ(r0.right, r0.left + w0);
      EXPECT_EQ(r1.left, r0.right);
      EXPECT_EQ(r1.right, r1.left + w1);
    }
    EXPECT_EQ(r0.top, f->TopHeight());
    EXPECT_EQ(r0.bottom, f->TopHeight() + f->MenuHeight() - 1);
    DestroyWindow(w);
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }
}

TEST_F(SkinMenuBarTest, AHiddenItemTakesNoRoomAndCannotBeHit) {
  StartSkin();
  const TMenus m = ThreeMenus();
  HWND w = Open(m.bar);
  TSkinMenu& bar = *Skinned(w)->SkinMenu();
  const RECT before1 = bar.Items()[1]->Rect;
  const RECT before0 = bar.Items()[0]->Rect;
  const POINT inOld1{(before1.left + before1.right) / 2, (before1.top + before1.bottom) / 2};
  ASSERT_EQ(bar.ItemAtPoint(inOld1), bar.Items()[1].get());
  bar.Items()[1]->Enabled = false;
  bar.Layout();
  const RECT hidden = bar.Items()[1]->Rect;
  EXPECT_EQ(hidden.left, 0);
  EXPECT_EQ(hidden.top, 0);
  EXPECT_EQ(hidden.right, 0);
  EXPECT_EQ(hidden.bottom, 0);
  // The next item moves up into its place.
  EXPECT_EQ(bar.Items()[2]->Rect.left, before0.right);
  EXPECT_NE(bar.ItemAtPoint(inOld1), bar.Items()[1].get());
  EXPECT_EQ(bar.ItemAtPoint(POINT{0, 0}), nullptr);
}

TEST_F(SkinMenuBarTest, AnItemWithoutTextIsNamedByTheFrameworkItemOfItsCommand) {
  StartSkin();
  auto* form = ui::CreateForm<ui::TForm>(nullptr);
  std::unique_ptr<ui::TForm> owned(form);
  form->SetBounds(60, 60, 420, 300);
  form->SetCaption(L"主窗口");
  auto* menu = new ui::TMainMenu(form);
  auto* first = new ui::TMenuItem(form);
  first->SetCaption(L"文件(&F)");
  auto* window = new ui::TMenuItem(form);
  window->SetCaption(L"窗口(&W)");
  menu->Items()->Add(first);
  menu->Items()->Add(window);
  form->SetMenu(menu);
  form->Show();
  Skin(form->Handle());
  TSkinForm* f = Skinned(form->Handle());
  ASSERT_NE(f->SkinMenu(), nullptr);
  TSkinMenu& bar = *f->SkinMenu();
  ASSERT_EQ(bar.ItemCount(), 2);
  // The menu's own item loses its text (as an owner-drawn item has none).
  const HMENU handle = bar.Menu();
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_OWNERDRAW;
  ASSERT_TRUE(SetMenuItemInfoW(handle, 1, TRUE, &info));
  bar.RebuildItems();
  EXPECT_EQ(bar.Items()[1]->Caption, L"窗口(&W)");
  EXPECT_EQ(bar.Items()[1]->MenuItem, window);
  EXPECT_NE(bar.Items()[1]->Rect.right, bar.Items()[1]->Rect.left) << "it takes room";
  DestroyWindow(form->Handle());
}

TEST_F(SkinMenuBarTest, AMenuChangeWhileSkinnedRebuildsTheBar) {
  StartSkin();
  auto* form = ui::CreateForm<ui::TForm>(nullptr);
  std::unique_ptr<ui::TForm> owned(form);
  form->SetBounds(60, 60, 420, 300);
  form->SetCaption(L"主窗口");
  auto* menu = new ui::TMainMenu(form);
  auto* first = new ui::TMenuItem(form);
  first->SetCaption(L"系统(&S)");
  auto* leaf = new ui::TMenuItem(form);
  leaf->SetCaption(L"退出");
  first->Add(leaf);
  menu->Items()->Add(first);
  form->SetMenu(menu);
  form->Show();
  Skin(form->Handle());
  TSkinForm* f = Skinned(form->Handle());
  ASSERT_NE(f->SkinMenu(), nullptr);
  ASSERT_EQ(f->SkinMenu()->ItemCount(), 1);
  struct TChange {
    const char* what;
    std::function<void()> change;
    std::vector<std::wstring> captions;
  };
  auto* added = new ui::TMenuItem(form);
  const TChange changes[] = {
      {"an item added",
       [&] {
         added->SetCaption(L"皮肤(&K)");
         menu->Items()->Add(added);
       },
       {L"系统(&S)", L"皮肤(&K)"}},
      {"a caption changed", [&] { first->SetCaption(L"系统设置(&S)"); }, {L"系统设置(&S)", L"皮肤(&K)"}},
      {"an item hidden", [&] { added->SetVisible(false); }, {L"系统设置(&S)"}},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    PumpFor(100);
    ASSERT_NE(f->SkinMenu(), nullptr);
    std::vector<std::wstring> captions;
    for (const auto& item : f->SkinMenu()->Items()) captions.push_back(item->Caption);
    EXPECT_EQ(captions, c.captions);
    // Laid out again: the items sit side by side in the bar.
    for (std::size_t i = 1; i < f->SkinMenu()->Items().size(); ++i)
      EXPECT_EQ(f->SkinMenu()->Items()[i]->Rect.left, f->SkinMenu()->Items()[i - 1]->Rect.right);
    EXPECT_EQ(GetMenu(form->Handle()), nullptr) << "still no menu of the window's own";
  }
  DestroyWindow(form->Handle());
}

TEST_F(SkinMenuBarTest, TheBarIsPaintedFromTheSkinsPictureWithAHoverFrame) {
  StartSkin();
  const TMenus m = ThreeMenus();
  HWND w = Open(m.bar);
  TSkinForm* f = Skinned(w);
  SendMessageW(w, 0x3502, 0, 0);  // repaint the frame
  PumpFor(100);
  const RECT wr = WindowRect(w);
  const int lineMiddle = wr.top + f->TopHeight() + f->MenuHeight() / 2;
  // Past the last item the bar shows its picture: the active frame.
  const POINT empty{wr.right - f->RightWidth() - 4, lineMiddle};
  EXPECT_EQ(ScreenAt(empty), static_cast<COLORREF>(kBarActive));
  // The pointer on an item draws a frame round it in the highlight colour.
  const RECT item = f->SkinMenu()->Items()[1]->Rect;
  const POINT leftEdge{wr.left + item.left, lineMiddle};
  EXPECT_EQ(ScreenAt(leftEdge), static_cast<COLORREF>(kBarActive));
  MoveTo(ItemMiddle(w, 1));
  PumpFor(200);
  EXPECT_EQ(ScreenAt(leftEdge), static_cast<COLORREF>(kHover));
  EXPECT_EQ(ScreenAt(POINT{wr.left + (item.left + item.right) / 2, wr.top + item.top}),
            static_cast<COLORREF>(kHover));
  // Away from it, the frame goes.
  MoveTo(POINT{wr.left + 200, wr.top + 150});
  PumpFor(400);
  EXPECT_EQ(ScreenAt(leftEdge), static_cast<COLORREF>(kBarActive));
  // An inactive window's bar shows the second frame (the frame is painted
  // into a picture: the other window covers this one).
  HWND other = Open(nullptr);
  SetForegroundWindow(other);
  PumpFor(200);
  ASSERT_FALSE(f->Active());
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, wr.right - wr.left, wr.bottom - wr.top);
  HGDIOBJ old = SelectObject(dc, picture);
  SendMessageW(w, 0xBC4B, reinterpret_cast<WPARAM>(dc), 16802);  // paint the frame here
  EXPECT_EQ(GetPixel(dc, empty.x - wr.left, empty.y - wr.top), static_cast<COLORREF>(kBarInactive));
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST_F(SkinMenuBarTest, KeysMoveBetweenTheOpenDropDowns) {
  StartSkin();
  struct TCase {
    const char* what;
    DWORD exStyle;
    int start;    // the bar item clicked
    WORD key;
    int expected; // 0 file, 1 edit, 2 help, 3 edit with its submenu
  };
  const TCase cases[] = {
      {"Right on a leaf: the next bar item", 0, 0, VK_RIGHT, 1},
      {"Right on the last item: the first", 0, 2, VK_RIGHT, 0},
      {"Left on the top level: the item before", 0, 1, VK_LEFT, 0},
      {"Left on the first item: the last", 0, 0, VK_LEFT, 2},
      {"Right on a submenu item opens the submenu", 0, 1, VK_RIGHT, 3},
      {"right to left: Right goes back", WS_EX_LEFTSCROLLBAR, 0, VK_RIGHT, 2},
      {"right to left: Left goes on", WS_EX_LEFTSCROLLBAR, 0, VK_LEFT, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TMenus m = ThreeMenus();
    HWND w = Open(m.bar, c.exStyle);
    const HMENU drops[] = {m.file, m.edit, m.help};
    const HMENU first = drops[c.start];
    std::vector<std::set<HMENU>> expected = {{first}};
    if (c.expected == 3)
      expected.push_back({m.edit, m.sub});
    else
      expected.push_back({drops[c.expected]});
    const HMENU last = c.expected == 3 ? m.sub : drops[c.expected];
    const WORD key = c.key;
    const std::vector<std::set<HMENU>> seen =
        Drive(w, c.start, {{first, [key] { Keys({key}); }}, {last, [] { EndMenu(); }}});
    EXPECT_EQ(seen, expected);
    DestroyWindow(w);
  }
}

TEST_F(SkinMenuBarTest, ThePointerMovesTheOpenDropDownToAnotherBarItem) {
  StartSkin();
  const TMenus m = ThreeMenus();
  HWND w = Open(m.bar);
  const RECT wr = WindowRect(w);
  const RECT fileRect = Skinned(w)->SkinMenu()->Items()[0]->Rect;
  // Within the same item nothing changes; onto another item its drop-down
  // takes over.
  const POINT withinFile{wr.left + fileRect.left + 3, wr.top + fileRect.top + 3};
  const POINT onHelp = ItemMiddle(w, 2);
  bool movedWithin = false;
  const std::vector<std::set<HMENU>> seen =
      Drive(w, 0,
            {{m.file, [&] { MoveTo(withinFile); movedWithin = true; }},
             {m.file, [&] { MoveTo(onHelp); }},
             {m.help, [] { EndMenu(); }}});
  EXPECT_TRUE(movedWithin);
  EXPECT_EQ(seen, (std::vector<std::set<HMENU>>{{m.file}, {m.help}}));
}

}  // namespace
