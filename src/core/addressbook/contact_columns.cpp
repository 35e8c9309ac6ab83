/*
 * Answers two questions a sheet import asks about the customer table: how many characters a column
 * holds, and whether a cell's text is a date alone. ContactColumnLimit looks its answer up in one
 * fixed table. IsImportTargetColumn builds on that table but treats birthday and the group column
 * specially. SheetBirthday accepts only a date with no time of day, or that date at midnight.
 */
#include "core/addressbook/contact_columns.h"

#include <cmath>

#include "base/text/encoding.h"

namespace core::addressbook {

namespace {

struct TColumnLimit {
  std::u16string_view Column;
  int Limit;
};

// Linear lookup table; a column missing here gets limit 0 and so is no import target.
constexpr TColumnLimit kLimits[] = {
    {u"customergroupid", 255}, {u"name", 30},        {u"mobile", 12},      {u"sex", 2},
    {u"fposition", 20},        {u"company", 50},     {u"address", 50},     {u"postcode", 6},
    {u"txtuserdef1", 50},      {u"txtuserdef2", 50}, {u"txtuserdef3", 50}, {u"txtuserdef4", 50},
    {u"txtuserdef5", 50},
};

}  // namespace

int ContactColumnLimit(std::u16string_view column) {
  for (const TColumnLimit& c : kLimits)
    if (c.Column == column) return c.Limit;
  return 0;
}

bool IsImportTargetColumn(std::u16string_view column) {
  if (column == u"birthday") return true;
  // Birthday has no text limit but is still a target. The group column has a limit but is
  // excluded.
  return column != u"customergroupid" && ContactColumnLimit(column) > 0;
}

std::optional<base::text::TDateTime> SheetBirthday(std::u16string_view text) {
  // A time of day other than midnight makes the text no date alone.
  const std::size_t blank = text.find(u' ');
  // With a blank present, everything from it on must be exactly " 00:00:00": "2001-05-07 00:00:00"
  // passes, "2001-05-07 08:30:00" gives none.
  if (blank != std::u16string_view::npos && text.substr(blank) != u" 00:00:00") return std::nullopt;
  // With no blank, `blank` is npos and the whole text is the date.
  const std::u16string_view date = text.substr(0, blank);
  if (date.empty() || date.size() > 10) return std::nullopt;
  const std::optional<base::text::TDateTime> when = base::text::ParseDateTime(base::text::ToUtf8(date));
  // A parsed value with a fractional part carries a time of day, so it is refused as well.
  if (!when || *when != std::floor(*when)) return std::nullopt;
  return when;
}

}  // namespace core::addressbook
