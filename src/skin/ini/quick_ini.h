// TQuickIni: reads the ini entry of a skin file from memory. It keeps the
// meaningful lines (trimmed, no blanks, no ";" comments) and an index of the
// section headers, and answers string and integer lookups. Read only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

class TQuickIni {
 public:
  // Replaces the content with the given 8-bit text (it ends at the first NUL).
  void LoadFromStream(std::span<const std::uint8_t> bytes);
  void LoadFromText(std::string_view text);

  // Section names in file order, brackets removed and trimmed.
  void ReadSections(std::vector<std::string>& strings) const;

  // The first line of the first section of that name (letter case ignored)
  // whose key equals ident (letter case ignored) decides; an empty value or a
  // missing key gives the default.
  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view defaultValue) const;
  // Decimal, "$" hexadecimal, or "0x"/"0X" hexadecimal; anything that does not
  // convert to a 32-bit integer gives the default.
  std::int32_t ReadInteger(std::string_view section, std::string_view ident,
                           std::int32_t defaultValue) const;

 private:
  struct TSectionHeader {
    std::string header;  // "[Name]" as written, trimmed
    std::size_t line;    // its index in lines_
  };

  std::vector<std::string> lines_;
  std::vector<TSectionHeader> sections_;
};

// The class library's Trim: drops spaces and control characters at both ends.
std::string_view TrimText(std::string_view text);

// The class library's string-to-integer conversion as the ini reader uses it:
// optional sign, decimal digits or "$" and hexadecimal digits; false when the
// text does not convert to a 32-bit integer.
bool TryStrToInt(std::string_view text, std::int32_t& value);

}  // namespace skin
