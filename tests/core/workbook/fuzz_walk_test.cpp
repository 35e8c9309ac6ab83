// The fuzz targets' walk over an opened workbook, on a found input whose one
// far cell (a formula's #DIV/0! at row 64258, column 254, well outside the
// range its dimension record states) makes the used range span most of the
// sheet: the walk still reads that cell and the edges of the range, with
// work growing with rows plus columns rather than their product.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "base/text/file_bytes.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/xls_files.h"
#include "fuzz_walk.h"
#include "support/temp_folder.h"

namespace core::workbook {
namespace {

TEST(FuzzWalk, AFarCellIsReadWithoutWalkingTheWholeRange) {
  const auto stream = base::text::ReadFileBytes(std::filesystem::path(SMS_TEST_DATA_DIR) / "biff_corpus" /
                                                "far_cell_formula_error.biff");
  ASSERT_TRUE(stream);
  testing_support::TempFolder dir;
  const auto file = dir / "book.xls";
  base::text::WriteFileBytes(file, BuildCompoundFile(u"Workbook", *stream));
  TXlsWorkbookFiles files;
  auto book = files.Open(file);
  ASSERT_EQ(book->SheetCount(), 1);
  EXPECT_EQ(book->SheetName(1), u"S");
  EXPECT_EQ(book->LastRow(), 64258);
  EXPECT_EQ(book->LastColumn(), 254);
  EXPECT_EQ(book->CellText(64258, 254), u"#DIV/0!");

  const std::size_t read = workbook_fuzz::ReadSheets(*book);
  EXPECT_LE(read, 2u * (kMaxRows + kMaxColumns));
}

}  // namespace
}  // namespace core::workbook
