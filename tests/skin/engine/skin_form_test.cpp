// The skin manager and form skins on real windows: which windows are
// admitted, the order of the skin's start, unskinning that gives each window
// back exactly, the skinned frame's geometry, hit tests, menus, destruction
// and the pixels of the painted caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/menus/skin_menu.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/message_pump.h"
#include "support/window/message_recorder.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/seams/message_box.h"
#include "ui/window_hook.h"

namespace {

using skin::TSkinForm;
using skin::TSkinManage;
using testing_window::kWParam;
using testing_window::MessagesInclude;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// Messages that reached a raw window's own class procedure, in order; a
// system command keeps only the command in its WParam.
testing_window::TMessageRecorder* g_log = nullptr;
// RecordingProc's answer to WM_SKINQUERY. Setting it to 1 makes a window look as if it already
// carries a skin. SetUp resets it to 0.
LRESULT g_queryAnswer = 0;

// Every message is logged before it is handled. A system command's wParam is masked with 0xFFF0,
// so SC_CLOSE matches whatever low bits it carries. WM_CLOSE is swallowed, so a close request
// never destroys the window.
LRESULT CALLBACK RecordingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_log) g_log->Record(msg, msg == WM_SYSCOMMAND ? (wp & 0xFFF0) : wp, lp);
  if (msg == skin::WM_SKINQUERY) return g_queryAnswer;
  if (msg == WM_CLOSE) return 0;  // kept open; the test destroys it
  return DefWindowProcW(w, msg, wp, lp);
}

// RegisterClassW returns zero when the class already exists and the result is ignored, so SetUp
// can call this before every test.
void RegisterClassOnce(const wchar_t* name, HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
}

// Destroys the window at scope exit only if it still exists. This lets a test destroy it early
// without a second DestroyWindow.
struct TWindow {
  HWND handle = nullptr;
  explicit TWindow(HWND h) : handle(h) {}
  ~TWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
};

// Without an instance the window gets this module's, which finds the classes registered here.
// Passing user32's handle builds windows of system classes that belong to another module.
HWND MakeRaw(const wchar_t* cls, DWORD style, int w, int h, HINSTANCE instance = nullptr,
             HWND parent = nullptr, const wchar_t* title = L"Raw") {
  return CreateWindowExW(0, cls, title, style, 50, 50, w, h, parent, nullptr,
                         instance ? instance : GetModuleHandleW(nullptr), nullptr);
}

class SkinFormTest : public skin_test::TSkinTest {
 protected:
  // g_log points RecordingProc at this test's recorder. The TApplication class is registered so
  // the admission test can create a window with that class name.
  void SetUp() override {
    TSkinTest::SetUp();
    RegisterClassOnce(L"SkinTestRaw", GetModuleHandleW(nullptr));
    RegisterClassOnce(L"TApplication", GetModuleHandleW(nullptr));
    g_queryAnswer = 0;
    g_log = &log_;
  }
  void TearDown() override {
    // g_log is cleared before the base teardown, so messages sent while the skin is torn down are
    // not recorded.
    g_log = nullptr;
    TSkinTest::TearDown();
  }
  // The main skin component started with a shipped skin; skinning is on.
  void StartSkin(int index = 0) {
    // The ASSERT macros here end only StartSkin. Callers go on after a failed load unless they
    // check for a fatal failure.
    ASSERT_NO_FATAL_FAILURE(LoadSkinPath(files_.Shipped(index)));
    ASSERT_NE(Manager(), nullptr);
  }
  // Instance() can be null before a skin is loaded, so every helper below checks it first.
  static TSkinManage* Manager() { return TSkinManage::Instance(); }
  static TSkinForm* Skinned(HWND w) { return Manager() ? Manager()->FindForm(w) : nullptr; }
  // Needs both the running state and a nonzero caption height. PumpUntil polls this while the
  // posted start messages are dispatched.
  static bool Started(HWND w) {
    TSkinForm* f = Skinned(w);
    return f && f->State() == skin::kStateRunning && f->TopHeight() > 0;
  }
  // Skins a window now unless its activation already did.
  static void SkinNow(HWND w) {
    // Activation may already have attached the window. A second AddForm returns false, as
    // AdmissionOfRawWindows checks, so AddForm is called only when FindForm finds nothing.
    if (!Skinned(w)) {
      EXPECT_TRUE(Manager()->AddForm(w));
    }
    EXPECT_NE(Skinned(w), nullptr);
  }
  static RECT Client(HWND w) {
    RECT r{};
    GetClientRect(w, &r);
    return r;
  }
  // Returns an unparented form that the caller must delete. With a menu, the form gets one top
  // item with one sub-item, and that sub-item is kept in menuItem_ for the menu-change test.
  ui::TForm* NewForm(ui::TFormBorderStyle border, bool withMenu) {
    auto* form = ui::CreateForm<ui::TForm>(nullptr);
    form->SetBorderStyle(border);
    form->SetBounds(60, 60, 420, 300);
    form->SetCaption(L"皮肤测试");
    if (withMenu) {
      auto* menu = new ui::TMainMenu(form);
      auto* top = new ui::TMenuItem(form);
      top->SetCaption(L"系统");
      auto* item = new ui::TMenuItem(form);
      item->SetCaption(L"退出");
      top->Add(item);
      menu->Items()->Add(top);
      form->SetMenu(menu);
      menuItem_ = item;
    }
    return form;
  }

