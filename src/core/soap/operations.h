// The twenty operations of the SMS web service in slot order, with the
// parameter names and types exactly as they travel on the wire. Client,
// stand-in service and tests all read this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core::soap {

enum class ValueKind { String, Int, StringArray };

using StringArray = std::vector<std::u16string>;
// One argument or result: text, a 32-bit integer or an ArrayOfString.
using Value = std::variant<std::u16string, std::int32_t, StringArray>;

ValueKind KindOf(const Value& value);

struct ParamSpec {
  std::string_view name;
  ValueKind kind;
};

enum class Operation {
  SendSMS,
  RecvSMS,
  ChangePwd,
  AccountCharge,
  Login,
  AccountBalance,
  CreateSubAccount,
  DeleteSubAccount,
  PauseSubAccount,
  ChargeSubAccount,
  ChangeSubAccountPwd,
  SubAccount,
  SubAccountSendList,
  GetNewVersion,
  GetNotice,
  GetMobileGroups,
  GetMobiles,
  RestartSubAccount,
  getClientIp,
  GetSupportContact,
};

inline constexpr int kOperationCount = 20;

struct OperationSpec {
  Operation op;
  std::string_view name;
  std::span<const ParamSpec> params;
  ValueKind result;
};

// Index = slot.
std::span<const OperationSpec> AllOperations();
const OperationSpec& Spec(Operation op);
// Exact, case-sensitive match of the operation's wire name.
std::optional<Operation> FindOperation(std::string_view name);

// The accessor names the service gives the reply wrapper and its result
// ("SendSMSResponse", "SendSMSReturn"); a reader accepts any names.
std::string ResponseName(Operation op);
std::string ReturnName(Operation op);

}  // namespace core::soap
