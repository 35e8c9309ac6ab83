// The compound-file container of a workbook file: one stream named
// "Workbook" in the root storage (version 3, 512-byte sectors; a stream below
// 4096 bytes lives in the mini stream, as the format requires).
#pragma once

#include <string>
#include <string_view>

namespace workbook {

std::string BuildCompoundFile(std::u16string_view streamName, std::string_view stream);

}  // namespace workbook
