// The number-domain dialog's lists: what is accepted (and how it is stored),
// what is refused with which warning, and that stored lists decide the
// number test at once.
#include "core/settings/prefix_lists.h"

#include <gtest/gtest.h>

#include "config_file.h"
#include "core/carrier/carrier.h"

namespace core::settings {
namespace {

using settings_test::ConfigFile;

// Entries lose surrounding spaces and line breaks, and a full-width comma counts as a separator;
// every list is stored as bare three-digit entries joined by plain commas.
TEST(PrefixLists, CommaSeparatedThreeDigitEntriesAreAcceptedInTheirStoredForm) {
  const struct {
    const char16_t* typed;
    const char16_t* stored;
  } cases[] = {
      {u"134,135,136", u"134,135,136"},
      {u"180", u"180"},
      {u" 134 , 135\r\n,136 ", u"134,135,136"},
      {u"134，135", u"134,135"},  // the full-width comma of a Chinese keyboard
      {u"134,\r\n135", u"134,135"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.typed));
    // The other two lists hold one valid entry each, so only the typed list can make the check
    // fail.
    const TPrefixCheck check = CheckPrefixLists({c.typed, u"130", u"133"});
    EXPECT_EQ(check.Warning, u"");
    // Lists is the stored form of all three lists, not the text as typed.
    EXPECT_EQ(check.Lists, (TPrefixLists{c.stored, u"130", u"133"}));
  }
}

// Every bad entry is tried in each of the three lists, and the warning must begin with that list's
// name.
TEST(PrefixLists, AnythingElseIsRefusedWithAWarningNamingTheListAndTheEntry) {
  const struct {
    const char16_t* typed;
    const char16_t* says;  // part of the warning
  } cases[] = {
      {u"", u"不能为空"},
      {u" \r\n ", u"不能为空"},
      {u"13a", u"“13a”"},
      {u"1345", u"“1345”"},
      {u"13", u"“13”"},
      {u"134 135", u"“134 135”"},
      {u"134;135", u"“134;135”"},
      {u"134,,135", u"多余的逗号"},
      {u"134,", u"多余的逗号"},
      {u",134", u"多余的逗号"},
      {u"\uFF11\uFF13\uFF14", u"“\uFF11\uFF13\uFF14”"},  // full-width digits
  };
  // which picks the member of TPrefixLists that the typed text replaces, in the order mobile,
  // unicom, telecom.
  const struct {
    const char16_t* name;
    int which;
  } lists[] = {{u"中国移动", 0}, {u"中国联通", 1}, {u"中国电信", 2}};
  for (const auto& list : lists) {
    for (const auto& c : cases) {
      SCOPED_TRACE(base::text::ToUtf8(std::u16string(list.name) + u" " + c.typed));
      // The two lists not under test keep valid entries, so any warning is about the one replaced.
      TPrefixLists typed{u"134", u"130", u"133"};
      (list.which == 0 ? typed.ChinaMobile : list.which == 1 ? typed.ChinaUnicom : typed.ChinaTelecom) = c.typed;
      const TPrefixCheck check = CheckPrefixLists(typed);
      ASSERT_NE(check.Warning, u"");
      // rfind from position 0 returns 0 only when the warning starts with the list's name.
      EXPECT_EQ(check.Warning.rfind(list.name, 0), 0u) << "names the list first";
      // A bad entry is quoted whole, spaces included; empty lists and stray commas get their own
      // messages instead.
      EXPECT_NE(check.Warning.find(c.says), std::u16string::npos);
      EXPECT_NE(check.Warning.find(u"3位数字"), std::u16string::npos) << "says what is expected";
    }
  }
}

TEST(PrefixLists, StoredListsReachTheFileAndDecideTheNumberTestAtOnce) {
  ConfigFile config;
  // The [SMS] section already holds another key, so storing can be shown to leave it in place.
  config.Write(u"[SMS]\r\nUseSMSSIGN=-1\r\n");
  TgParams params;
  params.ChinaMobileList = kDefaultChinaMobileList;
  params.ChinaUnicomList = kDefaultChinaUnicomList;
  params.ChinaTelecomList = kDefaultChinaTelecomList;
  // With the delivered lists 180 is China Telecom (2) and 199 no mobile prefix.
  EXPECT_EQ(GetCarrier(u"18012345678", params), 2);
  EXPECT_FALSE(IsValidPhoneNumber(u"19912345678", params));

  // The space after the comma is dropped, so "134, 135" is stored as "134,135".
  const TPrefixCheck check = CheckPrefixLists({u"134, 135", u"130,180", u"133,199"});
  ASSERT_EQ(check.Warning, u"");
  StorePrefixLists(check.Lists, params, config.Ini());
  // StorePrefixLists changes params at once; PrefixListsOf and the number tests below read the new
  // lists without any reload.
  EXPECT_EQ(PrefixListsOf(params), (TPrefixLists{u"134,135", u"130,180", u"133,199"}));
  EXPECT_EQ(config.Key(u"SMS", u"ChinaMobileList"), u"134,135");
  EXPECT_EQ(config.Key(u"SMS", u"ChinaUnicomList"), u"130,180");
  EXPECT_EQ(config.Key(u"SMS", u"ChinaTelecomList"), u"133,199");
  EXPECT_EQ(config.Key(u"SMS", u"UseSMSSIGN"), u"-1") << "the section's other keys stay";

  // 180 now sits in the second list, and GetCarrier reports 0 for it.
  EXPECT_EQ(GetCarrier(u"18012345678", params), 0) << "180 is China Unicom now";
  EXPECT_EQ(GetCarrier(u"19912345678", params), 2);
  EXPECT_TRUE(IsValidPhoneNumber(u"19912345678", params));
  // A prefix found in no stored list makes a number invalid.
  EXPECT_FALSE(IsValidPhoneNumber(u"13812345678", params)) << "138 is in no list any more";
}

}  // namespace
}  // namespace core::settings