  // Built with the fixture, so the skin files exist before SetUp loads one.
  skin_test::TSkinFiles files_;
  testing_window::TMessageRecorder log_;
  ui::TMenuItem* menuItem_ = nullptr;
};

// Each case calls AddForm exactly once, and its return value and FindForm must agree on whether
// the window was admitted.
TEST_F(SkinFormTest, AdmissionOfRawWindows) {
  StartSkin();
  // user32's module handle serves as the instance of the dialog and Button windows, so they belong
  // to another module.
  const HINSTANCE other = GetModuleHandleW(L"user32.dll");
  ASSERT_NE(other, nullptr);
  TWindow own(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 120));
  TWindow dialog(MakeRaw(L"#32770", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 120, other));
  TWindow foreign(MakeRaw(L"Button", WS_POPUP | WS_CAPTION, 200, 120, other));
  TWindow empty(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION, 0, 0));
  TWindow application(MakeRaw(L"TApplication", WS_POPUP | WS_CAPTION, 200, 120));
  TWindow child(MakeRaw(L"SkinTestRaw", WS_CHILD | WS_CAPTION, 100, 60, nullptr, own.handle));
  ui::TForm* tagged = NewForm(ui::TFormBorderStyle::bsSizeable, false);
  // The cases below expect AddForm to refuse a form whose Tag is 99.
  tagged->Tag = 99;
  struct TCase {
    const char* what;
    HWND window;
    bool admitted;
  } cases[] = {
      {"a window of the program's own class", own.handle, true},
      {"a dialog box of another module", dialog.handle, true},
      {"another module's window of another class", foreign.handle, false},
      {"a window of zero size", empty.handle, false},
      {"the application window class", application.handle, false},
      {"a child window outside a bulk skin", child.handle, false},
      {"a form carrying the disabling tag", tagged->Handle(), false},
  };
  for (const TCase& c : cases) {
    ASSERT_NE(c.window, nullptr) << c.what;
    EXPECT_EQ(Manager()->AddForm(c.window), c.admitted) << c.what;
    EXPECT_EQ(Skinned(c.window) != nullptr, c.admitted) << c.what;
  }
  // Attached once only.
  EXPECT_FALSE(Manager()->AddForm(own.handle));
  // A window that already answers the skin query is somebody else's skin.
  TWindow answering(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION, 200, 120));
  // RecordingProc now answers the skin query with 1, so AddForm refuses. It is reset at once so
  // later windows answer 0 again.
  g_queryAnswer = 1;
  EXPECT_FALSE(Manager()->AddForm(answering.handle));
  g_queryAnswer = 0;
  // The tagged form was never owned by a smart pointer, so it is freed by hand.
  delete tagged;
}

TEST_F(SkinFormTest, AnActionPostedBeforeAnyActivationWaitsForTheFirstActivation) {
  StartSkin();
  // Before any window is shown, nothing has started and no action timer runs.
  EXPECT_EQ(Manager()->StartCounter(), 0);
  EXPECT_TRUE(Manager()->SkinningOn());
  EXPECT_FALSE(Manager()->ActionTimerRunning());
  TWindow w(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 300, 200));
  // Cleared so that only messages from showing and activation onward are matched in order.
  log_.Clear();
  ShowWindow(w.handle, SW_SHOW);
  SetActiveWindow(w.handle);
  ASSERT_TRUE(PumpUntil([&] { return Started(w.handle); }));
  EXPECT_EQ(Manager()->StartCounter(), 1);
  // Activation first, then the skin's start with its fit to the skin frame,
  // then the announcement.
  EXPECT_TRUE(MessagesInclude(log_, {{WM_ACTIVATE}, {WM_WINDOWPOSCHANGED}, {skin::CM_SKINANNOUNCE}}));
}

