// Pop-up menu windows under the skin: which ones the manager takes by the
// kind of menu and the skin's control switches, what their skin answers
// and what it passes on to the menu's own procedure, the background and
// border printed from the skin's MenuBackground picture, the kind put back
// after the last pop-up, and no GDI objects left behind by many openings.
// Menus are opened for real (TrackPopupMenu, and a click on the skinned
// menu line); a timer inspects them while they are open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/menus/skin_pop_menu.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/temp_folder.h"
#include "support/window/gdi_objects.h"
#include "support/window/menu_windows.h"
#include "support/window/message_pump.h"
#include "support/window/message_recorder.h"
#include "ui/application.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/seams/message_box.h"

namespace {

using skin::Bit;
using skin::TSkinControlType;
using skin::TSkinManage;
using testing_window::MessagesAre;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// The engine's answer-only query, by its number.
constexpr UINT kSkinQuery = 0x3523;

constexpr int kCaptionHeight = 24;
constexpr int kSideWidth = 6;
const skin::TColor kMenuBackground = skin::MakeColor(40, 160, 90);
const skin::TColor kMenuBarColour = skin::MakeColor(150, 60, 150);
const skin::TColor kSelected = skin::MakeColor(20, 40, 200);

skin::TPixelBuffer Solid(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// A plain frame, a one-colour MenuBackground and a one-colour menu bar.
std::vector<std::uint8_t> MenuSkin() {
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=Menus\r\n"
      "[Personality]\r\n"
      "Top=top.bmp\r\nTopFrame=2\r\nTopStretch=0\r\nTopTrans=0\r\n"
      "Left=left.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\n"
      "Right=right.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "menuBar=menubar.bmp\r\nTileMenu=0\r\nTileLeftMenu=2\r\nTileRightMenu=2\r\n"
      "[MenuBackground]\r\nImage=menubg.bmp\r\nFrame=1\r\nTile=0\r\n"
      "[Colours]\r\nButtonFace=200,200,200\r\nButtonText=0,0,0\r\nMenuBarText=0,0,0\r\n"
      "Hilight=20,40,200\r\nMenu=230,230,230\r\n";
  return skin_fixture::SkinFile(
      ini, {{"top.bmp", Solid(60, 2 * kCaptionHeight, skin::MakeColor(90, 90, 120))},
            {"left.bmp", Solid(2 * kSideWidth, 60, skin::MakeColor(30, 30, 90))},
            {"right.bmp", Solid(2 * kSideWidth, 60, skin::MakeColor(30, 90, 30))},
            {"bottom.bmp", Solid(40, 12, skin::MakeColor(90, 30, 30))},
            {"menubar.bmp", Solid(40, 2 * 20, kMenuBarColour)},
            {"menubg.bmp", Solid(30, 30, kMenuBackground)}});
}

// ---- What reaches the menu's own procedure ------------------------------

// The test's CBT hook goes in after the manager's, so it runs first: it
// puts a recording procedure under every pop-up menu window as it is made,
// and the skin (when it takes the window) sits above the recorder.
testing_window::TMessageRecorder* g_below = nullptr;
WNDPROC g_menuProc = nullptr;
HWND g_recorded = nullptr;

LRESULT CALLBACK RecordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_below && w == g_recorded) g_below->Record(msg, wp, lp);
  return CallWindowProcW(g_menuProc, w, msg, wp, lp);
}

