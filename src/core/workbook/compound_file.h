// The compound-file container of a workbook file: one stream named
// "Workbook" in the root storage (version 3, 512-byte sectors; a stream below
// 4096 bytes lives in the mini stream, as the format requires).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core::workbook {

// What goes before and after the stream's bytes in the file: the stream
// (which may come in pieces, laid one after the other) is written between
// them as it is, without being copied into one buffer first.
struct TCompoundFrame {
  std::string Head;  // the header; the stream's sectors follow it
  std::string Tail;  // the padding of the last stream sector, then the rest
};
TCompoundFrame BuildCompoundFrame(std::u16string_view streamName, const std::vector<std::string_view>& streamPieces);
// The whole file in one buffer.
std::string BuildCompoundFile(std::u16string_view streamName, std::string_view stream);

}  // namespace core::workbook