TEST_F(SkinFormTest, DeactivationIsNeverRefusedBeforeTheSkinStarts) {
  StartSkin(0);
  TWindow w(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200));
  ASSERT_TRUE(Manager()->AddForm(w.handle));
  // The window is attached but its start message has not yet been handled.
  ASSERT_EQ(Skinned(w.handle)->State(), skin::kStateAttached);
  // Attached, WM_SKINSTART not yet handled: a refusal here would keep the
  // window looking active while another one is.
  EXPECT_NE(SendMessageW(w.handle, WM_NCACTIVATE, FALSE, 0), 0);
  // Activation is also answered nonzero in this state. After the start, deactivation must still be
  // accepted.
  EXPECT_NE(SendMessageW(w.handle, WM_NCACTIVATE, TRUE, 0), 0);
  ASSERT_TRUE(PumpUntil([&] { return Started(w.handle); }));
  EXPECT_NE(SendMessageW(w.handle, WM_NCACTIVATE, FALSE, 0), 0);
}

// Holds everything that unskinning must restore. regionType is GetWindowRgn's result, which
// differs between a window with no region and one with a region.
struct TSnapshot {
  LONG style = 0;
  HMENU menu = nullptr;
  int regionType = 0;
  RECT client{};
  LONG_PTR procedure = 0;
  bool formHooked = false;
  bool operator==(const TSnapshot& o) const {
    return style == o.style && menu == o.menu && regionType == o.regionType &&
           EqualRect(&client, &o.client) && procedure == o.procedure &&
           formHooked == o.formHooked;
  }
};

TSnapshot Snap(ui::TForm& form) {
  TSnapshot s;
  const HWND w = form.Handle();
  s.style = GetWindowLongW(w, GWL_STYLE);
  s.menu = GetMenu(w);
  // GetWindowRgn copies into an existing region, so an empty probe is created only to read the
  // type and is then deleted.
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  s.regionType = GetWindowRgn(w, probe);
  DeleteObject(probe);
  GetClientRect(w, &s.client);
  s.procedure = GetWindowLongPtrW(w, GWLP_WNDPROC);
  s.formHooked = skin::IsSkinFormHooked(form);
  return s;
}

TEST_F(SkinFormTest, ActiveFalseGivesEachWindowBackExactlyAndTrueSkinsItAgain) {
  StartSkin(1);
  std::unique_ptr<ui::TForm> sizable(NewForm(ui::TFormBorderStyle::bsSizeable, true));
  std::unique_ptr<ui::TForm> dialog(NewForm(ui::TFormBorderStyle::bsDialog, false));
  // Shown unskinned first, to know each window as it was.
  Manager()->SetSkinningOn(false);
  sizable->Show();
  dialog->Show();
  PumpFor(100);
  // before[0] is the sizable form and before[1] is the dialog. The loop below picks its entry with
  // f == dialog.get(), which is 0 for the sizable form and 1 for the dialog.
  const TSnapshot before[2] = {Snap(*sizable), Snap(*dialog)};
  Manager()->SetSkinningOn(true);
  SkinNow(sizable->Handle());
  SkinNow(dialog->Handle());
  ASSERT_TRUE(PumpUntil([&] { return Started(sizable->Handle()) && Started(dialog->Handle()); }));
  for (ui::TForm* f : {sizable.get(), dialog.get()}) {
    const TSnapshot skinned = Snap(*f);
    EXPECT_NE(skinned.procedure, before[f == dialog.get()].procedure);
    EXPECT_TRUE(skinned.formHooked);
  }
  Manager()->SetStartCounter(1);
  data_->SetActive(false);
  // FormCount reaches 0 once every form skin is gone. The extra pump lets posted messages settle
  // before the snapshots are compared.
  ASSERT_TRUE(PumpUntil([&] { return Manager()->FormCount() == 0; }));
  PumpFor(50);
  EXPECT_EQ(Snap(*sizable), before[0]);
  EXPECT_EQ(Snap(*dialog), before[1]);
  // Skinning strips WS_SYSMENU from the style, as the caption test checks, so its return shows
  // that the style was restored.
  EXPECT_EQ(GetWindowLongW(sizable->Handle(), GWL_STYLE) & WS_SYSMENU, WS_SYSMENU);

  data_->SetActive(true);
  ASSERT_TRUE(PumpUntil([&] { return Started(sizable->Handle()) && Started(dialog->Handle()); }));
  EXPECT_TRUE(skin::IsSkinFormHooked(*sizable));
  // After re-skinning, the client rectangle equals the one from before any skin.
  const RECT again = Snap(*sizable).client;
  EXPECT_TRUE(EqualRect(&again, &before[0].client));
}