LRESULT CALLBACK TestCbt(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    wchar_t cls[16] = {};
    GetClassNameW(reinterpret_cast<HWND>(wp), cls, 15);
    if (std::wstring(cls) == L"#32768") {
      g_recorded = reinterpret_cast<HWND>(wp);
      g_menuProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(g_recorded, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// ---- Opening a menu ------------------------------------------------------

HWND OpenPopup() { return testing_window::OpenMenuWindow(); }

// Runs `inspect` once on the first pop-up seen open, then closes the menu;
// after about a second without one the menu mode is ended.
std::function<void(HWND)>* g_inspect = nullptr;
bool g_inspected = false;
int g_ticks = 0;
void CALLBACK WatchMenu(HWND, UINT, UINT_PTR, DWORD) {
  if (g_inspected || !g_inspect) return;
  HWND popup = OpenPopup();
  if (!popup) {
    if (++g_ticks % 30 == 0) EndMenu();
    return;
  }
  g_inspected = true;
  (*g_inspect)(popup);
  EndMenu();
}

// Colour of a pixel of a picture the window printed of itself.
struct TPrinted {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

TPrinted PrintWindowPicture(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  TPrinted out;
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, out.width, out.height);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all{0, 0, out.width, out.height};
  HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(dc, &all, marker);
  DeleteObject(marker);
  SendMessageW(w, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return out;
}

LRESULT CALLBACK OwnerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) return 0;
  return DefWindowProcW(w, msg, wp, lp);
}

class SkinPopupMenuTest : public skin_test::TSkinTest {
 protected:
  void SetUp() override {
    TSkinTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinPopupTest";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    const std::filesystem::path path = folder_ / "menus.skn";
    skin_test::WriteBytes(path, MenuSkin());
    ASSERT_NO_FATAL_FAILURE(LoadSkinPath(path.wstring()));
    ASSERT_NE(TSkinManage::Instance(), nullptr);
    hook_ = SetWindowsHookExW(WH_CBT, TestCbt, nullptr, GetCurrentThreadId());
    g_below = &below_;
  }
  void TearDown() override {
    g_below = nullptr;
    g_inspect = nullptr;
    if (hook_) UnhookWindowsHookEx(hook_);
    if (IsWindow(owner_)) DestroyWindow(owner_);
    TSkinTest::TearDown();
  }
  static TSkinManage& Manager() { return *TSkinManage::Instance(); }

  // A shown owner window, skinned by the first activation.
  HWND Owner(HMENU menu = nullptr) {
    owner_ = CreateWindowExW(0, L"SkinPopupTest", L"Owner", WS_OVERLAPPEDWINDOW, 60, 60, 420, 260,
                             nullptr, menu, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(owner_, SW_SHOW);
    SetForegroundWindow(owner_);
    if (!Manager().FindForm(owner_)) Manager().AddForm(owner_);
    PumpUntil([&] {
      skin::TSkinForm* f = Manager().FindForm(owner_);
      return f && f->State() == skin::kStateRunning;
    });
    PumpFor(150);
    return owner_;
  }

  // Opens `menu` as a context menu of the owner (no notification, so the
  // kind stays what the test set) and runs `inspect` while it is open.
  // Returns whether a pop-up was seen.
  bool OpenAndInspect(HMENU menu, const std::function<void(HWND)>& inspect) {
    std::function<void(HWND)> call = inspect;
    g_inspect = &call;
    g_inspected = false;
    g_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
    TrackPopupMenu(menu, TPM_NONOTIFY | TPM_RIGHTBUTTON, 120, 120, 0, owner_, nullptr);
    PumpFor(50);
    KillTimer(nullptr, timer);
    g_inspect = nullptr;
    return g_inspected;
  }

  static ui::TOwnedMenu ThreeItems() {
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_STRING, 11, L"发送短信");
    AppendMenuW(m, MF_STRING, 12, L"添加联系人");
    AppendMenuW(m, MF_STRING, 13, L"删除");
    return ui::TOwnedMenu(m);
  }

  testing_support::TempFolder folder_;
  HHOOK hook_ = nullptr;
  HWND owner_ = nullptr;
  testing_window::TMessageRecorder below_{kSkinQuery, WM_ERASEBKGND, WM_NCPAINT};
};

constexpr skin::TSkinControlSet kNone = 0;
const skin::TSkinControlSet kPopup = Bit(TSkinControlType::xcPopupMenu);
const skin::TSkinControlSet kMain = Bit(TSkinControlType::xcMainMenu);
const skin::TSkinControlSet kItem = Bit(TSkinControlType::xcMenuItem);
const skin::TSkinControlSet kSystem = Bit(TSkinControlType::xcSystemMenu);

TEST_F(SkinPopupMenuTest, TheKindOfMenuAndTheSwitchesDecideWhichPopupsAreSkinned) {
  Owner();
  struct TCase {
    const char* what;
    int kind;
    skin::TSkinControlSet controls;
    bool menuBG;
    bool skinned;
  };
  const TCase cases[] = {
      {"context menu, pop-up switch off", 0, kMain | kItem | kSystem, false, false},
      {"context menu, pop-up switch on", 0, kPopup, false, true},
      {"bar drop-down, main menu switch", 1, kMain, false, true},
      {"bar drop-down, menu item switch", 1, kItem, false, true},
      {"bar drop-down, neither", 1, kPopup | kSystem, false, false},
      {"system menu, its switch off", 2, kPopup | kMain, false, false},
      {"system menu, its switch on", 2, kSystem, false, true},
      {"context menu, erase left out", 0, kPopup, true, true},
  };
  ui::TOwnedMenu menu = ThreeItems();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    data_->SkinControls = c.controls;
    data_->Options = c.menuBG ? Bit(skin::TSkinOption::xoMenuBG) : 0;
    Manager().SetMenuKind(c.kind);
    bool listed = false;
    LRESULT firstQuery = -1, secondQuery = -1, erase = -1;
    ASSERT_TRUE(OpenAndInspect(menu.get(), [&](HWND popup) {
      listed = Manager().IsPopupListed(popup);
      below_.Clear();
      firstQuery = SendMessageW(popup, kSkinQuery, 0, 0);
      secondQuery = SendMessageW(popup, kSkinQuery, 0, 0);
      HDC dc = GetDC(popup);
      erase = SendMessageW(popup, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      ReleaseDC(popup, dc);
      SendMessageW(popup, WM_NCPAINT, 1, 0);
    }));
    EXPECT_EQ(listed, c.skinned);
    if (c.skinned) {
      EXPECT_EQ(firstQuery, 1);
      EXPECT_EQ(secondQuery, 1);
      EXPECT_EQ(erase, 1);
      // The queries are answered, the frame is painted from the skin's
      // picture; the erase step goes on to the menu unless left out.
      if (c.menuBG)
        EXPECT_TRUE(MessagesAre(below_, {}));
      else
        EXPECT_TRUE(MessagesAre(below_, {{WM_ERASEBKGND}}));
    } else {
      EXPECT_NE(firstQuery, 1);
      EXPECT_TRUE(MessagesAre(below_, {{kSkinQuery}, {kSkinQuery}, {WM_ERASEBKGND}, {WM_NCPAINT}}));
    }
    // Gone with the window; the last skinned one puts the kind back to a
    // context menu (an unskinned one leaves it as it was).
    EXPECT_EQ(Manager().PopupCount(), 0u);
    EXPECT_EQ(Manager().MenuKind(), c.skinned ? 0 : c.kind);
  }
}

TEST_F(SkinPopupMenuTest, AfterTheLastPopupTheNextMenuIsAContextMenu) {
  Owner();
  // Drop-downs skinned, context menus not.
  data_->SkinControls = kMain;
  ui::TOwnedMenu menu = ThreeItems();
  Manager().SetMenuKind(1);
  Manager().SetMenuBarTracking(true);
  bool firstListed = false, repaint = false;
  ASSERT_TRUE(OpenAndInspect(menu.get(), [&](HWND popup) {
    firstListed = Manager().IsPopupListed(popup);
    skin::TSkinPopMenu* skin = Manager().FindPopup(popup);
    repaint = skin && skin->Repaint();
  }));
  EXPECT_TRUE(firstListed);
  EXPECT_TRUE(repaint) << "made while the menu bar tracks";
  EXPECT_EQ(Manager().MenuKind(), 0);
  EXPECT_FALSE(Manager().MenuBarTracking());
  bool secondListed = true;
  ASSERT_TRUE(OpenAndInspect(menu.get(), [&](HWND popup) { secondListed = Manager().IsPopupListed(popup); }));
  EXPECT_FALSE(secondListed);
}

TEST_F(SkinPopupMenuTest, APrintedPopupHasTheSkinsBackgroundInItsThreePixelBorder) {
  Owner();
  ui::TOwnedMenu menu = ThreeItems();
  const COLORREF skinColour = static_cast<COLORREF>(kMenuBackground);
  struct TCase {
    const char* what;
    skin::TSkinControlSet controls;
    bool skinned;
  };
  for (const TCase& c : {TCase{"skinned", kPopup, true}, TCase{"not skinned", kNone, false}}) {
    SCOPED_TRACE(c.what);
    data_->SkinControls = c.controls;
    TPrinted printed;
    ASSERT_TRUE(OpenAndInspect(menu.get(), [&](HWND popup) { printed = PrintWindowPicture(popup); }));
    ASSERT_GT(printed.width, 10);
    ASSERT_GT(printed.height, 10);
    const int w = printed.width, h = printed.height;
    // Points of each band: top, bottom, left, right, at both depths.
    const POINT border[] = {{w / 2, 0}, {w / 2, 2},     {w / 2, h - 1}, {w / 2, h - 3},
                            {0, h / 2}, {2, h / 2},     {w - 1, h / 2}, {w - 3, h / 2},
                            {0, 0},     {w - 1, h - 1}};
    for (const POINT& p : border) {
      if (c.skinned)
        EXPECT_EQ(printed.At(p.x, p.y), skinColour) << p.x << "," << p.y;
      else
        EXPECT_NE(printed.At(p.x, p.y), skinColour) << p.x << "," << p.y;
    }
    // Inside the border the menu prints its items over the picture.
    if (c.skinned) {
      int differing = 0;
      for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x) differing += printed.At(x, y) != skinColour ? 1 : 0;
      EXPECT_GT(differing, 0) << "the items were printed";
    }
  }
}

TEST_F(SkinPopupMenuTest, AClickOnTheSkinnedMenuLineOpensASkinnedDropDown) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 101, L"退出(&X)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  data_->SkinControls = kMain;
  HWND w = Owner(bar);
  skin::TSkinForm* f = Manager().FindForm(w);
  ASSERT_NE(f, nullptr);
  ASSERT_GT(f->MenuHeight(), 0);
  RECT wr{};
  GetWindowRect(w, &wr);
  bool listed = false;
  int kind = -1;
  std::function<void(HWND)> inspect = [&](HWND popup) {
    listed = Manager().IsPopupListed(popup);
    kind = Manager().MenuKind();
  };
  g_inspect = &inspect;
  g_inspected = false;
  g_ticks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
  SetCursorPos(wr.left + kSideWidth + 12, wr.top + kCaptionHeight + GetSystemMetrics(SM_CYMENU) / 2);
  PumpFor(50);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  PumpUntil([] { return g_inspected; }, 2000);
  PumpFor(100);
  KillTimer(nullptr, timer);
  g_inspect = nullptr;
  ASSERT_TRUE(g_inspected) << "no drop-down opened";
  EXPECT_TRUE(listed);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(Manager().PopupCount(), 0u);
  EXPECT_EQ(Manager().MenuKind(), 0);
}

