// The default-layout import and export on a freshly delivered database: the
// sheets written by a spreadsheet program (sheets/README.md), the group
// found or made by name, the group texts of an export of all taken back
// unchanged, the refused rows, the birthday rule, the stop at a checkpoint
// and the one transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "core/addressbook/contact_columns.h"
#include "core/addressbook/default_import.h"
#include "core/addressbook/group_store.h"
#include "core/carrier/carrier.h"
#include "core/db/db_fixture.h"
#include "core/workbook/fake_workbook.h"
#include "core/workbook/query_export.h"
#include "core/workbook/xls_files.h"

namespace {

using namespace core::addressbook;
using Texts = std::vector<std::u16string>;

// Sheets are read from the sheets folder under SMS_TEST_DATA_DIR.
std::filesystem::path Sheet(const char* name) { return std::filesystem::path(SMS_TEST_DATA_DIR) / "sheets" / name; }

// What the progress dialog would show: the refused rows, every report and
// where the import is stopped.
class Report : public IImportReport {
 public:
  // The default -1 matches no count, so the import is never stopped.
  int StopAt = -1;  // stop when RowDone reports this count
  // Stays -1 until Started is called, which lets a test tell that Started reported zero.
  int Total = -1;
  // Refused holds sheet row numbers; Done holds every count RowDone was given, in the order
  // reported.
  std::vector<int> Refused, Done;
  void Started(int total) override { Total = total; }
  void RowRefused(int sheetRow) override { Refused.push_back(sheetRow); }
  // Returning true asks the import to stop after this row; the total argument is unused.
  bool RowDone(int done, int) override {
    Done.push_back(done);
    return done == StopAt;
  }
};

// Number checks in these tests rest on these three carrier prefix lists and IsValidPhoneNumber's
// own rules, so "12345" is refused.
bool ValidNumber(std::u16string_view number) {
  core::TgParams params;
  params.ChinaMobileList = u"134,135,136,137,138,139";
  params.ChinaUnicomList = u"130,131,132";
  params.ChinaTelecomList = u"133,153";
  return core::IsValidPhoneNumber(number, params);
}

// Each test starts with groups 3, 7 and 9 and no contacts.
class DefaultImportTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(u"insert into customergroup values (3, '朋友'), (7, '同事'), (9, '客户')");
  }
  // Finds a group by name or makes one with the next free id, as the page does.
  TGroupResolver Resolver(int selected) {
    TGroupResolver r;
    r.SelectedGroupId = selected;
    // Counts each name asked for in asked_, so a test can tell whether the import looked up any
    // group at all.
    r.GroupIdOf = [this](const std::u16string& name) {
      ++asked_[name];
      // The match is exact on the stored name, with no trimming or case folding.
      for (const TGroupRow& g : ReadGroups(*con_))
        if (g.Name == name) return g.Id;
      // An empty group table gives id 1; otherwise the new id is one above the largest in use.
      const int id = LargestGroupId(*con_).value_or(0) + 1;
      InsertGroup(*con_, id, name);
      return id;
    };
    return r;
  }
  // Opens the real file and runs the import with the resolver, ValidNumber and the given report.
  TDefaultImportResult Import(const std::filesystem::path& file, int selected, Report& report) {
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Open(file);
    return ImportDefaultSheet(*con_, *book, Resolver(selected), ValidNumber, report);
  }
  // The column is pasted into the SQL, so an expression such as substr(birthday,1,10) can be asked
  // for; quotes in the name are doubled.
  std::u16string Field(const char16_t* column, const std::u16string& name) {
    std::u16string literal;
    for (char16_t c : name) literal += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
    return Scalar(u"select " + std::u16string(column) + u" from customer where name = '" + literal + u"'");
  }
  // Ordered by customerid, so names come out in the order the import inserted them.
  Texts Names() {
    auto& q = Query(u"select name from customer order by customerid");
    q.Open();
    Texts out;
    for (; !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
    return out;
  }
  std::map<std::u16string, int> asked_;
};

