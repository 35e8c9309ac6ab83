// Exporting a query result to a workbook file: the dialog's filter, the
// overwrite question, the file's content read back, and the chosen file left
// as it was whenever no new file is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/text/file_bytes.h"
#include "core/db/db_error.h"
#include "core/db/db_fixture.h"
#include "core/workbook/xls_files.h"
#include "shared/routines/export_query.h"
#include "ui/seams/message_box.h"

namespace shared {
namespace {

// Every test starts from two customers and a save dialog. The file dialog and message box scripts
// supply the chosen file and the overwrite answer, each set before the export that uses it.
class ExportQuery : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The first mobile has a leading zero, which must survive into the workbook as text.
    Exec(u"insert into customer (name, mobile, sex) values ('张三', '013912345678', '男'), ('Li Si', '13812345678', NULL)");
    dialog = std::make_unique<ui::TSaveDialog>(nullptr);
  }
  // Hands ExportQueryToExcel the fixture's query object to run the SQL in.
  bool Export(const std::u16string& sql) { return ExportQueryToExcel(sql, *dialog, Query(u"")); }
  std::wstring FileName(const wchar_t* name) const { return (dir_ / name).wstring(); }

  // The column aliases become the header row of the workbook.
  const std::u16string sql = u"select name as 姓名, customerid as 编号, mobile as 手机号码 from customer order by customerid";
  std::unique_ptr<ui::TSaveDialog> dialog;
  ui::TFileDialogScript dialogs;
  ui::TMessageBoxScript boxes;
};

TEST_F(ExportQuery, ACancelledDialogExportsNothing) {
  dialogs.Answer(std::nullopt);
  auto& q = Query(u"");
  EXPECT_FALSE(ExportQueryToExcel(sql, *dialog, q));
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_TRUE(dialogs.Calls()[0].Save);
  EXPECT_EQ(dialogs.Calls()[0].Filter, L"Excel files (*.xls)|*.xls");
  // The query was never opened, since no file was chosen.
  EXPECT_FALSE(q.Active());
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ExportQuery, ANewFileHoldsTheHeaderAndOneRowPerRecord) {
  const std::wstring file = FileName(L"客户.xls");
  dialogs.Answer(file);
  EXPECT_TRUE(Export(sql));
  EXPECT_TRUE(boxes.Calls().empty()) << "no question for a new file";
  core::workbook::TXlsWorkbookFiles files;
  auto book = files.Open(file);
  ASSERT_EQ(book->SheetCount(), 1);
  EXPECT_EQ(book->LastRow(), 3);
  EXPECT_EQ(book->LastColumn(), 3);
  // Row 1 holds the aliases, the ids read back as the text 1 and 2, and the mobile keeps its
  // leading zero. Rows and columns count from 1.
  const char16_t* expected[3][3] = {{u"姓名", u"编号", u"手机号码"},
                                    {u"张三", u"1", u"013912345678"},
                                    {u"Li Si", u"2", u"13812345678"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(book->CellText(r, c), expected[r - 1][c - 1]) << r << "," << c;
}

TEST_F(ExportQuery, AnOverwriteRefusedLeavesTheFileAsItWas) {
  const std::wstring file = FileName(L"old.xls");
  // The file is 24 bytes, including a NUL, 0x01 and 0xFF. The length argument keeps the bytes
  // after the NUL, so the check below compares the file byte for byte.
  const std::string old("the user's own file\r\n\x00\x01\xFF", 24);
  base::text::WriteFileBytes(std::filesystem::path(file), old);
  dialogs.Answer(file);
  boxes.Answer(IDNO);
  EXPECT_FALSE(Export(sql));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  // The question names the full path followed by the fixed text.
  EXPECT_EQ(boxes.Calls()[0].Text, file + L"文件已经存在，您要覆盖这个文件吗？");
  EXPECT_EQ(boxes.Calls()[0].Caption, L"确认");
  EXPECT_EQ(base::text::ReadFileBytes(std::filesystem::path(file)), old);
}

TEST_F(ExportQuery, AnOverwriteAllowedReplacesTheFile) {
  const std::wstring file = FileName(L"old.xls");
  base::text::WriteFileBytes(std::filesystem::path(file), "old");
  dialogs.Answer(file);
  boxes.Answer(IDYES);
  EXPECT_TRUE(Export(sql));
  core::workbook::TXlsWorkbookFiles files;
  // Row 2, column 3 is the first record's mobile, so the old three-byte file was replaced.
  EXPECT_EQ(files.Open(file)->CellText(2, 3), u"013912345678");
}

// Failures after the question reach the caller; the existing file survives
// and no half-written file is left beside it.
TEST_F(ExportQuery, AFailedExportLeavesTheFileAsItWas) {
  const std::wstring file = FileName(L"kept.xls");
  base::text::WriteFileBytes(std::filesystem::path(file), "kept");
  dialogs.Answer(file);
  boxes.Answer(IDYES);
  // An unknown column fails in the database after the overwrite was allowed.
  EXPECT_THROW(Export(u"select nosuchcolumn from customer"), core::db::EDatabaseError);

  // Adds 65534 records with the mobiles 1 to 65534. With the header the export needs 65537 rows,
  // and the test expects that to raise EWorkbookError.
  Exec(u"insert into customer (name, mobile) with recursive n(i) as (select 1 union all select i + 1 from n "
       u"where i < 65534) select 'x', i from n");  // 65536 records with the two above
  dialogs.Answer(file);
  boxes.Answer(IDYES);
  EXPECT_THROW(Export(sql), core::workbook::EWorkbookError);

  EXPECT_EQ(base::text::ReadFileBytes(std::filesystem::path(file)), std::optional<std::string>("kept"));
  // Only the kept file and files whose names start with data.mdb may remain, so no partial
  // workbook is left.
  for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
    EXPECT_TRUE(e.path().filename() == L"kept.xls" || e.path().filename().wstring().rfind(L"data.mdb", 0) == 0)
        << "left behind: " << e.path().filename().string();
}

// A name given without an extension is written with the filter's ".xls",
// the name the import dialogs list; the overwrite question names that file.
TEST_F(ExportQuery, ANameWithoutExtensionIsWrittenAsXls) {
  // The answer has no extension. The workbook appears as phrases2.xls, and no file named plain
  // phrases2 is made.
  dialogs.Answer(FileName(L"phrases2"));
  EXPECT_TRUE(Export(sql));
  EXPECT_FALSE(std::filesystem::exists(FileName(L"phrases2")));
  core::workbook::TXlsWorkbookFiles files;
  EXPECT_EQ(files.Open(FileName(L"phrases2.xls"))->CellText(2, 1), u"张三");

  // The same answer now finds phrases2.xls existing, so the question is asked and NO refuses the
  // export.
  dialogs.Answer(FileName(L"phrases2"));
  boxes.Answer(IDNO);
  EXPECT_FALSE(Export(sql));
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].Text, FileName(L"phrases2.xls") + L"文件已经存在，您要覆盖这个文件吗？");
}

}  // namespace
}  // namespace shared
