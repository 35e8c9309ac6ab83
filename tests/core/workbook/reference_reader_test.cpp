// Our reader beside an independent one (FreeXL, from Debian's packages, built
// for this test only): on the fixtures other programs wrote and on workbooks
// our writer makes, both give the same sheet names, the same last used row
// and column and the same text in every cell.
#include <freexl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "core/workbook/cell_text.h"
#include "core/workbook/xls_files.h"
#include "support/temp_folder.h"

namespace core::workbook {
namespace {

// One sheet as a reader sees it, in the shape both readers must agree on: cells holds exactly
// lastRow rows of lastColumn texts each, so the comparison can index both sides alike; a sheet
// with no text has 0, 0 and no rows.
struct TSheetTexts {
  std::u16string name;
  int lastRow = 0, lastColumn = 0;
  std::vector<std::vector<std::u16string>> cells;  // lastRow x lastColumn
};

// Turns a FreeXL cell into the text our reader is expected to show. Numbers go through the same
// NumberText formatting. Text cells come from UTF-8, with a null pointer read as empty. Date and
// time cells pass their FreeXL text through StoredDateText and keep it unchanged when that gives
// nothing. Blank and any other type become empty, which later counts as no content.
std::u16string ReferenceText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT: return NumberText(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return NumberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return base::text::FromUtf8(v.value.text_value ? v.value.text_value : "");
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
      const std::u16string text = base::text::FromUtf8(v.value.text_value ? v.value.text_value : "");
      return StoredDateText(text).value_or(text);
    }
    default: return {};
  }
}

std::vector<TSheetTexts> ReadWithReference(const std::filesystem::path& file) {
  const void* raw = nullptr;
  // On failure the test gets a nonfatal failure and no sheets, so the size assertion in
  // ExpectSameAsReference reports the mismatch instead of this reader crashing.
  if (freexl_open(file.string().c_str(), &raw) != FREEXL_OK) {
    ADD_FAILURE() << "the reference reader cannot open " << file;
    return {};
  }
  // freexl_close runs as the deleter on every return path; raw stays usable below because handle
  // owns it until the end of the function.
  std::unique_ptr<const void, int (*)(const void*)> handle(raw, freexl_close);
  unsigned int count = 0;
  // If this call fails, count stays 0 and the result is simply an empty list.
  freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &count);
  std::vector<TSheetTexts> sheets(count);
  for (unsigned int s = 0; s < count; ++s) {
    const char* name = nullptr;
    freexl_get_worksheet_name(raw, static_cast<unsigned short>(s), &name);
    sheets[s].name = base::text::FromUtf8(name ? name : "");
    // The dimension and cell calls below answer for the active worksheet, so it is selected first.
    freexl_select_active_worksheet(raw, static_cast<unsigned short>(s));
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(raw, &rows, &columns);
    // The grid follows the dimensions FreeXL reports, which can reach past the last cell with
    // text; the used extent is therefore computed from the texts themselves and the grid trimmed
    // afterwards.
    std::vector<std::vector<std::u16string>> all(rows, std::vector<std::u16string>(columns));
    for (unsigned int r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < columns; ++c) {
        FreeXL_CellValue v;
        // A cell FreeXL cannot read stays empty and does not widen the used range.
        if (freexl_get_cell_value(raw, r, c, &v) != FREEXL_OK) continue;
        all[r][c] = ReferenceText(v);
        // Only non-empty text widens the extent, as with our reader, where an empty text is no
        // content. For example, text only at 0-based r=4, c=2 gives lastRow 5 and lastColumn 3.
        if (!all[r][c].empty()) {
          sheets[s].lastRow = std::max(sheets[s].lastRow, static_cast<int>(r) + 1);
          sheets[s].lastColumn = std::max(sheets[s].lastColumn, static_cast<int>(c) + 1);
        }
      }
    // Trims the grid to lastRow x lastColumn so it has the same shape as ReadWithOurs.
    for (int r = 0; r < sheets[s].lastRow; ++r)
      sheets[s].cells.emplace_back(all[r].begin(), all[r].begin() + sheets[s].lastColumn);
  }
  return sheets;
}

// Our reader counts sheets, rows and columns from 1, so sheet s lands at index s-1 and cell (r, c)
// at cells[r-1][c-1].
std::vector<TSheetTexts> ReadWithOurs(const std::filesystem::path& file) {
  auto book = TXlsWorkbookFiles().Open(file);
  std::vector<TSheetTexts> sheets(static_cast<std::size_t>(book->SheetCount()));
  for (int s = 1; s <= book->SheetCount(); ++s) {
    TSheetTexts& t = sheets[s - 1];
    t.name = book->SheetName(s);
    // LastRow, LastColumn and CellText answer for the active sheet, so it is activated before they
    // are read.
    book->ActivateSheet(s);
    t.lastRow = book->LastRow();
    t.lastColumn = book->LastColumn();
    for (int r = 1; r <= t.lastRow; ++r) {
      t.cells.emplace_back();
      for (int c = 1; c <= t.lastColumn; ++c) t.cells.back().push_back(book->CellText(r, c));
    }
  }
  return sheets;
}

