// The pages the main window hosts, on the screen at the sizes people use: no
// control of a page is out of reach or under the notice panel (pages scroll
// when the window is smaller than they are), and the compose page keeps its
// message column centred through every change of size.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "addressbook/address_manage.h"
#include "messaging/history/sms_history.h"
#include "mainwindow/accounts/account_manage.h"
#include "mainwindow/main_form.h"
#include "messaging/phrases/phrase_manage.h"
#include "messaging/excel_sms.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "messaging/store/rec_sms_history.h"
#include "base/text/wide.h"
#include "core/params/params.h"
#include "support/window/message_pump.h"
#include "support/window/real_click.h"
#include "support/window/real_keys.h"
#include "support/window/screen.h"
#include "mainwindow/settings/modal_step.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// The message column's design width: its controls are centred in whatever
// width the column has beyond it.
constexpr int kDesignWidth = 661;

// The work area of an 800x600 screen for the life of the object, the one
// before it put back afterwards.
class ScreenOf800x600 {
 public:
  ScreenOf800x600() {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0);
    RECT area{0, 0, 800, 600};
    applied_ = SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0) != FALSE;
  }
  ~ScreenOf800x600() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
  ScreenOf800x600(const ScreenOf800x600&) = delete;
  ScreenOf800x600& operator=(const ScreenOf800x600&) = delete;
  bool Applied() const {
    RECT now{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &now, 0);
    return applied_ && now.left == 0 && now.top == 0 && now.right == 800 && now.bottom == 600;
  }

 private:
  RECT saved_{};
  bool applied_ = false;
};

class HostedPagesTest : public ProgramFolderTest {
 protected:
  HostedPagesTest() {
    form_ = frmMainForm = app_->CreateForm<TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = false;
    form_->Show();
  }
  ~HostedPagesTest() override { delete frmMainForm; }

  HWND Main() { return form_->Handle(); }

  void Normal(int width, int height) {
    ShowWindow(Main(), SW_RESTORE);
    SetWindowPos(Main(), HWND_TOP, 0, 0, width, height, SWP_SHOWWINDOW);
    testing_window::PumpFor(150);
  }
  void Maximised() {
    ShowWindow(Main(), SW_MAXIMIZE);
    testing_window::PumpFor(150);
  }
  void Minimised() {
    ShowWindow(Main(), SW_MINIMIZE);
    testing_window::PumpFor(150);
  }

  // The screen rectangle of a control.
  static RECT ScreenRect(const ui::TControl& c) {
    if (auto* w = dynamic_cast<const ui::TWinControl*>(&c)) {
      RECT r;
      GetWindowRect(const_cast<ui::TWinControl*>(w)->Handle(), &r);
      return r;
    }
    const POINT origin = c.Parent()->ClientToScreen(POINT{c.Left(), c.Top()});
    return RECT{origin.x, origin.y, origin.x + c.Width(), origin.y + c.Height()};
  }

  // The visible part of the page area (inside its bevel and scroll bars).
  RECT PageView() {
    RECT view = form_->pnlMain->ClientRect();
    InflateRect(&view, -1, -1);
    MapWindowPoints(form_->pnlMain->Handle(), nullptr, reinterpret_cast<POINT*>(&view), 2);
    return view;
  }

