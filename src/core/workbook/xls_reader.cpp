/*
 * Opens an .xls file as a read-only IWorkbook. The file's bytes must form a compound file;
 * ReadBiffBook then parses its workbook stream, and TXlsWorkbook answers sheet and cell questions
 * from that book. Each refusal ends in EWorkbookOpenError, whose text is the open-failure line,
 * the file's path and the reason, each on its own line. The interface numbers sheets, rows and
 * columns from 1, while the book counts from 0.
 */
#include "core/workbook/xls_reader.h"

#include <new>
#include <string>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "core/workbook/biff_book.h"
#include "core/workbook/compound_reader.h"
#include "core/workbook/foreign_file.h"
#include "core/workbook/workbook_damage.h"

namespace core::workbook {
namespace {

std::string ShownPath(const std::filesystem::path& file) { return base::text::ToUtf8(file.u16string()); }

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw EWorkbookOpenError("打开文件失败！\n" + ShownPath(file) + "\n" + reason);
}

class TXlsWorkbook final : public IWorkbook {
 public:
  explicit TXlsWorkbook(TBiffBook book) : book_(std::move(book)) {}

  int SheetCount() const override { return static_cast<int>(book_.Sheets.size()); }

  std::u16string SheetName(int sheet) const override { return Sheet(sheet).Name; }

  void ActivateSheet(int sheet) override {
    // Sheet throws for any number outside 1..SheetCount, so a bad number leaves active_ as it was.
    Sheet(sheet);
    active_ = sheet;
  }

  int ActiveSheet() const override { return active_; }
  // active_ is 0 only for a book without sheets; such a book reports no rows, no columns and empty
  // text.
  int LastRow() const override { return active_ == 0 ? 0 : Sheet(active_).UsedRows; }
  int LastColumn() const override { return active_ == 0 ? 0 : Sheet(active_).UsedColumns; }

  std::u16string CellText(int row, int column) const override {
    if (active_ == 0) return {};
    // The 1-based row and column become the book's 0-based ones, so cell (1,1) is Find(0,0). A
    // cell the sheet lacks reads as empty text.
    const TBiffCell* cell = Sheet(active_).Find(row - 1, column - 1);
    return cell ? book_.TextOf(*cell) : std::u16string();
  }

 private:
  const TBiffSheet& Sheet(int sheet) const {
    if (sheet < 1 || sheet > SheetCount())
      throw EWorkbookError("工作表序号 " + std::to_string(sheet) + " 不存在。");
    return book_.Sheets[static_cast<std::size_t>(sheet - 1)];
  }

  TBiffBook book_;
  // Declared after book_, so it is set after the sheets were moved in: 1 when there is at least
  // one sheet, else 0.
  int active_ = book_.Sheets.empty() ? 0 : 1;
};

}  // namespace

std::unique_ptr<IWorkbook> OpenXlsWorkbook(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing path or a directory is refused before any reading.
  if (!std::filesystem::is_regular_file(file, ec)) Fail(file, "文件不存在或无法读取。");
  const auto bytes = base::text::ReadFileBytes(file);
  if (!bytes) Fail(file, "文件不存在或无法读取。");
  try {
    // For bytes that are no compound file, ForeignFileReason supplies the reason shown.
    if (!IsCompoundFile(*bytes)) Fail(file, ForeignFileReason(*bytes));
    return std::make_unique<TXlsWorkbook>(ReadBiffBook(ReadWorkbookStream(*bytes).Bytes()));
  } catch (const EWorkbookDamage& e) {
    Fail(file, e.what());
  } catch (const std::bad_alloc&) {
    Fail(file, "文件过大，内存不足。");
  }
}

}  // namespace core::workbook
