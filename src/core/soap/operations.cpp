/*
 * Holds one constant table of operation specs, each pointing at a constant parameter array through
 * a span. Spec looks an entry up by the enum's numeric value, and FindOperation by wire name.
 * KindOf maps a Value to its kind by the position of the variant alternative.
 */
#include "core/soap/operations.h"

#include <array>
#include <stdexcept>

namespace core::soap {

namespace {

constexpr ValueKind S = ValueKind::String;

constexpr ParamSpec kSendSMS[] = {{"User", S}, {"Pwd", S},     {"MobileNum", S},
                                  {"Content", S}, {"SchTime", S}, {"Sequence", S}};
constexpr ParamSpec kUserPwd[] = {{"User", S}, {"Pwd", S}};
constexpr ParamSpec kChangePwd[] = {{"User", S}, {"OldPwd", S}, {"NewPwd", S}};
constexpr ParamSpec kAccountCharge[] = {{"User", S}, {"Pwd", S}, {"CardNum", S}, {"CardPwd", S}};
constexpr ParamSpec kLogin[] = {{"User", S}, {"Pwd", S}, {"CardAddress", S}};
constexpr ParamSpec kCreateSubAccount[] = {{"User", S},        {"Pwd", S},        {"AccountName", S},
                                           {"AccountPwd", S},  {"AccountType", S}, {"AccountBalance", S},
                                           {"Address", S},     {"Phone", S}};
constexpr ParamSpec kUserPwdAccount[] = {{"User", S}, {"Pwd", S}, {"AccountName", S}};
constexpr ParamSpec kChargeSubAccount[] = {{"User", S}, {"Pwd", S}, {"AccountName", S}, {"ChargeCount", S}};
// These lowercase names are wire names. ReadRequest matches names exactly, so their case must stay
// as written.
constexpr ParamSpec kChangeSubAccountPwd[] = {{"user", S}, {"pwd", S}, {"AccountName", S}, {"newPwd", S}};
constexpr ParamSpec kLowerUserPwd[] = {{"user", S}, {"pwd", S}};
constexpr ParamSpec kSubAccountSendList[] = {
    {"user", S}, {"pwd", S}, {"accountname", S}, {"starttime", S}, {"endtime", S}};
constexpr ParamSpec kGetNewVersion[] = {{"CurrVersion", S}};
constexpr ParamSpec kUsrPwd[] = {{"usr", S}, {"pwd", S}};
// count is the only integer parameter in the table.
constexpr ParamSpec kGetMobiles[] = {{"usr", S}, {"pwd", S}, {"groupId", S}, {"count", ValueKind::Int}};

constexpr ValueKind kText = ValueKind::String;
constexpr ValueKind kInt = ValueKind::Int;
constexpr ValueKind kArray = ValueKind::StringArray;

// Entry i must describe operation i, because Spec indexes by the enum value and never checks the
// op field. getClientIp's {} is an empty span: it takes no parameters.
const std::array<OperationSpec, kOperationCount> kOperations = {{
    {Operation::SendSMS, "SendSMS", kSendSMS, kText},
    {Operation::RecvSMS, "RecvSMS", kUserPwd, kArray},
    {Operation::ChangePwd, "ChangePwd", kChangePwd, kInt},
    {Operation::AccountCharge, "AccountCharge", kAccountCharge, kText},
    {Operation::Login, "Login", kLogin, kText},
    {Operation::AccountBalance, "AccountBalance", kUserPwd, kText},
    {Operation::CreateSubAccount, "CreateSubAccount", kCreateSubAccount, kText},
    {Operation::DeleteSubAccount, "DeleteSubAccount", kUserPwdAccount, kText},
    {Operation::PauseSubAccount, "PauseSubAccount", kUserPwdAccount, kText},
    {Operation::ChargeSubAccount, "ChargeSubAccount", kChargeSubAccount, kText},
    {Operation::ChangeSubAccountPwd, "ChangeSubAccountPwd", kChangeSubAccountPwd, kInt},
    {Operation::SubAccount, "SubAccount", kLowerUserPwd, kArray},
    {Operation::SubAccountSendList, "SubAccountSendList", kSubAccountSendList, kInt},
    {Operation::GetNewVersion, "GetNewVersion", kGetNewVersion, kText},
    {Operation::GetNotice, "GetNotice", kUsrPwd, kText},
    {Operation::GetMobileGroups, "GetMobileGroups", kUsrPwd, kArray},
    {Operation::GetMobiles, "GetMobiles", kGetMobiles, kArray},
    {Operation::RestartSubAccount, "RestartSubAccount", kUserPwdAccount, kText},
    {Operation::getClientIp, "getClientIp", {}, kText},
    {Operation::GetSupportContact, "GetSupportContact", kUsrPwd, kText},
}};

}  // namespace

// This depends on the order of the Value alternatives: text, integer, array. Every index other
// than 0 and 1 maps to StringArray.
ValueKind KindOf(const Value& value) {
  switch (value.index()) {
    case 0: return ValueKind::String;
    case 1: return ValueKind::Int;
    default: return ValueKind::StringArray;
  }
}

std::span<const OperationSpec> AllOperations() { return kOperations; }

// A value outside the table throws std::out_of_range, not Error.
const OperationSpec& Spec(Operation op) {
  const auto slot = static_cast<size_t>(op);
  if (slot >= kOperations.size()) throw std::out_of_range("unknown web-service operation");
  return kOperations[slot];
}

// A linear scan over the twenty entries. The first entry with an equal name wins.
std::optional<Operation> FindOperation(std::string_view name) {
  for (const OperationSpec& spec : kOperations)
    if (spec.name == name) return spec.op;
  return std::nullopt;
}

// For example, SendSMS gives "SendSMSResponse" and "SendSMSReturn".
std::string ResponseName(Operation op) { return std::string(Spec(op).name) + "Response"; }
std::string ReturnName(Operation op) { return std::string(Spec(op).name) + "Return"; }

}  // namespace core::soap