TEST_F(SkinFormTest, TheClientAreaKeepsItsSizeWhenTheSkinStarts) {
  StartSkin(2);
  const ui::TFormBorderStyle borders[] = {ui::TFormBorderStyle::bsDialog,
                                          ui::TFormBorderStyle::bsSizeable,
                                          ui::TFormBorderStyle::bsSingle};
  for (ui::TFormBorderStyle border : borders) {
    std::unique_ptr<ui::TForm> form(NewForm(border, border == ui::TFormBorderStyle::bsSizeable));
    Manager()->SetSkinningOn(false);
    form->Show();
    PumpFor(50);
    // Measured while unskinned, as the reference for the skinned client size.
    const RECT before = Client(form->Handle());
    Manager()->SetSkinningOn(true);
    SkinNow(form->Handle());
    ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
    const RECT after = Client(form->Handle());
    EXPECT_EQ(after.right, before.right) << static_cast<int>(border);
    EXPECT_EQ(after.bottom, before.bottom) << static_cast<int>(border);
    // The frame around it is the skin's.
    TSkinForm* f = Skinned(form->Handle());
    RECT wr{};
    GetWindowRect(form->Handle(), &wr);
    // Each border bitmap holds Frame frames side by side, so its width divided by Frame gives one
    // frame. For example, a 12-pixel left bitmap with 2 frames gives 6 pixels.
    const int frameW = skin::BitmapSize(data_->LeftBorder()->Bitmap.get()).cx / data_->LeftBorder()->Frame +
                       skin::BitmapSize(data_->RightBorder()->Bitmap.get()).cx / data_->RightBorder()->Frame;
    // Window width must equal the unchanged client width plus both skin borders.
    EXPECT_EQ(wr.right - wr.left, before.right + frameW) << static_cast<int>(border);
    POINT origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    // The client area starts below the skin's caption plus its menu line, with no native bar in
    // between.
    EXPECT_EQ(origin.y - wr.top, f->TopHeight() + f->MenuHeight());
  }
}

TEST_F(SkinFormTest, HitTestsOfTheSkinnedFrame) {
  StartSkin(0);
  std::unique_ptr<ui::TForm> form(NewForm(ui::TFormBorderStyle::bsSizeable, true));
  form->Show();
  SkinNow(form->Handle());
  ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
  TSkinForm* f = Skinned(form->Handle());
  // Without a menu line, the HTMENU case would have no row to hit.
  ASSERT_GT(f->MenuHeight(), 0);
  RECT wr{};
  GetWindowRect(form->Handle(), &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  struct TCase {
    const char* where;
    int x, y;
    LRESULT expected;
  } cases[] = {
      {"the caption strip", w / 3, f->TopHeight() / 2, HTCAPTION},
      {"the menu line", w / 3, f->TopHeight() + f->MenuHeight() / 2, HTMENU},
      {"the client area", w / 2, h / 2, HTCLIENT},
  };
  for (const TCase& c : cases) {
    // WM_NCHITTEST takes screen coordinates, so the window-relative points are offset by the
    // window's top left corner.
    const LPARAM at = MAKELPARAM(wr.left + c.x, wr.top + c.y);
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, at), c.expected) << c.where;
  }
}

TEST_F(SkinFormTest, AMenuChangeWhileSkinnedKeepsTheSkinnedMenuLine) {
  StartSkin(0);
  std::unique_ptr<ui::TForm> form(NewForm(ui::TFormBorderStyle::bsSizeable, true));
  form->Show();
  SkinNow(form->Handle());
  ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
  TSkinForm* f = Skinned(form->Handle());
  const RECT client = Client(form->Handle());
  // While skinned the window shows no menu of its own: the skinned bar
  // holds it. Checking an item rebuilds the menu: the old menu handle is
  // destroyed and the bar takes the new one.
  ASSERT_NE(f->SkinMenu(), nullptr);
  EXPECT_EQ(GetMenu(form->Handle()), nullptr);
  const HMENU first = f->SkinMenu()->Menu();
  EXPECT_EQ(first, form->Menu()->Handle());
  menuItem_->SetChecked(true);
  PumpFor(50);
  EXPECT_NE(f->SkinMenu()->Menu(), first);
  EXPECT_EQ(f->SkinMenu()->Menu(), form->Menu()->Handle());
  EXPECT_EQ(GetMenu(form->Handle()), nullptr);
  // The old handle was destroyed in the rebuild, so IsMenu rejects it.
  EXPECT_FALSE(IsMenu(first));
  // A menu of its own for the form.
  auto* next = new ui::TMainMenu(form.get());
  auto* top = new ui::TMenuItem(form.get());
  top->SetCaption(L"皮肤");
  next->Items()->Add(top);
  form->SetMenu(next);
  PumpFor(50);
  EXPECT_EQ(f->SkinMenu()->Menu(), next->Handle());
  EXPECT_EQ(GetMenu(form->Handle()), nullptr);
  // Sent synchronously, so the frame is redrawn for the new menu before the geometry is read.
  SendMessageW(form->Handle(), skin::WM_SKINREPAINTFRAME, 0, 0);
  const RECT after = Client(form->Handle());
  // Swapping the menu leaves the client height as it was while skinned.
  EXPECT_EQ(after.bottom, client.bottom);
  RECT wr{};
  GetWindowRect(form->Handle(), &wr);
  POINT origin{0, 0};
  ClientToScreen(form->Handle(), &origin);
  // No native bar: the client starts under the skin's caption and menu line.
  EXPECT_EQ(origin.y - wr.top, f->TopHeight() + f->MenuHeight());
}

