/*
 * Reads a colour from text by taking the first three runs of digits as red, green and blue, each
 * reduced modulo 256.
 */
#include "skin/engine/elements/parse_colour.h"

#include <array>
#include <cstdint>
#include <string>

#include "skin/ini/quick_ini.h"

namespace skin {

TColor ParseColour(std::string_view text) {
  if (text.empty()) return 0;
  text = TrimText(text);
  std::array<std::int32_t, 3> slots{};
  int counter = 1;
  std::string buffer;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      buffer += c;
      continue;
    }
    if (buffer.empty()) continue;
    std::int32_t value = 0;
    if (!TryStrToInt(buffer, value)) continue;  // the digits stay and keep growing
    if (counter <= 3) slots[static_cast<std::size_t>(counter - 1)] = value;
    ++counter;
    buffer.clear();
  }
  // A run ending the text is stored only when it is the third: "10,20,30" gives (10, 20, 30),
  // while "10 20" gives (10, 0, 0).
  if (counter == 3 && !buffer.empty()) {
    std::int32_t value = 0;
    if (TryStrToInt(buffer, value)) slots[2] = value;
  }
  // Non-digit signs are skipped, so "-5" reads as 5, and 300 becomes 44.
  return MakeColor(slots[0] % 256, slots[1] % 256, slots[2] % 256);
}

}  // namespace skin