// Total counts seven data rows, of which four are stored. The count of 1 for 新同学 shows the group
// made for 李红 is reused for 孙丽 rather than made twice.
TEST_F(DefaultImportTest, GroupExportSheetMakesOrReusesGroupsByName) {
  Report report;
  const TDefaultImportResult result = Import(Sheet("default_group.xls"), 9, report);
  EXPECT_EQ(result.Total, 7);
  EXPECT_EQ(result.Imported, 4);
  EXPECT_FALSE(result.Stopped);
  // Row 5: a name of 31 characters; row 6: "12345"; row 7 (no number) says nothing.
  EXPECT_EQ(report.Refused, (std::vector<int>{5, 6}));
  EXPECT_EQ(Names(), (Texts{u"王小明", u"李红", u"赵刚", u"孙丽"}));

  EXPECT_EQ(Field(u"customergroupid", u"王小明"), u"(3)");
  const std::u16string made = Scalar(u"select customergroupid from customergroup where customergroupname = '新同学'");
  EXPECT_EQ(Scalar(u"select count(*) from customergroup where customergroupname = '新同学'"), u"1");
  EXPECT_EQ(Field(u"customergroupid", u"李红"), u"(" + made + u")");
  EXPECT_EQ(Field(u"customergroupid", u"孙丽"), u"(" + made + u")");
  EXPECT_EQ(Field(u"customergroupid", u"赵刚"), u"(9)") << "no group in the sheet: the selected one";

  EXPECT_EQ(Field(u"mobile", u"王小明"), u"13800000001");
  EXPECT_EQ(Field(u"txtuserdef1", u"王小明"), u"游泳");
  EXPECT_EQ(Field(u"company", u"王小明"), u"甲公司");
  EXPECT_EQ(Field(u"postcode", u"王小明"), u"100001");
  // A date cell and "1985/7/2" are dates; "03/15/1990" and "1990年3月15日" are not.
  EXPECT_EQ(Field(u"substr(birthday,1,10)", u"王小明"), u"1990-03-15");
  EXPECT_EQ(Field(u"substr(birthday,1,10)", u"李红"), u"1985-07-02");
  EXPECT_EQ(Scalar(u"select count(*) from customer where birthday is null and name in ('赵刚','孙丽')"), u"2");
}

// The group texts of this sheet are stored as they stand. asked_ stays empty, and the group count
// stays at the three set up.
TEST_F(DefaultImportTest, ExportOfAllSheetReturnsContactsToTheSameGroupIds) {
  Report report;
  const TDefaultImportResult result = Import(Sheet("default_all.xls"), 9, report);
  EXPECT_EQ(result.Imported, 3);
  EXPECT_EQ(Field(u"customergroupid", u"钱一"), u"(3)(7)");
  EXPECT_EQ(Field(u"customergroupid", u"钱二"), u"(7)");
  EXPECT_EQ(Field(u"customergroupid", u"钱三"), u"(9)");
  EXPECT_TRUE(asked_.empty()) << "group texts are taken as they stand, no group is looked up";
  EXPECT_EQ(Scalar(u"select count(*) from customergroup"), u"3");
}

// Started is called with 0 and RowDone never, so Done stays empty.
TEST_F(DefaultImportTest, HeaderOnlySheetImportsNothingAndReportsZeroRows) {
  Report report;
  const TDefaultImportResult result = Import(Sheet("header_only.xls"), 9, report);
  EXPECT_EQ(report.Total, 0);
  EXPECT_EQ(result.Imported, 0);
  EXPECT_TRUE(report.Done.empty());
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0");
}