TEST_F(SkinFormTest, UnhookOfAMaximisedWindowKeepsItMaximisedWithItsMenu) {
  StartSkin(3);
  std::unique_ptr<ui::TForm> form(NewForm(ui::TFormBorderStyle::bsSizeable, true));
  form->Show();
  // The window is maximised before it is skinned, so removing the skin must give back the zoomed
  // state.
  ShowWindow(form->Handle(), SW_MAXIMIZE);
  PumpFor(50);
  ASSERT_TRUE(IsZoomed(form->Handle()));
  SkinNow(form->Handle());
  ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
  Manager()->SetStartCounter(1);
  data_->SetActive(false);
  ASSERT_TRUE(PumpUntil([&] { return Manager()->FormCount() == 0; }));
  EXPECT_TRUE(IsZoomed(form->Handle()));
  // After unskinning, the form's menu is the native bar again.
  EXPECT_EQ(GetMenu(form->Handle()), form->Menu()->Handle());
}

TEST_F(SkinFormTest, DestroyingASkinnedFormLeavesNoFormSkin) {
  StartSkin(0);
  auto* form = NewForm(ui::TFormBorderStyle::bsSizeable, true);
  form->Show();
  const HWND window = form->Handle();
  SkinNow(window);
  ASSERT_TRUE(PumpUntil([&] { return Started(window); }));
  // Deleting the form destroys its window, and FindForm loses it at once without any pumping.
  delete form;
  EXPECT_EQ(Skinned(window), nullptr);
  // DropStaleForms leaves no form skins, so the count is zero.
  Manager()->DropStaleForms();
  EXPECT_EQ(Manager()->FormCount(), 0u);
}

// Closes the message box once its skin has started; records what it saw.
struct TBoxWatch {
  // sawSkin is set only when the box was seen with a running skin. closed stops a second close.
  bool sawSkin = false;
  bool closed = false;
};
// Read by the timer callback. It is null outside the box tests, so stray ticks do nothing.
TBoxWatch* g_box = nullptr;