void ExpectSameAsReference(const std::filesystem::path& file) {
  SCOPED_TRACE(file.filename().string());
  const auto ours = ReadWithOurs(file);
  const auto reference = ReadWithReference(file);
  // Stops here on differing sheet counts, because the loop below indexes both lists with one
  // index.
  ASSERT_EQ(ours.size(), reference.size());
  for (std::size_t s = 0; s < ours.size(); ++s) {
    SCOPED_TRACE("sheet " + std::to_string(s + 1));
    EXPECT_EQ(ours[s].name, reference[s].name);
    // Must match before the cell loop, which indexes the reference cells with our bounds; ASSERT
    // returns from this function on a mismatch.
    ASSERT_EQ(ours[s].lastRow, reference[s].lastRow);
    ASSERT_EQ(ours[s].lastColumn, reference[s].lastColumn);
    // Only the first five differing cells get their own message, because ++differences is
    // evaluated only when the cells differ. The count check below still fails once for any number
    // of differences.
    int differences = 0;
    for (int r = 0; r < ours[s].lastRow; ++r)
      for (int c = 0; c < ours[s].lastColumn; ++c)
        if (ours[s].cells[r][c] != reference[s].cells[r][c] && ++differences <= 5)
          ADD_FAILURE() << "cell " << r + 1 << "," << c + 1 << ": ours \"" << base::text::ToUtf8(ours[s].cells[r][c])
                        << "\", reference \"" << base::text::ToUtf8(reference[s].cells[r][c]) << "\"";
    EXPECT_EQ(differences, 0);
  }
}

TEST(ReferenceReader, AgreesOnWorkbooksOfOtherWriters) {
  for (const char* name : {"sheets97.xls", "latin95.xls"})
    ExpectSameAsReference(std::filesystem::path(SMS_TEST_DATA_DIR) / "fixtures" / name);
}

// Widens character by character, which is exact because std::to_string of an integer yields only
// ASCII digits and '-'.
std::u16string Digits(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Workbooks of our writer: every kind of cell it writes, texts long enough
// to go on in CONTINUE records, a shared-string table over many records,
// gaps, and a sheet as full as the format allows.
TEST(ReferenceReader, AgreesOnWorkbooksOfOurWriter) {
  testing_support::TempFolder dir;
  TXlsWorkbookFiles files;
  {
    auto book = files.Create();
    book->SetTextColumn(3);
    // Row r writes numbers[r % 8] + r. For example, row 3 gives 13812345678 + 3 = 13812345681, and
    // row 8 gives 0 + 8 = 8.
    const double numbers[] = {0, -7, 2.5, 13812345678.0, 1e20, -0.001, 123456789.123, 1.0 / 3};
    for (int r = 1; r <= 400; ++r) {
      book->SetNumber(r, 1, numbers[r % 8] + r);
      // Every 50th row appends 3000 + r copies of one character. Row 50, for example, gets 3050
      // extra characters.
      book->SetText(r, 2, u"尊敬的客户，您好！编号" + Digits(r) + (r % 50 == 0 ? std::u16string(3000 + r, u'长') : u""));
      // Column 3 was made the text column, so the leading "0" has to survive as text on both
      // readers.
      book->SetText(r, 3, u"0" + Digits(13900000000LL + r));
      // Column 5 is left empty on every 7th row, which leaves gaps inside the used range.
      if (r % 7 != 0) book->SetText(r, 5, r % 3 == 0 ? u"Café crème" : u"plain");
    }
    // An empty text at row 401 must not extend the used range: both readers must still report 400
    // rows and 5 columns.
    book->SetText(401, 9, u"");
    book->AutoFitColumns();
    book->SaveAs(dir / "mixed.xls");
  }
  {
    auto book = files.Create();
    // Values repeat every 1000 rows, so the shared strings contain many duplicates across all
    // kMaxRows rows.
    for (int r = 1; r <= kMaxRows; ++r) book->SetText(r, 1, Digits(13800000000LL + r % 1000));
    book->SaveAs(dir / "full.xls");
  }
  ExpectSameAsReference(dir / "mixed.xls");
  ExpectSameAsReference(dir / "full.xls");
}

}  // namespace
}  // namespace core::workbook
