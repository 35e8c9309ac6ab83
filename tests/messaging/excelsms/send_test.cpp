// "发送短信" through the page against the stand-in: one call per listed row
// with the sequence rule, the schedule text, the cost check, offline, a
// send that cannot start while another one runs, never a batch of the
// compose page whose outcome is unknown, and the progress window while a slow
// call is out.
#include "excel_sms_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "base/text/wide.h"

#include "core/params/params.h"
#include "core/workbook/xls_files.h"
#include "mainwindow/main_form.h"
#include "messaging/compose/sms_sending.h"
#include "messaging/send_sms.h"
#include "support/pages/schedule_lists.h"
#include "support/pages/sending_progress_watch.h"
#include "ui/seams/clock.h"

namespace excelsms_test {
namespace {

using SendTest = ExcelSmsFixture;
using Strings = std::vector<std::string>;

constexpr wchar_t kAllSent[] = L"发送完毕，请到历史记录中查看已发送短信！";
constexpr wchar_t kSomeLeft[] = L"发送完毕，仍然处于表格中的短信是未发送成功的短信，请您重新发送！";
constexpr wchar_t kNoBalance[] = L"您当前的余额不足以发送这批短信，请您充值或重新调整要发送的短信！";

TEST_F(SendTest, TheSecondOfThreeRefusedStaysListedAndTheThirdTakesTheNextSequence) {
  ui::TClockOverride clock({2024, 5, 1, 9, 30, 15, 123});
  AddWaiting(u"demo", u"13800000001", u"一号的短信");
  AddWaiting(u"demo", u"13800000002", u"二号的短信");
  AddWaiting(u"demo", u"13800000003", u"三号的短信");
  page_->FormShow(nullptr);
  ASSERT_EQ(Listed().size(), 3u);
  standin_.Control("fault?mode=soap&from=2&count=1");
  page_->btnQuery->Click();
  standin_.Control("recover");

  EXPECT_EQ(SentValues("MobileNum"), (Strings{"13800000001", "13800000002", "13800000003"})) << "no retry";
  EXPECT_EQ(SentValues("Content"), (Strings{"一号的短信", "二号的短信", "三号的短信"}));
  EXPECT_EQ(SentValues("Sequence"), (Strings{"20240501093015123", "20240501093015124", "20240501093015124"}));
  EXPECT_EQ(Rows(), (Texts{kUnknownRow, u"13800000001|2|1|20240501093015123|", u"13800000002|4|0||",
                           u"13800000003|2|1|20240501093015124|"}));
  EXPECT_EQ(Listed(), (Texts{u"13800000002"}));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind(std::wstring(kSomeLeft) + L"\r\n", 0), 0u) << "the reason follows";
  ASSERT_NE(messaging::frmSMSSending, nullptr) << "the progress window stays for the next send";
  EXPECT_FALSE(messaging::frmSMSSending->Visible());
  EXPECT_EQ(messaging::frmSMSSending->Caption(), L"正在发送短信");
  EXPECT_EQ(messaging::frmSMSSending->proSending->Max(), 3);

  // The refused row goes the next time; nothing is left.
  page_->btnQuery->Click();
  EXPECT_EQ(SentValues("MobileNum").back(), "13800000002");
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(BoxTexts().back(), kAllSent);
}

// Rows the service did not take: the closing warning says why, in the
// service's or the connection's words, on the line after the notice.
TEST_F(SendTest, TheClosingWarningSaysWhyTheRowsWereNotSent) {
  const struct {
    const char* what;
    std::function<void()> fault;
    const wchar_t* reason;
  } cases[] = {
      {"the login refused", [&] { Canned("SendSMS", "1,用户名或密码错误"); }, L"用户名或密码错误"},
      {"the service failing", [&] { standin_.Control("fault?mode=http500"); }, L"HTTP 500"},
  };
  for (const auto& c : cases) {
    AddWaiting(u"demo", u"13800000001", u"一号的短信");
    AddWaiting(u"demo", u"13800000002", u"二号的短信");
    page_->FormShow(nullptr);
    boxes_.emplace();
    c.fault();
    page_->btnQuery->Click();
    standin_.Control("recover");
    EXPECT_EQ(Listed(), (Texts{u"13800000001", u"13800000002"})) << c.what;
    ASSERT_EQ(BoxTexts().size(), 1u) << c.what;
    EXPECT_EQ(BoxTexts()[0].rfind(std::wstring(kSomeLeft) + L"\r\n", 0), 0u) << c.what;
    EXPECT_NE(BoxTexts()[0].find(c.reason), std::wstring::npos) << c.what << ": " << base::text::Utf8FromWide(BoxTexts()[0]);
    page_->btnClear->Click();
  }
}

TEST_F(SendTest, ABatchWhoseOutcomeIsUnknownIsNeitherListedNorSentNorCleared) {
  page_->FormShow(nullptr);
  EXPECT_TRUE(Listed().empty());
  page_->btnQuery->Click();
  EXPECT_TRUE(SentValues("MobileNum").empty());
  page_->btnClear->Click();
  EXPECT_EQ(Rows(), (Texts{kUnknownRow}));
}

TEST_F(SendTest, TheScheduleOffersEveryHourAndEveryFifthMinute) {
  testing_pages::ExpectScheduleLists(page_->pnlScheDule, page_->datScheDate, page_->cbbHour, page_->cbbMin);
  EXPECT_EQ(page_->pnlScheDule->Parent(), page_->pnlBottom);
}

TEST_F(SendTest, TheScheduleGoesAsDateBlankHourMinuteAndZeroSeconds) {
  AddWaiting(u"demo", u"13800000001", u"定时");
  page_->FormShow(nullptr);
  page_->chkScheTime->SetChecked(true);
  page_->chkScheTimeClick(nullptr);
  EXPECT_TRUE(page_->pnlScheDule->Enabled());
  page_->datScheDate->SetDate(base::text::EncodeDateTime({2024, 5, 1}));
  page_->cbbHour->SetItemIndex(9);
  page_->cbbMin->SetItemIndex(6);
  page_->btnQuery->Click();
  EXPECT_EQ(SentValues("SchTime"), (Strings{"2024-05-01 09:30:00"}));
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[0], kUnknownRow);
  EXPECT_EQ(Rows()[1].substr(Rows()[1].rfind(u'|') + 1), u"2024-05-01 09:30:00");

