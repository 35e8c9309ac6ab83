// TStringList: an ordered list of UTF-16 strings with one integer of data per
// item, in the manner of the class library's string list: optional sorting
// with a duplicates rule, CR LF text, comma and delimited text split and quoted
// as the class library does it, and GBK files.
//
// Comparisons (IndexOf, Find, sorting) ignore ASCII letter case unless
// CaseSensitive is set; they are ordinal otherwise, not locale collation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace base::text {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::u16string& Strings(int index) const;
  const std::u16string& operator[](int index) const { return Strings(index); }
  // Not allowed on a sorted list (the item's place would be wrong): throws std::logic_error.
  void SetString(int index, std::u16string value);
  std::intptr_t Objects(int index) const;
  void SetObject(int index, std::intptr_t data);

  // Returns the new item's index. A sorted list inserts in order and applies
  // Duplicates: dupIgnore returns the existing index, dupError throws
  // std::invalid_argument.
  int Add(std::u16string s);
  int AddObject(std::u16string s, std::intptr_t data);
  // Not allowed on a sorted list: throws std::logic_error.
  void Insert(int index, std::u16string s);
  void Delete(int index);
  void Clear() { items_.clear(); }

  int IndexOf(std::u16string_view s) const;
  // Binary search of a sorted list: true when found; index is the match or
  // the place where s would go.
  bool Find(std::u16string_view s, int& index) const;
  void Sort();

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates = TDuplicates::dupIgnore;
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);

  // Each item followed by CR LF. Setting splits at CR LF, LF or CR and stops
  // at a NUL character.
  std::u16string Text() const;
  void SetText(std::u16string_view text);

  char16_t Delimiter = u',';
  char16_t QuoteChar = u'"';
  // Items joined by Delimiter; an item holding a blank, a control character,
  // the quote or the delimiter is quoted with inner quotes doubled. Setting
  // splits at the delimiter and also at unquoted blanks.
  std::u16string DelimitedText() const;
  void SetDelimitedText(std::u16string_view text);
  // DelimitedText with ',' and '"'; setting also sets Delimiter and QuoteChar, as the class library does.
  std::u16string CommaText() const;
  void SetCommaText(std::u16string_view text);

  // The text in code page 936. Loading a missing file throws std::runtime_error,
  // as does a failed save.
  void LoadFromFile(const std::filesystem::path& file);
  void SaveToFile(const std::filesystem::path& file) const;

 private:
  struct Item {
    std::u16string text;
    std::intptr_t data = 0;
  };
  int Compare(std::u16string_view a, std::u16string_view b) const;
  std::u16string Joined(char16_t delimiter, char16_t quoteChar) const;
  void Split(std::u16string_view text, char16_t delimiter, char16_t quoteChar);
  void CheckIndex(int index) const;

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
};

}  // namespace base::text