// What we export comes back: our own writer's file of the whole book,
// emptied table, imported again.
TEST_F(DefaultImportTest, ExportedBookImportsBackUnchanged) {
  // One contact holds two groups, a quote and a birthday; the other holds one group and no
  // birthday.
  Exec(u"insert into customer (customergroupid, name, mobile, sex, birthday, txtuserdef5) values "
       u"('(3)(7)', 'D''Arcy', '13800000011', '男', '1980-05-01 00:00:00', '五'),"
       u"('(9)', '李四', '13800000012', '女', NULL, '')");
  // The captions hold a blank, a double quote and single quotes; they become the headers of
  // columns 9 to 13 exactly as given.
  const TUserCaptions captions = {u"爱好", u"籍贯", u"备 注", u"a\"b", u"'e'"};
  struct Case {
    const char* what;
    std::function<void(core::db::TADOQuery&)> prepare;
    int records;
  };
  // Each export has kDefaultLayoutColumns columns. The template export has the headers but no
  // records, and the group export lists only the contacts in group 3.
  const Case cases[] = {
      {"all", [&](core::db::TADOQuery& q) { PrepareAllExport(q, captions); }, 2},
      {"group 3", [&](core::db::TADOQuery& q) { PrepareGroupExport(q, captions, 3, u"朋友'们"); }, 1},
      {"template", [&](core::db::TADOQuery& q) { PrepareTemplateExport(q, captions); }, 0},
  };
  for (const Case& c : cases) {
    auto& q = Query(u"");
    c.prepare(q);
    q.Open();
    EXPECT_EQ(q.RecordCount(), c.records) << c.what;
    ASSERT_EQ(q.FieldCount(), kDefaultLayoutColumns) << c.what;
    EXPECT_EQ(q.Fields(0).FieldName(), u"姓名");
    EXPECT_EQ(q.Fields(4).FieldName(), u"手机号");
    EXPECT_EQ(q.Fields(9).FieldName(), u"爱好");
    EXPECT_EQ(q.Fields(11).FieldName(), u"备 注");
    EXPECT_EQ(q.Fields(12).FieldName(), u"a\"b");
    EXPECT_EQ(q.Fields(13).FieldName(), u"'e'");
  }
  // The group export puts the given group name, quote kept, in column 1 under 组名.
  auto& group = Query(u"");
  PrepareGroupExport(group, captions, 3, u"朋友'们");
  group.Open();
  EXPECT_EQ(group.Fields(1).FieldName(), u"组名");
  EXPECT_EQ(group.Fields(1).AsString(), u"朋友'们");

  const std::filesystem::path file = dir_ / "all.xls";
  {
    auto& all = Query(u"");
    PrepareAllExport(all, captions);
    all.Open();
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Create();
    core::workbook::WriteQueryResult(all, *book);
    book->SaveAs(file);
  }
  Exec(u"delete from customer");
  Report report;
  // With -1 as the selected group, the group texts come back only from the file, matching what was
  // stored before.
  EXPECT_EQ(Import(file, -1, report).Imported, 2);
  EXPECT_EQ(Field(u"customergroupid", u"D'Arcy"), u"(3)(7)");
  EXPECT_EQ(Field(u"customergroupid", u"李四"), u"(9)");
  EXPECT_EQ(Field(u"substr(birthday,1,10)", u"D'Arcy"), u"1980-05-01");
  EXPECT_EQ(Field(u"txtuserdef5", u"D'Arcy"), u"五");
}

// A 25-row sheet of our own writer's; the stop comes at the checkpoint of
// row 21 (20 rows done): those rows stay, in the one committed transaction.
TEST_F(DefaultImportTest, StopAtCheckpointKeepsTheRowsSoFar) {
  // The in-memory workbook holds a header and 25 rows named 人11 to 人35 with numbers 13900000011 to
  // 13900000035. No row has a group, so every stored row gets the selected group 7.
  core::workbook::TFakeWorkbookFiles files;
  std::vector<std::vector<std::u16string>> cells = {{u"姓名", u"组名", u"性别", u"生日", u"手机号"}};
  for (int i = 1; i <= 25; ++i) {
    const std::string n = std::to_string(10 + i);
    cells.push_back({u"人" + std::u16string(n.begin(), n.end()), u"", u"", u"", u"139000000" + std::u16string(n.begin(), n.end())});
  }
  files.Put("big.xls", {{u"Sheet1", cells}});
  auto book = files.Open("big.xls");
  Report report;
  // RowDone returns true when the count reaches 20, so exactly 20 reports are made and 20 rows
  // kept.
  report.StopAt = 20;
  const TDefaultImportResult result = ImportDefaultSheet(*con_, *book, Resolver(7), ValidNumber, report);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(result.Imported, 20);
  EXPECT_EQ(report.Done.size(), 20u);
  EXPECT_FALSE(con_->InTransaction());
  // Another connection sees the rows: they were committed.
  core::db::TADOConnection other(nullptr);
  other.Open(file_);
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&other);
  q.SetSQL(u"select count(*) from customer where customergroupid = '(7)'");
  q.Open();
  EXPECT_EQ(q.Fields(0).AsInteger(), 20);
}

