// The paths an open or save dialog hands back in the buffer it was given.
// The buffer starts out holding the name shown when the dialog opened; the
// dialog writes the answer over it, so text of a longer earlier name may
// follow the answer's ending NUL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// `buffer` is the whole buffer; `nameOffset` is where the dialog says the
// (first) chosen name starts. A single answer is one full path ended by a
// NUL. Only a multi-select dialog answers several files, as the folder, a
// NUL, each name ended by a NUL and one more NUL; it says so by starting
// the first name right after the folder's NUL. Empty when the buffer holds
// no path.
std::vector<std::u16string> ChosenPaths(std::u16string_view buffer, std::size_t nameOffset, bool multiSelect);

}  // namespace ui
