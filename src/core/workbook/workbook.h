// Workbook files as the imports and exports see them: an opened workbook
// lists its sheets, one sheet is active, and its cells read as the text a
// person sees in them; a new workbook has one sheet whose cells are written
// by row and column and which is saved under a name. Rows, columns and sheets
// count from 1, as in the spreadsheet program.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core::workbook {

// What the file format holds: rows and columns of one sheet.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;

// Every failure of this layer. Messages are UTF-8 (shown to the user as they
// stand); a file that cannot be opened or read gives EWorkbookOpenError.
class EWorkbookError : public std::runtime_error {
 public:
  explicit EWorkbookError(const std::string& message) : std::runtime_error(message) {}
};

class EWorkbookOpenError : public EWorkbookError {
 public:
  using EWorkbookError::EWorkbookError;
};

class IWorkbook {
 public:
  virtual ~IWorkbook() = default;
  virtual int SheetCount() const = 0;
  virtual std::u16string SheetName(int sheet) const = 0;
  // The first sheet is active after opening.
  virtual void ActivateSheet(int sheet) = 0;
  virtual int ActiveSheet() const = 0;
  // Row and column of the last used cell of the active sheet: the last row
  // and the last column that hold a non-empty cell; 0 for an empty sheet.
  virtual int LastRow() const = 0;
  virtual int LastColumn() const = 0;
  // Text cells as written; whole numbers without exponent or fraction; dates
  // and times in the stored date form "YYYY-MM-DD hh:mm:ss"; empty cells and
  // cells outside the sheet as empty text.
  virtual std::u16string CellText(int row, int column) const = 0;
};

class INewWorkbook {
 public:
  virtual ~INewWorkbook() = default;
  // Writing a cell again replaces it. Rows beyond kMaxRows or columns beyond
  // kMaxColumns raise EWorkbookError.
  virtual void SetText(int row, int column, std::u16string_view text) = 0;
  virtual void SetNumber(int row, int column, double value) = 0;
  // The column is formatted as text.
  virtual void SetTextColumn(int column) = 0;
  // Every column is sized to its widest cell.
  virtual void AutoFitColumns() = 0;
  // Writes the workbook; an existing file of that name is replaced only when
  // the whole new file has been written.
  virtual void SaveAs(const std::filesystem::path& file) = 0;
};

// Where workbooks come from: the real files, or an in-memory stand-in.
class IWorkbookFiles {
 public:
  virtual ~IWorkbookFiles() = default;
  // Raises EWorkbookOpenError when the file is missing, unreadable or no
  // workbook.
  virtual std::unique_ptr<IWorkbook> Open(const std::filesystem::path& file) = 0;
  virtual std::unique_ptr<INewWorkbook> Create() = 0;
};

}  // namespace core::workbook
