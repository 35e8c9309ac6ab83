// The any-layout import: target lines, the preview of a sheet with and
// without a header row, 自动匹配, and TImportother.ImportSheet on a workbook
// written by a spreadsheet program (sheets/README.md): sheet and column
// names holding "]", the birthday rule, all rows or none, and the stop at a
// checkpoint that keeps the rows before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/addressbook/sheet_import.h"
#include "core/addressbook/user_field_store.h"
#include "core/db/db_fixture.h"
#include "core/workbook/fake_workbook.h"
#include "core/workbook/xls_files.h"

namespace {

using namespace core::addressbook;
using Texts = std::vector<std::u16string>;

// The workbook has two sheets, a header sheet and one without a header, and both hold 12 data
// rows.
std::filesystem::path AnyLayout() {
  return std::filesystem::path(SMS_TEST_DATA_DIR) / "sheets" / "any_layout.xls";
}

Texts Captions(const std::vector<TTargetField>& targets) {
  Texts out;
  for (const TTargetField& t : targets) out.push_back(t.Caption);
  return out;
}

// Every user field starts unused with a numbered caption; only fields 1 and 4 get a true third
// member, and the next test shows that only these two reach the target lines.
TUserFields TwoUsed() {
  TUserFields fields;
  for (int i = 0; i < kUserFieldCount; ++i) fields[i] = {UserFieldName(i), u"自定义" + std::u16string(1, u'1' + i), false};
  fields[1] = {u"txtuserdef2", u"单位", true};
  fields[4] = {u"txtuserdef5", u"爱好", true};
  return fields;
}

// The eight fixed targets come first, then the used user fields in index order, each with an empty
// Match.
TEST(SheetImportRules, TargetLinesAreTheFixedOnesThenTheUsedUserFields) {
  const std::vector<TTargetField> targets = TargetFields(TwoUsed());
  EXPECT_EQ(Captions(targets), (Texts{u"姓名", u"性别", u"手机号", u"职位", u"生日", u"所在单位", u"地址", u"邮政编码",
                                      u"单位", u"爱好"}));
  const Texts columns = {u"name", u"sex", u"mobile", u"fposition", u"birthday", u"company", u"address", u"postcode",
                         u"txtuserdef2", u"txtuserdef5"};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(targets[i].Column, columns[i]);
    EXPECT_TRUE(targets[i].Match.empty());
  }
}

// Sheets are numbered from 1. With a header, the header cells become the source names and a blank
// one becomes F plus its column number, F5 here. Without a header every column is named F1..Fn.
// Either way the preview ends at sheet row 10, so it has 9 rows below a header or 10 without one,
// and every row has as many cells as there are sources.
TEST(SheetImportRules, PreviewWithAndWithoutHeaderStopsAtRowTen) {
  core::workbook::TXlsWorkbookFiles files;
  auto book = files.Open(AnyLayout());
  ASSERT_EQ(book->SheetCount(), 2);
  EXPECT_EQ(book->SheetName(1), u"客户名单");
  EXPECT_EQ(book->SheetName(2), u"无表头");

  struct Case {
    int sheet;
    bool header;
    Texts sources;
    std::size_t rows;
    std::u16string firstCell, lastCell;
  };
  const Case cases[] = {
      // 12 data rows below the header: rows 2..10 are shown.
      {1, true, {u"手机号", u"客户名称", u"出生]日期", u"单位", u"F5"}, 9, u"13800000001", u"13800000009"},
      // Without a header the header row is data: rows 1..10.
      {1, false, {u"F1", u"F2", u"F3", u"F4", u"F5"}, 10, u"手机号", u"13800000009"},
      {2, false, {u"F1", u"F2", u"F3"}, 10, u"13900000001", u"13900000010"},
  };
  for (const Case& c : cases) {
    book->ActivateSheet(c.sheet);
    const TSheetPreview preview = LoadSheetPreview(*book, c.header);
    EXPECT_EQ(preview.Sources, c.sources) << c.sheet << c.header;
    ASSERT_EQ(preview.Rows.size(), c.rows) << c.sheet << c.header;
    EXPECT_EQ(preview.Rows.front().front(), c.firstCell);
    EXPECT_EQ(preview.Rows.back().front(), c.lastCell);
    for (const Texts& row : preview.Rows) EXPECT_EQ(row.size(), c.sources.size());
  }
  book->ActivateSheet(1);
  const TSheetPreview preview = LoadSheetPreview(*book, true);
  // A date cell is previewed as date and time text, while a date typed as text keeps its own form.
  EXPECT_EQ(preview.Rows[0][2], u"1980-01-01 00:00:00");
  EXPECT_EQ(preview.Rows[2][2], u"1980.01.03");
  EXPECT_EQ(preview.Rows[0][4], u"附注1");
}

