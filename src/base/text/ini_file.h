// TIniFile: a GBK ini file read and written in place, in the manner of the
// Windows profile functions (see ini_document.h for the rules). Every call
// reads the file afresh and every write reaches the disk before it returns,
// so two objects on one file, or a crash, never lose a written value. A
// missing or unreadable file reads as empty; a write creates a missing file
// (its folder must exist) and throws std::runtime_error when the file cannot
// be written, or when it is there but cannot be read: such a file is never
// replaced, since the write would lose every key in it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/ini_document.h"

namespace base::text {

class TIniFile {
 public:
  explicit TIniFile(std::filesystem::path file);

  const std::filesystem::path& FileName() const { return file_; }

  std::u16string ReadString(std::u16string_view section, std::u16string_view ident,
                            std::u16string_view defaultValue) const;
  void WriteString(std::u16string_view section, std::u16string_view ident, std::u16string_view value);

  // Decimal with an optional sign, or hexadecimal after "0x" or "$", within
  // 32 bits; anything else (and a missing key) gives the default.
  int ReadInteger(std::u16string_view section, std::u16string_view ident, int defaultValue) const;
  void WriteInteger(std::u16string_view section, std::u16string_view ident, int value);

  // Any integer other than 0 is true; written as "1" or "0".
  bool ReadBool(std::u16string_view section, std::u16string_view ident, bool defaultValue) const;
  void WriteBool(std::u16string_view section, std::u16string_view ident, bool value);

  std::vector<std::u16string> ReadSection(std::u16string_view section) const;
  std::vector<std::u16string> ReadSections() const;
  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view ident) const;

  void EraseSection(std::u16string_view section);
  void DeleteKey(std::u16string_view section, std::u16string_view ident);

  // Several edits with one write of the file: all of them reach the disk or,
  // when edits throws, none.
  void Edit(const std::function<void(IniDocument&)>& edits);

 private:
  IniDocument Load() const;
  // Load for a write: throws when the file is there but cannot be read.
  IniDocument LoadForEdit() const;
  void Save(const IniDocument& document);

  std::filesystem::path file_;
};

// The integer syntax of ReadInteger, for callers that hold a value already.
std::optional<int> ParseIniInteger(std::u16string_view text);

}  // namespace base::text
