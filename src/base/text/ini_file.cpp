/*
 * TIniFile holds only a path. Each read loads an IniDocument from the file's current bytes and
 * queries it, and each write loads, edits and saves the whole file through WriteFileBytes. Load
 * treats a file that cannot be read as empty, while LoadForEdit throws unless the file is absent.
 * ParseIniInteger implements the number syntax of ReadInteger.
 */
#include "base/text/ini_file.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "base/text/file_bytes.h"

namespace base::text {
namespace {

// The path as UTF-8 bytes, for the exception text.
std::string PathText(const std::filesystem::path& file) {
  const std::u8string utf8 = file.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

// Only spaces and tabs are trimmed, and the sign comes before any prefix: "-0x10" gives -16. "0x"
// alone is not taken as hexadecimal, and then fails on 'x'; "$" alone leaves nothing and fails.
std::optional<int> ParseIniInteger(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text.front() == u'$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char16_t c : text) {
    int digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (base == 16 && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (base == 16 && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // Parsing stops once the value passes 32 bits, so the 64-bit value cannot wrap however many
    // digits follow.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Hexadecimal covers the 32-bit pattern (0xFFFFFFFF is -1); decimal must fit.
  if (base == 16) {
    // The 32-bit pattern is taken as signed: 0xFFFFFFFF gives -1, and -0xFFFFFFFF gives 1.
    const auto bits = static_cast<std::uint32_t>(value);
    const auto result = static_cast<std::int32_t>(bits);
    return negative ? static_cast<int>(-static_cast<std::int64_t>(result)) : static_cast<int>(result);
  }
  // For example, "-2147483648" fits, while "2147483648" gives nullopt.
  const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(signedValue);
}

TIniFile::TIniFile(std::filesystem::path file) : file_(std::move(file)) {}

IniDocument TIniFile::Load() const {
  const auto bytes = ReadFileBytes(file_);
  return bytes ? IniDocument(*bytes) : IniDocument();
}

IniDocument TIniFile::LoadForEdit() const {
  if (auto bytes = ReadFileBytes(file_)) return IniDocument(*bytes);
  // Only a file that is not there may start empty: rewriting one that could
  // not be read would throw away every key in it.
  std::error_code ec;
  // symlink_status does not follow a link, so a link whose target is missing is not taken for a
  // missing file.
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return IniDocument();
  throw std::runtime_error("cannot read " + PathText(file_) + ", so it is left as it was and the value is not written");
}

void TIniFile::Save(const IniDocument& document) { WriteFileBytes(file_, document.Bytes()); }

std::u16string TIniFile::ReadString(std::u16string_view section, std::u16string_view ident,
                                    std::u16string_view defaultValue) const {
  auto value = Load().Read(section, ident);
  return value ? std::move(*value) : std::u16string(defaultValue);
}

// Each call is a full load, edit and save; Edit writes several values with a single save.
void TIniFile::WriteString(std::u16string_view section, std::u16string_view ident, std::u16string_view value) {
  IniDocument document = LoadForEdit();
  document.Write(section, ident, value);
  Save(document);
}

// A value that is present but not a number also gives the default.
int TIniFile::ReadInteger(std::u16string_view section, std::u16string_view ident, int defaultValue) const {
  const auto text = Load().Read(section, ident);
  if (!text) return defaultValue;
  return ParseIniInteger(*text).value_or(defaultValue);
}

void TIniFile::WriteInteger(std::u16string_view section, std::u16string_view ident, int value) {
  const std::string digits = std::to_string(value);
  WriteString(section, ident, std::u16string(digits.begin(), digits.end()));
}

// Only the integer syntax counts, so a value such as "true" gives the default.
bool TIniFile::ReadBool(std::u16string_view section, std::u16string_view ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(std::u16string_view section, std::u16string_view ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

std::vector<std::u16string> TIniFile::ReadSection(std::u16string_view section) const {
  return Load().Keys(section);
}

std::vector<std::u16string> TIniFile::ReadSections() const { return Load().Sections(); }

bool TIniFile::SectionExists(std::u16string_view section) const { return Load().HasSection(section); }

bool TIniFile::ValueExists(std::u16string_view section, std::u16string_view ident) const {
  return Load().HasKey(section, ident);
}

// When there is nothing to remove, nothing is saved, so the file is neither rewritten nor created;
// an unreadable file still throws in LoadForEdit.
void TIniFile::EraseSection(std::u16string_view section) {
  IniDocument document = LoadForEdit();
  if (!document.HasSection(section)) return;
  document.EraseSection(section);
  Save(document);
}

void TIniFile::DeleteKey(std::u16string_view section, std::u16string_view ident) {
  IniDocument document = LoadForEdit();
  if (!document.HasKey(section, ident)) return;
  document.DeleteKey(section, ident);
  Save(document);
}

// If edits throws, Save is never reached and the file stays as it was.
void TIniFile::Edit(const std::function<void(IniDocument&)>& edits) {
  IniDocument document = LoadForEdit();
  edits(document);
  Save(document);
}

}  // namespace base::text
