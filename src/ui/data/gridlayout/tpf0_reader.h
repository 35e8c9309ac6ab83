// Reads the columns out of an old layout file: the class library's binary
// component stream ("TPF0", one TColumnsWrapper object whose Columns
// collection holds the columns). Only for migrating such files; the stream is
// outside input, so every length and count is checked and nesting is bounded.
// Properties other than the column ones are skipped; text in single-byte
// strings is code page 936.
#pragma once

#include <string_view>

#include "ui/data/gridlayout/column_layout.h"

namespace gridlayout {

bool IsTpf0Stream(std::string_view bytes);
// Raises ELayoutError for a stream that is damaged or holds no column collection.
TColumnLayoutList ReadTpf0Layout(std::string_view bytes);

}  // namespace gridlayout
