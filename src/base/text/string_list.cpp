/*
 * Holds each item as text plus an integer in one vector, and every lookup and ordering goes
 * through Compare, which folds only ASCII letters unless case sensitivity is on. While sorted_ is
 * set the vector stays in Compare order: AddObject places items at the lower bound Find gives,
 * SetString and Insert refuse, and changing the case rule re-sorts. The CR LF, comma and delimited
 * forms are built by Text and Joined and parsed by SetText and Split. Both parsers clear the list
 * and refill it through Add, so a sorted list also orders what they read and applies Duplicates to
 * it.
 */
#include "base/text/string_list.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"

namespace base::text {
namespace {

// Only a to z are folded, so with case ignored '_' (0x5F) still sorts after every letter, since
// 'a' compares as 'A' (0x41).
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// NUL is not counted here, but Split cuts the text at its first NUL anyway.
bool IsBlankOrControl(char16_t c) { return c >= 1 && c <= u' '; }

}  // namespace

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("TStringList: list index out of bounds");
}

const std::u16string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetString(int index, std::u16string value) {
  if (sorted_) throw std::logic_error("TStringList: operation not allowed on a sorted list");
  CheckIndex(index);
  items_[static_cast<size_t>(index)].text = std::move(value);
}

std::intptr_t TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].data;
}

void TStringList::SetObject(int index, std::intptr_t data) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].data = data;
}

