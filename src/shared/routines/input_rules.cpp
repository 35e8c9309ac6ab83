/*
 * Holds the input rules that need no window: integer parsing through the ini reader, the blank
 * check for the number text, the typed-key limit and the length caption.
 */
#include "shared/routines/input_rules.h"

#include <string>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "base/text/ini_file.h"

namespace shared {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kCopy = 3;    // Ctrl+C
constexpr char16_t kPaste = 22;  // Ctrl+V
constexpr char16_t kCut = 24;    // Ctrl+X

// Covers the space and every code below it, so tabs, line breaks and NUL all count as blank.
bool IsBlankOrControl(char16_t c) { return c <= u' '; }

using base::text::Decimal;

}  // namespace

int StrToInt(std::u16string_view text) {
  // The ini reader already implements the class library's integer syntax.
  if (const auto value = base::text::ParseIniInteger(text)) return *value;
  throw EConvertError("'" + base::text::ToUtf8(text) + "' is not a valid integer value");
}

int InputNumberValue(std::u16string_view text) {
  std::u16string_view trimmed = text;
  while (!trimmed.empty() && IsBlankOrControl(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsBlankOrControl(trimmed.back())) trimmed.remove_suffix(1);
  if (trimmed.empty()) return 0;
  // Trimming only decides emptiness; the untrimmed text goes to StrToInt, so "  " reads as 0 while
  // " 12 " is parsed whole.
  return StrToInt(text);
}

bool TypedKeyAccepted(std::size_t length, int maxLength, char16_t key) {
  // Widened to long long so that a negative maxLength compares correctly: with -1 no length is
  // ever below it, and only the four listed keys pass.
  if (static_cast<long long>(length) < maxLength) return true;
  return key == kBackspace || key == kCopy || key == kPaste || key == kCut;
}

// With length 5 this gives 已经输入5字.
std::u16string TypedLengthText(std::size_t length) { return u"已经输入" + Decimal(length) + u"字"; }

}  // namespace shared
