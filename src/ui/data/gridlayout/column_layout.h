// A grid's column layout as layout files keep it: the columns in display
// order with field, title, title alignment, width, visibility and colour.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridlayout {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Colours as the class library keeps them: 0x00BBGGRR, or 0xFF000000 plus a
// system colour index.
inline constexpr std::uint32_t clWindow = 0xFF000005;

struct TColumnLayout {
  std::u16string FieldName;
  std::u16string TitleCaption;
  TAlignment TitleAlignment = TAlignment::taLeftJustify;
  int Width = 64;
  bool Visible = true;
  std::uint32_t Color = clWindow;
  bool operator==(const TColumnLayout&) const = default;
};

using TColumnLayoutList = std::vector<TColumnLayout>;

// A layout file that cannot be read; the grid keeps the columns it has.
class ELayoutError : public std::runtime_error {
 public:
  explicit ELayoutError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace gridlayout