// The preview ends at the sheet's last row, and a row shorter than the header is padded with empty
// cells.
TEST(SheetImportRules, PreviewOfAShortSheetEndsAtItsLastRow) {
  core::workbook::TFakeWorkbookFiles files;
  files.Put("short.xls", {{u"S", {{u"a", u"b"}, {u"1", u"2"}, {u"3"}}}});
  auto book = files.Open("short.xls");
  const TSheetPreview preview = LoadSheetPreview(*book, true);
  EXPECT_EQ(preview.Sources, (Texts{u"a", u"b"}));
  ASSERT_EQ(preview.Rows.size(), 2u);
  EXPECT_EQ(preview.Rows[1], (Texts{u"3", u""}));
}

// Only a source equal to a caption matches, so a trailing space, a shorter word or a different
// case does not. "单位" is taken by the user field captioned exactly so, not by "所在单位". Target 3
// keeps the source it was given by hand, because its own caption is not among the sources.
TEST(SheetImportRules, AutoMatchTakesOnlyEqualCaptions) {
  std::vector<TTargetField> targets = TargetFields(TwoUsed());
  targets[3].Match = u"岗位";  // matched by hand before
  AutoMatch(targets, {u"手机号", u"姓名 ", u"手机", u"单位", u"生日期", u"Sex", u"岗位"});
  Texts matches;
  for (const TTargetField& t : targets) matches.push_back(t.Match);
  EXPECT_EQ(matches, (Texts{u"", u"", u"手机号", u"岗位", u"", u"", u"", u"", u"单位", u""}));
  EXPECT_TRUE(AnyMatched(targets));
  EXPECT_FALSE(AnyMatched(TargetFields(TwoUsed())));
}

// The connection, the temporary dir_ and file_, and Query, Exec and Scalar come from DbTest.
class SheetImportTest : public dbtest::DbTest {
 protected:
  // Starts from the TwoUsed targets; a caption with no target is passed over without notice.
  std::vector<TTargetField> Matched(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
    std::vector<TTargetField> targets = TargetFields(TwoUsed());
    for (const auto& [caption, source] : pairs)
      for (TTargetField& t : targets)
        if (t.Caption == caption) t.Match = source;
    return targets;
  }
  // Ordered by customerid, so the values come in import order; NULL reads as "<null>" to tell it
  // apart from empty text.
  Texts Column(const char16_t* expr) {
    auto& q = Query(u"select " + std::u16string(expr) + u" from customer order by customerid");
    q.Open();
    Texts out;
    for (; !q.Eof(); q.Next()) out.push_back(q.Fields(0).IsNull() ? u"<null>" : q.Fields(0).AsString());
    return out;
  }
  core::workbook::TXlsWorkbookFiles files_;
};

// The last two arguments before the targets are the header flag and the group id; group 7 is
// stored as the token "(7)" on every row.
TEST_F(SheetImportTest, HeaderSheetWithBracketsInItsNamesImportsEveryRow) {
  const TSheetImportResult result = TImportother::ImportSheet(
      *con_, files_, AnyLayout(), u"客户名单", true, 7,
      Matched({{u"手机号", u"手机号"}, {u"姓名", u"客户名称"}, {u"生日", u"出生]日期"}, {u"单位", u"单位"}, {u"爱好", u"F5"}}));
  ASSERT_TRUE(result.Ok) << std::string(result.Error.begin(), result.Error.end());
  EXPECT_EQ(result.Imported, 12);
  const Texts mobiles = Column(u"mobile");
  ASSERT_EQ(mobiles.size(), 12u);
  EXPECT_EQ(mobiles.front(), u"13800000001");
  EXPECT_EQ(mobiles.back(), u"13800000012");
  EXPECT_EQ(Column(u"distinct customergroupid"), (Texts{u"(7)"}));
  EXPECT_EQ(Column(u"name")[0], u"客户1");
  EXPECT_EQ(Column(u"txtuserdef2")[1], u"单位2");
  EXPECT_EQ(Column(u"txtuserdef5")[11], u"附注12");
  // A target left unmatched writes NULL, not empty text.
  EXPECT_EQ(Column(u"sex")[0], u"<null>") << "an unmatched target stays empty";
  const Texts birthdays = Column(u"substr(birthday,1,10)");
  EXPECT_EQ(birthdays[0], u"1980-01-01");
  // A birthday the import cannot read as a date is stored as NULL, and that row is still imported.
  EXPECT_EQ(birthdays[2], u"<null>") << "\"1980.01.03\" is in another format";
  EXPECT_EQ(birthdays[11], u"1980-01-12");
}

