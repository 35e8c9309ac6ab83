// Column sizing of a new sheet: each column as wide as its widest shown text
// and one character more, wide characters taking two; a cell written over
// counts with its new value only.
#include <gtest/gtest.h>

#include "core/workbook/sheet_builder.h"

namespace core::workbook {
namespace {

TEST(SheetBuilder, ColumnsAreSizedToTheirWidestCell) {
  TSheetBuilder sheet;
  sheet.Set(1, 1, 13812345678.0);
  sheet.Set(2, 1, 2.5);
  sheet.Set(1, 2, std::u16string(u"您好"));
  sheet.Set(2, 2, std::u16string(u"abc"));
  sheet.Set(1, 3, std::u16string(u"a rather long text"));
  sheet.Set(1, 3, std::u16string(u"ab"));
  sheet.Set(3, 5, std::u16string(u"x"));
  sheet.AutoFitColumns();
  const auto& widths = sheet.Model().ColumnWidths;
  ASSERT_EQ(widths.size(), 5u);
  EXPECT_EQ(widths[0], 12 * 256);
  EXPECT_EQ(widths[1], 5 * 256);
  EXPECT_EQ(widths[2], 3 * 256);
  EXPECT_EQ(widths[3], 0);  // no cell: the default width
  EXPECT_EQ(widths[4], 2 * 256);
  // Written over after sizing, then sized again.
  sheet.Set(2, 1, std::u16string(u"a text of twenty-two c"));
  sheet.Set(1, 1, 7.0);
  sheet.AutoFitColumns();
  EXPECT_EQ(sheet.Model().ColumnWidths[0], 23 * 256);
}

}  // namespace
}  // namespace core::workbook
