// The any-layout import: target fields matched to a sheet's columns by their
// captions, the preview of the sheet, and the import itself (TImportother),
// which reads the sheet through the workbook layer and stores one contact
// per sheet row in the chosen group: every row, the rows before the
// operator's stop, or none when the import fails.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/addressbook/import_rows.h"
#include "core/addressbook/user_field_store.h"
#include "core/workbook/workbook.h"

namespace core::db {
class TADOConnection;
}

namespace core::addressbook {

// A target line: caption, customer column, and the caption of the matched
// source column (empty: unmatched).
struct TTargetField {
  std::u16string Caption;
  std::u16string Column;
  std::u16string Match;
};

// The fixed lines (姓名 name, 性别 sex, 手机号 mobile, 职位 fposition, 生日
// birthday, 所在单位 company, 地址 address, 邮政编码 postcode), then one line
// per user field in use, in the order given.
std::vector<TTargetField> TargetFields(const TUserFields& userFields);

// The preview of the active sheet: the source column names (the header
// row's texts, or F1..Fn without a header; a blank header cell reads as its
// F name too) and the texts of the sheet rows from the first data row to row
// 10 (not past the last used row), one text per column.
struct TSheetPreview {
  std::vector<std::u16string> Sources;
  std::vector<std::vector<std::u16string>> Rows;
};
inline constexpr int kPreviewLastRow = 10;
TSheetPreview LoadSheetPreview(const core::workbook::IWorkbook& sheet, bool firstRowIsHeader);

// Every target whose caption equals a source name exactly takes that name;
// the others keep their match.
void AutoMatch(std::vector<TTargetField>& targets, const std::vector<std::u16string>& sources);
bool AnyMatched(const std::vector<TTargetField>& targets);

struct TSheetImportResult {
  bool Ok = false;
  int Imported = 0;       // rows stored (kept, when stopped)
  bool Stopped = false;   // the operator stopped it at a checkpoint
  std::u16string Error;   // why it failed; nothing was stored then
};

class TImportother {
 public:
  // Opens `file` through `files`, reads the sheet named `sheetName` and
  // stores one contact per non-blank row after the header (every row without
  // one): the group text "(groupId)" and, for each matched target, the text
  // of its source column (the first column of that name); a birthday only
  // when the text is a date alone. The rows go through ImportRows and
  // `report` hears them: the total is the rows after the header (every row
  // without one), a row is done at its place among them, blank rows are
  // left out silently, and a stop keeps the rows stored before it. Any
  // failure (file, sheet, column, a value the table refuses) stores nothing
  // and gives the reason; the report has not been started when the file,
  // the sheet or a column is missing.
  static TSheetImportResult ImportSheet(core::db::TADOConnection& connection, core::workbook::IWorkbookFiles& files,
                                        const std::filesystem::path& file, const std::u16string& sheetName,
                                        bool firstRowIsHeader, int groupId, const std::vector<TTargetField>& targets,
                                        IImportReport& report);
  // The same, heard by no one and never stopped.
  static TSheetImportResult ImportSheet(core::db::TADOConnection& connection, core::workbook::IWorkbookFiles& files,
                                        const std::filesystem::path& file, const std::u16string& sheetName,
                                        bool firstRowIsHeader, int groupId, const std::vector<TTargetField>& targets);
};

}  // namespace core::addressbook
