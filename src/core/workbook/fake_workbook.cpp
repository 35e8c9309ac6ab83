/*
 * Backs the workbook interfaces with two maps: books_ holds sheets laid down by Put, and saved_
 * holds the sheet models written through Create and SaveAs. Open prefers a saved model over a
 * laid-down book under the same name and turns its cells into the text the reader would show. Put
 * drops any saved model, so the new book is what opens next. An opened workbook copies its sheets,
 * so later Put or SaveAs calls leave it unchanged. New workbooks refer to saved_ and must not
 * outlive the TFakeWorkbookFiles.
 */
#include "core/workbook/fake_workbook.h"

#include <algorithm>

#include "base/text/encoding.h"
#include "core/workbook/cell_text.h"
#include "core/workbook/sheet_builder.h"

namespace core::workbook {
namespace {

class TFakeWorkbook final : public IWorkbook {
 public:
  explicit TFakeWorkbook(std::vector<TFakeSheet> sheets) : sheets_(std::move(sheets)) {
    // With no sheets, active_ stays 0, and CellText then answers with empty text.
    if (!sheets_.empty()) ActivateSheet(1);
  }
  int SheetCount() const override { return static_cast<int>(sheets_.size()); }
  std::u16string SheetName(int sheet) const override { return At(sheet).Name; }
  void ActivateSheet(int sheet) override {
    const auto& cells = At(sheet).Cells;
    active_ = sheet;
    lastRow_ = lastColumn_ = 0;
    // lastRow_ is the last row holding a non-empty cell, and lastColumn_ is the widest such column
    // over all rows; e.g. cells {{"a"},{},{"","b"}} give row 3, column 2.
    for (std::size_t r = 0; r < cells.size(); ++r) {
      for (std::size_t c = 0; c < cells[r].size(); ++c) {
        if (cells[r][c].empty()) continue;
        lastRow_ = static_cast<int>(r) + 1;
        lastColumn_ = std::max(lastColumn_, static_cast<int>(c) + 1);
      }
    }
  }
  int ActiveSheet() const override { return active_; }
  int LastRow() const override { return lastRow_; }
  int LastColumn() const override { return lastColumn_; }
  std::u16string CellText(int row, int column) const override {
    if (active_ == 0 || row < 1 || column < 1) return {};
    const auto& cells = At(active_).Cells;
    if (static_cast<std::size_t>(row) > cells.size()) return {};
    const auto& line = cells[static_cast<std::size_t>(row - 1)];
    return static_cast<std::size_t>(column) > line.size() ? std::u16string() : line[static_cast<std::size_t>(column - 1)];
  }

 private:
  // Also guards SheetName and ActivateSheet: sheet numbers outside 1..SheetCount throw.
  const TFakeSheet& At(int sheet) const {
    if (sheet < 1 || sheet > SheetCount())
      throw EWorkbookError("工作表序号 " + std::to_string(sheet) + " 不存在。");
    return sheets_[static_cast<std::size_t>(sheet - 1)];
  }
  std::vector<TFakeSheet> sheets_;
  int active_ = 0, lastRow_ = 0, lastColumn_ = 0;
};

class TFakeNewWorkbook final : public INewWorkbook {
 public:
  explicit TFakeNewWorkbook(std::map<std::filesystem::path, TSheetModel>& saved) : saved_(saved) {}
  void SetText(int row, int column, std::u16string_view text) override {
    sheet_.Set(row, column, std::u16string(text));
  }
  void SetNumber(int row, int column, double value) override { sheet_.Set(row, column, value); }
  void SetTextColumn(int column) override { sheet_.SetTextColumn(column); }
  void AutoFitColumns() override { sheet_.AutoFitColumns(); }
  // Stores a copy of the model as it stands now; saving again under the same name replaces it.
  void SaveAs(const std::filesystem::path& file) override { saved_[file] = sheet_.Model(); }

 private:
  std::map<std::filesystem::path, TSheetModel>& saved_;
  TSheetBuilder sheet_;
};

TFakeSheet TextsOf(const TSheetModel& model) {
  TFakeSheet sheet{model.Name, {}};
  for (const auto& row : model.Rows) {
    // Every model row gives a line, even an empty one, so row numbers read back unchanged.
    auto& line = sheet.Cells.emplace_back();
    for (const auto& cell : row) {
      if (const auto* t = std::get_if<std::u16string>(&cell)) line.push_back(*t);
      else if (const auto* n = std::get_if<double>(&cell)) line.push_back(NumberText(*n));
      else line.emplace_back();
    }
  }
  return sheet;
}

}  // namespace

void TFakeWorkbookFiles::Put(const std::filesystem::path& file, std::vector<TFakeSheet> sheets) {
  saved_.erase(file);
  books_[file] = std::move(sheets);
}

const TSheetModel* TFakeWorkbookFiles::Saved(const std::filesystem::path& file) const {
  auto it = saved_.find(file);
  return it == saved_.end() ? nullptr : &it->second;
}

std::unique_ptr<IWorkbook> TFakeWorkbookFiles::Open(const std::filesystem::path& file) {
  if (auto it = saved_.find(file); it != saved_.end())
    return std::make_unique<TFakeWorkbook>(std::vector<TFakeSheet>{TextsOf(it->second)});
  if (auto it = books_.find(file); it != books_.end()) return std::make_unique<TFakeWorkbook>(it->second);
  throw EWorkbookOpenError("打开文件失败！\n" + base::text::ToUtf8(file.u16string()) + "\n文件不存在或无法读取。");
}

std::unique_ptr<INewWorkbook> TFakeWorkbookFiles::Create() { return std::make_unique<TFakeNewWorkbook>(saved_); }

}  // namespace core::workbook
