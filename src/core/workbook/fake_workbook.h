// An in-memory stand-in for the workbook files, for the pages' tests: the
// test lays workbooks under file names, and reads back what was saved.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/workbook/biff8_stream.h"
#include "core/workbook/workbook.h"

namespace core::workbook {

struct TFakeSheet {
  std::u16string Name;
  // Cells[r][c] is the text of row r + 1, column c + 1.
  std::vector<std::vector<std::u16string>> Cells;
};

class TFakeWorkbookFiles final : public IWorkbookFiles {
 public:
  void Put(const std::filesystem::path& file, std::vector<TFakeSheet> sheets);
  // The sheet last saved under that name; nullptr when none was.
  const TSheetModel* Saved(const std::filesystem::path& file) const;
  // Open reads a saved sheet too, with the cell texts the reader would give.
  std::unique_ptr<IWorkbook> Open(const std::filesystem::path& file) override;
  std::unique_ptr<INewWorkbook> Create() override;

 private:
  std::map<std::filesystem::path, std::vector<TFakeSheet>> books_;
  std::map<std::filesystem::path, TSheetModel> saved_;
};

}  // namespace core::workbook