// Names holding "]" are only names: a sheet and a column of our own
// writer's (the spreadsheet programs refuse "]" in sheet names).
TEST_F(SheetImportTest, SheetAndColumnNamesWithBracketsAreOnlyNames) {
  // The sheet is written by XlsFileBytes; its third row holds the mobile as a number, which is
  // stored without a decimal part.
  core::workbook::TSheetModel model;
  model.Name = u"名单]1";
  model.Rows = {{std::u16string(u"号码]"), std::u16string(u"名]称")},
                {std::u16string(u"13800000001"), std::u16string(u"甲")},
                {13800000002.0, std::u16string(u"乙")}};
  const std::filesystem::path file = dir_ / "brackets.xls";
  std::ofstream(file, std::ios::binary) << core::workbook::XlsFileBytes(model);
  const TSheetImportResult result = TImportother::ImportSheet(*con_, files_, file, u"名单]1", true, 7,
                                                              Matched({{u"手机号", u"号码]"}, {u"姓名", u"名]称"}}));
  ASSERT_TRUE(result.Ok) << std::string(result.Error.begin(), result.Error.end());
  EXPECT_EQ(Column(u"mobile"), (Texts{u"13800000001", u"13800000002"}));
  EXPECT_EQ(Column(u"name"), (Texts{u"甲", u"乙"}));
}

// Without a header the columns go by F names and sheet row 1 is imported, which gives 12 rows.
TEST_F(SheetImportTest, SheetWithoutHeaderReadsItsColumnsAsFNames) {
  const TSheetImportResult result = TImportother::ImportSheet(
      *con_, files_, AnyLayout(), u"无表头", false, 3, Matched({{u"手机号", u"F1"}, {u"地址", u"F3"}}));
  ASSERT_TRUE(result.Ok);
  EXPECT_EQ(result.Imported, 12) << "the first row is data too";
  EXPECT_EQ(Column(u"mobile")[0], u"13900000001");
  EXPECT_EQ(Column(u"address")[11], u"地址12");
}