// A failure outside the rows takes back every row of the import.
TEST_F(DefaultImportTest, FailureOutsideTheRowsWritesNothing) {
  // Throws from the second RowDone report; the exception leaves the import, the transaction is
  // closed and the rows already written are gone.
  class Failing : public Report {
    bool RowDone(int done, int total) override {
      if (done == 2) throw std::runtime_error("report gone");
      return Report::RowDone(done, total);
    }
  } report;
  EXPECT_THROW(Import(Sheet("default_group.xls"), 9, report), std::runtime_error);
  EXPECT_FALSE(con_->InTransaction());
  EXPECT_EQ(Scalar(u"select count(*) from customer"), u"0");
}

// A birthday is taken from yyyy-mm-dd or yyyy/m/d alone, or from such a date with a 00:00:00 time.
// Other orders, Chinese dates, impossible days, other times, a leading blank or a header text give
// none.
TEST(ContactColumns, BirthdayOnlyFromADateAlone) {
  struct Case {
    const char16_t* text;
    const char* date;  // "" for none
  };
  const Case cases[] = {
      {u"1990-03-15", "1990-03-15"},        {u"1985/7/2", "1985-07-02"},
      {u"1990-03-15 00:00:00", "1990-03-15"},  // a date cell
      {u"03/15/1990", ""},                  {u"15.03.1990", ""},
      {u"1990年3月15日", ""},               {u"1990-02-30", ""},
      {u"1990-03-15 08:30:00", ""},         {u"", ""},
      {u"生日", ""},                         {u" 1990-03-15", ""},
  };
  for (const Case& c : cases) {
    const auto when = SheetBirthday(c.text);
    // A date found is formatted back as yyyy-mm-dd; the empty string stands for none.
    const std::string got = when ? base::text::FormatDateTime("yyyy-mm-dd", *when) : "";
    EXPECT_EQ(got, c.date) << std::string(c.date);
  }
}

TEST(ContactColumns, LimitsAreTheTableColumnSizes) {
  struct Case {
    const char16_t* column;
    int limit;
  };
  // Each limit is the column's size. birthday and any name not in the table, such as "name]", give
  // 0.
  for (const Case& c : {Case{u"customergroupid", 255}, Case{u"name", 30}, Case{u"mobile", 12}, Case{u"sex", 2},
                        Case{u"fposition", 20}, Case{u"company", 50}, Case{u"address", 50}, Case{u"postcode", 6},
                        Case{u"txtuserdef1", 50}, Case{u"txtuserdef5", 50}, Case{u"birthday", 0},
                        Case{u"name]", 0}})
    EXPECT_EQ(ContactColumnLimit(c.column), c.limit);
  // birthday can be a target of the import. The group column, the id column and a name carrying
  // SQL cannot.
  EXPECT_TRUE(IsImportTargetColumn(u"birthday"));
  EXPECT_FALSE(IsImportTargetColumn(u"customergroupid"));
  EXPECT_FALSE(IsImportTargetColumn(u"customerid"));
  EXPECT_FALSE(IsImportTargetColumn(u"name) values (1);--"));
}

}  // namespace
