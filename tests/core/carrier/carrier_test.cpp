/*
 * Tests `GetCarrier` and `IsValidPhoneNumber`, which read three comma-separated prefix lists
 * (Mobile, Unicom, Telecom) from a `TgParams` record. The cases show the following rules. A number
 * is matched against the lists in that order, and the first match wins. A number that matches no
 * list counts as Mobile. A leading "0" means a fixed line unless a mobile range follows it.
 * Validity also depends on length, ASCII digits and list membership. The last test checks that the
 * one-argument overloads fall back to the shared `gParam`; it saves that record first and puts it
 * back at the end.
 */
#include "core/carrier/carrier.h"

#include <gtest/gtest.h>

#include "base/text/encoding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace core {
namespace {

// Sets only the three prefix lists, to the program's built-in defaults, so numbers are classified
// as the shipped settings would classify them.
TgParams DefaultLists() {
  TgParams p;
  p.ChinaMobileList = kDefaultChinaMobileList;
  p.ChinaUnicomList = kDefaultChinaUnicomList;
  p.ChinaTelecomList = kDefaultChinaTelecomList;
  return p;
}

TEST(Carrier, ClassifiesByPrefixWithTheDefaultLists) {
  const TgParams p = DefaultLists();
  struct Case {
    const char16_t* number;
    std::uint8_t carrier;
  } cases[] = {
      {u"13912345678", kCarrierChinaMobile},  {u"13012345678", kCarrierChinaUnicom},
      {u"18912345678", kCarrierChinaTelecom}, {u"17012345678", kCarrierChinaMobile},  // in no list
      {u"01012345678", kCarrierFixedLine},    {u"075512345678", kCarrierFixedLine},
      {u"013912345678", kCarrierChinaMobile},  // leading zero kept: "013" is in no list
      {u"0", kCarrierFixedLine},              {u"", kCarrierChinaMobile},
      {u"13", kCarrierChinaMobile},           {u"15", kCarrierChinaMobile},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCarrier(c.number, p), c.carrier) << base::text::ToUtf8(c.number);
}

// The built-in prefix lists as the settings define them, written out here
// as text so that a prefix missing from (or added to) the program's defaults
// shows up as a wrongly classified or wrongly refused number.
struct ListedPrefixes {
  const char16_t* prefixes;
  std::uint8_t carrier;
  const char* name;
} const kBuiltInLists[] = {
    {u"134,135,136,137,138,139,150,151,152,157,158,159,187,188,147", kCarrierChinaMobile, "Mobile"},
    {u"130,131,132,155,156,185,186", kCarrierChinaUnicom, "Unicom"},
    {u"180,189,133,153", kCarrierChinaTelecom, "Telecom"},
};

// Splits at each comma and keeps empty pieces. Because the loop runs while `start <= size`, an
// empty list gives {""}, and "a,b" gives "a" (comma at 1, start 2) then "b" (no comma, cut at size
// 3, start 4, stop).
std::vector<std::u16string> SplitPrefixes(std::u16string_view list) {
  std::vector<std::u16string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    // `std::min` turns a missing comma (npos) into the end of the list, so the last piece is still
    // taken.
    const std::size_t comma = std::min(list.find(u',', start), list.size());
    out.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

TEST(Carrier, EveryBuiltInPrefixClassifiesAndValidatesAsItsOperator) {
  const TgParams p = DefaultLists();
  for (const ListedPrefixes& list : kBuiltInLists) {
    for (const std::u16string& prefix : SplitPrefixes(list.prefixes)) {
      // A three-digit prefix plus eight digits makes the 11-digit length; the two checks below use
      // 10 and 12 digits.
      const std::u16string number = prefix + u"12345678";
      SCOPED_TRACE(std::string(list.name) + " " + base::text::ToUtf8(number));
      EXPECT_EQ(GetCarrier(number, p), list.carrier);
      EXPECT_TRUE(IsValidPhoneNumber(number, p));
      // The same prefix with one digit too few or too many is no mobile number.
      EXPECT_FALSE(IsValidPhoneNumber(prefix + u"1234567", p));
      EXPECT_FALSE(IsValidPhoneNumber(prefix + u"123456789", p));
    }
  }
}

TEST(Carrier, PrefixesInNoBuiltInListAreMobileButNotValid) {
  const TgParams p = DefaultLists();
  // None of these prefixes appears in the default lists, so each number falls back to Mobile yet
  // fails validation.
  for (const char16_t* prefix : {u"140", u"145", u"154", u"170", u"176", u"181", u"183", u"199", u"100"}) {
    const std::u16string number = std::u16string(prefix) + u"12345678";
    SCOPED_TRACE(base::text::ToUtf8(number));
    EXPECT_EQ(GetCarrier(number, p), kCarrierChinaMobile);
    EXPECT_FALSE(IsValidPhoneNumber(number, p));
  }
}

// A leading "0" means a fixed line, except before "13", "14", "15" and "18",
// where it is a mobile number written with a trunk zero: that one reaches the
// lists with its zero kept ("013" ...), matches none and counts as Mobile.
TEST(Carrier, LeadingZeroIsFixedLineExceptBeforeMobileRanges) {
  const TgParams p = DefaultLists();
  struct Case {
    const char16_t* number;
    std::uint8_t carrier;
    // A zero-started number is valid only at 11 or 12 characters; "0185123456" has 10, so it is
    // refused.
    bool valid;  // 11 or 12 characters starting with "0"
  } cases[] = {
      {u"013912345678", kCarrierChinaMobile, true},  {u"014712345678", kCarrierChinaMobile, true},
      {u"015312345678", kCarrierChinaMobile, true},  {u"018912345678", kCarrierChinaMobile, true},
      {u"01301234567", kCarrierChinaMobile, true},   {u"0185123456", kCarrierChinaMobile, false},
      {u"01012345678", kCarrierFixedLine, true},     {u"02112345678", kCarrierFixedLine, true},
      {u"016912345678", kCarrierFixedLine, true},    {u"017012345678", kCarrierFixedLine, true},
      {u"011912345678", kCarrierFixedLine, true},    {u"019912345678", kCarrierFixedLine, true},
      {u"075512345678", kCarrierFixedLine, true},    {u"0755123456", kCarrierFixedLine, false},
      {u"0755123456789", kCarrierFixedLine, false},  {u"01", kCarrierFixedLine, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.number));
    EXPECT_EQ(GetCarrier(c.number, p), c.carrier);
    EXPECT_EQ(IsValidPhoneNumber(c.number, p), c.valid);
  }
}

// With the Mobile list empty, "139" matches no list and is not valid. Unicom is checked before
// Telecom, so "189", which is in both lists, goes to Unicom.
TEST(Carrier, FirstListWinsAndEmptyListsMatchNothing) {
  TgParams p;
  p.ChinaMobileList = u"";
  p.ChinaUnicomList = u"189";
  p.ChinaTelecomList = u"189,133";
  EXPECT_EQ(GetCarrier(u"18912345678", p), kCarrierChinaUnicom);
  EXPECT_EQ(GetCarrier(u"13312345678", p), kCarrierChinaTelecom);
  EXPECT_FALSE(IsValidPhoneNumber(u"13912345678", p));
}

// Surrounding spaces, tabs and line ends are trimmed. Inner spaces, signs, letters and full-width
// digits are refused.
TEST(Carrier, AcceptsOnlyPlausibleNumbersOfAsciiDigits) {
  const TgParams p = DefaultLists();
  struct Case {
    const char16_t* number;
    bool valid;
  } cases[] = {
      {u"13912345678", true},       {u"  13912345678\t\r\n", true},
      {u"1391234567", false},       {u"139123456789", false},
      {u"01012345678", true},       {u"075512345678", true},
      {u"0755123456", false},       {u"1391234567a", false},
      {u"17012345678", false},      {u"", false},
      {u"   ", false},              {u"+13912345678", false},
      {u"-1391234567", false},      {u"１３９１２３４５６７８", false},  // full-width digits
      {u"139 1234 5678", false},    {u"0139123456789", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidPhoneNumber(c.number, p), c.valid) << base::text::ToUtf8(c.number);
}

// `EXPECT` failures do not return from the test, so `gParam` is always restored at the end. Moving
// "130" into the Mobile list shows that the defaulted calls read the global record.
TEST(Carrier, UsesTheGlobalRecordByDefault) {
  const TgParams saved = gParam;
  gParam = DefaultLists();
  gParam.ChinaMobileList = u"130";
  gParam.ChinaUnicomList = u"";
  EXPECT_EQ(GetCarrier(u"13012345678"), kCarrierChinaMobile);
  EXPECT_TRUE(IsValidPhoneNumber(u"13012345678"));
  gParam = saved;
}

}  // namespace
}  // namespace core
