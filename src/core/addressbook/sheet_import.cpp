/*
 * Implements the any-layout import. TargetFields lists the fixed targets and the user fields in
 * use. LoadSheetPreview and AutoMatch let the dialog pair targets with source column names.
 * ImportSheet turns those pairs into a column list for TSheetRowStore and runs ImportRows over the
 * sheet. The preview and the import take their source names from the same SourceNames, so a match
 * made on the preview finds its column again. ImportSheet turns every std::exception into Error
 * with Imported at 0, and relies on ImportRows' rollback to undo stored rows.
 */
#include "core/addressbook/sheet_import.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/addressbook/group_tokens.h"
#include "core/addressbook/import_store.h"
#include "core/db/connection.h"

namespace core::addressbook {

namespace {

struct TFixedTarget {
  const char16_t* Caption;
  const char16_t* Column;
};

// Each Caption is what AutoMatch compares with the sheet's source names. Column is the customer
// column the matched text is stored into.
constexpr TFixedTarget kFixedTargets[] = {
    {u"姓名", u"name"},      {u"性别", u"sex"},         {u"手机号", u"mobile"}, {u"职位", u"fposition"},
    {u"生日", u"birthday"},  {u"所在单位", u"company"}, {u"地址", u"address"},  {u"邮政编码", u"postcode"},
};

// "F" plus the 1-based column number, e.g. "F3".
std::u16string FName(int column) { return u"F" + base::text::Decimal(column); }

// Gives one name per column up to LastColumn. With a header, a blank header cell also gets its F
// name, so no name is ever empty.
std::vector<std::u16string> SourceNames(const core::workbook::IWorkbook& sheet, bool firstRowIsHeader) {
  std::vector<std::u16string> names;
  for (int c = 1; c <= sheet.LastColumn(); ++c) {
    std::u16string name = firstRowIsHeader ? sheet.CellText(1, c) : std::u16string();
    names.push_back(name.empty() ? FName(c) : std::move(name));
  }
  return names;
}

}  // namespace

std::vector<TTargetField> TargetFields(const TUserFields& userFields) {
  std::vector<TTargetField> targets;
  for (const TFixedTarget& t : kFixedTargets) targets.push_back({t.Caption, t.Column, {}});
  for (const TUserField& f : userFields)
    if (f.Used) targets.push_back({f.Caption, f.FieldName, {}});
  return targets;
}

TSheetPreview LoadSheetPreview(const core::workbook::IWorkbook& sheet, bool firstRowIsHeader) {
  TSheetPreview preview;
  preview.Sources = SourceNames(sheet, firstRowIsHeader);
  const int columns = static_cast<int>(preview.Sources.size());
  // Without a header, data starts at row 1 and up to ten rows show. With a header, at most rows
  // 2..10 show.
  const int last = std::min(kPreviewLastRow, sheet.LastRow());
  for (int r = firstRowIsHeader ? 2 : 1; r <= last; ++r) {
    std::vector<std::u16string> row;
    for (int c = 1; c <= columns; ++c) row.push_back(sheet.CellText(r, c));
    preview.Rows.push_back(std::move(row));
  }
  return preview;
}

void AutoMatch(std::vector<TTargetField>& targets, const std::vector<std::u16string>& sources) {
  // Sources that equal the caption are the same text, so the target gets the same Match whichever
  // comes last. A target with no equal source keeps the Match it had.
  for (TTargetField& t : targets)
    for (const std::u16string& s : sources)
      if (t.Caption == s) t.Match = s;
}

bool AnyMatched(const std::vector<TTargetField>& targets) {
  return std::any_of(targets.begin(), targets.end(), [](const TTargetField& t) { return !t.Match.empty(); });
}

TSheetImportResult TImportother::ImportSheet(core::db::TADOConnection& connection,
                                             core::workbook::IWorkbookFiles& files, const std::filesystem::path& file,
                                             const std::u16string& sheetName, bool firstRowIsHeader, int groupId,
                                             const std::vector<TTargetField>& targets, IImportReport& report) {
  TSheetImportResult result;
  // This is checked before the file is opened, so an unmatched list leaves the file unopened and
  // the report unstarted.
  if (!AnyMatched(targets)) {
    result.Error = u"未完成字段匹配！";
    return result;
  }
  try {
    std::unique_ptr<core::workbook::IWorkbook> book = files.Open(file);
    int sheet = 0;
    // The loop stops at the first sheet with that name. Sheet 0 means not found, because sheets
    // are numbered from 1.
    for (int s = 1; s <= book->SheetCount() && sheet == 0; ++s)
      if (book->SheetName(s) == sheetName) sheet = s;
    if (sheet == 0) throw std::runtime_error(base::text::ToUtf8(u"工作表“" + sheetName + u"”不存在"));
    book->ActivateSheet(sheet);

    // Each matched target reads the first source column of its name.
    const std::vector<std::u16string> sources = SourceNames(*book, firstRowIsHeader);
    std::vector<std::u16string> columns;
    std::vector<int> from;
    for (const TTargetField& t : targets) {
      if (t.Match.empty()) continue;
      // A duplicated source name resolves to its first column. `from` holds 1-based sheet columns,
      // parallel to `columns`.
      const auto at = std::find(sources.begin(), sources.end(), t.Match);
      if (at == sources.end()) throw std::runtime_error(base::text::ToUtf8(u"找不到源字段“" + t.Match + u"”"));
      columns.push_back(t.Column);
      from.push_back(static_cast<int>(at - sources.begin()) + 1);
    }

    // The constructor throws std::invalid_argument when a target column is not an import target or
    // when two targets share a column. This happens before ImportRows, so the report stays
    // unstarted.
    TSheetRowStore store(connection, columns);
    const std::u16string groups = GroupToken(groupId);
    std::vector<std::u16string> values(columns.size());
    const TImportRowsResult rows =
        ImportRows(connection, firstRowIsHeader ? 2 : 1, book->LastRow(), report, [&](int r) {
          bool blank = true;
          // A row is blank only when every cell up to LastColumn is empty, matched or not. A row
          // with text only in unmatched columns is stored with its matched columns Null.
          for (int c = 1; c <= book->LastColumn() && blank; ++c) blank = book->CellText(r, c).empty();
          if (blank) return TRowOutcome::Skipped;
          // `values` is reused across rows, and each slot is overwritten before every insert.
          for (std::size_t i = 0; i < from.size(); ++i) values[i] = book->CellText(r, from[i]);
          try {
            store.Insert(groups, values);
          } catch (const std::exception& e) {
            // Unlike the default layout, a refused value fails the whole import.
            throw std::runtime_error("第" + std::to_string(r) + "行：" + e.what());
          }
          return TRowOutcome::Stored;
        });
    result.Imported = rows.Imported;
    result.Stopped = rows.Stopped;
    result.Ok = true;
  } catch (const std::exception& e) {
    // Keeps Imported at zero on every failure, in line with the rollback of all stored rows.
    result.Imported = 0;
    result.Error = base::text::FromUtf8(e.what());
  }
  return result;
}

namespace {

// A report that ignores every call and never asks to stop, used by the overload without a report.
class TUnheardReport final : public IImportReport {
 public:
  void Started(int) override {}
  void RowRefused(int) override {}
  bool RowDone(int, int) override { return false; }
};

}  // namespace

TSheetImportResult TImportother::ImportSheet(core::db::TADOConnection& connection,
                                             core::workbook::IWorkbookFiles& files, const std::filesystem::path& file,
                                             const std::u16string& sheetName, bool firstRowIsHeader, int groupId,
                                             const std::vector<TTargetField>& targets) {
  TUnheardReport report;
  return ImportSheet(connection, files, file, sheetName, firstRowIsHeader, groupId, targets, report);
}

}  // namespace core::addressbook
