/*
 * Validates the number-range dialog's texts in a fixed order and stops at the first failure, whose
 * warning goes into Error. The normalized tails are filled in even then. Once the texts pass, it
 * counts the generated numbers. Each tail length leaves 11 minus the prefix length minus the tail
 * length free middle digits. The count is the number of prefixes times the sum of 10 to those
 * powers, and it is held against `cap`.
 */
#include "core/addressbook/number_range_input.h"

#include <vector>

#include "base/text/decimal.h"

namespace core::addressbook {

namespace {

using base::text::AllDigits;
using base::text::Decimal;

// The value of a digit string that may be up to 11 digits long.
std::int64_t Value(std::u16string_view s) {
  std::int64_t v = 0;
  // There is no digit check here: the only callers pass strings that AllDigits accepted and that
  // are at most 11 digits long, so the value stays below 10^11.
  for (char16_t c : s) v = v * 10 + (c - u'0');
  return v;
}

}  // namespace

std::u16string RangeTooLargeText(std::int64_t count, std::int64_t cap) {
  return u"该号段将生成" + Decimal(count) + u"个号码，超过了一次最多" + Decimal(cap) + u"个的限制，请缩小号段！";
}

TNumberRangeInput CheckNumberRange(std::u16string_view start, std::u16string_view end, std::u16string_view tails,
                                   std::int64_t cap) {
  TNumberRangeInput r;
  r.Tails.assign(tails);
  for (char16_t& c : r.Tails)
    if (c == u'，') c = u',';
  if (!AllDigits(start) || !AllDigits(end)) {
    r.Error = kRangeNotDigits;
    return r;
  }
  if (start.size() != end.size()) {
    r.Error = kRangeLengthMismatch;
    return r;
  }
  // With equal lengths, comparing the digit strings unit by unit orders them as numbers, e.g.
  // "139" < "140".
  if (end < start) {
    r.Error = kRangeEndBeforeStart;
    return r;
  }
  if (start.size() > static_cast<std::size_t>(kMobileDigits)) {
    r.Error = kRangeTooLong;
    return r;
  }
  std::vector<std::size_t> tailLengths;
  std::size_t at = 0;
  const std::u16string& t = r.Tails;
  // The "<=" lets the part after the last comma be read. "12,,5" gives tail lengths 2 and 1, and
  // empty tails give a single empty part.
  while (at <= t.size()) {
    std::size_t comma = t.find(u',', at);
    if (comma == std::u16string::npos) comma = t.size();
    const std::u16string_view part = std::u16string_view(t).substr(at, comma - at);
    if (!part.empty()) {
      if (!AllDigits(part)) {
        r.Error = kRangeTailsNotDigits;
        return r;
      }
      tailLengths.push_back(part.size());
    }
    at = comma + 1;
  }
  // With no tails, the range counts as having one tail of length 0, so all the remaining digits
  // are free.
  if (tailLengths.empty()) tailLengths.push_back(0);
  std::int64_t perPrefix = 0;
  for (std::size_t len : tailLengths) {
    if (start.size() + len > static_cast<std::size_t>(kMobileDigits)) {
      r.Error = kRangeTooLong;
      return r;
    }
    std::int64_t middles = 1;
    // Example: start "138" with tails "8,88" gives 10^7 + 10^6 = 11,000,000 per prefix. An end of
    // "139" makes two prefixes, so 22,000,000 numbers.
    for (std::size_t i = start.size() + len; i < static_cast<std::size_t>(kMobileDigits); ++i) middles *= 10;
    perPrefix += middles;
  }
  // At most 10^11 prefixes times at most (tails) * 10^11 middles would
  // overflow; the cap is checked by division instead.
  const std::int64_t prefixes = Value(end) - Value(start) + 1;
  if (perPrefix > 0 && prefixes > cap / perPrefix) {
    // The count shown in the refusal saturates at INT64_MAX where the product would not fit.
    r.Count = prefixes > INT64_MAX / perPrefix ? INT64_MAX : prefixes * perPrefix;
    r.Error = RangeTooLargeText(r.Count, cap);
    return r;
  }
  r.Count = prefixes * perPrefix;
  r.StartNum.assign(start);
  r.EndNum.assign(end);
  return r;
}

}  // namespace core::addressbook