  // The window a click at the screen point reaches, descending from the
  // main window through the visible children on top at each level.
  HWND WindowAt(POINT screen) { return WindowAt(Main(), screen); }
  static HWND WindowAt(HWND top, POINT screen) {
    HWND at = top;
    for (;;) {
      POINT local = screen;
      ScreenToClient(at, &local);
      RECT client;
      GetClientRect(at, &client);
      if (!PtInRect(&client, local)) return at == top ? nullptr : GetParent(at);
      HWND child = ChildWindowFromPointEx(at, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
      if (!child || child == at) return at;
      at = child;
    }
  }

  // Every visible, enabled control of the page, scrolled into view, shows
  // at the middle of its visible part and a click there reaches it (or,
  // for a windowless one, the window it is drawn on).
  void ExpectEveryControlReachable(ui::TWinControl& page, const std::string& where) {
    std::vector<ui::TControl*> controls;
    Collect(page, controls);
    ASSERT_GT(controls.size(), 3u) << where;
    for (ui::TControl* c : controls) {
      form_->pnlMain->ScrollInView(*c);
      testing_window::PumpFor(0);
      const RECT view = PageView();
      const RECT whole = ScreenRect(*c);
      RECT seen;
      const std::string what = where + " " + base::text::Utf8FromWide(c->Name());
      if (!IntersectRect(&seen, &whole, &view)) {
        ADD_FAILURE() << what << " is outside the page area";
        continue;
      }
      // A good part of it: whole, or as much as the area shows.
      const bool fits = ui::RectWidth(whole) <= ui::RectWidth(view) && ui::RectHeight(whole) <= ui::RectHeight(view);
      // The page area's bevel may take a pixel or two off a control that
      // runs along the page's edge.
      constexpr int kEdge = 2;
      if (fits) {
        EXPECT_TRUE(seen.left - whole.left <= kEdge && seen.top - whole.top <= kEdge &&
                    whole.right - seen.right <= kEdge && whole.bottom - seen.bottom <= kEdge)
            << what << " is cut off: shows " << seen.left << "," << seen.top << "-" << seen.right << ","
            << seen.bottom << " of " << whole.left << "," << whole.top << "-" << whole.right << "," << whole.bottom;
      }
      const POINT middle{(seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2};
      HWND hit = WindowAt(middle);
      auto* windowed = dynamic_cast<ui::TWinControl*>(c);
      HWND own = windowed ? windowed->Handle() : c->Parent()->Handle();
      const bool reached = hit == own || (windowed && IsChild(own, hit));
      // Nor does the notice lie over any part of a control that holds no
      // others (a button, a label, a list, a grid).
      const bool holdsOthers = windowed && windowed->ControlCount() > 0;
      RECT notice = ScreenRect(*form_->pnlGonggao), panel = ScreenRect(*form_->Panel1), overlap;
      IntersectRect(&notice, &notice, &panel);
      if (!holdsOthers && IntersectRect(&overlap, &notice, &seen)) {
        ADD_FAILURE() << what << " lies partly under the notice: " << overlap.left << "," << overlap.top << "-"
                      << overlap.right << "," << overlap.bottom;
      }
      EXPECT_TRUE(reached) << what << " is covered at its middle by "
                           << (hit ? base::text::Utf8FromWide(ui::FindControl(hit) ? ui::FindControl(hit)->Name()
                                                                                       : L"a foreign window")
                                   : std::string("nothing"));
    }
    form_->pnlMain->ScrollTo(0, 0);
  }

  static void Collect(ui::TWinControl& parent, std::vector<ui::TControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      ui::TControl* c = parent.Controls(i);
      if (!c->Visible() || !c->Enabled() || c->Width() == 0 || c->Height() == 0) continue;
      out.push_back(c);
      if (auto* w = dynamic_cast<ui::TWinControl*>(c)) Collect(*w, out);
    }
  }

  // The pages of the tool bar, each shown by its action.
  struct Page {
    const char* name;
    ui::TAction* action;
    std::function<ui::TWinControl*()> page;
  };
  std::vector<Page> Pages() {
    return {
        {"compose", form_->actSendSMS, [] { return messaging::frmSendSMSAll; }},
        {"messages", form_->actHistory, [] { return messaging::frmRecSMSHistory; }},
        {"address book", form_->actAddress, [] { return addressbook::frmAddressManage; }},
        {"sub-accounts", form_->actAccountManage, [] { return frmAccountmanage; }},
        {"phrases", form_->actPhrase, [] { return messaging::frmPhraseManage; }},
        {"spreadsheet messages", form_->actExcelSMS, [] { return messaging::frmExcelSMS; }},
    };
  }

  // The part of the notice that shows on the screen: inside its window's
  // region, if it has one, and inside the panel that holds it.
  RECT NoticeShown() {
    const HWND notice = form_->pnlGonggao->Handle();
    RECT shown;
    GetWindowRect(notice, &shown);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(notice, region);
    if (kind == SIMPLEREGION || kind == COMPLEXREGION) {
      RECT box;
      GetRgnBox(region, &box);
      OffsetRect(&box, shown.left, shown.top);
      if (!IntersectRect(&shown, &shown, &box)) shown = RECT{};
    } else if (kind == NULLREGION) {
      shown = RECT{};
    }
    DeleteObject(region);
    RECT holder = form_->Panel1->ClientRect();
    MapWindowPoints(form_->Panel1->Handle(), nullptr, reinterpret_cast<POINT*>(&holder), 2);
    if (!IsWindowVisible(notice) || !IntersectRect(&shown, &shown, &holder)) shown = RECT{};
    return shown;
  }

  void Shoot(const std::string& name, HWND window = nullptr) {
    const char* dir = std::getenv("SMS_SHOTS_DIR");
    if (!dir) return;
    testing_window::PumpFor(300);
    // A maximised window's frame lies off the screen: only what shows.
    RECT shown, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    GetWindowRect(window ? window : Main(), &shown);
    IntersectRect(&shown, &shown, &screen);
    testing_window::SaveScreenRectBitmap(shown, std::string(dir) + "\\" + name);
  }

  TfrmMainForm* form_ = nullptr;
};

TEST_F(HostedPagesTest, EveryControlOfEveryPageCanBeReachedAndNoneIsUnderTheNotice) {
  const struct {
    const char* name;
    int width, height;  // 0: maximised
  } sizes[] = {{"800x600", 800, 600}, {"1024x768", 1024, 768}, {"maximised", 0, 0}};
  for (const auto& size : sizes) {
    if (size.width)
      Normal(size.width, size.height);
    else
      Maximised();
    for (const Page& p : Pages()) {
      ASSERT_TRUE(p.action->Enabled()) << p.name;
      p.action->Execute();
      testing_window::PumpFor(100);
      ui::TWinControl* page = p.page();
      ASSERT_NE(page, nullptr) << p.name;
      ASSERT_TRUE(form_->pnlGonggao->Visible()) << "the notice panel is kept";
      ExpectEveryControlReachable(*page, std::string(p.name) + " at " + size.name + ":");
      Shoot(std::string("hosted-") + p.name + "-" + size.name + ".bmp");
      // Scrolled to its foot, the page shows its left column above the notice.
      form_->pnlMain->ScrollTo(0, 1 << 20);
      if (form_->pnlMain->ScrollY() > 0) Shoot(std::string("hosted-") + p.name + "-" + size.name + "-foot.bmp");
      form_->pnlMain->ScrollTo(0, 0);
    }
  }
}

// The send page's tabs are the only road to spreadsheet messages: at
// 1024x768 the tab strip and each tab's send button show without
// scrolling; at 800x600 the strip is reached by scrolling. A click on
// "发Excel短信" shows the spreadsheet page.
TEST_F(HostedPagesTest, TheSendPagesTabsAndSendButtonsShowAt1024x768AndAreReachedAt800x600) {
  const struct {
    const char* name;
    int width, height;
    bool whole;  // the tabs and the send buttons show without scrolling
  } sizes[] = {{"1024x768", 1024, 768, true}, {"800x600", 800, 600, false}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    Normal(size.width, size.height);
    form_->actSendSMS->Execute();
    testing_window::PumpFor(100);
    messaging::TfrmSendSMSAll* send = messaging::frmSendSMSAll;
    ASSERT_NE(send, nullptr);
    send->pgSMSType->SetActivePageIndex(0);
    testing_window::PumpFor(50);
    if (size.whole) {
      EXPECT_EQ(form_->pnlMain->ScrollY(), 0);
      EXPECT_FALSE(GetWindowLongW(form_->pnlMain->Handle(), GWL_STYLE) & WS_VSCROLL) << "nothing below to scroll to";
    } else {
      form_->pnlMain->ScrollTo(0, 1 << 20);
      testing_window::PumpFor(50);
    }
    const RECT view = PageView();
    const HWND tabs = send->pgSMSType->Handle();
    RECT tab{};
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab)));
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&tab), 2);
    RECT seen;
    ASSERT_TRUE(IntersectRect(&seen, &tab, &view) && EqualRect(&seen, &tab))
        << "the tab \"发Excel短信\" at " << tab.left << "," << tab.top << "-" << tab.right << "," << tab.bottom
        << " is out of the page area " << view.left << "," << view.top << "-" << view.right << "," << view.bottom;
    const RECT composeSend = ScreenRect(*messaging::frmSendSMS->btnSendSMS);
    if (size.whole) {
      EXPECT_TRUE(IntersectRect(&seen, &composeSend, &view) && EqualRect(&seen, &composeSend))
          << "the compose page's 发送短信 shows";
    }

    testing_window::RealLeftClick(POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}, 300);
    ASSERT_EQ(send->pgSMSType->ActivePage(), send->TabSheet2) << "the click chose the spreadsheet tab";
    ASSERT_TRUE(IsWindowVisible(messaging::frmExcelSMS->Handle()));
    const RECT excelSend = ScreenRect(*messaging::frmExcelSMS->btnQuery);
    if (size.whole) {
      EXPECT_TRUE(IntersectRect(&seen, &excelSend, &view) && EqualRect(&seen, &excelSend))
          << "the spreadsheet page's 发送短信 shows";
    }
    send->pgSMSType->SetActivePageIndex(0);
    form_->pnlMain->ScrollTo(0, 0);
  }
}

