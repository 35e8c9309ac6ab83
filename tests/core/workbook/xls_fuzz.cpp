// The reading path on arbitrary file bytes: open, every sheet, every cell the
// sheet reports. Opening may be refused; nothing else may go wrong.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  workbook_fuzz::ReadWholeWorkbook(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
