// Reading .xls workbooks (BIFF8 and the older BIFF5, in a compound file).
#pragma once

#include <filesystem>
#include <memory>

#include "core/workbook/workbook.h"

namespace core::workbook {

// Raises EWorkbookOpenError when the file is missing, unreadable, encrypted,
// damaged or no workbook (the older single-stream files of BIFF4 and before
// included).
std::unique_ptr<IWorkbook> OpenXlsWorkbook(const std::filesystem::path& file);

}  // namespace core::workbook
