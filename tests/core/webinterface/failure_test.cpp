// Every way a call can fail gives the operation's failure result, keeps the
// last message, logs where the operation logs, and the program goes on.
#include <gtest/gtest.h>

#include <functional>

#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::ArrayOfString;

TEST_F(WrapperTest, FaultHttpErrorMalformedReplyAndTimeoutEachGiveTheFailureResult) {
  auto rio = std::make_shared<core::THTTPRIO>();
  rio->HTTPWebNode().ReceiveTimeout = 1000;
  wrapper_ = MakeWrapper(standin_.Url(), rio);
  core::TwebInterFace& w = *wrapper_;
  standin_.Control("delay?ms=2500");
  Canned("AccountBalance", "2,previous");
  ASSERT_EQ(w.AccountBalance(kUser, kPwd), 2);
  Uncanned("AccountBalance");

  const ArrayOfString failedList{L""};
  int flag = -9, limit = -9, count = -9;
  const struct {
    const char* name;
    std::function<bool()> failed;
  } calls[] = {
      {"AccountBalance", [&] { return w.AccountBalance(kUser, kPwd) == -1; }},
      // A wrong old password, so that a request the service did carry out
      // (the slow reply) changes nothing.
      {"ChangePwd", [&] { return w.ChangePwd(kUser, L"not-the-password", L"x") == -1; }},
      {"RecvSMS", [&] { return w.RecvSMS(kUser, kPwd) == failedList; }},
      {"GetSupportContact", [&] { return w.GetSupportContact(kUser, kPwd).empty(); }},
      {"Login", [&] { return w.Login(kUser, kPwd, L"", flag, limit, count) == -1 && flag == -9; }},
  };
  std::wstring last = L"previous";
  for (const char* mode : {"soap", "http500", "malformed", "truncated", "drop", "slow"}) {
    for (const auto& call : calls) {
      SCOPED_TRACE(std::string(mode) + " " + call.name);
      standin_.Control(std::string("fault?mode=") + mode + "&count=1");
      EXPECT_TRUE(call.failed());
      if (std::string(call.name) == "Login") {
        // The login dialog shows Login's message: it says why, never an
        // earlier call's text.
        EXPECT_EQ(w.GetLastMsg().rfind(core::kConnectFailedText, 0), 0u);
        EXPECT_GT(w.GetLastMsg().size(), std::wstring(core::kConnectFailedText).size());
        EXPECT_EQ(w.GetLastMsg().find(L"previous"), std::wstring::npos);
        last = w.GetLastMsg();
      } else {
        EXPECT_EQ(w.GetLastMsg(), last) << "a failed call keeps the last message";
      }
    }
  }
  EXPECT_EQ(core::gParam.Balance, 0);
  EXPECT_TRUE(boxes_.Calls().empty()) << "failures are the caller's to show";
  EXPECT_EQ(w.AccountBalance(kUser, kPwd), 0) << "the next call works again";
  EXPECT_EQ(core::gParam.Balance, 100);
}

TEST_F(WrapperTest, ServiceDownGivesTheFailureResultsAndTheLoggedOperationsSayWhy) {
  wrapper_ = MakeWrapper(L"http://127.0.0.1:" + std::to_wstring(testing_standin::UnusedPort()) +
                         L"/smsservice/services/SmsWebService");
  core::TwebInterFace& w = *wrapper_;
  int flag = -9, limit = -9, count = -9;
  EXPECT_EQ(w.AccountBalance(kUser, kPwd), -1);
  EXPECT_EQ(w.CreateSubAccount(kUser, kPwd, L"kid", L"k", L"2", L"1", L"", L""), -1);
  EXPECT_EQ(w.ChangeSubAccountPwd(kUser, kPwd, L"kid", L"n"), -1);
  EXPECT_EQ(w.GetMobiles(kUser, kPwd, L"1", 5), ArrayOfString{L""});
  EXPECT_EQ(w.GetNewVersion(L"1.0"), L"");
  EXPECT_EQ(w.GetLastMsg(), L"");
  EXPECT_EQ(w.Login(kUser, kPwd, L"", flag, limit, count), -1);
  // Login's message says why; the other operations keep the last message.
  const std::wstring loginMessage = w.GetLastMsg();
  EXPECT_EQ(loginMessage.rfind(core::kConnectFailedText, 0), 0u);
  EXPECT_GT(loginMessage.size(), std::wstring(core::kConnectFailedText).size());
  EXPECT_EQ(w.SendSMS(kUser, kPwd, L"13800000001", L"x", L"", L"seq9"), -1);
  EXPECT_EQ(w.GetLastMsg(), loginMessage);

  const std::vector<std::wstring> lines = LogLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], L"[10] Login:start");
  const std::wstring loginFailed = L"[10] Login:";
  EXPECT_TRUE(lines[1].starts_with(loginFailed) && lines[1].size() > loginFailed.size()) << "with the reason";
  EXPECT_EQ(lines[2], L"[10] webInterface SendSMS:seq9");
  EXPECT_EQ(lines[3], L"[10] SendSMS:boss  ******  13800000001  x    seq9");
  const std::wstring sendFailed = L"[10] webInterface SendSMS Result exception:";
  EXPECT_TRUE(lines[4].starts_with(sendFailed) && lines[4].size() > sendFailed.size()) << "with the reason";
}

TEST_F(WrapperTest, ASoapFaultIsLoggedWithTheServicesText) {
  standin_.Control("fault?mode=soap&count=1");
  EXPECT_EQ(wrapper_->SendSMS(kUser, kPwd, L"13800000001", L"x", L"", L"s"), -1);
  EXPECT_EQ(LogLines().back(),
            L"[10] webInterface SendSMS Result exception:SOAP Fault soapenv:Server: 服务暂时不可用（模拟故障）");
}

}  // namespace
}  // namespace wrappertest
