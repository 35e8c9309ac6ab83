/*
 * Splits GBK ini bytes into one Line per physical line, keeping each line's raw bytes and its line
 * end so that Bytes() returns the input unchanged until an edit. ParseLine derives kind, name and
 * value from those bytes. Lookups scan in file order: FindSection takes the first matching header,
 * SectionEnd the next header (or the end), and FindKey the first matching key between them. Write
 * re-parses only the line it replaces or inserts, which keeps the derived fields in step with the
 * bytes. Values pass through EncodeIniValue and DecodeIniValue so that a line break stays on one
 * line.
 */
#include "base/text/ini_document.h"

#include <stdexcept>

#include "base/text/encoding.h"

namespace base::text {
namespace {

// Line end for new lines when no line in the document has one, as in an empty document.
const std::string kCrLf = "\r\n";

// The profile functions skip these around names and values; 0x1A is the old
// end-of-file mark some editors leave behind.
bool IsIniBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x1A; }

// LF is not a blank here because the constructor has already split the lines at LF.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only a matching pair is removed: "a' keeps both quotes, and a single quote character stays
// because the size is below 2.
std::u16string_view Unquote(std::u16string_view s) {
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

// Only a to z are folded, so names that differ in the case of other letters count as different
// names.
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Byte offset of the first '=' that the GBK decoder sees as a character of
// its own (a byte after a lead byte is part of that character).
size_t FindEquals(std::string_view bytes) {
  // Each byte from 0x81 to 0xFE skips the byte after it, whatever that byte is.
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '=') return i;
    if (b >= 0x81 && b <= 0xFE) ++i;
  }
  return std::string::npos;
}

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The line-break test runs on the untrimmed names because Trim would remove a CR at either end and
// hide it; key "a\r" is rejected even though it trims to "a".
void CheckNames(std::u16string_view section, std::u16string_view key) {
  const std::u16string_view s = Trim(section), k = Trim(key);
  if (s.empty() || HasLineBreak(section) || s.find(u']') != std::u16string_view::npos) {
    throw std::invalid_argument("ini: unusable section name");
  }
  // An '=' in the key would split the line there on reading, a leading '[' could read as a section
  // header, and a leading ';' as a comment.
  if (k.empty() || HasLineBreak(key) || k.find(u'=') != std::u16string_view::npos || k.front() == u'[' ||
      k.front() == u';') {
    throw std::invalid_argument("ini: unusable key name");
  }
}

constexpr std::u16string_view kEncodedMark = u"\\:";

// Only values with CR or LF, or that start with the mark, are encoded; a plain "a\b" is stored as
// it stands.
bool NeedsEncoding(std::u16string_view value) {
  return HasLineBreak(value) || value.substr(0, kEncodedMark.size()) == kEncodedMark;
}

}  // namespace

// For example, x, LF, "y " becomes \:x\ny\s. The encoded form starts with a backslash, so it never
// begins with a quote for Unquote to strip.
std::u16string EncodeIniValue(std::u16string_view value) {
  if (!NeedsEncoding(value)) return std::u16string(value);
  std::u16string out(kEncodedMark);
  for (size_t i = 0; i < value.size(); ++i) {
    switch (value[i]) {
      case u'\\': out += u"\\\\"; break;
      case u'\r': out += u"\\r"; break;
      case u'\n': out += u"\\n"; break;
      case u'\t': out += u"\\t"; break;
      case u'\v': out += u"\\v"; break;
      case u'\f': out += u"\\f"; break;
      case 0x1A: out += u"\\z"; break;
      case u' ':
        // The reader drops blanks at the end of a line.
        out += i + 1 == value.size() ? u"\\s" : u" ";
        break;
      default: out += value[i];
    }
  }
  return out;
}