// Stops the enumeration by returning FALSE at the first visible window of the dialog class #32770,
// and stores it through out. A class name longer than 31 characters is cut short and cannot match.
BOOL CALLBACK FindBox(HWND w, LPARAM out) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 31);
  if (std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

// A thread timer dispatched by the message box's own modal loop. It closes the box only after its
// form skin is running, and only once, so sawSkin proves the box was skinned before it closed.
void CALLBACK WatchBox(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (!box || !g_box || g_box->closed) return;
  TSkinManage* m = TSkinManage::Instance();
  TSkinForm* f = m ? m->FindForm(box) : nullptr;
  if (f && f->State() == skin::kStateRunning) {
    g_box->sawSkin = true;
    g_box->closed = true;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

TEST_F(SkinFormTest, ASkinnedMessageBoxClosesAndItsSkinGoes) {
  StartSkin(1);
  Manager()->SetStartCounter(1);
  TBoxWatch watch;
  g_box = &watch;
  // With no window, SetTimer's callback runs from whichever loop dispatches, including
  // MessageBoxW's. The 8-second guard closes the box even if it is never skinned, so the test
  // cannot hang; sawSkin then stays false.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, WatchBox);
  const UINT_PTR guard = SetTimer(nullptr, 0, 8000, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  // Blocks in its modal loop until one of the timers posts IDOK.
  MessageBoxW(nullptr, L"皮肤对话框", L"信息", MB_OK);
  KillTimer(nullptr, timer);
  KillTimer(nullptr, guard);
  g_box = nullptr;
  EXPECT_TRUE(watch.sawSkin);
  // No other window is skinned, so once the closed box's stale form is dropped the count is zero.
  Manager()->DropStaleForms();
  EXPECT_EQ(Manager()->FormCount(), 0u);
}

TEST_F(SkinFormTest, ASystemCommandCarriedByWmCommandArrivesAsWmSysCommand) {
  StartSkin(0);
  TWindow w(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200));
  ShowWindow(w.handle, SW_SHOW);
  SkinNow(w.handle);
  ASSERT_TRUE(PumpUntil([&] { return Started(w.handle); }));
  log_.Clear();
  // SC_CLOSE arrives as a WM_COMMAND identifier.
  SendMessageW(w.handle, WM_COMMAND, SC_CLOSE, 0);
  // The skin turns it into a system command, so the window's own procedure never sees the
  // WM_COMMAND.
  EXPECT_EQ(log_.Count(WM_COMMAND), 0u);
  PumpFor(100);
  // DefWindowProc turns SC_CLOSE into WM_CLOSE, which RecordingProc swallows.
  EXPECT_TRUE(MessagesInclude(log_, {{WM_SYSCOMMAND, kWParam, SC_CLOSE}, {WM_CLOSE}}));
}

// Compares the caption strip on the screen with the skin's caption picture
// in a column of the strip's tiled middle, clear of the title and buttons.
void ExpectCaptionFromSkin(HWND w, const skin::TSkinData& data, TSkinForm& f) {
  const skin::TDataSkinBorder& top = *data.TopBorder();
  std::optional<skin::TPixelBuffer> picture = skin::PixelsFromBitmap(top.Bitmap.get());
  ASSERT_TRUE(picture);
  // The caption picture's frames lie stacked: frame 1 active, 2 inactive.
  const int frames = std::max(1, top.Frame);
  // Stacked frames split the picture height. For example, a 48-pixel picture with 2 frames gives
  // 24-pixel frames, which must equal TopHeight.
  const int frameH = picture->Height() / frames;
  // The inactive frame is used only when the picture has more than one frame and the window is not
  // active.
  const int frameIndex = (frames > 1 && GetActiveWindow() != w) ? 2 : 1;
  // The part tiled across the caption is the picture's width minus its fixed left and right
  // pieces. For example, 60 - 10 - 10 gives 40.
  const int middle = picture->Width() - top.Left - top.Right;
  ASSERT_GT(middle, 0);
  EXPECT_EQ(f.TopHeight(), frameH);
  RECT wr{};
  GetWindowRect(w, &wr);
  const int width = wr.right - wr.left;
  // Columns of the tiled middle repeat every `middle` pixels from its start.
  int x = f.LeftWidth() + top.Left;
  while (x < width / 2) x += middle;
  HDC screen = GetDC(nullptr);
  // The first and last rows are skipped. Each screen pixel is compared with column top.Left of the
  // picture, the start of the tile, because x moved from the tile start by whole tile widths.
  for (int y = 1; y < f.TopHeight() - 1; ++y) {
    const COLORREF seen = GetPixel(screen, wr.left + x, wr.top + y);
    const skin::TColor expected = picture->Pixel(top.Left, (frameIndex - 1) * frameH + y);
    EXPECT_EQ(seen, static_cast<COLORREF>(expected)) << "row " << y;
  }
  ReleaseDC(nullptr, screen);
}

TEST_F(SkinFormTest, TheCaptionStripShowsTheSkinsPictureBeforeAndAfterASwitch) {
  StartSkin(1);
  TWindow w(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 480, 240,
                    nullptr, nullptr, L""));
  ShowWindow(w.handle, SW_SHOW);
  // The window is brought to the front, so the active caption frame is expected.
  SetForegroundWindow(w.handle);
  SkinNow(w.handle);
  ASSERT_TRUE(PumpUntil([&] { return Started(w.handle); }));
  PumpFor(200);
  const RECT client = Client(w.handle);
  ExpectCaptionFromSkin(w.handle, *data_, *Skinned(w.handle));
  // The native caption buttons are gone: the style lost its system menu
  // while the skin paints.
  EXPECT_EQ(GetWindowLongW(w.handle, GWL_STYLE) & WS_SYSMENU, 0);

  // Another skin: frame, caption and client geometry all follow it.
  Manager()->SetStartCounter(1);
  ASSERT_TRUE(data_->SetSkinFile(files_.Shipped(3)));
  // DoTimer runs the posted re-apply at once instead of waiting for the manager's timer.
  Manager()->DoTimer();
  PumpFor(200);
  TSkinForm* f = Skinned(w.handle);
  ASSERT_NE(f, nullptr);
  ExpectCaptionFromSkin(w.handle, *data_, *f);
  const RECT after = Client(w.handle);
  // The client rectangle survives the switch. Only the frame around it changes to the new skin's
  // sizes.
  EXPECT_TRUE(EqualRect(&client, &after));
  RECT wr{};
  GetWindowRect(w.handle, &wr);
  EXPECT_EQ(wr.right - wr.left, client.right + f->LeftWidth() + f->RightWidth());
  EXPECT_EQ(wr.bottom - wr.top, client.bottom + f->TopHeight() + f->BottomHeight());
}

// A procedure another module puts over the skin's.
WNDPROC g_under = nullptr;
// Counts how often OverProc was entered.
int g_overCalls = 0;
// Passes each message on to the procedure it replaced, the skin's, so the chain below stays
// intact.
LRESULT CALLBACK OverProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  ++g_overCalls;
  return CallWindowProcW(g_under, w, msg, wp, lp);
}

TEST_F(SkinFormTest, HooksComeOffInEitherOrderAndTheWindowStillAnswers) {
  StartSkin(0);
  for (const bool skinFirst : {true, false}) {
    TWindow w(MakeRaw(L"SkinTestRaw", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200));
    // The class procedure from before any skin, which must come back when both hooks are removed.
    const LONG_PTR original = GetWindowLongPtrW(w.handle, GWLP_WNDPROC);
    ASSERT_TRUE(Manager()->AddForm(w.handle));
    ASSERT_TRUE(PumpUntil([&] { return Started(w.handle); }));
    // OverProc is put on top of the skin's procedure. g_under keeps the procedure it displaced.
    g_under = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(w.handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OverProc)));
    auto removeOver = [&] {
      SetWindowLongPtrW(w.handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_under));
    };
    // With skinFirst, the skin goes while OverProc is still on top. Each message must then pass
    // OverProc once and reach RecordingProc once, and the skin query is answered by RecordingProc
    // with 0.
    if (skinFirst) {
      Manager()->SetStartCounter(1);
      data_->SetActive(false);
      ASSERT_TRUE(PumpUntil([&] { return Manager()->FormCount() == 0; }));
      // The other procedure still reaches the window's own one.
      log_.Clear();
      g_overCalls = 0;
      SendMessageW(w.handle, WM_USER + 7, 0, 0);
      EXPECT_EQ(g_overCalls, 1);
      EXPECT_EQ(log_.Count(WM_USER + 7), 1u);
      EXPECT_EQ(SendMessageW(w.handle, skin::WM_SKINQUERY, 0, 0), 0);
      removeOver();
      data_->SetActive(true);
      PumpFor(400);
    } else {
      // OverProc is removed first, putting the skin's procedure back, so the skin's own removal
      // must restore the original procedure exactly.
      removeOver();
      Manager()->SetStartCounter(1);
      data_->SetActive(false);
      ASSERT_TRUE(PumpUntil([&] { return Manager()->FormCount() == 0; }));
      EXPECT_EQ(GetWindowLongPtrW(w.handle, GWLP_WNDPROC), original);
    }
    // In both orders the window's own procedure still receives messages afterwards.
    log_.Clear();
    SendMessageW(w.handle, WM_USER + 8, 0, 0);
    EXPECT_EQ(log_.Count(WM_USER + 8), 1u);
    EXPECT_EQ(SendMessageW(w.handle, skin::WM_SKINQUERY, 0, 0), 0);
  }
}

