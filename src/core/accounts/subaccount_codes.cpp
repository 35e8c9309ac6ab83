/*
 * Maps the service's numeric type and status codes to the table's texts and splits one list
 * element into a record. It also reads balance text as a signed whole number for charging.
 */
#include "core/accounts/subaccount_codes.h"

#include <limits>

#include "base/text/trim.h"
#include "core/params/shared_routines.h"
#include "core/webinterface/str_to_int_safe.h"

namespace core::accounts {

std::u16string SubAccountTypeText(int code) {
  switch (code) {
    case 0: return kTypeNormal;
    case 1: return kTypeAgent;
    default: return kTypeTest;
  }
}

std::u16string SubAccountStatusText(int code) { return code == 0 ? kStatusLive : kStatusStopped; }

TSubAccountRecord ParseSubAccountRecord(std::u16string_view element) {
  std::u16string rest(element);
  TSubAccountRecord r;
  r.LoginId = core::SplitFirst(u",", rest);
  r.Address = core::SplitFirst(u",", rest);
  r.Phone = core::SplitFirst(u",", rest);
  r.Balance = core::StrToIntSafe(core::SplitFirst(u",", rest));
  r.Type = core::StrToIntSafe(core::SplitFirst(u",", rest));
  r.Status = core::StrToIntSafe(core::SplitFirst(u",", rest));
  return r;
}

std::optional<long long> WholeNumber(std::u16string_view text) {
  text = base::text::TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  // A limit of 15 digits keeps value * 10 + 9 within long long. A lone sign such as "-" is empty
  // by this point and gives nothing.
  if (text.empty() || text.size() > 15) return std::nullopt;
  long long value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  // Example: " -42 " gives -42, while "1,000" and "+-5" give nothing.
  return negative ? -value : value;
}

std::optional<long long> ChargedBalance(std::u16string_view stored, long long count) {
  const std::optional<long long> now = WholeNumber(stored);
  if (!now) return std::nullopt;
  // Example: stored "100" with count 5 gives 105.
  return *now + count;
}

}  // namespace core::accounts
