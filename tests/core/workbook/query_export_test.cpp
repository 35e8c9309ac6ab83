// The workbook content of an exported query: header row of the column names,
// one row per record, column C as text, columns sized; results that do not
// fit one sheet are refused before anything is written.
#include <gtest/gtest.h>

#include "core/workbook/fake_workbook.h"
#include "core/workbook/query_export.h"
#include "core/db/db_fixture.h"

namespace core::workbook {
namespace {

// Counts what reaches the workbook.
class CountingWorkbook final : public INewWorkbook {
 public:
  // Every call counts as one write, so a count of zero proves nothing reached the workbook.
  void SetText(int, int, std::u16string_view) override { ++writes; }
  void SetNumber(int, int, double) override { ++writes; }
  void SetTextColumn(int) override { ++writes; }
  void AutoFitColumns() override { ++writes; }
  void SaveAs(const std::filesystem::path&) override { ++writes; }
  int writes = 0;
};

class QueryExport : public dbtest::DbTest {
 protected:
  // Runs the query, writes it into a fake workbook, saves it as "out.xls" and returns the sheet
  // model recorded for that name by files_.
  const TSheetModel& Export(std::u16string sql) {
    auto& q = Query(std::move(sql));
    q.Open();
    auto book = files_.Create();
    WriteQueryResult(q, *book);
    book->SaveAs("out.xls");
    return *files_.Saved("out.xls");
  }
  TFakeWorkbookFiles files_;
};

TEST_F(QueryExport, AnEmptyResultGivesTheHeaderRowOnly) {
  // The spreadsheet-message template.
  const auto& sheet = Export(u"SELECT sendlist as 手机号码,sendtext as 短信内容  FROM smssendList   where 1=2");
  ASSERT_EQ(sheet.Rows.size(), 1u);
  ASSERT_EQ(sheet.Rows[0].size(), 2u);
  EXPECT_EQ(std::get<std::u16string>(sheet.Rows[0][0]), u"手机号码");
  EXPECT_EQ(std::get<std::u16string>(sheet.Rows[0][1]), u"短信内容");
  // Opening the saved name again reads the fake's model back, so the header alone spans 1 row and
  // 2 columns.
  auto read = files_.Open("out.xls");
  EXPECT_EQ(read->LastRow(), 1);
  EXPECT_EQ(read->LastColumn(), 2);
}

TEST_F(QueryExport, OneRowPerRecordWithColumnCAsText) {
  Exec(u"insert into customer (name, sex, mobile, customergroupid, birthday) values "
       u"('张三', '男', '013912345678', '(1)', '1980-02-03 00:00:00'), "
       u"('Li Si', NULL, '13812345678', NULL, NULL)");
  const auto& sheet =
      Export(u"select name as 姓名, customerid as 编号, mobile as 手机, customerid + 0.5 as 分值, birthday as 生日, "
             u"customergroupid as 组 from customer order by customerid");
  ASSERT_EQ(sheet.Rows.size(), 3u);
  ASSERT_GE(sheet.TextColumns.size(), 3u);
  // Index 2 is column C, which is marked as text; column A is not.
  EXPECT_TRUE(sheet.TextColumns[2]);
  EXPECT_FALSE(sheet.TextColumns[0]);
  const std::vector<TCellValue> header = {u"姓名", u"编号", u"手机", u"分值", u"生日", u"组"};
  EXPECT_EQ(sheet.Rows[0], header);
  // customerid 1 stays a number (1.0), and 1 + 0.5 gives 1.5. The date and "(1)" arrive as text
  // and stay text.
  const std::vector<TCellValue> first = {u"张三", 1.0, u"013912345678", 1.5, u"1980-02-03 00:00:00", u"(1)"};
  EXPECT_EQ(sheet.Rows[1], first);
  // Null fields leave their cells empty.
  ASSERT_GE(sheet.Rows[2].size(), 4u);
  EXPECT_EQ(sheet.Rows[2][0], TCellValue(u"Li Si"));
  EXPECT_EQ(sheet.Rows[2][2], TCellValue(u"13812345678"));
  // Index 3 is skipped because customerid 2 + 0.5 is 2.5, not null. From index 4 onward, birthday
  // and group are null.
  for (std::size_t c = 4; c < sheet.Rows[2].size(); ++c) EXPECT_TRUE(std::holds_alternative<std::monostate>(sheet.Rows[2][c]));
  // Columns sized to their widest text: "013912345678" is 12 characters, "生日" and
  // its dates 19; each with one character of room.
  ASSERT_GE(sheet.ColumnWidths.size(), 5u);
  // "013912345678" is 12 characters plus 1 of room, giving 13 × 256.
  EXPECT_EQ(sheet.ColumnWidths[2], 13 * 256);
  // "1980-02-03 00:00:00" is 19 characters, wider than "生日" at 4, so plus 1 gives 20 × 256.
  EXPECT_EQ(sheet.ColumnWidths[4], 20 * 256);
}

TEST_F(QueryExport, ANumberInColumnCIsWrittenAsText) {
  Exec(u"insert into customer (name, mobile) values ('a', '1')");
  const auto& sheet = Export(u"select name, mobile, customerid * 100 as n from customer");
  ASSERT_EQ(sheet.Rows.size(), 2u);
  // customerid 1 × 100 is a number, but in column C it is written as the text "100".
  EXPECT_EQ(sheet.Rows[1][2], TCellValue(u"100"));
}

TEST_F(QueryExport, AResultBeyondOneSheetIsRefusedBeforeAnythingIsWritten) {
  // The recursive select inserts one customer for each i from 1 to 65536.
  Exec(u"insert into customer (name, mobile) with recursive n(i) as (select 1 union all select i + 1 from n "
       u"where i < 65536) select 'x', i from n");
  auto& q = Query(u"select name, mobile from customer");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 65536);
  CountingWorkbook book;
  try {
    WriteQueryResult(q, book);
    // 65536 records plus the header make 65537 rows, one more than a sheet's 65536.
    FAIL() << "65536 records with the header row exceed 65536 rows";
  } catch (const EWorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find("65536"), std::string::npos) << e.what();
  }
  // The size check runs before the first SetText or SetTextColumn call, so nothing is written.
  EXPECT_EQ(book.writes, 0);

  // One record less fits exactly: 65535 records and the header.
  Exec(u"delete from customer where customerid = 1");
  auto& fits = Query(u"select name, mobile from customer");
  fits.Open();
  CountingWorkbook ok;
  EXPECT_NO_THROW(WriteQueryResult(fits, ok));
}

TEST(QueryExportSize, LimitsOfOneSheet) {
  // The first argument counts records without the header and the second counts columns. 65535
  // records and 256 columns is the largest size accepted; 65536 records or 257 columns is refused.
  EXPECT_NO_THROW(CheckExportSize(65535, 256));
  EXPECT_NO_THROW(CheckExportSize(0, 1));
  EXPECT_THROW(CheckExportSize(65536, 1), EWorkbookError);
  EXPECT_THROW(CheckExportSize(1, 257), EWorkbookError);
}

}  // namespace
}  // namespace core::workbook
