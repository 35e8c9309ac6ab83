// The reading path on arbitrary workbook-stream bytes in a sound compound
// file: the record reading with none of the container's checks in the way.
// Opening may be refused; nothing else may go wrong.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/workbook/compound_file.h"
#include "fuzz_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  workbook_fuzz::ReadWholeWorkbook(core::workbook::BuildCompoundFile(u"Workbook", stream));
  return 0;
}
