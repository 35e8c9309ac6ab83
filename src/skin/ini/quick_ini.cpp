/*
 * Parses the ini text once into trimmed meaningful lines plus an index of where each header sits,
 * then answers a lookup by scanning from the matching header to the next one. Each
 * TSectionHeader::line is the index of that header's own entry in lines_, which ReadString relies
 * on to start just after it; ReadInteger builds on ReadString. Names and keys compare
 * case-insensitively for ASCII letters only.
 */
#include "skin/ini/quick_ini.h"

#include <cstddef>

namespace skin {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsHeader(std::string_view line) {
  return !line.empty() && line.front() == '[' && line.back() == ']';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits as a 32-bit pattern (so $FFFFFFFF is -1, as the class
// library has it).
bool ParseHex(std::string_view digits, bool negative, std::int32_t& value) {
  // A bare "$" fails, and the value is checked after every digit, so "$100000000" fails instead of
  // wrapping.
  if (digits.empty()) return false;
  std::uint64_t v = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<std::uint64_t>(d);
    if (v > 0xFFFFFFFFULL) return false;
  }
  auto bits = static_cast<std::uint32_t>(v);
  // Negation wraps in unsigned arithmetic: "-$1" gives -1 and "-$FFFFFFFF" gives 1.
  if (negative) bits = 0U - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

// The key of a line: text before the first "=", trimmed, lower-cased.
std::string KeyOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  // Lines without "=" get an empty key, which ReadString never asks for.
  if (eq == std::string_view::npos) return {};
  std::string key(TrimText(line.substr(0, eq)));
  for (char& c : key) c = LowerAscii(c);
  return key;
}

}  // namespace

std::string_view TrimText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

bool TryStrToInt(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i < text.size() && text[i] == '$') return ParseHex(text.substr(i + 1), negative, value);
  if (i >= text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // 2147483648 is let through so that "-2147483648" converts; without the sign it is rejected
    // below.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

void TQuickIni::LoadFromStream(std::span<const std::uint8_t> bytes) {
  LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void TQuickIni::LoadFromText(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  lines_.clear();
  sections_.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    const std::string_view line = TrimText(text.substr(start, i - start));
    // One CR and then one LF are consumed, so CR LF is a single line end.
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    if (line.empty() || line.front() == ';') continue;
    // Recorded before the push, so line is the header's own index; headers stay in lines_ so
    // ReadString can see where a section ends.
    if (IsHeader(line)) sections_.push_back({std::string(line), lines_.size()});
    lines_.emplace_back(line);
  }
}

void TQuickIni::ReadSections(std::vector<std::string>& strings) const {
  strings.clear();
  for (const TSectionHeader& s : sections_) {
    const std::string_view inner = TrimText(s.header);
    // IsHeader guarantees at least "[]", so dropping both brackets cannot underflow; "[ A ]" gives
    // "A".
    strings.emplace_back(TrimText(inner.substr(1, inner.size() - 2)));
  }
}

std::string TQuickIni::ReadString(std::string_view section, std::string_view ident,
                                  std::string_view defaultValue) const {
  const std::string header = "[" + std::string(section) + "]";
  const TSectionHeader* found = nullptr;
  for (const TSectionHeader& s : sections_) {
    // When a section name repeats, only the first header is searched.
    if (SameTextAscii(s.header, header)) {
      found = &s;
      break;
    }
  }
  if (found == nullptr) return std::string(defaultValue);

  std::string key(ident);
  for (char& c : key) c = LowerAscii(c);
  // An empty ident would otherwise match every line without "=".
  if (key.empty()) return std::string(defaultValue);
  for (std::size_t i = found->line + 1; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    if (IsHeader(line)) break;
    if (KeyOf(line) != key) continue;
    // The value is everything after the first "=", trimmed: "Size = 12" gives "12".
    const std::string_view value = TrimText(std::string_view(line).substr(line.find('=') + 1));
    return value.empty() ? std::string(defaultValue) : std::string(value);
  }
  return std::string(defaultValue);
}

std::int32_t TQuickIni::ReadInteger(std::string_view section, std::string_view ident,
                                    std::int32_t defaultValue) const {
  const std::string s = ReadString(section, ident, "");
  std::int32_t value = 0;
  // "0x" takes no sign and needs a digit after it; "-0x10" and a bare "0x" fall to TryStrToInt and
  // give the default.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    return ParseHex(std::string_view(s).substr(2), false, value) ? value : defaultValue;
  }
  return TryStrToInt(s, value) ? value : defaultValue;
}

}  // namespace skin
