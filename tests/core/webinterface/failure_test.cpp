// Every way a call can fail gives the operation's failure result, leaves
// its own reason as the last message, logs where the operation logs, and
// the program goes on.
#include <gtest/gtest.h>

#include <functional>

#include "base/text/encoding.h"
#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::ArrayOfString;
using shared::TCallOutcome;

// The last message of a failed call: why it failed, never an earlier call's text.
constexpr wchar_t kNoConnection[] = L"无法连接服务器：";
constexpr wchar_t kServiceError[] = L"服务器返回错误：";
// The connection was made and the reply had begun: not "could not connect".
constexpr wchar_t kReplyBroken[] = L"与服务器的连接中断：";

::testing::AssertionResult SaysWhy(const std::wstring& msg, const std::wstring& prefix, const std::wstring& reason) {
  if (msg.rfind(prefix, 0) != 0 || msg.size() <= prefix.size() || msg.find(reason) == std::wstring::npos ||
      msg.find(L"成功") != std::wstring::npos || msg.find(L"previous") != std::wstring::npos)
    return ::testing::AssertionFailure() << "the last message is \"" << base::text::ToUtf8(base::text::FromWide(msg))
                                         << "\"";
  return ::testing::AssertionSuccess();
}

TEST_F(WrapperTest, FaultHttpErrorMalformedReplyAndTimeoutEachGiveTheFailureResult) {
  auto rio = std::make_shared<core::THTTPRIO>();
  rio->HTTPWebNode().ReceiveTimeout = 1000;
  wrapper_ = MakeWrapper(standin_.Url(), rio);
  shared::TwebInterFace& w = *wrapper_;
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
  // A reply that came back with an error says so with the status or the
  // Fault's text; a reply that broke off says so; no reply at all says that
  // the service could not be reached.
  const struct {
    const char* mode;
    const wchar_t* prefix;
    const wchar_t* reason;
  } modes[] = {
      {"soap", kServiceError, L"服务暂时不可用（模拟故障）"},
      {"http500", kServiceError, L"HTTP 500"},
      {"malformed", kServiceError, L""},
      {"truncated", kReplyBroken, L""},
      {"drop", kNoConnection, L""},
      {"slow", kNoConnection, L""},
  };
  for (const auto& m : modes) {
    for (const auto& call : calls) {
      SCOPED_TRACE(std::string(m.mode) + " " + call.name);
      // Each failure follows an answered call, whose message it must replace.
      Canned("AccountBalance", "2,previous");
      ASSERT_EQ(w.AccountBalance(kUser, kPwd), 2);
      Uncanned("AccountBalance");
      standin_.Control(std::string("fault?mode=") + m.mode + "&count=1");
      EXPECT_TRUE(call.failed());
      EXPECT_TRUE(SaysWhy(w.GetLastMsg(), m.prefix, m.reason));
      EXPECT_EQ(w.LastOutcome(), TCallOutcome::Failed);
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
  shared::TwebInterFace& w = *wrapper_;
  int flag = -9, limit = -9, count = -9;
  EXPECT_EQ(w.AccountBalance(kUser, kPwd), -1);
  EXPECT_EQ(w.CreateSubAccount(kUser, kPwd, L"kid", L"k", L"2", L"1", L"", L""), -1);
  EXPECT_EQ(w.ChangeSubAccountPwd(kUser, kPwd, L"kid", L"n"), -1);
  EXPECT_EQ(w.GetMobiles(kUser, kPwd, L"1", 5), ArrayOfString{L""});
  EXPECT_TRUE(SaysWhy(w.GetLastMsg(), kNoConnection, L""));
  EXPECT_EQ(w.GetNewVersion(L"1.0"), L"");
  EXPECT_TRUE(SaysWhy(w.GetLastMsg(), kNoConnection, L""));
  EXPECT_EQ(w.LastOutcome(), TCallOutcome::Failed) << "no newer version and no reply are told apart";
  EXPECT_EQ(w.Login(kUser, kPwd, L"", flag, limit, count), -1);
  EXPECT_TRUE(SaysWhy(w.GetLastMsg(), kNoConnection, L""));
  EXPECT_EQ(w.SendSMS(kUser, kPwd, L"13800000001", L"x", L"", L"seq9"), -1);
  EXPECT_TRUE(SaysWhy(w.GetLastMsg(), kNoConnection, L""));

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

// The send road puts the last message into its question after three failed
// tries: after an accepted message it must be this failure's reason.
TEST_F(WrapperTest, ASendThatFailsAfterASuccessfulOneSaysWhyNotSuccess) {
  auto rio = std::make_shared<core::THTTPRIO>();
  wrapper_ = MakeWrapper(standin_.Url(), rio);
  shared::TwebInterFace& w = *wrapper_;
  const std::wstring unreachable =
      L"http://127.0.0.1:" + std::to_wstring(testing_standin::UnusedPort()) + L"/smsservice/services/SmsWebService";
  const struct {
    const char* name;
    std::function<void()> breakIt;
    const wchar_t* prefix;
    const wchar_t* reason;
  } cases[] = {
      {"HTTP 500", [&] { standin_.Control("fault?mode=http500&count=1"); }, kServiceError, L"HTTP 500"},
      {"unreachable", [&] { rio->URL = unreachable; }, kNoConnection, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rio->URL = standin_.Url();
    ASSERT_EQ(w.SendSMS(kUser, kPwd, L"13800000001", L"first", L"", L"s1"), 0);
    ASSERT_EQ(w.GetLastMsg(), L"成功");
    c.breakIt();
    EXPECT_EQ(w.SendSMS(kUser, kPwd, L"13800000002", L"second", L"", L"s2"), -1);
    EXPECT_TRUE(SaysWhy(w.GetLastMsg(), c.prefix, c.reason));
    EXPECT_EQ(w.LastOutcome(), TCallOutcome::Failed);
  }
}

TEST_F(WrapperTest, AnAnsweredCallAfterAFailureIsDoneAgainAndOfflineIsNoFailure) {
  shared::TwebInterFace& w = *wrapper_;
  standin_.Control("fault?mode=drop&count=1");
  EXPECT_EQ(w.RecvSMS(kUser, kPwd), ArrayOfString{L""});
  EXPECT_EQ(w.LastOutcome(), TCallOutcome::Failed);
  Canned("RecvSMS", "header only");
  EXPECT_EQ(w.RecvSMS(kUser, kPwd), ArrayOfString{L"header only"});
  EXPECT_EQ(w.LastOutcome(), TCallOutcome::Done);
  core::gParam.Online = false;
  EXPECT_EQ(w.RecvSMS(kUser, kPwd), ArrayOfString{L""});
  EXPECT_EQ(w.LastOutcome(), TCallOutcome::Offline);
  EXPECT_EQ(w.GetLastMsg(), shared::kOfflineText);
}

TEST_F(WrapperTest, ASoapFaultIsLoggedWithTheServicesText) {
  standin_.Control("fault?mode=soap&count=1");
  EXPECT_EQ(wrapper_->SendSMS(kUser, kPwd, L"13800000001", L"x", L"", L"s"), -1);
  EXPECT_EQ(LogLines().back(),
            L"[10] webInterface SendSMS Result exception:SOAP Fault soapenv:Server: 服务暂时不可用（模拟故障）");
}

}  // namespace
}  // namespace wrappertest
