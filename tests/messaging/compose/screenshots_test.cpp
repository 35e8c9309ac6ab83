// Pictures for the documentation, made only when SMS_SHOTS_DIR names a
// folder: the compose page with recipients and a long message, the split
// preview, and the progress window during a send of 100,000 recipients.
#include "compose_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "messaging/send_sms_all.h"
#include <string>

#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "messaging/compose/content_preview.h"
#include "messaging/compose/sms_sending.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/timer.h"

namespace compose_test {
namespace {

// Each test gets the compose page from the fixture, built with a single account argument; Shot
// builds the output path for each picture.
class ScreenshotTest : public ComposeFixture {
 protected:
  ScreenshotTest() : ComposeFixture({L"--account", L"demo:demo123:10000000"}) {}
  // Joins the folder from SMS_SHOTS_DIR, or "." when it is unset, with a backslash and the name,
  // so a folder "shots" and "compose-page.bmp" give "shots\compose-page.bmp".
  std::string Shot(const char* name) const {
    const char* dir = std::getenv("SMS_SHOTS_DIR");
    return std::string(dir ? dir : ".") + "\\" + name;
  }
};

const wchar_t kLongText[] =
    L"尊敬的客户：您好！本店将于本周六举办会员答谢活动，凡持会员卡到店消费满200元即可获赠精美礼品一份，"
    L"消费满500元可参加现场抽奖，奖品包括家用电器、购物卡和免费住宿券。活动时间为上午九点至晚上九点，"
    L"地址：市中心人民路88号。名额有限，先到先得，欢迎您携亲友光临！如需预约请回复本短信或致电前台。"
    L"祝您生活愉快，万事如意！";

TEST_F(ScreenshotTest, ComposePagePreviewAndProgress) {
  // The check runs before anything is built, so without the variable no window is resized and no
  // file is written.
  if (!std::getenv("SMS_SHOTS_DIR")) GTEST_SKIP() << "SMS_SHOTS_DIR not set";
  HWND main = mainwindow::frmMainForm->Handle();
  SetWindowPos(main, nullptr, 0, 0, 1100, 720, SWP_NOZORDER);
  ASSERT_EQ(mainwindow::ShowComposePage(), page_);
  std::vector<std::wstring> numbers;
  // The prefix cycles by i % 3 and the tail is 10000000 + i * 7919; at i = 1199 the tail is
  // 19494881, still eight digits, so every number has eleven digits.
  for (int i = 0; i < 1200; ++i) {
    const wchar_t* prefix = i % 3 == 0 ? L"138" : i % 3 == 1 ? L"130" : L"189";
    std::wstring tail = std::to_wstring(10000000 + i * 7919);
    numbers.push_back(prefix + tail);
  }
  page_->AddMobilesToList(numbers);
  page_->lblSign->SetCaption(L"【会员中心】");
  page_->chkSign->SetChecked(true);
  page_->rbtnMuilt->SetChecked(true);
  page_->chkUePage->SetChecked(true);
  page_->memContent->SetText(kLongText);
  page_->memContentChange(page_->memContent);
  // Pumping messages for 300 ms lets the page repaint after the changes above before its bitmap is
  // taken.
  testing_window::PumpFor(300);
  testing_window::SaveWindowBitmap(main, Shot("compose-page.bmp").c_str());

  // The preview only holds pointers to the page's four part lists, so the split has to succeed
  // first and the page must outlive the preview.
  ASSERT_TRUE(page_->SplitContentByOperator());
  messaging::TfrmContentPreview preview(nullptr);
  for (std::size_t op = 0; op < 4; ++op) preview.PartLists[op] = &page_->PartLists[op];
  preview.btnOk->SetCaption(L"确定");
  preview.btnCancel->SetVisible(false);
  preview.Show();
  preview.rdgMobileType->SetItemIndex(3);
  testing_window::PumpFor(300);
  testing_window::SaveWindowBitmap(preview.Handle(), Shot("compose-preview.bmp").c_str());
  preview.Hide();

  // The send: 100,000 numbers in batches of 1000; the picture is taken
  // from a timer once a fifth of them are through.
  page_->btnClearMobileListClick(nullptr);
  numbers.clear();
  // These run from 13810000000 to 13810099999, so all 100,000 are distinct.
  for (int i = 0; i < 100000; ++i) numbers.push_back(L"138" + std::to_wstring(10000000 + i));
  page_->AddMobilesToList(numbers);
  page_->memContent->SetText(L"会员答谢活动通知：本周六全天，持卡消费满200元赠礼品一份。");
  page_->rbtnSingle->SetChecked(true);
  // With 1000 numbers per batch the 100,000 numbers make exactly the 100 batches checked at the
  // end.
  core::gParam.Balance = 10000000;
  core::gParam.SMSEashSendCount = 1000;
  bool taken = false;
  ui::TTimer timer(nullptr);
  timer.SetInterval(100);
  // The lambda runs only while the send pumps messages; taken limits it to one capture, and a
  // missing progress window or a position under 20000 returns early.
  timer.SetOnTimer([&](base::TComponent*) {
    messaging::TfrmSMSSending* progress = messaging::frmSMSSending;
    if (taken || !progress || progress->proSending->Position() < 20000) return;
    taken = true;
    testing_window::SaveWindowBitmap(GetDesktopWindow(), Shot("compose-sending.bmp").c_str());

  });
  timer.SetEnabled(true);
  boxes_->Answer(IDYES);
  page_->btnSendSMSClick(nullptr);
  // Both checks fail if the timer never fired during the send or the send stopped short of 100
  // batches.
  EXPECT_TRUE(taken);
  EXPECT_EQ(SentBatches().size(), 100u);
}

}  // namespace
}  // namespace compose_test
