// The recipient list: number entry, bulk adds, filtering, counts, limits and labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/file_bytes.h"
#include "core/carrier/carrier.h"
#include "core/messaging/compose_labels.h"
#include "core/messaging/number_import.h"
#include "core/messaging/prefix_table.h"
#include "core/messaging/recipient_store.h"
#include "messaging_params.h"
#include "support/temp_folder.h"

namespace {

using namespace core::messaging;
using Strings = std::vector<std::u16string>;

// Collects each entry's displayed text in list order. This can differ from the stored Number, for
// example when a library number is masked.
std::vector<std::u16string> Shown(const TRecipientStore& s) {
  std::vector<std::u16string> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back(s.Shown(i));
  return out;
}

// Each text is parsed with the store's prefix table, and the accepted numbers are added. Tokens
// split at commas and line breaks and are trimmed of blanks. A 12-digit number starting 013 drops
// its first 0, while 010 and 0755 numbers stay whole, and a NUL ends the text. The listed numbers
// come out sorted, and the rejects in the order they were read.
TEST(NumberEntry, TextImportTable) {
  const core::TgParams params = messaging_test::DefaultParams();
  struct Case {
    const char* name;
    std::u16string text;
    Strings listed;   // in list order
    Strings rejects;  // in reading order
  } const cases[] = {
      {"blanks around a number are trimmed", u"  13912345678\t", {u"13912345678"}, {}},
      {"12 digits beginning 013 lose the trunk 0", u"013912345678", {u"13912345678"}, {}},
      {"a number beginning 010 is kept", u"01012345678", {u"01012345678"}, {}},
      {"12 digits beginning 0755 are kept", u"075512345678", {u"075512345678"}, {}},
      {"comma, blank, comma: both numbers and one empty reject", u"13912345678, ,13012345678",
       {u"13012345678", u"13912345678"}, {u""}},
      {"a trailing comma ends the line", u"13912345678,", {u"13912345678"}, {}},
      {"a leading comma is an empty token", u",13912345678", {u"13912345678"}, {u""}},
      {"invalid tokens are rejects, trimmed", u"1391234567\r\n 1391234567x \n17012345678\r18912345678",
       {u"18912345678"}, {u"1391234567", u"1391234567x", u"17012345678"}},
      {"empty lines add nothing", u"\r\n\r\n13912345678\r\n\r\n", {u"13912345678"}, {}},
      {"the text ends at a NUL", std::u16string(u"13912345678\n") + u'\0' + u"13012345678", {u"13912345678"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store for each case, so no case sees numbers added by another.
    TRecipientStore store(params);
    const TNumberImport in = ParseNumberText(c.text, store.Prefixes());
    store.AddNumbers(in.Accepted);
    EXPECT_EQ(Shown(store), c.listed);
    EXPECT_EQ(in.Rejects, c.rejects);
  }
}

// WriteRejectFile writes InputError.txt inside the given folder, which does not exist beforehand.
// It writes one reject per line with CRLF, an empty reject as an empty line, and the text in GBK.
// RejectNoticeText embeds whatever path it is given.
TEST(NumberEntry, RejectFileIsGbkOneALineAndTheNoticeNamesIt) {
  testing_support::TempFolder dir;
  const auto file = WriteRejectFile(dir / "new", {u"", u"号码", u"123"});
  EXPECT_EQ(file, dir / "new" / "InputError.txt");
  EXPECT_EQ(base::text::ReadFileBytes(file), std::string("\r\n\xBA\xC5\xC2\xEB\r\n" "123\r\n"));
  EXPECT_EQ(RejectNoticeText(u"C:\\p\\InputError.txt"),
            u"文件中手机号码已经成功导入，但部分错误号码无法导出\r\n这些号码被保存到C:\\p\\InputError.txt。\r\n"
            u"[确定]将打开错误号码文件，[取消]则不会打开。");
}

// Without a byte order mark the file is decoded as GBK, so the non-digit token becomes a single
// rejected character. A missing file sets Error and accepts nothing.
TEST(NumberEntry, FileIsReadAsGbkAndAMissingFileIsAnError) {
  testing_support::TempFolder dir;
  base::text::WriteFileBytes(dir / "n.txt", "13912345678,\xBA\xC5\r\n");
  const core::TgParams params = messaging_test::DefaultParams();
  const TPrefixTable prefixes(params);
  const TNumberImport in = ReadNumberFile(dir / "n.txt", prefixes);
  EXPECT_EQ(in.Accepted, Strings{u"13912345678"});
  EXPECT_EQ(in.Rejects, Strings{u"号"});
  EXPECT_TRUE(in.Error.empty());
  const TNumberImport missing = ReadNumberFile(dir / "none.txt", prefixes);
  EXPECT_FALSE(missing.Error.empty());
  EXPECT_TRUE(missing.Accepted.empty());
}

// Text as Notepad saves it as "Unicode": the mark FF FE, then UTF-16 little-endian.
std::string Utf16LeFile(std::u16string_view text) {
  // Writes each UTF-16 code unit low byte first, then high byte.
  std::string bytes("\xFF\xFE");
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// With a UTF-8 or UTF-16LE mark, the file is decoded in that encoding and the mark is dropped
// before tokenising. It gives the same numbers and rejects as the GBK file.
TEST(NumberEntry, AFileWithAByteOrderMarkIsReadInItsEncoding) {
  testing_support::TempFolder dir;
  const core::TgParams params = messaging_test::DefaultParams();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "\xEF\xBB\xBF" "13912345678,\xE5\x8F\xB7\r\n13012345678\r\n"},
      {"UTF-16 little-endian", Utf16LeFile(u"13912345678,号\r\n13012345678")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::text::WriteFileBytes(dir / "n.txt", c.bytes);
    const TNumberImport in = ReadNumberFile(dir / "n.txt", TPrefixTable(params));
    EXPECT_EQ(in.Accepted, (Strings{u"13912345678", u"13012345678"})) << "the first number keeps its first digit";
    EXPECT_EQ(in.Rejects, Strings{u"号"});
    EXPECT_TRUE(in.Error.empty());
  }
}

// 200000 numbers on one line, each 13900000000 + 7i, the largest being 13901399993. All stay
// within the 139 prefix, so none is rejected, and all are counted at operator index 1. The
// trailing comma adds nothing.
TEST(NumberEntry, OneLineOfManyNumbers) {
  const core::TgParams params = messaging_test::DefaultParams();
  std::u16string line;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const std::string s = std::to_string(13900000000LL + i * 7);
    line.append(s.begin(), s.end());
    line += u',';
  }
  TRecipientStore store(params);
  const TNumberImport in = ParseNumberText(line, store.Prefixes());
  EXPECT_TRUE(in.Rejects.empty());
  store.AddNumbers(in.Accepted);
  EXPECT_EQ(store.Count(), n);
  EXPECT_EQ(store.OperatorCounts()[1], n);
}

// The prefix table must agree with core::IsValidPhoneNumber and core::GetCarrier on validity and
// carrier for every input. This is checked under the default lists and under a second set where
// 139 is in two lists and one list is empty. The inputs include blanks, short and long numbers,
// letters, "+" and 010 or 0755 numbers.
TEST(PrefixTable, AgreesWithTheSharedTests) {
  core::TgParams params = messaging_test::DefaultParams();
  const Strings inputs = {u"",           u"1",           u"13",          u"139",          u"13912345678",
                          u"1391234567", u"139123456789", u" 13912345678 ", u"13012345678", u"18912345678",
                          u"17012345678", u"01012345678", u"075512345678", u"07551234567",  u"0755123456",
                          u"01391234567", u"013912345678", u"1391234567a",  u"+3912345678",  u"14712345678"};
  // On the second pass the lists are replaced before a new table is built, so the table must
  // resolve overlaps and empty lists the same way those functions do.
  for (int lists = 0; lists < 2; ++lists) {
    if (lists == 1) {
      params.ChinaMobileList = u"170,139";
      params.ChinaUnicomList = u"139,130";
      params.ChinaTelecomList = u"";
    }
    const TPrefixTable table(params);
    for (const auto& s : inputs) {
      SCOPED_TRACE(std::string(s.begin(), s.end()));
      EXPECT_EQ(table.IsValid(s), core::IsValidPhoneNumber(s, params));
      EXPECT_EQ(table.Carrier(s), core::GetCarrier(s, params));
    }
  }
}

// Library numbers are added first, then plain ones, then typed ones. FilterDuplicates compares
// numbers after trimming and finds copies even when they are not neighbours. When copies meet, the
// copy shown in full is kept. Two different library numbers with the same mask both stay, because
// their stored Numbers differ.
TEST(RecipientStore, FilterTable) {
  const core::TgParams params = messaging_test::DefaultParams();
  struct Case {
    const char* name;
    Strings plain, mobile, library;
    Strings shownAfter;
    Strings sentAfter;
  } const cases[] = {
      {"blank-padded copies", {u" 13800000001", u"13800000001  ", u"\t13800000001"}, {}, {},
       {u"13800000001"}, {u"13800000001"}},
      {"trimmed copies that would not be neighbours", {u"13800000001", u"0755123456789", u" 13800000001", u"  0755123456789"},
       {u"13900000000"}, {},
       {u"0755123456789", u"13800000001", u"13900000000"}, {u"0755123456789", u"13800000001", u"13900000000"}},
      {"two library numbers equal after masking are both kept", {}, {}, {u"13800000011", u"13800000022"},
       {u"138000000**", u"138000000**"}, {u"13800000011", u"13800000022"}},
      {"a typed number and the same library number: the one shown in full stays", {}, {u"13800000011"},
       {u"13800000011"}, {u"13800000011"}, {u"13800000011"}},
      {"three copies from three adds", {u"13800000002"}, {u"13800000002"}, {u"13800000002"},
       {u"13800000002"}, {u"13800000002"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRecipientStore store(params);
    store.AddLibraryNumbers(c.library);
    store.AddPlainNumbers(c.plain);
    store.AddNumbers(c.mobile);
    store.FilterDuplicates();
    EXPECT_EQ(Shown(store), c.shownAfter);
    Strings sent;
    for (const auto& e : store.Entries()) sent.push_back(e.Number);
    EXPECT_EQ(sent, c.sentAfter);
    const std::string count = std::to_string(c.shownAfter.size());
    // The count label is just the entry count as decimal text.
    EXPECT_EQ(CountLabelText(store.Count()), std::u16string(count.begin(), count.end()));
  }
}

// AddNumbers merges each batch into sorted order and skips empty and blank-only numbers.
// Duplicates stay until FilterDuplicates, which returns how many it removed (1 here).
TEST(RecipientStore, BulkAddsMergeInOrderAndKeepDuplicatesUntilFiltered) {
  const core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store(params);
  store.AddNumbers({u"13900000003", u"13900000001", u"13900000003"});
  store.AddNumbers({u"13900000002", u"13000000000", u"", u"   "});
  EXPECT_EQ(Shown(store), (Strings{u"13000000000", u"13900000001", u"13900000002", u"13900000003", u"13900000003"}))
      << "empty numbers are skipped";
  EXPECT_EQ(store.FilterDuplicates(), 1);
  EXPECT_EQ(store.Count(), 4);
  // Delete accepts indices in any order and ignores repeats and out-of-range values (3 twice, 99,
  // -1). Here it removes entries 0 and 3 of the four left.
  store.Delete({3, 0, 3, 99, -1});
  EXPECT_EQ(Shown(store), (Strings{u"13900000001", u"13900000002"}));
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{0, 2, 0, 0}));
}

// The counts are indexed by operator. 130 and 131 count at index 0, 139 at index 1, 189 and the
// library 133 at index 2, and 010 and 0755 at index 3. Library numbers are counted, and Clear
// zeroes every count.
TEST(RecipientStore, CountsPerOperator) {
  const core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store(params);
  store.AddNumbers({u"13912345678", u"13012345678", u"13112345678", u"18912345678", u"01012345678", u"075512345678"});
  store.AddLibraryNumbers({u"13312345678"});
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{2, 1, 2, 2}));
  store.Clear();
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{0, 0, 0, 0}));
}