TEST_F(HostedPagesTest, TheProvidersContactNeverCoversAToolButton) {
  const struct {
    const char* name;
    int width, height;  // 0: maximised
  } sizes[] = {{"800x600", 800, 600}, {"1024x768", 1024, 768}, {"maximised", 0, 0}, {"800x600 again", 800, 600}};
  for (const auto& size : sizes) {
    if (size.width)
      Normal(size.width, size.height);
    else
      Maximised();
    const RECT contact = ScreenRect(*form_->pnlSupport);
    for (int i = 0; i < form_->ToolBar1->ButtonCount(); ++i) {
      ui::TToolButton* b = form_->ToolBar1->Buttons(i);
      if (!b->Visible()) continue;
      const RECT button = ScreenRect(*b);
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &button, &contact))
          << base::text::Utf8FromWide(b->Caption()) << " is under the provider's contact at " << size.name;
    }
    EXPECT_LE(form_->pnlSupport->Width(), 420) << size.name;
  }
  Maximised();
  EXPECT_EQ(form_->pnlSupport->Width(), 420) << "the whole design width where there is room";
}

TEST_F(HostedPagesTest, TheNoticeKeepsItsPlaceWhileThePageShowsWhole) {
  // A page that fits: the notice's top is 320 above the window's bottom.
  Maximised();
  form_->actAddress->Execute();
  testing_window::PumpFor(100);
  EXPECT_EQ(form_->pnlGonggao->Left(), 5);
  EXPECT_EQ(form_->pnlGonggao->Top(), form_->Height() - 320);
  EXPECT_EQ(form_->pnlGonggao->Width(), 196);
  EXPECT_EQ(form_->pnlGonggao->Height(), 153);
  // The group tree and its buttons end above it.
  const RECT notice = ScreenRect(*form_->pnlGonggao);
  const RECT column = ScreenRect(*addressbook::frmAddressManage->pnlLeft);
  EXPECT_LE(column.bottom, notice.top);
}

