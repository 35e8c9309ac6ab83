// Every operation of the interface, called over real HTTP on loopback; the
// stand-in hands back the request exactly as it arrived.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/soap/operations.h"
#include "core/soap/soap_names.h"
#include "core/soap/xml_reader.h"
#include "core/webservice/get_sms_web_service.h"
#include "support/standin/standin_process.h"
#include "base/text/encoding.h"

namespace {

using core::soap::Operation;
using testing_standin::StandinProcess;

// The one integer argument, GetMobiles' count, is fixed so that its wire text can be checked as
// "7".
constexpr std::int32_t kCount = 7;

// Calls the interface method of `op` with `a` as its text arguments.
void Call(core::SmsWebService& s, Operation op, const std::vector<std::wstring>& a) {
  // Each case passes a[] in the operation's parameter order; for GetMobiles the text made for its
  // count slot, a[3], goes unused and kCount travels instead.
  switch (op) {
    case Operation::SendSMS: s.SendSMS(a[0], a[1], a[2], a[3], a[4], a[5]); break;
    case Operation::RecvSMS: s.RecvSMS(a[0], a[1]); break;
    case Operation::ChangePwd: s.ChangePwd(a[0], a[1], a[2]); break;
    case Operation::AccountCharge: s.AccountCharge(a[0], a[1], a[2], a[3]); break;
    case Operation::Login: s.Login(a[0], a[1], a[2]); break;
    case Operation::AccountBalance: s.AccountBalance(a[0], a[1]); break;
    case Operation::CreateSubAccount: s.CreateSubAccount(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
    case Operation::DeleteSubAccount: s.DeleteSubAccount(a[0], a[1], a[2]); break;
    case Operation::PauseSubAccount: s.PauseSubAccount(a[0], a[1], a[2]); break;
    case Operation::ChargeSubAccount: s.ChargeSubAccount(a[0], a[1], a[2], a[3]); break;
    case Operation::ChangeSubAccountPwd: s.ChangeSubAccountPwd(a[0], a[1], a[2], a[3]); break;
    case Operation::SubAccount: s.SubAccount(a[0], a[1]); break;
    case Operation::SubAccountSendList: s.SubAccountSendList(a[0], a[1], a[2], a[3], a[4]); break;
    case Operation::GetNewVersion: s.GetNewVersion(a[0]); break;
    case Operation::GetNotice: s.GetNotice(a[0], a[1]); break;
    case Operation::GetMobileGroups: s.GetMobileGroups(a[0], a[1]); break;
    case Operation::GetMobiles: s.GetMobiles(a[0], a[1], a[2], kCount); break;
    case Operation::RestartSubAccount: s.RestartSubAccount(a[0], a[1], a[2]); break;
    case Operation::getClientIp: s.getClientIp(); break;
    case Operation::GetSupportContact: s.GetSupportContact(a[0], a[1]); break;
  }
}

// Every text argument opens with its parameter's name, so an argument in the wrong accessor shows.
// It then carries Chinese, quotes, CR LF, XML special characters, a comma and an apostrophe, all
// of which must survive escaping and encoding.
TEST(WebServiceWire, EveryOperationArrivesWithItsNamesOrderAndText) {
  StandinProcess standin;
  const auto service = core::GetSmsWebService(false, standin.Url());
  for (const auto& spec : core::soap::AllOperations()) {
    SCOPED_TRACE(std::string(spec.name));
    std::vector<std::wstring> args;
    for (const auto& p : spec.params)
      args.push_back(std::wstring(p.name.begin(), p.name.end()) + L":短信 \"内容\"\r\n第二行 <a&b>,'x'");
    Call(*service, spec.op, args);

    const auto received = standin.LastRequest();
    // The request must be a POST to the fixed service path, with an empty quoted SOAPAction and a
    // text/xml, utf-8 content type.
    EXPECT_EQ(received.requestLine, "POST /smsservice/services/SmsWebService HTTP/1.1");
    EXPECT_EQ(received.Header("SOAPAction"), "\"\"");
    EXPECT_NE(received.Header("Content-Type").find("text/xml"), std::string::npos);
    EXPECT_NE(received.Header("Content-Type").find("utf-8"), std::string::npos);

    const core::soap::XmlElement root = core::soap::ParseXml(received.body);
    // The call element is the first child of the envelope's first child; at() throws rather than
    // reading past a missing one.
    const core::soap::XmlElement& call = root.children.at(0).children.at(0);
    EXPECT_EQ(call.local, spec.name);
    EXPECT_EQ(call.ns, core::soap::kServiceNs);
    // A fatal ASSERT here returns from the whole test before the accessors are indexed.
    ASSERT_EQ(call.children.size(), spec.params.size());
    for (std::size_t i = 0; i < spec.params.size(); ++i) {
      const auto& accessor = call.children[i];
      EXPECT_EQ(accessor.qname, spec.params[i].name);
      if (spec.params[i].kind == core::soap::ValueKind::Int) {
        // The int accessor's text is compared with the decimal form of kCount, and each text
        // accessor, after UTF-8 decoding, with the argument itself.
        EXPECT_EQ(accessor.text, std::to_string(kCount));
      } else {
        // Chinese text and CR LF arrive intact.
        EXPECT_EQ(base::text::ToWide(base::text::FromUtf8(accessor.text)), args[i]);
      }
    }
  }
}

}  // namespace