TEST_F(SkinPopupMenuTest, AHundredOpeningsLeaveNoGdiObjectsBehind) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 101, L"新建短信");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING | MF_CHECKED, 102, L"退出");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  HWND w = Owner(bar);
  skin::TSkinForm* f = Manager().FindForm(w);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->SkinMenu(), nullptr);
  data_->SkinControls = kPopup | kMain;
  ui::TOwnedMenu menu = ThreeItems();
  auto paintAll = [](HWND popup) {
    PumpFor(20);  // the items are drawn
    SendMessageW(popup, WM_NCPAINT, 1, 0);
    TPrinted ignored = PrintWindowPicture(popup);
    (void)ignored;
  };
  // A bar drop-down is opened as a click on the bar opens it.
  auto openBarItem = [&]() {
    std::function<void(HWND)> call = paintAll;
    g_inspect = &call;
    g_inspected = false;
    g_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
    f->TrackMenuBarItem(0);
    PumpFor(30);
    KillTimer(nullptr, timer);
    g_inspect = nullptr;
    return g_inspected;
  };
  struct TCase {
    const char* what;
    std::function<bool()> open;
  };
  const TCase cases[] = {
      {"a context menu", [&] { return OpenAndInspect(menu.get(), paintAll); }},
      {"a drop-down of the bar, its items drawn by the skin", openBarItem},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One opening first, so whatever the system makes once is made.
    ASSERT_TRUE(c.open());
    PumpFor(50);
    const int before = testing_window::LiveGdiObjects();
    ASSERT_GT(before, 0) << "the probe sees the process's objects";
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(c.open()) << "opening " << i;
    PumpFor(50);
    const int after = testing_window::LiveGdiObjects();
    // One object kept per opening would show as a hundred.
    EXPECT_LT(after - before, 10) << before << " before, " << after << " after";
    std::printf("%s: live GDI objects %d before, %d after 100 openings\n", c.what, before, after);
  }
}

