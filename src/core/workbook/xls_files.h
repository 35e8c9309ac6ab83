// The workbook files themselves: .xls read by our own BIFF reader, written
// as a BIFF8 workbook in a compound file.
#pragma once

#include "core/workbook/biff8_stream.h"
#include "core/workbook/workbook.h"

namespace core::workbook {

class TXlsWorkbookFiles final : public IWorkbookFiles {
 public:
  std::unique_ptr<IWorkbook> Open(const std::filesystem::path& file) override;
  std::unique_ptr<INewWorkbook> Create() override;
};

// The bytes of the .xls file for a sheet (what SaveAs writes).
std::string XlsFileBytes(const TSheetModel& sheet);

}  // namespace core::workbook
