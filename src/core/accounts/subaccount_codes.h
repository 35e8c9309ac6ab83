// The sub-account values as the service and the local table write them: the
// type and status codes the service uses and the texts the table keeps, a
// record of the service's list, and the balance arithmetic of a charge.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core::accounts {

inline constexpr char16_t kTypeNormal[] = u"普通帐户";
inline constexpr char16_t kTypeAgent[] = u"代理帐户";
inline constexpr char16_t kTypeTest[] = u"测试帐户";
inline constexpr char16_t kStatusLive[] = u"启用";
inline constexpr char16_t kStatusStopped[] = u"停用";

// 0 a normal account, 1 an agent account, any other code a test account.
std::u16string SubAccountTypeText(int code);
// 0 live; any other code stopped.
std::u16string SubAccountStatusText(int code);

// One element of the service's sub-account list (after its header):
// loginid, address, phone, balance, type and status, separated by commas.
// Numbers that are not whole numbers read as -1.
struct TSubAccountRecord {
  std::u16string LoginId;
  std::u16string Address;
  std::u16string Phone;
  int Balance = -1;
  int Type = -1;
  int Status = -1;
};
// The fields are taken at successive commas; missing ones are empty (-1
// for the numbers).
TSubAccountRecord ParseSubAccountRecord(std::u16string_view element);

// A balance text as a whole number (blanks around it allowed); nothing for
// anything else, so a caller can warn instead of failing half way.
std::optional<long long> WholeNumber(std::u16string_view text);

// The balance after charging `count` messages: the stored balance as a
// whole number plus the count; nothing when the stored text is not a whole
// number.
std::optional<long long> ChargedBalance(std::u16string_view stored, long long count);

}  // namespace core::accounts
