// The text of a GBK ini file as lines, read and edited the way the Windows
// profile functions treat such a file: section and key names compared without
// regard to ASCII letter case, blanks around names and values ignored, a value
// in matching double or single quotes read without them, the first of two
// equal sections or keys winning, lines starting with ';' read as comments.
// An edit touches only the line it changes (or inserts), so every other byte
// of the file stays as it was.
//
// Values that hold a line break are kept on their one line: such a value is
// written as the two characters \: followed by its text with each backslash
// doubled, CR as \r, LF as \n, tab as \t, vertical tab as \v, form feed as
// \f, character 0x1A as \z and a space at its very end as \s, and reads back
// as it was. A value that itself starts with \: is written
// the same way, so it reads back as written too. Every other value is written
// as it is, backslashes and all, so older files read as before and a reader
// that knows nothing of the rule still sees one line per key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base::text {

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view gbkBytes);

  std::string Bytes() const;

  std::optional<std::u16string> Read(std::u16string_view section, std::u16string_view key) const;
  bool HasSection(std::u16string_view section) const;
  bool HasKey(std::u16string_view section, std::u16string_view key) const;
  // Section names in file order, each name once.
  std::vector<std::u16string> Sections() const;
  // Key names of a section in file order, each once; empty for a missing section.
  std::vector<std::u16string> Keys(std::u16string_view section) const;

  // Sets a value, adding the key at the end of its section or the section at
  // the end of the file when missing. Throws std::invalid_argument for a name
  // that would not read back as written (a line break, an empty name, '=' in
  // a key, ']' in a section name, a key starting with '[' or ';').
  void Write(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Removes every line of the key in every copy of the section.
  void DeleteKey(std::u16string_view section, std::u16string_view key);
  // Removes every copy of the section with all its lines.
  void EraseSection(std::u16string_view section);

 private:
  enum class Kind { kBlank, kComment, kSection, kKey };
  struct Line {
    std::string bytes;  // without the line end
    std::string end;    // "\r\n", "\n" or "" for a last line without one
    Kind kind = Kind::kBlank;
    std::u16string name;   // section or key, trimmed
    std::u16string value;  // key value as read
    size_t valueOffset = std::string::npos;  // byte where the value starts; npos: no '='
  };

  static Line ParseLine(std::string bytes, std::string end);
  std::optional<size_t> FindSection(std::u16string_view section) const;
  size_t SectionEnd(size_t header) const;
  std::optional<size_t> FindKey(size_t header, std::u16string_view key) const;
  const std::string& LineEnd() const;

  std::vector<Line> lines_;
};

// Name comparison of ini sections and keys (ASCII letters folded).
bool SameIniName(std::u16string_view a, std::u16string_view b);

// The one-line form of a value as Write stores it, and its reading back.
std::u16string EncodeIniValue(std::u16string_view value);
std::u16string DecodeIniValue(std::u16string_view stored);

}  // namespace base::text