// Input without the mark is returned unchanged. For example, \:a\\b decodes to a\b.
std::u16string DecodeIniValue(std::u16string_view stored) {
  if (stored.substr(0, kEncodedMark.size()) != kEncodedMark) return std::u16string(stored);
  std::u16string out;
  for (size_t i = kEncodedMark.size(); i < stored.size(); ++i) {
    // A backslash as the last character has nothing to escape, so it is copied as it is.
    if (stored[i] != u'\\' || i + 1 == stored.size()) {
      out += stored[i];
      continue;
    }
    const char16_t next = stored[++i];
    switch (next) {
      case u'\\': out += u'\\'; break;
      case u'r': out += u'\r'; break;
      case u'n': out += u'\n'; break;
      case u't': out += u'\t'; break;
      case u'v': out += u'\v'; break;
      case u'f': out += u'\f'; break;
      case u'z': out += static_cast<char16_t>(0x1A); break;
      case u's': out += u' '; break;
      default:  // not one of ours (an edit by hand): kept as it stands
        out += u'\\';
        out += next;
    }
  }
  return out;
}

bool SameIniName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Lines are split at LF only; a CR just before the LF goes into the line end, and any other CR
// stays in the bytes. Empty input gives no lines. Input ending in LF gives no empty last line,
// because the loop stops when start reaches the size. For example, "a\r\nb" gives ("a", "\r\n")
// and ("b", "").
IniDocument::IniDocument(std::string_view gbkBytes) {
  size_t start = 0;
  while (start < gbkBytes.size()) {
    const size_t lf = gbkBytes.find('\n', start);
    if (lf == std::string_view::npos) {
      lines_.push_back(ParseLine(std::string(gbkBytes.substr(start)), ""));
      break;
    }
    const size_t cut = lf > start && gbkBytes[lf - 1] == '\r' ? lf - 1 : lf;
    lines_.push_back(ParseLine(std::string(gbkBytes.substr(start, cut - start)),
                               std::string(gbkBytes.substr(cut, lf + 1 - cut))));
    start = lf + 1;
  }
}

// The tests run in this order: blank, comment, section, key. So "[a" without any ']' becomes a key
// named "[a".
IniDocument::Line IniDocument::ParseLine(std::string bytes, std::string end) {
  Line line;
  line.bytes = std::move(bytes);
  line.end = std::move(end);
  const std::u16string text = FromGbk(line.bytes);
  const std::u16string_view trimmed = Trim(text);
  if (trimmed.empty()) return line;
  if (trimmed.front() == u';') {
    line.kind = Kind::kComment;
    return line;
  }
  // The last ']' closes the header and text after it is ignored; since front is '[', close is at
  // least 1.
  const size_t close = trimmed.rfind(u']');
  if (trimmed.front() == u'[' && close != std::u16string_view::npos) {
    line.kind = Kind::kSection;
    line.name = Trim(trimmed.substr(1, close - 1));
    return line;
  }
  line.kind = Kind::kKey;
  // The '=' is searched for in the raw bytes so that valueOffset is a byte offset Write can use to
  // keep the prefix.
  const size_t eq = FindEquals(line.bytes);
  if (eq == std::string::npos) {
    // A line without '=' is a key whose name is the whole trimmed line, with an empty value and
    // valueOffset npos.
    line.name = trimmed;
    return line;
  }
  line.name = Trim(FromGbk(std::string_view(line.bytes).substr(0, eq)));
  line.valueOffset = eq + 1;
  // The value is kept in its stored (possibly encoded) form; Read decodes it.
  line.value = Unquote(Trim(FromGbk(std::string_view(line.bytes).substr(eq + 1))));
  return line;
}

std::string IniDocument::Bytes() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.bytes;
    out += line.end;
  }
  return out;
}

std::optional<size_t> IniDocument::FindSection(std::u16string_view section) const {
  const std::u16string_view wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::kSection && SameIniName(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

// Comments and blank lines up to the next header count as part of the section.
size_t IniDocument::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::kSection) ++i;
  return i;
}

// Only the first copy of the section is searched, so a key that appears only in a later duplicate
// section is not found.
std::optional<size_t> IniDocument::FindKey(size_t header, std::u16string_view key) const {
  const std::u16string_view wanted = Trim(key);
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::kKey && SameIniName(lines_[i].name, wanted)) return i;
  }
  return std::nullopt;
}

// New lines copy the first line end in the file, so a file that uses "\n" stays "\n"; CRLF is the
// fallback.
const std::string& IniDocument::LineEnd() const {
  for (const Line& line : lines_) {
    if (!line.end.empty()) return line.end;
  }
  return kCrLf;
}

