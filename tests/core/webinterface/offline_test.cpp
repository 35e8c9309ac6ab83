// Offline: the operations with the online check refuse at once, show the
// offline text and send nothing; the others still call the service.
#include <gtest/gtest.h>

#include <functional>

#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::ArrayOfString;
using core::gParam;

TEST_F(WrapperTest, OfflineRefusalShowsTheTextOnceAndSendsNoRequest) {
  shared::TwebInterFace& w = *wrapper_;
  int flag = -9, limit = -9, count = -9;
  const ArrayOfString failedList{L""};
  const struct {
    const char* name;
    std::function<bool()> refused;  // the call, true when it gave its failure result
  } cases[] = {
      {"CreateSubAccount",
       [&] { return w.CreateSubAccount(kUser, kPwd, L"kid", L"k", L"2", L"1", L"", L"") == -1; }},
      {"DeleteSubAccount", [&] { return w.DeleteSubAccount(kUser, kPwd, L"kid") == -1; }},
      {"PauseSubAccount", [&] { return w.PauseSubAccount(kUser, kPwd, L"kid") == -1; }},
      {"RestartSubAccount", [&] { return w.RestartSubAccount(kUser, kPwd, L"kid") == -1; }},
      {"SubAccount", [&] { return w.SubAccount(kUser, kPwd) == failedList; }},
      {"RecvSMS", [&] { return w.RecvSMS(kUser, kPwd) == failedList; }},
      {"GetMobileGroups", [&] { return w.GetMobileGroups(kUser, kPwd) == failedList; }},
      {"GetMobiles", [&] { return w.GetMobiles(kUser, kPwd, L"1", 10) == failedList; }},
      {"GetNewVersion", [&] { return w.GetNewVersion(L"1.0").empty(); }},
      {"Login", [&] { return w.Login(kUser, kPwd, L"", flag, limit, count) == -1 && flag == -9; }},
      {"SendSMS", [&] { return w.SendSMS(kUser, kPwd, L"13800000001", L"x", L"", L"seq-offline") == -1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Online is set again each round because the previous case left it false, and the
    // AccountBalance call must reach the service.
    gParam.Online = true;
    Canned("AccountBalance", "2,an earlier message");
    ASSERT_EQ(w.AccountBalance(kUser, kPwd), 2);
    const std::string lastBody = standin_.LastRequest().body;
    const std::size_t boxesBefore = boxes_.Calls().size();

    gParam.Online = false;
    EXPECT_TRUE(c.refused());
    EXPECT_EQ(w.GetLastMsg(), shared::kOfflineText);
    // boxes_ records box calls instead of showing them, so the count grows by one per refusal.
    ASSERT_EQ(boxes_.Calls().size(), boxesBefore + 1) << "one box per refused call";
    const ui::TMessageBoxCall& box = boxes_.Calls().back();
    EXPECT_EQ(box.Text, shared::kOfflineText);
    EXPECT_EQ(box.Caption, L"信息");
    EXPECT_EQ(box.Flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(standin_.LastRequest().body, lastBody) << "no request reached the service";
  }
  // Of all the calls here, only SendSMS writes before its check. The AccountBalance calls between
  // rounds write no log line.
  EXPECT_EQ(LogLines(), std::vector<std::wstring>{L"[10] webInterface SendSMS:seq-offline"})
      << "a refused send leaves its first trace line only";
}

// An offline balance update keeps the old balance and panel text, and shows the offline box once.
TEST_F(WrapperTest, OfflineTheBalanceAndTheProxyStayAsTheyWere) {
  gParam.Online = false;
  gParam.Balance = 50;
  wrapper_->UpdateBalance(7);
  EXPECT_EQ(gParam.Balance, 50);
  EXPECT_EQ(PanelText(), L"");
  EXPECT_EQ(boxes_.Calls().size(), 1u);

  // Without the online check the call goes out; only the balance update is refused.
  EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), 0);
  // The request did reach the service and returned 0. Only the balance update inside it was
  // refused, keeping 50 and adding the second box.
  EXPECT_NE(standin_.LastRequest().body.find("AccountBalance"), std::string::npos);
  EXPECT_EQ(gParam.Balance, 50);
  EXPECT_EQ(boxes_.Calls().size(), 2u);
  EXPECT_EQ(wrapper_->GetSupportContact(kUser, kPwd), L"短信服务中心|010-12345678");
  EXPECT_EQ(wrapper_->ChangePwd(kUser, kPwd, L"new-pw"), 0);
  EXPECT_EQ(boxes_.Calls().size(), 2u) << "operations without the check show nothing";

  // A proxy set while offline is not taken: the next call still goes direct.
  wrapper_->SetProxy(L"127.0.0.1", std::to_wstring(testing_standin::UnusedPort()), L"u", L"p");
  // Setting the proxy offline shows the third box. The proxy port is unused, so a taken proxy
  // would make the next call fail instead of returning 0.
  EXPECT_EQ(boxes_.Calls().size(), 3u);
  gParam.Online = true;
  // This uses new-pw because ChangePwd changed the password above.
  EXPECT_EQ(wrapper_->AccountBalance(kUser, L"new-pw"), 0);
}

}  // namespace
}  // namespace wrappertest
