// The stand-in's replies, read back through the client: the forms the
// wrapper parses, and the state that calls change.
#include <gtest/gtest.h>

#include "core/webservice/get_sms_web_service.h"
#include "support/standin/standin_process.h"

namespace {

using testing_standin::StandinProcess;

// Account main starts with balance 10, the third field of the spec; the checks below trace it down
// to 8.
TEST(StandinService, LoginAndSendsConsumeTheBalance) {
  StandinProcess standin({L"--account", L"main:secret:10"});
  const auto s = core::GetSmsWebService(false, standin.Url());
  // The balance 10 is the first |-separated field of a good login reply; a wrong password need
  // only yield code 1.
  EXPECT_EQ(s->Login(L"main", L"secret", L""), L"0,1,10|100|100|0|70|70|70|56");
  EXPECT_EQ(s->Login(L"main", L"wrong", L"").substr(0, 2), L"1,");

  // Two numbers take one unit each, so 10 falls to 8, the value after code 0.
  EXPECT_EQ(s->SendSMS(L"main", L"secret", L"13800000001,13800000002", L"你好", L"", L"20240101000000000"),
            L"0,8");
  EXPECT_EQ(s->AccountBalance(L"main", L"secret"), L"0,8");
  const std::wstring tooMany = L"1,2,3,4,5,6,7,8,9";
  // Nine numbers draw code 2 and the control query still reads 8: a refused send charges nothing.
  EXPECT_EQ(s->SendSMS(L"main", L"secret", tooMany, L"x", L"", L"1").substr(0, 2), L"2,");
  EXPECT_EQ(standin.Control("balance?user=main"), "8");

  // The second call gives the old password, now wrong, and gets 1.
  EXPECT_EQ(s->ChangePwd(L"main", L"secret", L"new"), 0);
  EXPECT_EQ(s->ChangePwd(L"main", L"secret", L"again"), 1);
  EXPECT_EQ(s->AccountBalance(L"main", L"new"), L"0,8");
}

TEST(StandinService, SubAccountsMoveBalanceAndAreListed) {
  StandinProcess standin({L"--account", L"boss:pw:100"});
  const auto s = core::GetSmsWebService(false, standin.Url());
  // Boss 100 less kid's 30 is 70, less the 5 charged is 65; kid sends once, 35 to 34, and deleting
  // kid returns 34 for 99.
  EXPECT_EQ(s->CreateSubAccount(L"boss", L"pw", L"kid", L"kpw", L"2", L"30", L"北京路1号", L"010-1"), L"0,70");
  EXPECT_EQ(s->CreateSubAccount(L"boss", L"pw", L"kid", L"kpw", L"2", L"1", L"", L"").substr(0, 2), L"5,");
  EXPECT_EQ(s->ChargeSubAccount(L"boss", L"pw", L"kid", L"5"), L"0,65");
  EXPECT_EQ(s->PauseSubAccount(L"boss", L"pw", L"kid"), L"0,65");
  EXPECT_EQ(s->Login(L"kid", L"kpw", L"").substr(0, 2), L"4,") << "a paused account cannot log in";
  // After the header element, kid's row shows balance 35 and status 1 while paused.
  EXPECT_EQ(s->SubAccount(L"boss", L"pw"),
            (core::ArrayOfString{L"loginid,address,phone,balance,type,status", L"kid,北京路1号,010-1,35,2,1"}));
  EXPECT_EQ(s->RestartSubAccount(L"boss", L"pw", L"kid"), L"0,65");
  EXPECT_EQ(s->ChangeSubAccountPwd(L"boss", L"pw", L"kid", L"730514"), 0);
  EXPECT_EQ(s->Login(L"kid", L"730514", L""), L"0,0,35|100|100|0|70|70|70|56");
  EXPECT_EQ(s->SendSMS(L"kid", L"730514", L"13800000000", L"x", L"", L"1"), L"0,34");
  EXPECT_EQ(s->SubAccountSendList(L"boss", L"pw", L"kid", L"", L""), 1);
  EXPECT_EQ(s->DeleteSubAccount(L"boss", L"pw", L"kid"), L"0,99");
  EXPECT_EQ(s->DeleteSubAccount(L"boss", L"pw", L"kid").substr(0, 2), L"3,");
  EXPECT_EQ(s->SubAccount(L"boss", L"pw").size(), 1u);
}

TEST(StandinService, ListsCarryTheirHeaderElement) {
  // The message's content keeps its own comma; account u has no balance field.
  StandinProcess standin({L"--account", L"u:p", L"--message", L"u,13900000000,2024-05-06 07:08:09,第一条,带逗号",
                          L"--group", L"1,-1,客户,13800000001,13800000002,13800000003", L"--group", L"2,1,VIP"});
  const auto s = core::GetSmsWebService(false, standin.Url());
  standin.Control("message?user=u", "13700000000,2024-05-06 07:08:10,第二条\r\n换行");
  // Messages follow a header element in arrival order, comma and CR LF intact.
  EXPECT_EQ(s->RecvSMS(L"u", L"p"),
            (core::ArrayOfString{L"sender,sendtime,content", L"13900000000,2024-05-06 07:08:09,第一条,带逗号",
                                 L"13700000000,2024-05-06 07:08:10,第二条\r\n换行"}));
  EXPECT_EQ(s->RecvSMS(L"u", L"p").size(), 1u) << "received messages leave the queue";
  // Group 1 lists three numbers, so its mobilecount is 3; GetMobiles with count 2 returns only the
  // first two.
  EXPECT_EQ(s->GetMobileGroups(L"u", L"p"),
            (core::ArrayOfString{L"groupid,parentid,groupname,mobilecount", L"1,-1,客户,3", L"2,1,VIP,0"}));
  EXPECT_EQ(s->GetMobiles(L"u", L"p", L"1", 2),
            (core::ArrayOfString{L"id,mobile", L"1,13800000001", L"2,13800000002"}));
  EXPECT_EQ(s->getClientIp(), L"127.0.0.1");
  EXPECT_EQ(s->GetSupportContact(L"u", L"p"), L"短信服务中心|010-12345678");
  EXPECT_EQ(s->GetSupportContact(L"u", L"bad"), L"");
}

TEST(StandinService, MultiRefRepliesAndCannedResultsReadTheSame) {
  StandinProcess standin({L"--account", L"u:p:42", L"--style", L"multiref", L"--latest-version", L"2.0"});
  const auto s = core::GetSmsWebService(false, standin.Url());
  EXPECT_EQ(s->AccountBalance(L"u", L"p"), L"0,42");
  EXPECT_EQ(s->GetNewVersion(L"1.0"), L"2.0");
  EXPECT_EQ(s->GetNewVersion(L"2.0"), L"") << "an empty text travels as nil";
  // A canned reply splits on line feeds, keeping the empty middle line as an empty element.
  standin.Control("canned?op=RecvSMS", "header\n\nlast");
  EXPECT_EQ(s->RecvSMS(L"u", L"p"), (core::ArrayOfString{L"header", L"", L"last"}));
  standin.Control("canned?op=Login", "x,abc");
  EXPECT_EQ(s->Login(L"u", L"p", L""), L"x,abc");
  standin.Control("canned?op=Login&clear=1");
  EXPECT_EQ(s->Login(L"u", L"p", L"").substr(0, 2), L"0,");
}

}  // namespace