TEST_F(SkinPopupMenuTest, ADropDownOfTheSkinnedBarShowsTheSkinOnScreen) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 101, L"新建短信");
  AppendMenuW(file, MF_STRING, 102, L"发送");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, 103, L"退出");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"文件(&F)");
  data_->SkinControls = kMain | kPopup;
  HWND w = Owner(bar);
  ASSERT_NE(Manager().FindForm(w), nullptr);
  RECT wr{};
  GetWindowRect(w, &wr);
  struct TSeen {
    RECT popup{};
    RECT item0{}, item1{};
    COLORREF firstItem = 0, secondItem = 0, popupBitmapFound = 0;
    UINT firstType = 0;
  } seen;
  std::function<void(HWND)> inspect = [&](HWND popup) {
    PumpFor(200);  // the first item is selected and everything painted
    GetWindowRect(popup, &seen.popup);
    GetMenuItemRect(w, file, 0, &seen.item0);
    GetMenuItemRect(w, file, 1, &seen.item1);
    HDC screen = GetDC(nullptr);
    // Right of the text, in the middle of each item's row.
    seen.firstItem = GetPixel(screen, seen.item0.right - 6, (seen.item0.top + seen.item0.bottom) / 2);
    seen.secondItem = GetPixel(screen, seen.item1.right - 6, (seen.item1.top + seen.item1.bottom) / 2);
    ReleaseDC(nullptr, screen);
    seen.popupBitmapFound = Manager().FindPopupBitmap(file) != nullptr;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(file, 0, TRUE, &info);
    seen.firstType = info.fType;
  };
  g_inspect = &inspect;
  g_inspected = false;
  g_ticks = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, WatchMenu);
  SetCursorPos(wr.left + kSideWidth + 20, wr.top + kCaptionHeight + GetSystemMetrics(SM_CYMENU) / 2);
  PumpFor(50);
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
  PumpUntil([] { return g_inspected; }, 3000);
  PumpFor(100);
  KillTimer(nullptr, timer);
  g_inspect = nullptr;
  ASSERT_TRUE(g_inspected) << "no drop-down opened";
  EXPECT_TRUE(seen.firstType & MFT_OWNERDRAW) << "drawn by the skin while open";
  EXPECT_TRUE(seen.popupBitmapFound) << "the pop-up's picture is found by its menu";
  // The keyboard's first item is selected: the skin's selected colour; the
  // next one shows the pop-up's background picture.
  EXPECT_EQ(seen.firstItem, static_cast<COLORREF>(kSelected));
  EXPECT_EQ(seen.secondItem, static_cast<COLORREF>(kMenuBackground));
  // Closed, the menu is the window's own again.
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_STRING;
  wchar_t text[32] = {};
  info.dwTypeData = text;
  info.cch = 31;
  ASSERT_TRUE(GetMenuItemInfoW(file, 1, TRUE, &info));
  EXPECT_FALSE(info.fType & MFT_OWNERDRAW);
  EXPECT_EQ(std::wstring(text), L"发送");
}

}  // namespace
