// The service's contract as its description gives it, copied here by hand:
// operation, slot, parameter names in order with their types, result type.
// Each operation is called through the interface and the request the
// stand-in received is checked against this table, byte for byte as it
// travelled, so a renamed or reordered parameter fails here even though the
// writer, the stand-in and the other tests share one table in the code.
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

using testing_standin::StandinProcess;

// One parameter as the contract lists it: the exact accessor name and its type, which picks both
// the expected xsi:type value and the expected text.
struct Param {
  const char* name;
  const char* type;  // "string" or "int"
};

// One operation: slot is its index in AllOperations, and result is the kind label that KindOf
// gives for the method's return type.
struct Row {
  int slot;
  const char* op;
  std::vector<Param> params;
  const char* result;  // "string", "int" or "ArrayOfString"
};

// Rows run in slot order 0 to 19. Names differ in case and spelling between operations (User,
// user, usr; AccountName, accountname) and are compared exactly, so each must be kept as written
// here.
const Row kContract[] = {
    {0, "SendSMS",
     {{"User", "string"}, {"Pwd", "string"}, {"MobileNum", "string"}, {"Content", "string"},
      {"SchTime", "string"}, {"Sequence", "string"}},
     "string"},
    {1, "RecvSMS", {{"User", "string"}, {"Pwd", "string"}}, "ArrayOfString"},
    {2, "ChangePwd", {{"User", "string"}, {"OldPwd", "string"}, {"NewPwd", "string"}}, "int"},
    {3, "AccountCharge", {{"User", "string"}, {"Pwd", "string"}, {"CardNum", "string"}, {"CardPwd", "string"}},
     "string"},
    {4, "Login", {{"User", "string"}, {"Pwd", "string"}, {"CardAddress", "string"}}, "string"},
    {5, "AccountBalance", {{"User", "string"}, {"Pwd", "string"}}, "string"},
    {6, "CreateSubAccount",
     {{"User", "string"}, {"Pwd", "string"}, {"AccountName", "string"}, {"AccountPwd", "string"},
      {"AccountType", "string"}, {"AccountBalance", "string"}, {"Address", "string"}, {"Phone", "string"}},
     "string"},
    {7, "DeleteSubAccount", {{"User", "string"}, {"Pwd", "string"}, {"AccountName", "string"}}, "string"},
    {8, "PauseSubAccount", {{"User", "string"}, {"Pwd", "string"}, {"AccountName", "string"}}, "string"},
    {9, "ChargeSubAccount",
     {{"User", "string"}, {"Pwd", "string"}, {"AccountName", "string"}, {"ChargeCount", "string"}}, "string"},
    {10, "ChangeSubAccountPwd",
     {{"user", "string"}, {"pwd", "string"}, {"AccountName", "string"}, {"newPwd", "string"}}, "int"},
    {11, "SubAccount", {{"user", "string"}, {"pwd", "string"}}, "ArrayOfString"},
    {12, "SubAccountSendList",
     {{"user", "string"}, {"pwd", "string"}, {"accountname", "string"}, {"starttime", "string"},
      {"endtime", "string"}},
     "int"},
    {13, "GetNewVersion", {{"CurrVersion", "string"}}, "string"},
    {14, "GetNotice", {{"usr", "string"}, {"pwd", "string"}}, "string"},
    {15, "GetMobileGroups", {{"usr", "string"}, {"pwd", "string"}}, "ArrayOfString"},
    {16, "GetMobiles", {{"usr", "string"}, {"pwd", "string"}, {"groupId", "string"}, {"count", "int"}},
     "ArrayOfString"},
    {17, "RestartSubAccount", {{"User", "string"}, {"Pwd", "string"}, {"AccountName", "string"}}, "string"},
    {18, "getClientIp", {}, "string"},
    {19, "GetSupportContact", {{"usr", "string"}, {"pwd", "string"}}, "string"},
};

// These overloads pick a label from the static type of each method's result, so a changed return
// type changes the label the test compares.
const char* KindOf(const std::wstring&) { return "string"; }
const char* KindOf(std::int32_t) { return "int"; }
const char* KindOf(const core::ArrayOfString&) { return "ArrayOfString"; }

