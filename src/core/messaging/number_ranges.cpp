/*
 * Expands a range of leading digits and a list of tails into 11-digit numbers. Inputs are
 * validated and tails split by SplitTails. The total is then computed against cap with
 * overflow-safe checks before any string is built. Only after that are numbers generated tail by
 * tail, prefix by prefix and middle by middle.
 */
#include "core/messaging/number_ranges.h"

#include <string>

#include "base/text/decimal.h"

namespace core::messaging {
namespace {

// Expects digits only, which the caller checks with AllDigits; 11 digits fit easily in int64.
std::int64_t Value(std::u16string_view s) {
  std::int64_t v = 0;
  for (char16_t c : s) v = v * 10 + (c - u'0');
  return v;
}

// Left-pads with zeros up to width and never cuts a longer value.
std::u16string Padded(std::int64_t v, std::size_t width) {
  const std::string d = std::to_string(v);
  std::u16string s(d.size() < width ? width - d.size() : 0, u'0');
  s.append(d.begin(), d.end());
  return s;
}

using base::text::AllDigits;
using base::text::Decimal;

}  // namespace

std::vector<std::u16string> SplitTails(std::u16string_view tails) {
  std::u16string t(tails);
  // Each pass removes one comma of a ",," pair, so runs of any length fold to a single comma.
  for (std::size_t p; (p = t.find(u",,")) != std::u16string::npos;) t.erase(p, 1);
  if (!t.empty() && t.front() == u',') t.erase(0, 1);
  if (!t.empty() && t.back() == u',') t.pop_back();
  std::vector<std::u16string> out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t comma = t.find(u',', pos);
    // For an empty t this pushes one empty tail, which then fills the whole width after the
    // prefix.
    out.push_back(t.substr(pos, comma == std::u16string::npos ? std::u16string::npos : comma - pos));
    if (comma == std::u16string::npos) break;
    pos = comma + 1;
  }
  return out;
}

TSegmentResult GenerateSegmentNumbers(std::u16string_view start, std::u16string_view end, std::u16string_view tails,
                                      std::int64_t cap) {
  TSegmentResult r;
  if (start.empty()) {
    r.Error = u"请输入开始号段！";
    return r;
  }
  if (end.empty()) {
    r.Error = u"请输入结束号段！";
    return r;
  }
  if (!AllDigits(start) || !AllDigits(end) || start.size() > 11 || end.size() > 11) {
    r.Error = u"号段只能是不超过11位的数字！";
    return r;
  }
  const std::int64_t first = Value(start), last = Value(end);
  const std::vector<std::u16string> tailList = SplitTails(tails);
  // End before Start is not an error: the result is empty and carries no message.
  if (last < first) return r;
  const std::int64_t prefixes = last - first + 1;

  // Every tail's count before anything is made.
  std::int64_t total = 0;
  bool over = false;
  for (const auto& tail : tailList) {
    // Example: start "138" with tail "5" leaves width 7, so each prefix gives 10^7 numbers.
    const std::int64_t width = 11 - static_cast<std::int64_t>(start.size()) - static_cast<std::int64_t>(tail.size());
    if (width < 0) continue;
    std::int64_t per = 1;
    for (std::int64_t i = 0; i < width; ++i) per *= 10;  // width <= 10
    // Each test compares against cap before multiplying or adding, so prefixes * per and the
    // running total never overflow int64.
    if (per > cap || prefixes > cap / per || total > cap - prefixes * per) {
      over = true;
      break;
    }
    total += prefixes * per;
  }
  if (over) {
    r.Error = u"号段生成的号码个数超过" + Decimal(cap) + u"个，请缩小号段范围或指定尾数！";
    return r;
  }

  // total is at most cap here, which bounds the reservation.
  r.Numbers.reserve(static_cast<std::size_t>(total));
  for (const auto& tail : tailList) {
    const std::int64_t width = 11 - static_cast<std::int64_t>(start.size()) - static_cast<std::int64_t>(tail.size());
    if (width < 0) continue;
    std::int64_t per = 1;
    for (std::int64_t i = 0; i < width; ++i) per *= 10;
    for (std::int64_t p = first; p <= last; ++p) {
      const std::u16string prefix = Padded(p, start.size());
      for (std::int64_t m = 0; m < per; ++m) {
        // Example: prefix "13800" with tail "99" has width 4, so middle 0 gives "13800000099". At
        // width 0 the prefix and tail alone make 11 digits.
        r.Numbers.push_back(prefix + (width > 0 ? Padded(m, static_cast<std::size_t>(width)) : u"") + tail);
      }
    }
  }
  return r;
}

}  // namespace core::messaging
