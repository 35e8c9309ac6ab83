/*
 * Holds the recipients in a vector kept sorted by RecipientLess, with per-operator counts and a
 * length limit taken from the operators present. Add trims each batch, classifies it with a prefix
 * table rebuilt only when the params' lists differ, then sorts the batch and merges it into the
 * entries. FilterDuplicates depends on that order. RecalcLengthLimit reclassifies every entry
 * after the lists change.
 */
#include "core/messaging/recipient_store.h"

#include <algorithm>

#include "base/text/trim.h"
#include "core/carrier/carrier.h"

namespace core::messaging {

std::u16string MaskedText(std::u16string_view number) {
  std::u16string s(number);
  // Stars the last two characters, and shorter text entirely: "13800001234" becomes "138000012**".
  for (std::size_t i = s.size() >= 2 ? s.size() - 2 : 0; i < s.size(); ++i) s[i] = u'*';
  return s;
}

std::u16string_view NormalizeNumber(std::u16string_view number) {
  std::u16string_view s = base::text::TrimBlanks(number);
  // Drops one leading 0 before a 1 unless a 0 follows: "013800001234" becomes "13800001234", while
  // "0105..." stays.
  if (s.size() >= 2 && s[0] == u'0' && s[1] == u'1' && !(s.size() >= 3 && s[2] == u'0')) s.remove_prefix(1);
  return s;
}

bool RecipientLess(const TRecipient& a, const TRecipient& b) {
  const int c = a.Number.compare(b.Number);
  // For the same number an unmasked entry sorts before a masked one.
  return c < 0 || (c == 0 && !a.Masked && b.Masked);
}

namespace {

// Digit-only numbers of up to 15 digits packed into one integer whose order
// is the text order: one nibble per digit (digit + 1, so that the end of a
// shorter number, nibble 0, sorts first), the masked flag in the last nibble.
bool PackKey(const TRecipient& r, std::uint64_t& key) {
  // Fifteen digits use shifts 60 down to 4, which leaves bits 0-3 for the masked flag.
  if (r.Number.size() > 15) return false;
  key = 0;
  int shift = 60;
  for (char16_t c : r.Number) {
    if (c < u'0' || c > u'9') return false;
    // Digit + 1 makes a shorter number (with a trailing nibble of 0) sort before a longer one with
    // the same start, so "12" comes before "120" as in text order.
    key |= static_cast<std::uint64_t>(c - u'0' + 1) << shift;
    shift -= 4;
  }
  key |= r.Masked ? 1u : 0u;
  return true;
}

}  // namespace

void SortRecipients(std::vector<TRecipient>& list) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keys(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Any non-digit or overlong number sends the whole list to the comparison sort instead.
    if (!PackKey(list[i], keys[i].first)) {
      std::sort(list.begin(), list.end(), RecipientLess);
      return;
    }
    keys[i].second = static_cast<std::uint32_t>(i);
  }
  // Pairs compare by key first; equal keys stay in their original index order.
  std::sort(keys.begin(), keys.end());
  std::vector<TRecipient> sorted;
  sorted.reserve(list.size());
  for (const auto& k : keys) sorted.push_back(std::move(list[k.second]));
  list = std::move(sorted);
}

TRecipientStore::TRecipientStore(const TgParams& params)
    : params_(params), prefixes_(params), lengthLimit_(params.SMSLengthLimit[kCarrierChinaMobile]) {}

const TPrefixTable& TRecipientStore::Prefixes() {
  // The table is rebuilt only when the params' prefix lists differ from the ones it was built
  // from.
  if (!prefixes_.BuiltFrom(params_)) prefixes_ = TPrefixTable(params_);
  return prefixes_;
}

