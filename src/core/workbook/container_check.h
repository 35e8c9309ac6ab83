// A check of the compound-file container before the reader library sees it,
// for damage that the library does not guard against itself: a directory
// entry whose name length runs past its 64-byte name field (the library
// would read that many bytes beyond the entry).
#pragma once

#include <filesystem>

namespace workbook {

// False when the file is a compound file whose first directory sector (the
// one the library scans) holds such an entry. Files that are no compound
// file, or that cannot be read, pass: the library reports those itself.
bool DirectoryNamesAreSound(const std::filesystem::path& file);

}  // namespace workbook