// Compares unit by unit and then by length: "ab" sorts before "abc", and with case ignored "abc"
// against "ABD" gives -1 at 'C' < 'D'.
int TStringList::Compare(std::u16string_view a, std::u16string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = caseSensitive_ ? a[i] : FoldAscii(a[i]);
    const char16_t y = caseSensitive_ ? b[i] : FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int TStringList::Add(std::u16string s) { return AddObject(std::move(s), 0); }

int TStringList::AddObject(std::u16string s, std::intptr_t data) {
  // Starts as the append position. On a sorted list Find always runs and overwrites it with the
  // lower bound, so a new item or an accepted duplicate goes before any equal items.
  int index = Count();
  if (sorted_ && Find(s, index)) {
    if (Duplicates == TDuplicates::dupIgnore) return index;
    if (Duplicates == TDuplicates::dupError) throw std::invalid_argument("TStringList: duplicates not allowed");
  }
  items_.insert(items_.begin() + index, Item{std::move(s), data});
  return index;
}

void TStringList::Insert(int index, std::u16string s) {
  if (sorted_) throw std::logic_error("TStringList: operation not allowed on a sorted list");
  // index may equal Count, which appends.
  if (index < 0 || index > Count()) throw std::out_of_range("TStringList: list index out of bounds");
  items_.insert(items_.begin() + index, Item{std::move(s), 0});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(std::u16string_view s) const {
  if (sorted_) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  // An unsorted list is scanned from the front, so the first equal item wins, under the same case
  // rule as Find.
  for (int i = 0; i < Count(); ++i) {
    if (Compare(items_[static_cast<size_t>(i)].text, s) == 0) return i;
  }
  return -1;
}

// Assumes the items are in Compare order; on an unsorted list the result has no meaning.
bool TStringList::Find(std::u16string_view s, int& index) const {
  // Lower bound, so that among equal items the first is found.
  int low = 0, high = Count();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (Compare(items_[static_cast<size_t>(mid)].text, s) < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  index = low;
  // Example: with items "a" and "c" and s = "b", low ends at 1, so Find returns false with index
  // 1.
  return low < Count() && Compare(items_[static_cast<size_t>(low)].text, s) == 0;
}

void TStringList::Sort() {
  // Stable, so items that compare equal keep their present relative order.
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::SetSorted(bool sorted) {
  // Turning sorting on sorts once; turning it off keeps the current order.
  if (sorted && !sorted_) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  caseSensitive_ = caseSensitive;
  // Re-sorting is needed because the two rules can order items differently. Ignoring case, "a"
  // goes before "B", but with case counted 'B' (0x42) comes before 'a' (0x61).
  if (sorted_) Sort();
}

std::u16string TStringList::Text() const {
  std::u16string out;
  // Every item, the last included, ends in CR LF; an empty list gives an empty string.
  for (const Item& item : items_) {
    out += item.text;
    out += u"\r\n";
  }
  return out;
}

void TStringList::SetText(std::u16string_view text) {
  Clear();
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
    Add(std::u16string(text.substr(start, i - start)));
    // A CR followed by LF is one break, so "a\r\nb\r\n" gives "a" and "b" with no empty item
    // after, while "a\n\nb" gives "a", "" and "b".
    if (i < text.size() && text[i] == u'\r') ++i;
    if (i < text.size() && text[i] == u'\n') ++i;
  }
}

std::u16string TStringList::DelimitedText() const { return Joined(Delimiter, QuoteChar); }

void TStringList::SetDelimitedText(std::u16string_view text) { Split(text, Delimiter, QuoteChar); }

std::u16string TStringList::CommaText() const { return Joined(u',', u'"'); }

void TStringList::SetCommaText(std::u16string_view text) {
  Delimiter = u',';
  QuoteChar = u'"';
  Split(text, Delimiter, QuoteChar);
}

std::u16string TStringList::Joined(char16_t delimiter, char16_t quoteChar) const {
  // A lone empty item is written as two quote characters so that Split reads one empty item back;
  // an empty string would read as no items.
  if (Count() == 1 && items_[0].text.empty()) return std::u16string(2, quoteChar);
  std::u16string out;
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::u16string& s = items_[i].text;
    // An item is quoted when it holds, before any NUL, something that splitting would break at.
    bool quote = false;
    for (char16_t c : s) {
      if (c == 0) break;
      if (c <= u' ' || c == quoteChar || c == delimiter) {
        quote = true;
        break;
      }
    }
    if (i > 0) out.push_back(delimiter);
    if (!quote) {
      out += s;
      continue;
    }
    out.push_back(quoteChar);
    // Example with ',' and '"': the items a b and c join as "a b",c, and an inner quote is written
    // twice.
    for (char16_t c : s) {
      if (c == quoteChar) out.push_back(quoteChar);
      out.push_back(c);
    }
    out.push_back(quoteChar);
  }
  return out;
}

void TStringList::Split(std::u16string_view text, char16_t delimiter, char16_t quoteChar) {
  Clear();
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlankOrControl(text[i])) ++i;
  };
  skipBlanks();
  while (i < text.size()) {
    std::u16string item;
    if (text[i] == quoteChar) {
      // Up to the closing quote; a doubled quote stands for one.
      ++i;
      while (i < text.size()) {
        // An unclosed quote takes the rest of the text as the item.
        if (text[i] == quoteChar) {
          if (i + 1 < text.size() && text[i + 1] == quoteChar) {
            item.push_back(quoteChar);
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item.push_back(text[i++]);
      }
    } else {
      const size_t start = i;
      while (i < text.size() && text[i] > u' ' && text[i] != delimiter) ++i;
      item.assign(text.substr(start, i - start));
    }
    Add(std::move(item));
    skipBlanks();
    if (i < text.size() && text[i] == delimiter) {
      // Only a delimiter that is the very last character adds a trailing empty item: "a," gives a
      // and an empty item, while "a, " gives only a.
      if (i + 1 == text.size()) Add(std::u16string());
      ++i;
      skipBlanks();
    }
  }
}

void TStringList::LoadFromFile(const std::filesystem::path& file) {
  const auto bytes = ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot open " + file.string());
  // The bytes are read as GBK with no check for a byte-order mark.
  SetText(FromGbk(*bytes));
}

void TStringList::SaveToFile(const std::filesystem::path& file) const { WriteFileBytes(file, ToGbk(Text())); }

}  // namespace base::text