  page_->chkScheTime->SetChecked(false);
  page_->chkScheTimeClick(nullptr);
  EXPECT_FALSE(page_->pnlScheDule->Enabled());
  AddWaiting(u"demo", u"13800000002", u"立即");
  page_->btnQuery->Click();
  EXPECT_EQ(SentValues("SchTime").size(), 2u);
  EXPECT_EQ(SentValues("SchTime").back(), "") << "not scheduled: empty";
}

TEST_F(SendTest, TenRowsPassABalanceOfTenAndAreRefusedWithNine) {
  for (int i = 0; i < 10; ++i) AddWaiting(u"demo", u"1380000000" + std::u16string(1, u'0' + i), u"余额");
  page_->FormShow(nullptr);
  core::gParam.Balance = 9;
  page_->btnQuery->Click();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{kNoBalance}));
  EXPECT_TRUE(SentValues("MobileNum").empty());
  EXPECT_EQ(messaging::frmSMSSending, nullptr) << "no progress window is shown";
  EXPECT_EQ(Listed().size(), 10u);

  core::gParam.Balance = 10;
  page_->btnQuery->Click();
  EXPECT_EQ(SentValues("MobileNum").size(), 10u);
  EXPECT_EQ(BoxTexts().back(), kAllSent);
}

TEST_F(SendTest, OfflineNothingIsSentAndTheRowsWait) {
  AddWaiting(u"demo", u"13800000001", u"离线");
  page_->FormShow(nullptr);
  core::gParam.Online = false;
  page_->btnQuery->Click();
  EXPECT_EQ(BoxTexts().size(), 1u) << "one offline notice";
  EXPECT_TRUE(SentValues("MobileNum").empty());
  EXPECT_EQ(Rows(), (Texts{kUnknownRow, u"13800000001|4|0||"}));
}

TEST_F(SendTest, NoSecondSendStartsWhileOneRuns) {
  AddWaiting(u"demo", u"13800000001", u"一");
  AddWaiting(u"demo", u"13800000002", u"二");
  page_->FormShow(nullptr);
  // Clicks that wait in the queue arrive while the send lets the message
  // loop turn between rows: on this page's button, and on the compose
  // page's with a list and a text ready.
  messaging::frmSendSMS->AddMobileToList(L"13900000009");
  messaging::frmSendSMS->memContent->SetText(L"普通短信");
  PostMessageW(page_->btnQuery->Handle(), BM_CLICK, 0, 0);
  PostMessageW(messaging::frmSendSMS->btnSendSMS->Handle(), BM_CLICK, 0, 0);
  page_->btnQuery->Click();
  EXPECT_EQ(SentValues("MobileNum"), (Strings{"13800000001", "13800000002"}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{kAllSent})) << "no second send asked or reported";
  EXPECT_FALSE(page_->Busy());
}

TEST_F(SendTest, TheMainWindowStaysOpenWhileTheListIsSentOrImported) {
  HWND main = mainwindow::frmMainForm->Handle();
  AddWaiting(u"demo", u"13800000001", u"一");
  AddWaiting(u"demo", u"13800000002", u"二");
  page_->FormShow(nullptr);
  PostMessageW(main, WM_CLOSE, 0, 0);
  page_->btnQuery->Click();
  ASSERT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowVisible(main)) << "the close was refused while sending";
  EXPECT_TRUE(IsWindowEnabled(main)) << "enabled again afterwards";
  EXPECT_EQ(SentValues("MobileNum").size(), 2u);

  // An import of more than ten rows lets the message loop turn at its checkpoint.
  const std::filesystem::path file = temp_ / L"12.xls";
  {
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Create();
    for (int row = 2; row <= 13; ++row) {
      book->SetNumber(row, 1, 13900000000.0 + row);
      book->SetText(row, 2, u"导入");
    }
    book->SaveAs(file);
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  Import(file.wstring());
  EXPECT_TRUE(IsWindowVisible(main)) << "the close was refused while importing";
  EXPECT_EQ(Listed().size(), 12u);
}

TEST_F(SendTest, TheProgressWindowShowsPaintedWhileTheFirstCallIsOutAndItsStopEndsTheSend) {
  // The service holds its first reply for four seconds: the window with its
  // Stop button is on the screen, painted, all that time, not black.
  AddWaiting(u"demo", u"13800000001", u"一");
  AddWaiting(u"demo", u"13800000002", u"二");
  AddWaiting(u"demo", u"13800000003", u"三");
  page_->FormShow(nullptr);
  standin_.Control("delay?ms=4000");
  standin_.Control("fault?mode=slow&count=1");
  testing_pages::TSendingProgressWatch watch(standin_, 2000);
  page_->btnQuery->Click();
  ASSERT_TRUE(testing_pages::ShownPaintedAndStopClicked(watch.Join()));
  // The click waited for the call; the send saw it before the next row.
  EXPECT_EQ(SentValues("MobileNum"), (Strings{"13800000001"}));
  EXPECT_EQ(Listed(), (Texts{u"13800000002", u"13800000003"}));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind(kSomeLeft, 0), 0u);
}

}  // namespace
}  // namespace excelsms_test
