// 8-bit text of BIFF5 workbooks (sheet names, cell texts, formats), in the
// code page the workbook's CODEPAGE record names.
#pragma once

#include <string>
#include <string_view>

namespace core::workbook {

// 936 (GBK) and 1252 (Western) as Windows maps them; 1200 names UTF-16,
// which never reaches 8-bit text and is read as 1252 here. Other code pages
// are read as 1252, whose letters and digits most of them share.
std::u16string FromCodePage(std::string_view bytes, unsigned codePage);

}  // namespace core::workbook