TEST_F(SkinFormTest, TheFormsOtherHooksAndTheSkinsComeOffInEitherOrder) {
  constexpr UINT kProbe = WM_APP + 21;
  StartSkin(0);
  for (const bool skinFirst : {true, false}) {
    SCOPED_TRACE(skinFirst ? "the skin first" : "the newer hook first");
    {
      std::unique_ptr<ui::TForm> form(NewForm(ui::TFormBorderStyle::bsSizeable, false));
      std::vector<std::string> seen;
      // Each hook records its name for the probe message only, then always passes the message on.
      auto logger = [&](const char* name) {
        return ui::TWindowHook(*form, [&seen, name](ui::TMessage& m, const ui::THookNext& next) {
          if (m.Msg == kProbe) seen.push_back(name);
          next(m);
        });
      };
      // The probe goes once through Perform and once through SendMessageW, so each hook appears
      // twice. The newest hook runs first, giving newer, older, newer, older.
      auto probe = [&] {
        seen.clear();
        form->Perform(kProbe);
        SendMessageW(form->Handle(), kProbe, 0, 0);
        return seen;
      };
      ui::TWindowHook older = logger("older");
      form->Show();
      SkinNow(form->Handle());
      ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
      ui::TWindowHook newer = logger("newer");
      // The skin's hook sits between the two and passes the rest on.
      EXPECT_TRUE(skin::IsSkinFormHooked(*form));
      // The skin's hook answers CM_SKINPRESENT with the mark only while it is installed.
      EXPECT_EQ(form->Perform(skin::CM_SKINPRESENT, 0, skin::kSkinMark), skin::kSkinMark);
      EXPECT_EQ(probe(), (std::vector<std::string>{"newer", "older", "newer", "older"}));

      if (!skinFirst) newer.Remove();
      Manager()->SetStartCounter(1);
      data_->SetActive(false);
      ASSERT_TRUE(PumpUntil([&] { return Manager()->FormCount() == 0; }));
      EXPECT_FALSE(skin::IsSkinFormHooked(*form));
      EXPECT_NE(form->Perform(skin::CM_SKINPRESENT, 0, skin::kSkinMark), skin::kSkinMark);
      // With the skin removed first, both of the form's hooks remain. With the newer one removed
      // first, only the older one answers, twice.
      const std::vector<std::string> left =
          skinFirst ? std::vector<std::string>{"newer", "older", "newer", "older"}
                    : std::vector<std::string>{"older", "older"};
      EXPECT_EQ(probe(), left);
      newer.Remove();
      older.Remove();
      EXPECT_TRUE(probe().empty());
    }
    // The form is destroyed at the end of the block, before the skin is turned back on for the
    // next order.
    data_->SetActive(true);
    PumpFor(300);
  }
}

