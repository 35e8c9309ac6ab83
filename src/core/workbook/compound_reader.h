// Reads the workbook stream out of a compound file, checking the container
// on the way: the header, every allocation-table sector, every chain (in the
// file, no loops, as long as its stream needs) and the directory entries.
#pragma once

#include <string>
#include <string_view>

namespace workbook {

struct TWorkbookStream {
  std::u16string Name;  // "Workbook" (BIFF8) or "Book" (BIFF5)
  std::string Bytes;
};

bool IsCompoundFile(std::string_view file);

// Throws EWorkbookDamage when the container is damaged or holds no workbook
// stream in its root storage.
TWorkbookStream ReadWorkbookStream(std::string_view file);

}  // namespace workbook