// A new list starts from SMSLengthLimit[1]. Each AddNumbers lowers the limit to the smallest limit
// among the added numbers' operators and never raises it, so 56 survives a later 70. Deleting and
// library adds leave the limit as it is. RecalcLengthLimit takes the minimum of 70 and the limits
// of all entries, library entries included.
TEST(RecipientStore, LengthLimitTable) {
  core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store(params);
  EXPECT_EQ(store.LengthLimit(), 70) << "a new list starts from the Mobile limit";
  store.AddNumbers({u"01012345678"});  // PHS, 56
  store.AddNumbers({u"18912345678"});  // Telecom, 70
  EXPECT_EQ(store.LengthLimit(), 56) << "a Telecom number after a PHS number leaves 56";
  store.Delete({0, 1});
  EXPECT_EQ(store.LengthLimit(), 56) << "deleting does not recalculate";
  store.RecalcLengthLimit();
  EXPECT_EQ(store.LengthLimit(), 70) << "recalculating an empty list gives 70";
  store.AddLibraryNumbers({u"07551234567"});
  EXPECT_EQ(store.LengthLimit(), 70) << "library numbers do not lower the limit when added";
  store.RecalcLengthLimit();
  EXPECT_EQ(store.LengthLimit(), 56) << "but recalculation counts them";
  store.Clear();
  // The store sees later edits to params, so the new SMSLengthLimit[1] takes effect at the next
  // Clear.
  params.SMSLengthLimit[1] = 65;
  store.Clear();
  EXPECT_EQ(store.LengthLimit(), 65) << "clearing restores the Mobile limit";
  params.SMSLengthLimit = {60, 80, 80, 80};
  store.AddNumbers({u"13012345678"});
  store.RecalcLengthLimit();
  EXPECT_EQ(store.LengthLimit(), 60);
  params.SMSLengthLimit = {90, 90, 90, 90};
  store.RecalcLengthLimit();
  EXPECT_EQ(store.LengthLimit(), 70) << "recalculation starts from 70";
}