void TRecipientStore::Add(std::vector<std::u16string> numbers, Kind kind) {
  if (numbers.empty()) return;
  const TPrefixTable& table = Prefixes();
  std::vector<TRecipient> added;
  added.reserve(numbers.size());
  std::array<bool, kOperatorCount> seen{};
  for (auto& n : numbers) {
    TRecipient r;
    // Trimmed (and normalized) in place: no second copy of each number.
    const std::u16string_view t = kind == Kind::Mobile ? NormalizeNumber(n) : base::text::TrimBlanks(n);
    // t points into n, so from is its offset. Cutting the tail and then the head leaves n equal to
    // t without a second string.
    const std::size_t from = static_cast<std::size_t>(t.data() - n.data());
    n.resize(from + t.size());
    n.erase(0, from);
    r.Number = std::move(n);
    if (r.Number.empty()) continue;  // an empty number can never be sent
    r.Masked = kind == Kind::Library;
    r.Operator = table.Carrier(r.Number);
    seen[r.Operator] = true;
    ++counts_[r.Operator];
    added.push_back(std::move(r));
  }
  // Mobile batches only lower the limit to the smallest limit among the operators just seen; other
  // kinds leave it unchanged.
  if (kind == Kind::Mobile) {
    for (std::size_t op = 0; op < kOperatorCount; ++op) {
      if (seen[op]) lengthLimit_ = std::min(lengthLimit_, params_.SMSLengthLimit[op]);
    }
  }
  SortRecipients(added);
  const auto oldSize = static_cast<std::ptrdiff_t>(entries_.size());
  // The first batch is taken as it is; later batches are appended and merged, since both halves
  // are already sorted.
  if (entries_.empty()) {
    entries_ = std::move(added);
    return;
  }
  entries_.insert(entries_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  std::inplace_merge(entries_.begin(), entries_.begin() + oldSize, entries_.end(), RecipientLess);
}

void TRecipientStore::AddNumbers(std::vector<std::u16string> numbers) { Add(std::move(numbers), Kind::Mobile); }
void TRecipientStore::AddPlainNumbers(std::vector<std::u16string> numbers) { Add(std::move(numbers), Kind::Plain); }
void TRecipientStore::AddLibraryNumbers(std::vector<std::u16string> numbers) {
  Add(std::move(numbers), Kind::Library);
}

void TRecipientStore::Recount() {
  counts_ = {};
  for (const auto& e : entries_) ++counts_[e.Operator];
}

void TRecipientStore::RecalcLengthLimit() {
  const TPrefixTable& table = Prefixes();
  for (auto& e : entries_) e.Operator = table.Carrier(e.Number);
  Recount();
  // Starts from kRecalcStartLimit and takes the minimum over operators that have entries; with no
  // entries the limit stays at kRecalcStartLimit.
  lengthLimit_ = kRecalcStartLimit;
  for (std::size_t op = 0; op < kOperatorCount; ++op) {
    if (counts_[op] > 0) lengthLimit_ = std::min(lengthLimit_, params_.SMSLengthLimit[op]);
  }
}

void TRecipientStore::Delete(const std::vector<int>& indices) {
  std::vector<bool> gone(entries_.size(), false);
  bool any = false;
  for (int i : indices) {
    // Out-of-range and repeated indices are ignored.
    if (i >= 0 && static_cast<std::size_t>(i) < entries_.size()) gone[static_cast<std::size_t>(i)] = any = true;
  }
  if (!any) return;
  // Compacts the kept entries forward in one pass, which preserves the sorted order.
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (gone[i]) continue;
    if (out != i) entries_[out] = std::move(entries_[i]);
    ++out;
  }
  entries_.resize(out);
  Recount();
}

void TRecipientStore::Clear() {
  entries_.clear();
  counts_ = {};
  lengthLimit_ = params_.SMSLengthLimit[kCarrierChinaMobile];
}

int TRecipientStore::FilterDuplicates() {
  // Only adjacent equal numbers collapse, which suffices because entries stay sorted. The first of
  // each run is kept, so an unmasked copy wins over a masked one.
  const auto end = std::unique(entries_.begin(), entries_.end(),
                               [](const TRecipient& a, const TRecipient& b) { return a.Number == b.Number; });
  const int removed = static_cast<int>(entries_.end() - end);
  entries_.erase(end, entries_.end());
  // Counts change only when something was removed.
  if (removed > 0) Recount();
  return removed;
}

}  // namespace core::messaging
