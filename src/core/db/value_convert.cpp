/*
 * Converts between TFieldValue variants and the field types of columns. Text is parsed into
 * numbers strictly, and numbers are written back as text. A column's declared SQL type is mapped
 * to a TFieldType. ValueForField coerces a value into what a column of that type stores: NULL, an
 * integer, a double, or text, with dates as stored-form text. Text that cannot be converted throws
 * EDatabaseError, with the text in the message.
 */
#include "core/db/value_convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/db/db_error.h"
#include "core/db/sql_text.h"
#include "core/db/stored_date.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

std::u16string_view Trimmed(std::u16string_view s) {
  // Only space characters are trimmed; tabs and other blanks stay and make number parsing fail.
  const auto first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const auto last = s.find_last_not_of(u' ');
  return s.substr(first, last - first + 1);
}

// Numbers are ASCII; any other character makes the text no number.
bool AsciiOf(std::u16string_view s, std::string& out) {
  out.clear();
  for (char16_t c : s) {
    if (c >= 0x80) return false;
    out += static_cast<char>(c);
  }
  return true;
}

[[noreturn]] void NotA(std::string_view what, std::u16string_view text) {
  throw EDatabaseError(Cat("'", base::text::ToUtf8(text), "' is not a valid ", what, " value"));
}

std::int64_t ParseInteger(std::u16string_view text) {
  std::string a;
  const auto t = Trimmed(text);
  std::int64_t v = 0;
  if (AsciiOf(t, a) && !a.empty()) {
    // from_chars does not accept a leading '+', so it is skipped here. A '-' is left for
    // from_chars to read.
    const char* begin = a.data() + (a[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(begin, a.data() + a.size(), v);
    // The whole trimmed text must be used up: " 42 " gives 42, while "4 2" and "42abc" are
    // refused. Overflow also comes back as an error code and is refused.
    if (ec == std::errc() && p == a.data() + a.size()) return v;
  }
  NotA("integer", text);
}

double ParseFloat(std::u16string_view text) {
  std::string a;
  const auto t = Trimmed(text);
  double v = 0;
  if (AsciiOf(t, a) && !a.empty()) {
    const char* begin = a.data() + (a[0] == '+' ? 1 : 0);
    auto [p, ec] = std::from_chars(begin, a.data() + a.size(), v);
    // from_chars also reads "inf" and "nan", so the finiteness test is what refuses them.
    if (ec == std::errc() && p == a.data() + a.size() && std::isfinite(v)) return v;
  }
  NotA("floating point", text);
}

bool ContainsWord(std::u16string_view declType, std::u16string_view word) {
  // Matches anywhere as a substring, ignoring case, so "BIGINT" contains "INT" and "FLOAT"
  // contains "FLOA".
  for (std::size_t i = 0; i + word.size() <= declType.size(); ++i)
    if (SameSqlName(declType.substr(i, word.size()), word)) return true;
  return false;
}

}  // namespace

std::u16string IntegerText(std::int64_t v) {
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::u16string(buf, p);
}

std::u16string FloatText(double v) {
  char buf[40];
  // %.15g keeps 15 significant digits, so 0.1 prints as "0.1" rather than as its full binary
  // expansion.
  const int n = std::snprintf(buf, sizeof buf, "%.15g", v);
  return std::u16string(buf, buf + (n > 0 ? n : 0));
}

TFieldType FieldTypeOf(std::u16string_view declType, const TFieldValue& sample) {
  // An expression column has no declared type, so the type is taken from the sample's runtime
  // alternative.
  if (declType.empty()) {
    if (std::holds_alternative<std::int64_t>(sample)) return TFieldType::ftInteger;
    if (std::holds_alternative<double>(sample)) return TFieldType::ftFloat;
    return TFieldType::ftWideString;
  }
  // The schema spells each Jet type with its own SQL type name.
  if (SameSqlName(declType, u"INTEGER")) return TFieldType::ftAutoInc;
  if (ContainsWord(declType, u"SMALLINT")) return TFieldType::ftSmallint;
  if (ContainsWord(declType, u"INT")) return TFieldType::ftInteger;
  if (ContainsWord(declType, u"DOUBLE") || ContainsWord(declType, u"REAL") || ContainsWord(declType, u"FLOA"))
    return TFieldType::ftFloat;
  if (ContainsWord(declType, u"BOOL")) return TFieldType::ftBoolean;
  if (ContainsWord(declType, u"DATE")) return TFieldType::ftDateTime;
  return TFieldType::ftWideString;
}

int DeclaredSize(std::u16string_view declType) {
  const auto open = declType.find(u'(');
  if (open == std::u16string_view::npos) return 0;
  int n = 0;
  // "VARCHAR(50)" gives 50; no parenthesis, or no digits after it, gives 0.
  for (std::size_t i = open + 1; i < declType.size() && declType[i] >= u'0' && declType[i] <= u'9'; ++i)
    n = n * 10 + (declType[i] - u'0');
  return n;
}

bool IsNumericType(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc ||
         type == TFieldType::ftFloat;
}

std::u16string ValueToString(const TFieldValue& v, TFieldType type) {
  if (std::holds_alternative<std::monostate>(v)) return {};
  if (auto i = std::get_if<std::int64_t>(&v)) {
    if (type == TFieldType::ftBoolean) return *i ? u"True" : u"False";
    return IntegerText(*i);
  }
  if (auto d = std::get_if<double>(&v)) {
    if (type == TFieldType::ftDateTime)
      if (auto sd = StoredDateFromDayNumber(*d)) return FormatStoredDate(*sd);
    return FloatText(*d);
  }
  return std::get<std::u16string>(v);
}

std::int64_t ValueToInteger(const TFieldValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return 0;
  if (auto i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) {
    // The bound stays below the int64 limit, and a NaN fails the comparison too, so both throw
    // instead of overflowing llround. llround rounds halves away from zero: 2.5 gives 3.
    if (!(std::fabs(*d) < 9.2e18)) throw EDatabaseError("value out of the integer range");
    return std::llround(*d);
  }
  const auto& s = std::get<std::u16string>(v);
  if (Trimmed(s).empty()) return 0;
  return ParseInteger(s);
}

double ValueToFloat(const TFieldValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return 0;
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&v)) return *d;
  const auto& s = std::get<std::u16string>(v);
  if (Trimmed(s).empty()) return 0;
  return ParseFloat(s);
}

