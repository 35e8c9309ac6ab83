// Column-layout files (".cfg" beside the other settings): saving a grid's
// columns and loading them back.
#pragma once

#include <string>

#include "ui/data/gridlayout/column_layout.h"

namespace gridlayout {

enum class TLayoutLoad {
  Missing,   // no file: the columns were left as they were (the design columns)
  Loaded,    // the file's columns replaced them
  Migrated,  // an old binary layout was read; the next save writes the text form
};

// Replaces `columns` by the file's columns. A missing file leaves them alone;
// a file that cannot be read raises ELayoutError and leaves them alone too.
TLayoutLoad LoadColumnLayout(const std::u16string& fileName, TColumnLayoutList& columns);
// Writes the text form; the file is replaced whole, never left half-written.
void SaveColumnLayout(const std::u16string& fileName, const TColumnLayoutList& columns);

}  // namespace gridlayout