// At 800x600 the page area scrolls sideways as well: wherever a page is
// scrolled, no part of the notice lies over the area's horizontal scroll bar,
// and a click on the bar's left arrow scrolls the page back.
TEST_F(HostedPagesTest, TheNoticeNeverLiesOverThePageAreasHorizontalScrollBar) {
  Normal(800, 600);
  const HWND area = form_->pnlMain->Handle();
  int withBar = 0;
  for (const Page& p : Pages()) {
    SCOPED_TRACE(p.name);
    p.action->Execute();
    testing_window::PumpFor(100);
    if (!(GetWindowLongW(area, GWL_STYLE) & WS_HSCROLL)) continue;
    ++withBar;
    constexpr int kFar = 1 << 20;
    const POINT places[] = {{0, 0}, {kFar, 0}, {0, kFar}, {kFar, kFar}};
    for (const POINT& at : places) {
      form_->pnlMain->ScrollTo(at.x, at.y);
      testing_window::PumpFor(50);
      SCROLLBARINFO bar{sizeof bar};
      ASSERT_TRUE(GetScrollBarInfo(area, OBJID_HSCROLL, &bar));
      const RECT shown = NoticeShown();
      RECT overlap;
      EXPECT_FALSE(IntersectRect(&overlap, &shown, &bar.rcScrollBar))
          << "scrolled to " << form_->pnlMain->ScrollX() << "," << form_->pnlMain->ScrollY()
          << ": the notice shows over the scroll bar at " << overlap.left << "," << overlap.top << "-"
          << overlap.right << "," << overlap.bottom;
    }
    // Scrolled right, the left arrow takes the page back by a click.
    form_->pnlMain->ScrollTo(kFar, kFar);
    testing_window::PumpFor(50);
    const int before = form_->pnlMain->ScrollX();
    ASSERT_GT(before, 0);
    SCROLLBARINFO bar{sizeof bar};
    ASSERT_TRUE(GetScrollBarInfo(area, OBJID_HSCROLL, &bar));
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    testing_window::RealLeftClick(POINT{bar.rcScrollBar.left + arrow / 2, (bar.rcScrollBar.top + bar.rcScrollBar.bottom) / 2});
    EXPECT_LT(form_->pnlMain->ScrollX(), before) << "the click on the left arrow scrolled the page";
    Shoot(std::string("notice-over-bar-") + p.name + ".bmp");
    form_->pnlMain->ScrollTo(0, 0);
  }
  EXPECT_GT(withBar, 0) << "at 800x600 some page scrolls sideways";
}

