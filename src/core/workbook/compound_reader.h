// Reads the workbook stream out of a compound file, checking the container
// on the way: the header, every allocation-table sector, every chain (in the
// file, no loops, as long as its stream needs) and the directory entries.
#pragma once

#include <string>
#include <string_view>

namespace core::workbook {

struct TWorkbookStream {
  std::u16string Name;  // "Workbook" (BIFF8) or "Book" (BIFF5)
  // A stream whose sectors follow one another in the file is read where it
  // lies (the file's bytes must outlive it); any other is put together.
  std::string_view InFile;
  std::string Copy;
  bool Copied = false;
  std::string_view Bytes() const { return Copied ? std::string_view(Copy) : InFile; }
};

bool IsCompoundFile(std::string_view file);

// Throws EWorkbookDamage when the container is damaged or holds no workbook
// stream in its root storage.
TWorkbookStream ReadWorkbookStream(std::string_view file);

}  // namespace core::workbook
