/*
 * Connects the workbook interfaces to .xls files. Open hands reading to OpenXlsWorkbook. Create
 * gives a TXlsNewWorkbook, which fills a TSheetBuilder cell by cell; on SaveAs it turns the
 * builder's model into BIFF8 pieces and wraps them in a compound-file frame. XlsFileBytes builds
 * the same kind of file, but as one string in memory.
 */
#include "core/workbook/xls_files.h"

#include "base/text/file_bytes.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/sheet_builder.h"
#include "core/workbook/xls_reader.h"

namespace core::workbook {
namespace {

class TXlsNewWorkbook final : public INewWorkbook {
 public:
  void SetText(int row, int column, std::u16string_view text) override {
    sheet_.Set(row, column, std::u16string(text));
  }
  void SetNumber(int row, int column, double value) override { sheet_.Set(row, column, value); }
  void SetTextColumn(int column) override { sheet_.SetTextColumn(column); }
  void AutoFitColumns() override { sheet_.AutoFitColumns(); }
  void SaveAs(const std::filesystem::path& file) override {
    // The pieces go into the file as they are, never joined in memory.
    const TBiff8Pieces stream = BuildBiff8Pieces(sheet_.Model());
    // The frame is built from the same three pieces, so its head and tail fit their sizes. The
    // file is then written as frame head, the three pieces, and frame tail, in that order.
    const TCompoundFrame frame = BuildCompoundFrame(u"Workbook", {stream.Head, stream.Cells, stream.Tail});
    try {
      base::text::WriteFileBytes(file, {frame.Head, stream.Head, stream.Cells, stream.Tail, frame.Tail});
    } catch (const std::exception& e) {
      throw EWorkbookError(std::string("保存文件失败！\n") + e.what());
    }
  }

 private:
  TSheetBuilder sheet_;
};

}  // namespace

std::string XlsFileBytes(const TSheetModel& sheet) {
  return BuildCompoundFile(u"Workbook", BuildBiff8Stream(sheet));
}

std::unique_ptr<IWorkbook> TXlsWorkbookFiles::Open(const std::filesystem::path& file) {
  return OpenXlsWorkbook(file);
}

std::unique_ptr<INewWorkbook> TXlsWorkbookFiles::Create() { return std::make_unique<TXlsNewWorkbook>(); }

}  // namespace core::workbook
