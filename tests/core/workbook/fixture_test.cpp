// Workbooks written by other spreadsheet programs (see fixtures/README.md)
// read with their sheet names and the cell texts of their sources.
#include <gtest/gtest.h>

#include <vector>

#include "core/workbook/xls_files.h"

namespace core::workbook {
namespace {

struct ExpectedSheet {
  const char16_t* name;
  int lastRow, lastColumn;
  std::vector<std::vector<const char16_t*>> rows;  // every cell up to the last used ones
};

struct Fixture {
  const char* file;
  std::vector<ExpectedSheet> sheets;
};

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"sheets97.xls",
       {{u"号码", 4, 3,
         {{u"手机号码", u"短信内容", u"Name"},
          {u"13812345678", u"您好，明天开会", u"Zhang San"},
          {u"013912345678", u"", u"2.5"},
          {u"42", u"2024-05-01 00:00:00", u"2024-05-01 13:45:30"}}},
        {u"Data 2", 2, 3, {{u"A", u"", u""}, {u"", u"", u"-7"}}}}},
      {"latin95.xls",
       {{u"Numbers", 3, 2, {{u"Mobile", u"Message"}, {u"13812345678", u"Café crème"}, {u"013912345678", u"2.5"}}},
        {u"Second", 1, 2, {{u"", u"-7"}}}}},
  };
  return fixtures;
}

TEST(Fixtures, SheetsAndCellTextsOfOtherWriters) {
  TXlsWorkbookFiles files;
  for (const auto& f : Fixtures()) {
    SCOPED_TRACE(f.file);
    auto book = files.Open(std::filesystem::path(SMS_TEST_DATA_DIR) / "fixtures" / f.file);
    ASSERT_EQ(book->SheetCount(), static_cast<int>(f.sheets.size()));
    for (int s = 1; s <= book->SheetCount(); ++s) EXPECT_EQ(book->SheetName(s), f.sheets[s - 1].name);
    // Later sheets first: activation in any order gives each sheet's own cells.
    for (int s = book->SheetCount(); s >= 1; --s) {
      const ExpectedSheet& e = f.sheets[s - 1];
      book->ActivateSheet(s);
      EXPECT_EQ(book->ActiveSheet(), s);
      EXPECT_EQ(book->LastRow(), e.lastRow) << "sheet " << s;
      EXPECT_EQ(book->LastColumn(), e.lastColumn) << "sheet " << s;
      for (int r = 1; r <= e.lastRow; ++r)
        for (int c = 1; c <= e.lastColumn; ++c)
          EXPECT_EQ(book->CellText(r, c), e.rows[r - 1][c - 1]) << "sheet " << s << " cell " << r << "," << c;
      EXPECT_EQ(book->CellText(e.lastRow + 1, 1), u"");
    }
    EXPECT_THROW(book->ActivateSheet(0), EWorkbookError);
    EXPECT_THROW(book->ActivateSheet(book->SheetCount() + 1), EWorkbookError);
  }
}

}  // namespace
}  // namespace core::workbook
