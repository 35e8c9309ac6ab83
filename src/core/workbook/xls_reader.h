// Reading .xls workbooks (BIFF8 and the older BIFF5 and before) through the
// FreeXL library.
#pragma once

#include <filesystem>
#include <memory>

#include "core/workbook/workbook.h"

namespace workbook {

// Raises EWorkbookOpenError when the file is missing, unreadable, encrypted
// or no workbook.
std::unique_ptr<IWorkbook> OpenXlsWorkbook(const std::filesystem::path& file);

}  // namespace workbook