// Whatever goes wrong, the table is as it was and the reason is given.
TEST_F(SheetImportTest, FailuresStoreNothing) {
  // The first half of the real workbook, so the file exists but cannot be read through.
  const std::filesystem::path damaged = dir_ / "damaged.xls";
  {
    std::string bytes;
    std::ifstream in(AnyLayout(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    bytes.resize(bytes.size() / 2);
    std::ofstream(damaged, std::ios::binary) << bytes;
  }
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::u16string sheet;
    std::vector<TTargetField> targets;
    std::u16string errorHolds;
  };
  // An empty errorHolds matches any text, so for the damaged and missing files only a non-empty
  // reason is required. The remaining cases expect the reason to name the missing sheet, the
  // missing column, or the sheet row (counting the header as row 1) whose value does not fit.
  const Case cases[] = {
      {"no target matched", AnyLayout(), u"客户名单", Matched({}), u"未完成字段匹配！"},
      {"damaged file", damaged, u"客户名单", Matched({{u"手机号", u"手机号"}}), u""},
      {"missing file", dir_ / "none.xls", u"客户名单", Matched({{u"手机号", u"手机号"}}), u""},
      {"no such sheet", AnyLayout(), u"客户名单]", Matched({{u"手机号", u"手机号"}}), u"客户名单]"},
      {"no such column", AnyLayout(), u"客户名单", Matched({{u"手机号", u"电话"}}), u"电话"},
      // 性别 holds 2 characters; "客户1" of sheet row 2 has 3.
      {"value too long", AnyLayout(), u"客户名单", Matched({{u"手机号", u"手机号"}, {u"性别", u"客户名称"}}), u"第2行"},
  };
  for (const Case& c : cases) {
    const TSheetImportResult result =
        TImportother::ImportSheet(*con_, files_, c.file, c.sheet, true, 7, c.targets);
    EXPECT_FALSE(result.Ok) << c.what;
    EXPECT_FALSE(result.Error.empty()) << c.what;
    EXPECT_NE(result.Error.find(c.errorHolds), std::u16string::npos) << c.what;
    // Nothing is stored and no transaction is left open, whatever the failure.
    EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0") << c.what;
    EXPECT_FALSE(con_->InTransaction()) << c.what;
  }
}

// What the progress dialog would hear, stopping where the operator answers
// Yes.
class StopReport : public IImportReport {
 public:
  // RowDone answers true to ask for a stop; a negative stopAt never equals a done count, so that
  // report never stops.
  explicit StopReport(int stopAt) : stopAt_(stopAt) {}
  int Total = -1;
  std::vector<int> Done;
  void Started(int total) override { Total = total; }
  void RowRefused(int) override { ADD_FAILURE() << "the any-layout import refuses no single row"; }
  bool RowDone(int done, int total) override {
    EXPECT_EQ(total, Total);
    Done.push_back(done);
    return done == stopAt_;
  }

 private:
  int stopAt_;
};

// Both sheets hold 12 data rows (below a header row, or from row 1). A stop
// at the checkpoint of 10 rows done keeps those ten rows, committed: another
// connection sees them; without a stop every row is reported and stored.
TEST_F(SheetImportTest, StopAtCheckpointKeepsTheRowsBeforeIt) {
  // Done must be exactly 1..kept, so each row is reported once and in order, and nothing is
  // reported after the stop.
  struct Case {
    std::u16string sheet;
    bool header;
    std::u16string source;
    int stopAt;
    int kept;
    std::u16string firstMobile, lastMobile;
  };
  const Case cases[] = {
      {u"客户名单", true, u"手机号", 10, 10, u"13800000001", u"13800000010"},
      {u"无表头", false, u"F1", 10, 10, u"13900000001", u"13900000010"},
      {u"客户名单", true, u"手机号", -1, 12, u"13800000001", u"13800000012"},
  };
  for (const Case& c : cases) {
    // Each case counts the rows in group 7, so rows from the previous case are cleared first.
    Exec(u"delete from customer");
    StopReport report(c.stopAt);
    const TSheetImportResult result = TImportother::ImportSheet(*con_, files_, AnyLayout(), c.sheet, c.header, 7,
                                                                Matched({{u"手机号", c.source.c_str()}}), report);
    const std::string what = base::text::ToUtf8(c.sheet) + " stop at " + std::to_string(c.stopAt);
    ASSERT_TRUE(result.Ok) << what << base::text::ToUtf8(result.Error);
    EXPECT_EQ(result.Stopped, c.stopAt > 0) << what;
    EXPECT_EQ(result.Imported, c.kept) << what;
    EXPECT_EQ(report.Total, 12) << what;
    std::vector<int> done;
    for (int i = 1; i <= c.kept; ++i) done.push_back(i);
    EXPECT_EQ(report.Done, done) << what;
    EXPECT_FALSE(con_->InTransaction()) << what;

    // A second connection on the same database file sees only committed rows, so the kept rows
    // must have been committed.
    core::db::TADOConnection other(nullptr);
    other.Open(file_);
    core::db::TADOQuery q(nullptr);
    q.SetConnection(&other);
    q.SetSQL(u"select count(*), min(mobile), max(mobile) from customer where customergroupid = '(7)'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), c.kept) << what;
    EXPECT_EQ(q.Fields(1).AsString(), c.firstMobile) << what;
    EXPECT_EQ(q.Fields(2).AsString(), c.lastMobile) << what;
  }
}

// A value the table refuses after a checkpoint the operator let pass still
// takes back every row.
TEST_F(SheetImportTest, FailureAfterACheckpointStoresNothing) {
  // The fake sheet has a header and 15 rows of 2-character values; cells[13] is sheet row 14,
  // counting the header as row 1.
  core::workbook::TFakeWorkbookFiles files;
  std::vector<std::vector<std::u16string>> cells = {{u"号码", u"性别"}};
  for (int i = 10; i < 25; ++i) cells.push_back({u"139000000" + base::text::FromUtf8(std::to_string(i)), u"男"});
  cells[13][1] = u"不详的";  // sheet row 14: 3 characters where 2 fit
  files.Put("late.xls", {{u"S", cells}});
  StopReport report(-1);
  const TSheetImportResult result = TImportother::ImportSheet(
      *con_, files, "late.xls", u"S", true, 7, Matched({{u"手机号", u"号码"}, {u"性别", u"性别"}}), report);
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find(u"第14行"), std::u16string::npos) << base::text::ToUtf8(result.Error);
  EXPECT_EQ(result.Imported, 0);
  // Rows 2..13 were reported done, passing the checkpoint at 10 without a stop, and yet the
  // failure at row 14 leaves Imported at 0 and the table empty.
  EXPECT_EQ(report.Done.size(), 12u) << "rows 2..13 were stored before row 14 failed";
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0");
  EXPECT_FALSE(con_->InTransaction());
}

}  // namespace
