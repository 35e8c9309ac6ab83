// How cell values read as text, shared by the reader, the writer's column
// sizing and the in-memory stand-in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core::workbook {

// Whole numbers in plain digits (13812345678, -5, 0); others with up to 15
// significant digits, as the spreadsheet program's general format keeps them.
std::u16string NumberText(double value);

// "YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss" or "hh:mm:ss" (a time of day alone is
// taken on day 0, 1899-12-30) in the stored date form; nullopt when the text
// is no date.
std::optional<std::u16string> StoredDateText(std::u16string_view text);

// Width of a text in character cells: East Asian wide characters take two.
int DisplayWidth(std::u16string_view text);

}  // namespace core::workbook
