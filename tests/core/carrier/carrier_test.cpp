#include "core/carrier/carrier.h"

#include <gtest/gtest.h>

#include "base/text/encoding.h"

namespace core {
namespace {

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

TEST(Carrier, FirstListWinsAndEmptyListsMatchNothing) {
  TgParams p;
  p.ChinaMobileList = u"";
  p.ChinaUnicomList = u"189";
  p.ChinaTelecomList = u"189,133";
  EXPECT_EQ(GetCarrier(u"18912345678", p), kCarrierChinaUnicom);
  EXPECT_EQ(GetCarrier(u"13312345678", p), kCarrierChinaTelecom);
  EXPECT_FALSE(IsValidPhoneNumber(u"13912345678", p));
}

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
