// The old binary layout reader and the text layout reader on arbitrary bytes:
// either a layout or ELayoutError, never a crash or a runaway read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ui/data/gridlayout/layout_text.h"
#include "ui/data/gridlayout/tpf0_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto columns = gridlayout::ReadTpf0Layout(bytes);
    // Whatever was read survives the text form unchanged.
    if (gridlayout::ParseLayoutText(gridlayout::FormatLayoutText(columns)) != columns) __builtin_trap();
  } catch (const gridlayout::ELayoutError&) {
  }
  try {
    (void)gridlayout::ParseLayoutText(bytes);
  } catch (const gridlayout::ELayoutError&) {
  }
  return 0;
}
