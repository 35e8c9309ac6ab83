// The compound-file container of a workbook file: one stream named
// "Workbook" in the root storage (version 3, 512-byte sectors; a stream below
// 4096 bytes lives in the mini stream, as the format requires).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace workbook {

// The stream may come in pieces, laid one after the other.
std::string BuildCompoundFile(std::u16string_view streamName, const std::vector<std::string_view>& streamPieces);
std::string BuildCompoundFile(std::u16string_view streamName, std::string_view stream);

}  // namespace workbook