// Adds the skin data's own objects to the count each form skin reports. Only top-level windows are
// walked, in z-order from GetTopWindow(nullptr).
std::size_t EngineGdiObjects(const skin::TSkinData& data) {
  std::size_t count = data.OwnedGdiObjects().size();
  TSkinManage* m = TSkinManage::Instance();
  if (m)
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
      if (TSkinForm* f = m->FindForm(w)) count += static_cast<std::size_t>(f->GdiObjectCount());
  return count;
}

TEST_F(SkinFormTest, FiftySkinSwitchesAndMessageBoxesLeaveTheEnginesGdiObjectsAsTheyWere) {
  StartSkin(0);
  std::unique_ptr<ui::TForm> form(NewForm(ui::TFormBorderStyle::bsSizeable, true));
  form->Show();
  SkinNow(form->Handle());
  ASSERT_TRUE(PumpUntil([&] { return Started(form->Handle()); }));
  Manager()->SetStartCounter(1);
  // An ASSERT in this lambda ends only the lambda. PumpFor(0) dispatches whatever the re-apply
  // posted.
  auto switchTo = [&](int index) {
    ASSERT_TRUE(data_->SetSkinFile(files_.Shipped(index)));
    Manager()->DoTimer();  // the posted re-apply, now
    PumpFor(0);
  };
  // The baseline is measured after one switch, so it includes what a switch leaves behind, just as
  // the loop's end state does.
  switchTo(0);
  const std::size_t before = EngineGdiObjects(*data_);
  const RECT client = Client(form->Handle());
  // i % 4 cycles through skins 1, 2, 3 and 0. The final switch to skin 0 makes the end state match
  // the baseline's skin.
  for (int i = 1; i <= 50; ++i) switchTo(i % 4);
  switchTo(0);
  EXPECT_EQ(EngineGdiObjects(*data_), before);
  const RECT after = Client(form->Handle());
  EXPECT_TRUE(EqualRect(&client, &after));

  // Each box is owned by the form and closed by WatchBox every 20 ms once its skin runs. An
  // unskinned box has no guard, so this loop relies on every box being skinned.
  for (int i = 0; i < 50; ++i) {
    TBoxWatch watch;
    g_box = &watch;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, WatchBox);
    MessageBoxW(form->Handle(), L"皮肤对话框", L"信息", MB_OK);
    KillTimer(nullptr, timer);
    g_box = nullptr;
    ASSERT_TRUE(watch.sawSkin) << "box " << i;
  }
  Manager()->DropStaleForms();
  // Only the form's own skin remains once the closed boxes are dropped.
  EXPECT_EQ(Manager()->FormCount(), 1u);
  EXPECT_EQ(EngineGdiObjects(*data_), before);
}

}  // namespace
