// The layout file's own format: UTF-8 text, one block per column.
//
//   SMS grid layout 1
//   [column]
//   FieldName=name
//   Title=姓名
//   TitleAlignment=center        (left, right or center)
//   Width=77
//   Visible=true                 (true or false)
//   Color=0xFF000005
//
// Values escape backslash, line breaks and tabs as \\ \n \r \t. Keys a
// later version may add are skipped; a bad value is an error.
#pragma once

#include <string>
#include <string_view>

#include "ui/data/gridlayout/column_layout.h"

namespace gridlayout {

inline constexpr std::string_view kLayoutTextSignature = "SMS grid layout 1";

std::string FormatLayoutText(const TColumnLayoutList& columns);
// Raises ELayoutError for text that is not a layout.
TColumnLayoutList ParseLayoutText(std::string_view text);

}  // namespace gridlayout