// The prefix table is built once and kept: a change of the settings' lists
// must still reach the next add, the recalculation and the validity test.
TEST(RecipientStore, FollowsAChangeOfThePrefixListsBetweenAdds) {
  core::TgParams params = messaging_test::DefaultParams();
  TRecipientStore store(params);
  EXPECT_FALSE(store.Prefixes().IsValid(u"17012345678"));
  store.AddNumbers({u"13012345678"});
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{1, 0, 0, 0}));
  // After this change 130 belongs to index 2 and 170 becomes valid. The entry already added keeps
  // its old operator until RecalcLengthLimit recounts it, which also refreshes OperatorCounts. 132
  // is now in no list, so it is rejected.
  params.ChinaUnicomList = u"131";
  params.ChinaTelecomList = u"130,170";
  EXPECT_TRUE(store.Prefixes().IsValid(u"17012345678"));
  store.AddNumbers({u"13012345679"});
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{1, 0, 1, 0})) << "the new number by the new lists";
  store.RecalcLengthLimit();
  EXPECT_EQ(store.OperatorCounts(), (std::array<int, 4>{0, 0, 2, 0})) << "both numbers by the new lists";
  EXPECT_EQ(ParseNumberText(u"17012345678,13212345678", store.Prefixes()).Accepted, Strings{u"17012345678"});
}