bool ValueToBoolean(const TFieldValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return false;
  if (auto i = std::get_if<std::int64_t>(&v)) return *i != 0;
  if (auto d = std::get_if<double>(&v)) return *d != 0;
  const auto t = Trimmed(std::get<std::u16string>(v));
  if (SameSqlName(t, u"true") || SameSqlName(t, u"yes")) return true;
  if (SameSqlName(t, u"false") || SameSqlName(t, u"no") || t.empty()) return false;
  // Text other than the words above must be a number, nonzero for true, such as "1" or "0.5"; any
  // other text throws.
  return ParseFloat(t) != 0;
}

TFieldValue ValueForField(const TFieldValue& v, TFieldType type) {
  const auto* text = std::get_if<std::u16string>(&v);
  switch (type) {
    case TFieldType::ftWideString:
      // Blank text stays text for string fields; only the other types turn it into NULL.
      if (std::holds_alternative<std::monostate>(v)) return v;
      return ValueToString(v, type);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
      if (text && Trimmed(*text).empty()) return std::monostate{};
      if (std::holds_alternative<std::monostate>(v)) return v;
      return ValueToInteger(v);
    case TFieldType::ftFloat:
      if (text && Trimmed(*text).empty()) return std::monostate{};
      if (std::holds_alternative<std::monostate>(v)) return v;
      return ValueToFloat(v);
    case TFieldType::ftBoolean:
      if (text && Trimmed(*text).empty()) return std::monostate{};
      if (std::holds_alternative<std::monostate>(v)) return v;
      return static_cast<std::int64_t>(ValueToBoolean(v) ? 1 : 0);
    case TFieldType::ftDateTime: {
      if (std::holds_alternative<std::monostate>(v)) return v;
      if (text) {
        if (Trimmed(*text).empty()) return std::monostate{};
        // Any accepted form is normalized: "2024/5/1" is stored as "2024-05-01 00:00:00".
        if (auto d = ParseStoredDate(*text)) return FormatStoredDate(*d);
        NotA("date and time", *text);
      }
      // Integers and doubles are both read as day numbers: 0 gives "1899-12-30 00:00:00".
      if (auto d = StoredDateFromDayNumber(ValueToFloat(v))) return FormatStoredDate(*d);
      throw EDatabaseError("date out of range");
    }
  }
  // A type not handled above gets the value unchanged.
  return v;
}

}  // namespace core::db
