// What is written through a new workbook reads back the same, through the
// file writer and reader and through the in-memory stand-in alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/text/file_bytes.h"
#include "core/workbook/fake_workbook.h"
#include "core/workbook/xls_files.h"
#include "support/temp_folder.h"

namespace core::workbook {
namespace {

std::u16string Digits(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A different number with a leading zero for each row: "0138100000001", ...
std::u16string PhoneOf(int row) { return u"0138" + Digits(100000000 + row); }

using Factory = std::function<std::unique_ptr<IWorkbookFiles>()>;

struct Kind {
  const char* name;
  Factory make;
};

class RoundTrip : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { files_ = GetParam().make(); }
  std::filesystem::path File(const char* name) const { return dir_ / name; }
  testing_support::TempFolder dir_;
  std::unique_ptr<IWorkbookFiles> files_;
};

TEST_P(RoundTrip, CellsReadBackAsWritten) {
  struct Cell {
    int row, column;
    std::variant<double, std::u16string> value;
    const char16_t* expected;
  };
  const std::u16string longChinese(5000, u'短');  // longer than one record of the format
  const Cell cells[] = {
      {1, 1, u"手机号码", u"手机号码"},
      {1, 2, u"短信内容", u"短信内容"},
      {1, 3, u"Name", u"Name"},
      {2, 1, 13812345678.0, u"13812345678"},
      {2, 2, u"您好，明天上午九点开会。", u"您好，明天上午九点开会。"},
      {2, 3, u"013912345678", u"013912345678"},  // leading zero kept in the text column
      {3, 1, 2.5, u"2.5"},
      {3, 3, u"00086", u"00086"},
      {4, 1, -7.0, u"-7"},
      {4, 2, u"Latin-1 é ü", u"Latin-1 é ü"},
      {5, 2, longChinese, nullptr},
      {6, 5, u"x", u"x"},
  };
  auto book = files_->Create();
  book->SetTextColumn(3);
  for (const auto& c : cells) {
    if (const auto* d = std::get_if<double>(&c.value)) book->SetNumber(c.row, c.column, *d);
    else book->SetText(c.row, c.column, std::get<std::u16string>(c.value));
  }
  book->AutoFitColumns();
  const auto file = dir_ / u"往返.xls";  // a Chinese file name on every platform
  book->SaveAs(file);

  auto read = files_->Open(file);
  ASSERT_EQ(read->SheetCount(), 1);
  EXPECT_EQ(read->SheetName(1), u"Sheet1");
  EXPECT_EQ(read->ActiveSheet(), 1);
  EXPECT_EQ(read->LastRow(), 6);
  EXPECT_EQ(read->LastColumn(), 5);
  for (const auto& c : cells)
    EXPECT_EQ(read->CellText(c.row, c.column), c.expected ? std::u16string(c.expected) : longChinese)
        << "row " << c.row << " column " << c.column;
  // Cells never written, and cells outside the sheet, are empty.
  for (auto [r, c] : {std::pair{2, 4}, {3, 2}, {6, 1}, {7, 1}, {1, 6}, {0, 1}, {1, 0}, {-1, -1}})
    EXPECT_EQ(read->CellText(r, c), u"") << r << "," << c;
}

TEST_P(RoundTrip, AHeaderOnlySheetHasOneUsedRow) {
  auto book = files_->Create();
  book->SetText(1, 1, u"短语内容");
  book->SetText(1, 2, u"短语类型");
  book->SaveAs(File("header.xls"));
  auto read = files_->Open(File("header.xls"));
  EXPECT_EQ(read->LastRow(), 1);
  EXPECT_EQ(read->LastColumn(), 2);
  EXPECT_EQ(read->CellText(1, 2), u"短语类型");
}

TEST_P(RoundTrip, AnEmptySheetHasNoUsedCells) {
  auto book = files_->Create();
  book->SetText(2, 2, u"");  // an empty text is no content
  book->SaveAs(File("empty.xls"));
  auto read = files_->Open(File("empty.xls"));
  EXPECT_EQ(read->SheetCount(), 1);
  EXPECT_EQ(read->LastRow(), 0);
  EXPECT_EQ(read->LastColumn(), 0);
  EXPECT_EQ(read->CellText(1, 1), u"");
}

TEST_P(RoundTrip, CellsOutsideTheFormatAreRefused) {
  auto book = files_->Create();
  for (auto [r, c] : {std::pair{65537, 1}, {1, 257}, {0, 1}, {1, 0}}) {
    EXPECT_THROW(book->SetText(r, c, u"x"), EWorkbookError) << r << "," << c;
    EXPECT_THROW(book->SetNumber(r, c, 1.0), EWorkbookError) << r << "," << c;
  }
  EXPECT_NO_THROW(book->SetText(65536, 256, u"last"));
}

TEST_P(RoundTrip, TheFullSheetOf65536RowsReadsBack) {
  auto book = files_->Create();
  book->SetTextColumn(3);
  for (int r = 1; r <= kMaxRows; ++r) {
    const std::u16string n = PhoneOf(r);
    book->SetNumber(r, 1, r);
    book->SetText(r, 2, u"第" + n + u"行");  // every text different: a large string table
    book->SetText(r, 3, n);
    book->SetNumber(r, 4, r + 0.5);
    book->SetText(r, 5, u"同一段文字");
  }
  book->AutoFitColumns();
  book->SaveAs(File("full.xls"));
  auto read = files_->Open(File("full.xls"));
  EXPECT_EQ(read->LastRow(), kMaxRows);
  EXPECT_EQ(read->LastColumn(), 5);
  for (int r : {1, 2, 1000, 32768, 65535, 65536}) {
    const std::u16string n = PhoneOf(r);
    EXPECT_EQ(read->CellText(r, 1), Digits(r));
    EXPECT_EQ(read->CellText(r, 2), u"第" + n + u"行");
    EXPECT_EQ(read->CellText(r, 3), n);
    EXPECT_EQ(read->CellText(r, 5), u"同一段文字");
  }
  EXPECT_EQ(read->CellText(65536, 4), u"65536.5");
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, RoundTrip,
    ::testing::Values(Kind{"Files", [] { return std::unique_ptr<IWorkbookFiles>(new TXlsWorkbookFiles); }},
                      Kind{"InMemory", [] { return std::unique_ptr<IWorkbookFiles>(new TFakeWorkbookFiles); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving replaces the file only as a whole: a save that fails leaves the old
// file as it was.
TEST(XlsSave, AFailedSaveLeavesTheOldFile) {
  testing_support::TempFolder dir;
  const auto file = dir / "kept.xls";
  base::text::WriteFileBytes(file, "old content");
  std::filesystem::create_directory(dir / "kept.xls.new");  // the temporary name is taken
  TXlsWorkbookFiles files;
  auto book = files.Create();
  book->SetText(1, 1, u"new");
  EXPECT_THROW(book->SaveAs(file), EWorkbookError);
  EXPECT_EQ(base::text::ReadFileBytes(file), std::optional<std::string>("old content"));
}

}  // namespace
}  // namespace core::workbook
