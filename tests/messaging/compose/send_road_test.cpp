// "发送短信" through the page against the stand-in: the batches it sees,
// the rows stored, offline, a service failing part-way with the road
// stopped, a second click while sending, and the progress window while a
// slow call is out.
#include "compose_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "core/params/params.h"
#include "messaging/compose/sms_sending.h"
#include "support/pages/sending_progress_watch.h"
#include "ui/seams/clock.h"

namespace compose_test {
namespace {

using SendRoadTest = ComposeFixture;

const std::vector<std::wstring> kFiveMobiles{L"13800000001", L"13800000002", L"13800000003", L"13800000004",
                                             L"13800000005"};

TEST_F(SendRoadTest, BatchSizeTwoWithFiveNumbersGivesCallsOfTwoTwoOne) {
  core::gParam.SMSEashSendCount = 2;
  page_->AddMobilesToList(kFiveMobiles);
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);  // the confirmation
  page_->btnSendSMSClick(nullptr);

  EXPECT_EQ(SentBatches(), (std::vector<std::string>{"13800000001,13800000002", "13800000003,13800000004",
                                                     "13800000005"}));
  ASSERT_EQ(boxes_->Calls().size(), 3u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"您确认要发送这一批（共计5个号码）短信吗？");
  EXPECT_EQ(boxes_->Calls()[1].Text, L"您本次共发送联通号码0个,移动号码5个,电信号码0个,小灵通号码0个。");
  EXPECT_EQ(boxes_->Calls()[2].Text, L"发送成功！");
  const std::vector<std::u16string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 4), u"2|5|") << "one accepted row for the five numbers";
  EXPECT_NE(rows[0].find(u"after.txt"), std::u16string::npos);
  EXPECT_EQ(page_->lstMobileList->Count(), 0) << "the list is emptied";
  EXPECT_EQ(messaging::frmSMSSending, nullptr) << "the progress window is freed with its global";
  EXPECT_FALSE(page_->Sending());
}

TEST_F(SendRoadTest, OfflineShowsOneBoxAndStoresNoAcceptedRow) {
  core::gParam.Online = false;
  page_->AddMobilesToList(kFiveMobiles);
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);
  page_->btnSendSMSClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 2u) << "the confirmation, then one offline notice";
  EXPECT_TRUE(SentBatches().empty());
  for (const std::u16string& row : Rows()) EXPECT_NE(row.substr(0, 2), u"2|");
  EXPECT_EQ(messaging::frmSMSSending, nullptr);
}

TEST_F(SendRoadTest, ServiceFailingFromTheSecondCallStoppedRecordsTheRestAsFailed) {
  core::gParam.SMSEashSendCount = 1;
  standin_.Control("fault?mode=soap&from=2");
  page_->AddMobilesToList({L"13800000001", L"13800000002", L"13800000003", L"13800000004"});
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);  // send
  boxes_->Answer(IDNO);   // after three failed tries: do not go on
  page_->btnSendSMSClick(nullptr);

  // One accepted call, then three tries of the second batch, then nothing.
  EXPECT_EQ(SentBatches(), (std::vector<std::string>{"13800000001", "13800000002", "13800000002", "13800000002"}));
  const std::vector<std::u16string> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], u"2|1|13800000001");
  EXPECT_EQ(rows[1].substr(0, 4), u"3|3|") << "the failed batch and the two never tried";
  ASSERT_GE(boxes_->Calls().size(), 4u);
  EXPECT_EQ(boxes_->Calls().back().Text.find(L"部分号码未发送成功，请到短信管理中检查发送失败的短信！"), 0u);
  standin_.Control("recover");
}

TEST_F(SendRoadTest, ASecondClickWhileSendingIsIgnored) {
  core::gParam.SMSEashSendCount = 1;
  page_->AddMobilesToList({L"13800000001", L"13800000002"});
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);
  // A click that waits in the queue arrives while the road runs its loop
  // between batches.
  PostMessageW(page_->btnSendSMS->Handle(), BM_CLICK, 0, 0);
  page_->btnSendSMSClick(nullptr);
  EXPECT_EQ(SentBatches(), (std::vector<std::string>{"13800000001", "13800000002"}));
  EXPECT_EQ(boxes_->Calls()[0].Text, L"您确认要发送这一批（共计2个号码）短信吗？");
  for (std::size_t i = 1; i < boxes_->Calls().size(); ++i)
    EXPECT_EQ(boxes_->Calls()[i].Text.find(L"您确认要发送"), std::wstring::npos) << "no second send";
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(SendRoadTest, TheMainWindowStaysWhileSending) {
  // While the road runs, every other window is disabled and closing the
  // main window is refused.
  core::gParam.SMSEashSendCount = 1;
  page_->AddMobilesToList({L"13800000001", L"13800000002"});
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);
  HWND main = mainwindow_handle();
  PostMessageW(main, WM_CLOSE, 0, 0);
  page_->btnSendSMSClick(nullptr);
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(IsWindowVisible(main)) << "the close was refused";
  EXPECT_TRUE(IsWindowEnabled(main)) << "enabled again afterwards";
  EXPECT_EQ(SentBatches().size(), 2u);
}

TEST_F(SendRoadTest, TheProgressWindowShowsPaintedWhileTheFirstCallIsOutAndItsStopEndsTheSend) {
  // The service holds its first reply for four seconds: the window with its
  // Stop button is on the screen, painted, all that time, not black.
  core::gParam.SMSEashSendCount = 1;
  standin_.Control("delay?ms=4000");
  standin_.Control("fault?mode=slow&count=1");
  page_->AddMobilesToList({L"13800000001", L"13800000002", L"13800000003"});
  page_->memContent->SetText(L"测试短信");
  boxes_->Answer(IDYES);
  testing_pages::TSendingProgressWatch watch(standin_, 2000);
  page_->btnSendSMSClick(nullptr);
  ASSERT_TRUE(testing_pages::ShownPaintedAndStopClicked(watch.Join()));
  // The click waited for the call; the road saw it before the next one.
  EXPECT_EQ(SentBatches(), (std::vector<std::string>{"13800000001"}));
  ASSERT_FALSE(boxes_->Calls().empty());
  EXPECT_EQ(boxes_->Calls().back().Text.find(L"部分号码未发送成功，请到短信管理中检查发送失败的短信！"), 0u);
}

}  // namespace
}  // namespace compose_test