// With the flag set, the label shows the room left as limit minus signature minus length (70 − 10
// − 5 = 55, going negative at 65 to give −5) and the total limit. Without the flag it shows only
// the length. LengthLimitLabelText lists the operators in the order index 1, 0, 2, 3.
TEST(ComposeLabels, LengthAndLimitTexts) {
  EXPECT_EQ(LengthLabelText(5, true, 70, 10),
            u"当前短信长度：5个字；您还可以输入：55个字。包括签名在内，总长度为:70个字");
  EXPECT_EQ(LengthLabelText(65, true, 70, 10),
            u"当前短信长度：65个字；您还可以输入：-5个字。包括签名在内，总长度为:70个字");
  EXPECT_EQ(LengthLabelText(65, false, 70, 10), u"当前短信长度：65个字");
  EXPECT_EQ(LengthLimitLabelText({61, 62, 63, 56}), u"单条短信可发送字数：移动[62]，联通[61]，电信[63]，小灵通[56]");
  EXPECT_EQ(CountLabelText(0), u"0");
}

TEST(ComposeLabels, SignatureAtTheLimit) {
  // Limit 70 and a 10-character signature: the 60th character can be typed, the 61st cannot.
  EXPECT_TRUE(CanTypeInSingleMode(59, 70, 10));
  // CanTypeInSingleMode asks whether one more character still fits, meaning the length is below
  // limit minus signature. FitsSingleMode asks whether the current length fits, meaning it is at
  // most limit minus signature.
  EXPECT_FALSE(CanTypeInSingleMode(60, 70, 10));
  EXPECT_TRUE(FitsSingleMode(60, 70, 10));
  EXPECT_FALSE(FitsSingleMode(61, 70, 10));
  EXPECT_TRUE(CanTypeInSingleMode(69, 70, 0));
  EXPECT_FALSE(CanTypeInSingleMode(70, 70, 0));
}

// MaskedText replaces up to the last two characters with asterisks. NormalizeNumber trims blanks,
// and in these cases drops a leading 0 when a 1 follows, unless the number starts with 010: "013…"
// and "01" lose the 0, while "0101" and "0755" keep it.
TEST(RecipientStore, MaskingAndNormalizing) {
  EXPECT_EQ(MaskedText(u"13800000011"), u"138000000**");
  EXPECT_EQ(MaskedText(u"1"), u"*");
  const struct {
    std::u16string in, out, plain;  // plain: as the sent-history import lists it
  } cases[] = {{u" 013912345678 ", u"13912345678", u"013912345678"},
               {u"01012345678", u"01012345678", u"01012345678"},
               {u"0101", u"0101", u"0101"},
               {u"01", u"1", u"01"},
               {u"0755", u"0755", u"0755"},
               {u" ", u"", u""},
               {u"", u"", u""}};
  const core::TgParams params = messaging_test::DefaultParams();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
    EXPECT_EQ(NormalizeNumber(c.in), c.out);
    // The add-to-list routine lists exactly that (an empty number not at all);
    // the sent-history import only trims.
    TRecipientStore store(params);
    store.AddNumbers({c.in});
    EXPECT_EQ(Shown(store), c.out.empty() ? Strings{} : Strings{c.out});
    TRecipientStore plain(params);
    plain.AddPlainNumbers({c.in});
    EXPECT_EQ(Shown(plain), c.plain.empty() ? Strings{} : Strings{c.plain});
  }
}

}  // namespace