// Calls the interface method named `op`; `a` are the text arguments in
// order, `n` the integer one. Returns the kind of the method's result.
const char* Call(core::SmsWebService& s, const std::string& op, const std::vector<std::wstring>& a, std::int32_t n) {
  if (op == "SendSMS") return KindOf(s.SendSMS(a[0], a[1], a[2], a[3], a[4], a[5]));
  if (op == "RecvSMS") return KindOf(s.RecvSMS(a[0], a[1]));
  if (op == "ChangePwd") return KindOf(s.ChangePwd(a[0], a[1], a[2]));
  if (op == "AccountCharge") return KindOf(s.AccountCharge(a[0], a[1], a[2], a[3]));
  if (op == "Login") return KindOf(s.Login(a[0], a[1], a[2]));
  if (op == "AccountBalance") return KindOf(s.AccountBalance(a[0], a[1]));
  if (op == "CreateSubAccount") return KindOf(s.CreateSubAccount(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]));
  if (op == "DeleteSubAccount") return KindOf(s.DeleteSubAccount(a[0], a[1], a[2]));
  if (op == "PauseSubAccount") return KindOf(s.PauseSubAccount(a[0], a[1], a[2]));
  if (op == "ChargeSubAccount") return KindOf(s.ChargeSubAccount(a[0], a[1], a[2], a[3]));
  if (op == "ChangeSubAccountPwd") return KindOf(s.ChangeSubAccountPwd(a[0], a[1], a[2], a[3]));
  if (op == "SubAccount") return KindOf(s.SubAccount(a[0], a[1]));
  if (op == "SubAccountSendList") return KindOf(s.SubAccountSendList(a[0], a[1], a[2], a[3], a[4]));
  if (op == "GetNewVersion") return KindOf(s.GetNewVersion(a[0]));
  if (op == "GetNotice") return KindOf(s.GetNotice(a[0], a[1]));
  if (op == "GetMobileGroups") return KindOf(s.GetMobileGroups(a[0], a[1]));
  if (op == "GetMobiles") return KindOf(s.GetMobiles(a[0], a[1], a[2], n));
  if (op == "RestartSubAccount") return KindOf(s.RestartSubAccount(a[0], a[1], a[2]));
  if (op == "getClientIp") return KindOf(s.getClientIp());
  if (op == "GetSupportContact") return KindOf(s.GetSupportContact(a[0], a[1]));
  // An unknown name records a failure but returns an empty label, which then also fails the
  // result-type check.
  ADD_FAILURE() << "no interface method for " << op;
  return "";
}

TEST(WireContract, EveryOperationTravelsAsTheServiceDescribesIt) {
  StandinProcess standin;
  const auto service = core::GetSmsWebService(false, standin.Url());
  const auto slots = core::soap::AllOperations();
  // Equal sizes also keep slots[row.slot] in range, since every slot in the table is below 20.
  ASSERT_EQ(slots.size(), std::size(kContract));
  // A negative count shows whether the sign survives integer encoding: the wire text must be
  // "-123".
  constexpr std::int32_t kCount = -123;
  for (const Row& row : kContract) {
    SCOPED_TRACE(row.op);
    // The interface's slot order must match the contract's, and this is checked before the call.
    EXPECT_EQ(slots[static_cast<std::size_t>(row.slot)].name, row.op) << "slot order";

    // Distinct texts, so an argument in the wrong accessor shows.
    std::vector<std::wstring> texts;
    // Texts are 第0个 <v>, 第1个 <v> and so on: distinct per position, with angle brackets that must
    // be escaped on the wire and come back from the parser as written.
    for (std::size_t i = 0; i < row.params.size(); ++i) texts.push_back(L"第" + std::to_wstring(i) + L"个 <v>");
    EXPECT_EQ(std::string(Call(*service, row.op, texts, kCount)), row.result) << "result type";

    const std::string body = standin.LastRequest().body;
    const core::soap::XmlElement envelope = core::soap::ParseXml(body);
    // The envelope must be SOAP 1.1's with exactly one child, the Body, so no Header element is
    // allowed; the Body in turn has exactly one child, the call.
    ASSERT_EQ(envelope.local, "Envelope");
    ASSERT_EQ(envelope.ns, "http://schemas.xmlsoap.org/soap/envelope/");
    ASSERT_EQ(envelope.children.size(), 1u) << body;
    const core::soap::XmlElement& soapBody = envelope.children[0];
    ASSERT_EQ(soapBody.local, "Body");
    ASSERT_EQ(soapBody.children.size(), 1u) << body;
    const core::soap::XmlElement& call = soapBody.children[0];
    EXPECT_EQ(call.local, row.op);
    EXPECT_EQ(call.ns, core::soap::kServiceNs) << "the service's target namespace";

    ASSERT_EQ(call.children.size(), row.params.size()) << body;
    for (std::size_t i = 0; i < row.params.size(); ++i) {
      const Param& p = row.params[i];
      const core::soap::XmlElement& accessor = call.children[i];
      SCOPED_TRACE(p.name);
      // qname is compared whole, so the accessor must carry no prefix.
      EXPECT_EQ(accessor.qname, p.name) << "an unqualified accessor with the parameter's exact name";
      // The xsi:type attribute is found by its namespace URI, so any prefix may bind it; its value
      // is compared as literal text, so the xsd prefix is fixed.
      const auto* type = accessor.Attribute("http://www.w3.org/2001/XMLSchema-instance", "type");
      ASSERT_NE(type, nullptr);
      const std::string expectedType = std::string(p.type) == "int" ? "xsd:int" : "xsd:string";
      EXPECT_EQ(type->value, expectedType);
      // An int parameter must read "-123"; a string one must equal the UTF-8 bytes of the text
      // passed, converted from wide text.
      const std::string expectedText =
          std::string(p.type) == "int" ? std::to_string(kCount)
                                       : base::text::ToUtf8(base::text::FromWide(texts[i]));
      EXPECT_EQ(accessor.text, expectedText);
    }
  }
}

}  // namespace
