// Why a file that is not an Excel 97-2003 workbook cannot be read, told in
// words the user acts on: what the file is (a newer .xlsx workbook, a text
// file such as .csv, an empty file, or something else) and that only
// Excel 97-2003 (.xls) workbooks are read.
#pragma once

#include <string>
#include <string_view>

namespace core::workbook {

// For file bytes without the workbook's container signature; UTF-8.
std::string ForeignFileReason(std::string_view bytes);

}  // namespace core::workbook
