// The remaining operations against the stand-in's state: sub-accounts,
// lists exactly as sent, texts, the service's own integers, the proxy.
#include <gtest/gtest.h>

#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::ArrayOfString;
using core::gParam;

TEST_F(WrapperTest, SubAccountOperationsDecodeTheirStatusReplies) {
  shared::TwebInterFace& w = *wrapper_;
  EXPECT_EQ(w.CreateSubAccount(kUser, kPwd, L"kid", L"kpw", L"2", L"30", L"北京路1号", L"010-1"), 0);
  EXPECT_EQ(gParam.Balance, 70) << "the payload of a success is the account's balance";
  EXPECT_EQ(w.ChargeSubAccount(kUser, kPwd, L"kid", L"5"), 0);
  EXPECT_EQ(PanelText(), L"您还可以发送短信:65条");
  EXPECT_EQ(w.PauseSubAccount(kUser, kPwd, L"kid"), 0);
  // The first item is the header row, and each later item is one row as the service sent it.
  EXPECT_EQ(w.SubAccount(kUser, kPwd),
            (ArrayOfString{L"loginid,address,phone,balance,type,status", L"kid,北京路1号,010-1,35,2,1"}));
  EXPECT_EQ(w.RestartSubAccount(kUser, kPwd, L"kid"), 0);
  EXPECT_EQ(w.ChangeSubAccountPwd(kUser, kPwd, L"kid", L"730514"), 0);
  EXPECT_EQ(w.DeleteSubAccount(kUser, kPwd, L"kid"), 0);
  EXPECT_EQ(gParam.Balance, 100) << "the sub-account's messages came back";

  // Deleting the same sub-account again is refused with a positive status and a reason, and the
  // balance stays as it was.
  const int again = w.DeleteSubAccount(kUser, kPwd, L"kid");
  EXPECT_GT(again, 0);
  EXPECT_FALSE(w.GetLastMsg().empty());
  EXPECT_NE(w.GetLastMsg(), L"成功");
  EXPECT_EQ(gParam.Balance, 100);
  EXPECT_EQ(w.SubAccount(kUser, kPwd).size(), 1u) << "only the header is left";
}

// Each list element comes back as one item. The CR LF inside a message body stays inside its item,
// and the empty line among the mobiles is kept as an empty item, not dropped.
TEST_F(WrapperTest, ListsAndTextsComeBackExactlyAsSent) {
  shared::TwebInterFace& w = *wrapper_;
  standin_.Control("message?user=boss", "13700000000,2024-05-06 07:08:10,第二条\r\n换行");
  EXPECT_EQ(w.RecvSMS(kUser, kPwd),
            (ArrayOfString{L"sender,sendtime,content", L"13700000000,2024-05-06 07:08:10,第二条\r\n换行"}));
  EXPECT_EQ(w.GetMobileGroups(kUser, kPwd), ArrayOfString{L"groupid,parentid,groupname,mobilecount"});
  Canned("GetMobiles", "id,mobile\n1,13800000001\n\n2,13800000002");
  EXPECT_EQ(w.GetMobiles(kUser, kPwd, L"1", 3),
            (ArrayOfString{L"id,mobile", L"1,13800000001", L"", L"2,13800000002"}));
  // The count argument reaches the request as given.
  EXPECT_NE(standin_.LastRequest().body.find(">3</count>"), std::string::npos);

  // An empty text means no newer version, until a canned reply names one.
  EXPECT_EQ(w.GetNewVersion(L"1.0"), L"");
  Canned("GetNewVersion", "2.0");
  EXPECT_EQ(w.GetNewVersion(L"1.0"), L"2.0");
  EXPECT_EQ(w.GetSupportContact(kUser, kPwd), L"短信服务中心|010-12345678");

  EXPECT_EQ(w.ChangePwd(kUser, kPwd, L"new-pw"), 0);
  // The first call changed the password to new-pw, so kPwd no longer matches, and the service's
  // own integer is returned unchanged.
  EXPECT_EQ(w.ChangePwd(kUser, kPwd, L"again"), 1) << "the service's own integer";
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(WrapperTest, SetProxySendsTheCallsThroughTheProxyWithItsCredentials) {
  testing_standin::StandinProcess proxy({L"--account", L"boss:s3cret-pw:42", L"--proxy-auth", L"puser:ppwd"});
  // The service host does not resolve: only the proxy can answer.
  wrapper_ = MakeWrapper(L"http://sms.standin.invalid:9080/smsservice/services/SmsWebService");
  wrapper_->SetProxy(L"127.0.0.1", std::to_wstring(proxy.Port()), L"puser", L"ppwd");
  EXPECT_EQ(wrapper_->AccountBalance(kUser, kPwd), 0);
  EXPECT_EQ(gParam.Balance, 42);
  const auto received = proxy.LastRequest();
  EXPECT_EQ(received.requestLine, "POST http://sms.standin.invalid:9080/smsservice/services/SmsWebService HTTP/1.1");
  EXPECT_EQ(received.Header("Proxy-Authorization"), "Basic cHVzZXI6cHB3ZA==");
}

// StrToIntSafe gives -1 for any text that is not all digits, including the empty text.
TEST_F(WrapperTest, StrToIntSafeAndTheNumberTests) {
  EXPECT_EQ(shared::TwebInterFace::StrToIntSafe(L"1234"), 1234);
  EXPECT_EQ(shared::TwebInterFace::StrToIntSafe(L"12a"), -1);
  EXPECT_EQ(shared::TwebInterFace::StrToIntSafe(L""), -1);
  // The default carrier lists are set so that GetCarrier does not depend on lists left by earlier
  // tests.
  gParam.ChinaMobileList = core::kDefaultChinaMobileList;
  gParam.ChinaUnicomList = core::kDefaultChinaUnicomList;
  gParam.ChinaTelecomList = core::kDefaultChinaTelecomList;
  EXPECT_EQ(wrapper_->GetCarrier(L"13012345678"), 0);
  EXPECT_EQ(wrapper_->GetCarrier(L"01012345678"), 3);
  // Surrounding spaces are accepted, while a ten-digit number is refused.
  EXPECT_TRUE(wrapper_->IsValidPhoneNumber(L" 13912345678 "));
  EXPECT_FALSE(wrapper_->IsValidPhoneNumber(L"1391234567"));
}

}  // namespace
}  // namespace wrappertest
