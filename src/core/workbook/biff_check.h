// Checks a BIFF8 or BIFF5 workbook stream record by record before the reader
// library parses it: every record inside the stream and no longer than the
// version allows, BOF first and substreams closed, sheet offsets on BOF
// records, the shared-string table's strings inside their records, and every
// record the library reads (cells, formats, sheet entries, dimensions) as long
// as its fields need.
#pragma once

#include <cstddef>
#include <string_view>

namespace workbook {

// Returns where the records end (zero bytes may pad the stream after them).
// Throws EWorkbookDamage with the reason; an encrypted workbook is refused
// too, since its record bodies are not what they seem.
std::size_t CheckBiffStream(std::string_view stream);

}  // namespace workbook
