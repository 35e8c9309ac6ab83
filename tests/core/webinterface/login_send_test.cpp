// Login and SendSMS: their reply handling and their log lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "wrapper_fixture.h"

namespace wrappertest {
namespace {

using core::gParam;

// The out values start at -9, so a test can see whether Login wrote them. A refused login must
// leave them at -9.
struct LoginOut {
  int flag = -9, smallLimit = -9, smallCount = -9;
};

TEST_F(WrapperTest, FullLoginReplyFillsTheSettingsRecord) {
  // Trace of the reply: status 0 and flag 1, then bar-separated fields. In order these are balance
  // 1234, small count 5, small limit 5000, LoginField4 2, and the four length limits 60, 65, 66
  // and 50.
  Canned("Login", "0,1,1234|5|5000|2|60|65|66|50");
  LoginOut out;
  EXPECT_EQ(wrapper_->Login(kUser, kPwd, L"", out.flag, out.smallLimit, out.smallCount), 0);
  EXPECT_EQ(wrapper_->GetLastMsg(), L"成功");
  EXPECT_EQ(out.flag, 1);
  EXPECT_EQ(out.smallCount, 5);
  EXPECT_EQ(out.smallLimit, 5000);
  EXPECT_EQ(gParam.LoginField4, 2);
  EXPECT_EQ(gParam.SMSLengthLimit, (std::array<int, 4>{60, 65, 66, 50}));
  EXPECT_EQ(gParam.Balance, 1234);
  EXPECT_EQ(PanelText(), L"您还可以发送短信:1234条");
  EXPECT_EQ(LogLines(), (std::vector<std::wstring>{L"[10] Login:start", L"[10] Login:0,1,1234|5|5000|2|60|65|66|50"}));
  const std::string body = standin_.LastRequest().body;
  EXPECT_NE(body.find(">boss</User>"), std::string::npos) << body;
}

// The limits are zeroed first, so the 70s seen afterwards cannot be values left from before. From
// "88|3|60", only the balance and small count land in their own slots. The small limit and
// LoginField4 become -1, the 60 becomes the fourth length limit, and the other limits take 70.
TEST_F(WrapperTest, ShortLoginReplyKeepsUsableMessageLengths) {
  gParam.SMSLengthLimit = {0, 0, 0, 0};
  Canned("Login", "0,0,88|3|60");
  LoginOut out;
  EXPECT_EQ(wrapper_->Login(kUser, kPwd, L"", out.flag, out.smallLimit, out.smallCount), 0);
  EXPECT_EQ(out.flag, 0);
  EXPECT_EQ(gParam.Balance, 88);
  EXPECT_EQ(out.smallCount, 3);
  EXPECT_EQ(out.smallLimit, -1);
  EXPECT_EQ(gParam.LoginField4, -1);
  // The last value of a short reply is the eighth field.
  EXPECT_EQ(gParam.SMSLengthLimit, (std::array<int, 4>{70, 70, 70, 60}));

  // Here each length field is unusable: zero, negative, empty or not a number. All four fall back
  // to 70, 70, 70 and 56, and the 60 from the previous reply is not kept.
  Canned("Login", "0,1,abc|1|2|3|0|-5||x");
  EXPECT_EQ(wrapper_->Login(kUser, kPwd, L"", out.flag, out.smallLimit, out.smallCount), 0);
  EXPECT_EQ(gParam.Balance, 88) << "a balance that is no number changes nothing";
  EXPECT_EQ(gParam.SMSLengthLimit, (std::array<int, 4>{70, 70, 70, 56}));
}

TEST_F(WrapperTest, TheServicesOwnLoginRepliesReadBack) {
  LoginOut out;
  EXPECT_EQ(wrapper_->Login(kUser, kPwd, L"", out.flag, out.smallLimit, out.smallCount), 0);
  EXPECT_EQ(gParam.Balance, 100);
  EXPECT_EQ(gParam.SMSLengthLimit, (std::array<int, 4>{70, 70, 70, 56}));

  // Limits unlike any default are set first, so the check below shows that a refused login leaves
  // them untouched.
  gParam.SMSLengthLimit = {61, 62, 63, 64};
  LoginOut refused;
  const int status = wrapper_->Login(kUser, L"wrong", L"", refused.flag, refused.smallLimit, refused.smallCount);
  // A refused login returns a positive status, and the service's reason becomes the last message.
  EXPECT_GT(status, 0);
  EXPECT_FALSE(wrapper_->GetLastMsg().empty());
  EXPECT_NE(wrapper_->GetLastMsg(), L"成功");
  EXPECT_EQ(refused.flag, -9) << "a refused login leaves the out values alone";
  EXPECT_EQ(refused.smallLimit, -9);
  EXPECT_EQ(gParam.SMSLengthLimit, (std::array<int, 4>{61, 62, 63, 64}));
}

TEST_F(WrapperTest, SendSMSLogsEachStepWithThePasswordMasked) {
  const std::wstring content = L"订房确认\r\n第二行";
  // The balance goes from 100 to 99 through the "0,99" reply, and the status panel shows the new
  // count.
  EXPECT_EQ(wrapper_->SendSMS(kUser, kPwd, L"13800000001", content, L"", L"20240506070809010"), 0);
  EXPECT_EQ(gParam.Balance, 99);
  EXPECT_EQ(PanelText(), L"您还可以发送短信:99条");
  // The second line joins the arguments with two spaces each, with the password masked. The empty
  // fourth argument between the text and the sequence therefore leaves four spaces.
  EXPECT_EQ(LogLines(), (std::vector<std::wstring>{
                            L"[10] webInterface SendSMS:20240506070809010",
                            L"[10] SendSMS:boss  ******  13800000001  " + content + L"    20240506070809010",
                            L"[10] webInterface SendSMS Result:0,99",
                        }));
  EXPECT_NE(standin_.LastRequest().body.find("s3cret-pw"), std::string::npos) << "the service still gets it";

  // For a nonzero status, the text after the comma becomes the last message and the status itself
  // is returned.
  Canned("SendSMS", "2,号码不正确");
  EXPECT_EQ(wrapper_->SendSMS(kUser, kPwd, L"1", L"x", L"", L"seq2"), 2);
  EXPECT_EQ(wrapper_->GetLastMsg(), L"号码不正确");
  EXPECT_EQ(LogLines().back(), L"[10] webInterface SendSMS Result:2,号码不正确");

  // This reads the day's whole log file, named for kLogTime, as raw bytes.
  std::ifstream in(dir_ / "Log" / core::TLogMgr::FileNameFor(kLogTime), std::ios::binary);
  const std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(raw.find("s3cret"), std::string::npos) << "the password never reaches the log";
}

}  // namespace
}  // namespace wrappertest
