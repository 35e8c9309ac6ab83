#include "core/workbook/foreign_file.h"

#include <algorithm>

namespace core::workbook {

namespace {

constexpr char kOnlyXls[] =
    "本程序只能读取 Excel 97-2003 工作簿（.xls 文件）。请在 Excel 中用“另存为”选择“Excel 97-2003 "
    "工作簿(*.xls)”保存后再导入。";

// A zip archive: the form of .xlsx workbooks (and of .ods sheets).
bool IsZip(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

// Text as a text editor writes it: no NUL and no control byte other than
// tab, line feed, carriage return and the end-of-file mark, in its first
// 4 KiB.
bool IsText(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4096);
  return std::none_of(head.begin(), head.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x1A;
  });
}

}  // namespace

std::string ForeignFileReason(std::string_view bytes) {
  if (bytes.empty()) return std::string("文件是空的，不是 Excel 工作簿。") + kOnlyXls;
  if (IsZip(bytes))
    return std::string("文件是 Excel 2007 或更新版本的工作簿（.xlsx）或其他压缩格式，不是 Excel 97-2003 工作簿。") +
           kOnlyXls;
  if (IsText(bytes))
    return std::string("文件是文本文件（如 .csv 或 .txt），不是 Excel 工作簿。") + kOnlyXls;
  return std::string("文件不是 Excel 97-2003 工作簿，或已损坏。") + kOnlyXls;
}

}  // namespace core::workbook
