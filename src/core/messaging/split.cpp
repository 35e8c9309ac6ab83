/*
 * Splits a message text into per-operator parts under each operator's length limit, reserving room
 * for page marks when asked. CalcPageCount finds the part count and the part length, growing the
 * mark room until it covers the count's own mark. SplitContent then cuts the text with the same
 * cut rule, so the number of slices matches that count. CountParts and CutAfter keep surrogate
 * pairs whole. SplitContentByOperator runs both steps once per operator on the text with its
 * signature.
 */
#include "core/messaging/split.h"

#include <algorithm>

#include "base/text/decimal.h"

namespace core::messaging {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// End of the part that starts at pos: pos + length, or one less where that
// would split a surrogate pair. Returns pos when not even one character fits.
std::size_t CutAfter(std::u16string_view s, std::size_t pos, int length) {
  // Example: with length 3 over a text whose units 2 and 3 form a pair, end is 3, where the pair
  // would split, so the cut moves back to 2. With length 1 at a high surrogate, end falls back to
  // pos, which callers treat as no room.
  std::size_t end = std::min(s.size(), pos + static_cast<std::size_t>(length));
  if (end < s.size() && end > pos && IsHighSurrogate(s[end - 1]) && IsLowSurrogate(s[end])) --end;
  return end;
}

// Parts of `length` characters each; -1 when a character does not fit.
int CountParts(std::u16string_view s, int length) {
  if (length <= 0) return -1;
  if (s.empty()) return 0;
  // Fast path without surrogates: plain division.
  const bool hasPair = std::any_of(s.begin(), s.end(), IsHighSurrogate);
  if (!hasPair) {
    // Ceiling division: 10 characters at length 4 give (10 + 3) / 4 = 3 parts.
    const std::size_t n = (s.size() + static_cast<std::size_t>(length) - 1) / static_cast<std::size_t>(length);
    return n > 0x7fffffff ? -1 : static_cast<int>(n);
  }
  int parts = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t end = CutAfter(s, pos, length);
    if (end == pos) return -1;
    pos = end;
    // The count is capped to stay within int; reaching the cap is reported like a part that does
    // not fit.
    if (++parts == 0x7fffffff) return -1;
  }
  return parts;
}

int Digits(int n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

using base::text::Decimal;

}  // namespace

std::u16string ComposeContentWithSign(std::u16string_view content, std::u16string_view sign, bool useSign) {
  std::u16string full(content);
  if (useSign) full += sign;
  return full;
}

std::u16string PageMark(int k, int n) { return u"(" + Decimal(k) + u"/" + Decimal(n) + u")"; }

int MarkRoom(int pages) {
  if (pages < 2) return 0;
  // Room for the mark at its widest k: 2 to 9 parts take 5 for (k/n), and 10 to 99 take 7. From
  // 100 on the room is at least 13; 1000 parts give 3 + 2*4 = 11, so still 13, while a million
  // give 17.
  if (pages < 10) return 5;
  if (pages < 100) return 7;
  return std::max(13, 3 + 2 * Digits(pages));
}

TPageCount CalcPageCount(std::u16string_view full, int limit, bool usePage) {
  TPageCount r;
  if (limit <= 0) {
    r.Error = TSplitError::LimitNotPositive;
    return r;
  }
  r.PartLength = limit;
  r.Pages = CountParts(full, limit);
  if (r.Pages < 0) return TPageCount{0, 0, TSplitError::NoRoom};
  if (!usePage || r.Pages < 2) return r;
  // More parts may need a longer mark, which makes the parts shorter and may
  // add parts again; the room only grows, so this ends.
  int room = 0;
  // Example: limit 70 and 140 characters give 2 parts, which need 5, so parts shrink to 65 and the
  // count becomes 3. That still needs 5, so it stops at 3 parts of 65, each 70 with its mark. A
  // limit of 5 or less leaves a part length of 0 and gives NoRoom.
  for (;;) {
    const int needed = MarkRoom(r.Pages);
    if (needed <= room) break;
    room = needed;
    r.PartLength = limit - room;
    r.Pages = CountParts(full, r.PartLength);
    if (r.Pages < 0) return TPageCount{0, 0, TSplitError::NoRoom};
  }
  return r;
}

TPartList SplitContent(std::u16string_view full, const TPageCount& count, bool usePage) {
  TPartList parts;
  if (count.Error != TSplitError::None || count.Pages <= 0) return parts;
  // A single part is the whole text and never gets a mark, even with usePage.
  if (count.Pages == 1) {
    parts.emplace_back(full);
    return parts;
  }
  parts.reserve(static_cast<std::size_t>(count.Pages));
  for (std::size_t pos = 0; pos < full.size();) {
    const std::size_t end = CutAfter(full, pos, count.PartLength);
    std::u16string part(full.substr(pos, end - pos));
    if (usePage) part += PageMark(static_cast<int>(parts.size()) + 1, count.Pages);
    parts.push_back(std::move(part));
    pos = end;
  }
  return parts;
}

int TSplitResult::FirstError() const {
  for (int op = 0; op < kOperatorCount; ++op) {
    if (Counts[static_cast<std::size_t>(op)].Error != TSplitError::None) return op;
  }
  return -1;
}

TSplitResult SplitContentByOperator(const TSplitInput& input) {
  TSplitResult r;
  const std::u16string full = ComposeContentWithSign(input.Content, input.Sign, input.UseSign);
  for (std::size_t op = 0; op < kOperatorCount; ++op) {
    r.Counts[op] = CalcPageCount(full, input.Limits[op], input.UsePage);
    // For an empty text Pages stays 0, so SplitContent returns no parts for it.
    if (full.empty()) r.Counts[op].Error = TSplitError::None;  // nothing to split is no fault of the limit
    r.PartLists[op] = SplitContent(full, r.Counts[op], input.UsePage);
  }
  return r;
}

std::u16string_view OperatorName(int op) {
  static constexpr std::u16string_view kNames[] = {u"联通", u"移动", u"电信", u"小灵通"};
  // An operator index outside 0 to 3 gets an empty name.
  return op >= 0 && op < kOperatorCount ? kNames[op] : std::u16string_view(u"");
}

std::u16string SplitErrorText(int op, int limit, TSplitError error) {
  std::u16string text = std::u16string(OperatorName(op)) + u"单条短信可发送字数为[" + Decimal(limit) + u"]，";
  if (error == TSplitError::NoRoom) return text + u"容纳不下短信内容和页码，无法拆分短信！";
  return text + u"无法拆分短信！";
}

}  // namespace core::messaging