// On an 800x600 screen the compose page's pickers open whole on it: every
// control of theirs shows and takes a click where it is, and a click on 取消
// closes them (the sent history has none: Esc closes it).
TEST_F(HostedPagesTest, TheComposePagesPickersFitAn800x600ScreenWithEveryControlReachable) {
  ScreenOf800x600 screen;
  ASSERT_TRUE(screen.Applied()) << "the work area of an 800x600 screen";
  Normal(800, 600);
  form_->actSendSMS->Execute();
  testing_window::PumpFor(100);
  messaging::TfrmSendSMS* compose = messaging::frmSendSMS;
  ASSERT_NE(compose, nullptr);
  const struct {
    const char* name;
    ui::TButton* opener;
    std::function<ui::TCustomForm*()> picker;
    bool hasCancel;
  } pickers[] = {
      {"通讯录导入", compose->btnAddressInput, [] { return addressbook::frmAddressPicker; }, true},
      {"选择短语", compose->btnSelectPhrase, [] { return messaging::frmPhrasePicker; }, true},
      {"历史记录导入", compose->btnHistoryInput, [] { return messaging::frmSMSHistory; }, false},
  };
  for (const auto& p : pickers) {
    SCOPED_TRACE(p.name);
    ASSERT_NE(p.opener, nullptr);
    settings_test::ModalStep step(p.picker, [&](ui::TCustomForm& picker) {
      testing_window::PumpFor(200);
      RECT window;
      GetWindowRect(picker.Handle(), &window);
      EXPECT_TRUE(window.left >= 0 && window.top >= 0 && window.right <= 800 && window.bottom <= 600)
          << "the picker lies at " << window.left << "," << window.top << "-" << window.right << ","
          << window.bottom;
      // What shows of the picker's client area on the screen.
      RECT client = picker.ClientRect();
      MapWindowPoints(picker.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
      const RECT screenArea{0, 0, 800, 600};
      IntersectRect(&client, &client, &screenArea);
      std::vector<ui::TControl*> controls;
      Collect(picker, controls);
      ui::TButton* cancel = nullptr;
      for (ui::TControl* c : controls) {
        const std::string what = base::text::Utf8FromWide(c->Name());
        if (auto* b = dynamic_cast<ui::TButton*>(c); b && b->Caption() == L"取消") cancel = b;
        const RECT whole = ScreenRect(*c);
        RECT seen;
        EXPECT_TRUE(IntersectRect(&seen, &whole, &client) && EqualRect(&seen, &whole))
            << what << " at " << whole.left << "," << whole.top << "-" << whole.right << "," << whole.bottom
            << " is cut off: the picker shows " << client.left << "," << client.top << "-"
            << client.right << "," << client.bottom;
        const POINT middle{(whole.left + whole.right) / 2, (whole.top + whole.bottom) / 2};
        auto* windowed = dynamic_cast<ui::TWinControl*>(c);
        HWND own = windowed ? windowed->Handle() : c->Parent()->Handle();
        HWND hit = WindowAt(picker.Handle(), middle);
        EXPECT_TRUE(hit == own || (windowed && IsChild(own, hit))) << what << " does not take a click at its middle";
      }
      Shoot(std::string("picker-800x600-") + base::text::Utf8FromWide(picker.Name()) + ".bmp", picker.Handle());
      if (!p.hasCancel) {
        testing_window::RealKey(VK_ESCAPE);
        return;
      }
      ASSERT_NE(cancel, nullptr) << "a 取消 button shows";
      const RECT r = ScreenRect(*cancel);
      testing_window::RealLeftClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    });
    settings_test::Click(*p.opener);
    EXPECT_TRUE(settings_test::ModalStep::Ran());
    ASSERT_NE(p.picker(), nullptr);
    EXPECT_FALSE(p.picker()->Modal()) << "the picker was closed";
  }
}

TEST_F(HostedPagesTest, TheComposeColumnStaysCentredThroughEveryResize) {
  messaging::TfrmSendSMS* page = messaging::frmSendSMS;
  ASSERT_NE(page, nullptr);
  // Each control's place less the centring shift is its design place, the
  // same at every size; the column shows whole inside the page.
  auto designLeft = [&](ui::TControl* c) { return c->Left() - (page->pnlSMS->Width() - kDesignWidth) / 2; };
  Maximised();
  const int sendLeft = designLeft(page->btnSendSMS);
  const int memoLeft = designLeft(page->memContent);
  const struct {
    const char* step;
    std::function<void()> go;
  } steps[] = {
      {"restored to 800x600", [&] { Normal(800, 600); }},
      {"maximised", [&] { Maximised(); }},
      {"restored to 1024x768", [&] { Normal(1024, 768); }},
      {"minimised and maximised", [&] { Minimised(); Maximised(); }},
      {"restored to 800x600 again", [&] { Normal(800, 600); }},
      {"maximised again", [&] { Maximised(); }},
  };
  for (const auto& s : steps) {
    s.go();
    EXPECT_EQ(designLeft(page->btnSendSMS), sendLeft) << s.step;
    EXPECT_EQ(designLeft(page->memContent), memoLeft) << s.step;
    EXPECT_GE(page->memContent->Left(), 0) << s.step;
    EXPECT_LE(page->memContent->Left() + page->memContent->Width(), page->pnlSMS->ClientWidth()) << s.step;
    EXPECT_LE(page->btnSendSMS->Left() + page->btnSendSMS->Width(), page->pnlSMS->ClientWidth()) << s.step;
  }
}

}  // namespace
}  // namespace mainwindow