std::optional<std::u16string> IniDocument::Read(std::u16string_view section, std::u16string_view key) const {
  const auto header = FindSection(section);
  if (!header) return std::nullopt;
  const auto line = FindKey(*header, key);
  if (!line) return std::nullopt;
  return DecodeIniValue(lines_[*line].value);
}

bool IniDocument::HasSection(std::u16string_view section) const { return FindSection(section).has_value(); }

bool IniDocument::HasKey(std::u16string_view section, std::u16string_view key) const {
  const auto header = FindSection(section);
  return header && FindKey(*header, key);
}

// Duplicates are dropped by a linear scan, and each name keeps the spelling of its first
// appearance.
std::vector<std::u16string> IniDocument::Sections() const {
  std::vector<std::u16string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::kSection) continue;
    bool seen = false;
    for (const auto& name : names) seen = seen || SameIniName(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

std::vector<std::u16string> IniDocument::Keys(std::u16string_view section) const {
  std::vector<std::u16string> names;
  const auto header = FindSection(section);
  if (!header) return names;
  const size_t end = SectionEnd(*header);
  for (size_t i = *header + 1; i < end; ++i) {
    if (lines_[i].kind != Kind::kKey) continue;
    bool seen = false;
    for (const auto& name : names) seen = seen || SameIniName(name, lines_[i].name);
    if (!seen) names.push_back(lines_[i].name);
  }
  return names;
}

// All checks and conversions run before the first change, so a throwing CheckNames leaves the
// document untouched.
void IniDocument::Write(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  CheckNames(section, key);
  const std::string valueBytes = ToGbk(EncodeIniValue(value));
  const std::string end = LineEnd();
  const auto header = FindSection(section);
  if (header) {
    if (const auto found = FindKey(*header, key)) {
      Line& line = lines_[*found];
      std::string bytes;
      // A key line without '=' is rebuilt from its trimmed name, so any blanks in front of it are
      // lost.
      if (line.valueOffset == std::string::npos) {
        bytes = ToGbk(line.name) + "=";
      } else {
        // Keep the key as written, the '=' and the blanks after it.
        size_t keep = line.valueOffset;
        while (keep < line.bytes.size() && (line.bytes[keep] == ' ' || line.bytes[keep] == '\t')) ++keep;
        bytes = line.bytes.substr(0, keep);
      }
      // Re-parsing the new bytes refreshes name, value and valueOffset; the old line end is kept.
      line = ParseLine(bytes + valueBytes, line.end);
      return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    size_t at = SectionEnd(*header);
    while (at > *header + 1 && lines_[at - 1].kind == Kind::kBlank) --at;
    // The while loop stops at header + 1, so lines_[at - 1] is at least the header. If that line
    // is the file's last line with no end, it gets one so the new key does not join it. For
    // example, with header 0, key 1, blank 2 and header 3, the key is inserted at 2.
    if (lines_[at - 1].end.empty()) lines_[at - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  ParseLine(ToGbk(Trim(key)) + "=" + valueBytes, end));
    return;
  }
  // The same applies when the section is appended at the end of the file.
  if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = end;
  lines_.push_back(ParseLine("[" + ToGbk(Trim(section)) + "]", end));
  lines_.push_back(ParseLine(ToGbk(Trim(key)) + "=" + valueBytes, end));
}

// Tracks whether each line lies in a matching section, so every copy of the section and of the key
// is covered; lines before the first header belong to no section. An erase does not advance i.
void IniDocument::DeleteKey(std::u16string_view section, std::u16string_view key) {
  const std::u16string_view wanted = Trim(key);
  bool inSection = false;
  for (size_t i = 0; i < lines_.size();) {
    if (lines_[i].kind == Kind::kSection) inSection = SameIniName(lines_[i].name, Trim(section));
    if (inSection && lines_[i].kind == Kind::kKey && SameIniName(lines_[i].name, wanted)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Repeats because FindSection finds only the first copy; each pass erases from a header up to the
// next one, including the comments and blank lines in between.
void IniDocument::EraseSection(std::u16string_view section) {
  while (const auto header = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
  }
}

}  // namespace base::text
