/*
 * Converts booleans to and from their ini text and reads and writes them as keys of the [SMS]
 * section.
 */
#include "core/params/bool_text.h"

namespace core {
namespace {

bool SameLetters(std::u16string_view text, std::u16string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only ASCII A to Z are folded, and lower must already be lowercase.
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] - u'A' + u'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

bool IsDecimalInteger(std::u16string_view text) {
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

std::u16string BoolToText(bool value) { return value ? u"-1" : u"0"; }

std::optional<bool> BoolFromText(std::u16string_view text) {
  // Any integer with a non-zero digit is true: after the digit check, any character other than a
  // sign or 0 is a digit from 1 to 9, so "-0" and "+000" are false and "+007" is true.
  if (IsDecimalInteger(text)) return text.find_first_not_of(u"+-0") != std::u16string_view::npos;
  if (SameLetters(text, u"true")) return true;
  if (SameLetters(text, u"false")) return false;
  return std::nullopt;
}

std::optional<bool> ReadSmsBool(const base::text::TIniFile& config, std::u16string_view ident) {
  // A missing key gives nullopt without a read; a present but empty value also gives nullopt,
  // since empty text is no boolean.
  if (!config.ValueExists(u"SMS", ident)) return std::nullopt;
  return BoolFromText(config.ReadString(u"SMS", ident, u""));
}

void WriteSmsBool(base::text::TIniFile& config, std::u16string_view ident, bool value) {
  config.WriteString(u"SMS", ident, BoolToText(value));
}

}  // namespace core
