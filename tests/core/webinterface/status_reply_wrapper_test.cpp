// Status replies as the wrapper turns them into a result, its last message,
// the balance and the status-bar text; the hourglass around each call.
#include <gtest/gtest.h>

#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::gParam;

// Every row starts from a balance of 50 and a known panel 3 text, so a row whose reply must not
// touch them still shows those values afterwards.
TEST_F(WrapperTest, StatusReplyTable) {
  const std::wstring before = L"您还可以发送短信:50条";
  const struct {
    const char* reply;  // UTF-8
    int status;
    std::wstring msg;
    double balance;
    std::wstring panel;
  } cases[] = {
      {"0,1234", 0, L"成功", 1234, L"您还可以发送短信:1234条"},
      {"2,帐户余额不足", 2, L"帐户余额不足", 50, before},
      {"", -1, L"", 50, before},
      {"x,abc", -1, L"abc", 50, before},
      // A success whose payload is no number leaves the balance alone.
      {"0,abc", 0, L"成功", 50, before},
      {"0", 0, L"成功", 50, before},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // The reset is needed per row because the successful row leaves both the balance and the panel
    // changed.
    gParam.Balance = 50;
    statusBar_->SetPanelText(3, before);
    Canned("AccountBalance", c.reply);
    // On success the last message is the fixed success text rather than the payload; on failure it
    // is the payload, e.g. "x,abc" gives -1 and "abc".
    EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), c.status);
    EXPECT_EQ(wrapper_->GetLastMsg(), c.msg);
    EXPECT_EQ(gParam.Balance, c.balance);
    EXPECT_EQ(PanelText(), c.panel);
  }
  // No row, failures included, may open a message box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

// Without a canned reply the call gets the balance of 100 set for the account in the fixture, and
// only panel 3 is written.
TEST_F(WrapperTest, ARealReplyOfTheServiceUpdatesThePanelGiven) {
  EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), 0);
  EXPECT_EQ(gParam.Balance, 100);
  EXPECT_EQ(statusBar_->Panel(3).Text, L"您还可以发送短信:100条");
  for (int other : {0, 1, 2}) EXPECT_EQ(statusBar_->Panel(other).Text, L"") << "panel " << other;
}

// Notes the screen cursor at the moment the service is called.
class CursorWatchingRio : public core::THTTPRIO {
 public:
  // The cursor is recorded before delegating, so it shows what the screen showed while the call
  // was running.
  std::wstring AccountBalance(const std::wstring& User, const std::wstring& Pwd) override {
    seen.push_back(ui::Screen->Cursor());
    return THTTPRIO::AccountBalance(User, Pwd);
  }
  core::ArrayOfString RecvSMS(const std::wstring& User, const std::wstring& Pwd) override {
    seen.push_back(ui::Screen->Cursor());
    return THTTPRIO::RecvSMS(User, Pwd);
  }
  std::vector<ui::TCursor> seen;
};

TEST_F(WrapperTest, TheHourglassShowsDuringEachCallAndGoesAfterwardsAlsoAfterAFailure) {
  auto rio = std::make_shared<CursorWatchingRio>();
  wrapper_ = MakeWrapper(standin_.Url(), rio);
  ASSERT_EQ(ui::Screen->Cursor(), ui::crDefault);

  EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), 0);
  EXPECT_EQ(ui::Screen->Cursor(), ui::crDefault);
  // Only the next request gets a SOAP fault; the wrapper reports -1 and the cursor must still
  // return to the default.
  standin_.Control("fault?mode=soap&count=1");
  EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), -1);
  EXPECT_EQ(ui::Screen->Cursor(), ui::crDefault);
  standin_.Control("fault?mode=http500&count=1");
  // An HTTP 500 on RecvSMS yields a list holding one empty string, and the cursor is restored here
  // too.
  EXPECT_EQ(wrapper_->RecvSMS(kUser, kPwd), core::ArrayOfString{L""});
  EXPECT_EQ(ui::Screen->Cursor(), ui::crDefault);

  // One entry per call, each the hourglass: the two failing calls showed it as well.
  EXPECT_EQ(rio->seen, (std::vector<ui::TCursor>{ui::crHourGlass, ui::crHourGlass, ui::crHourGlass}));
}

}  // namespace
}  // namespace wrappertest
