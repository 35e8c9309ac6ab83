// Skin colours on Windows: system colours resolved through GetSysColor.
#pragma once

#include "skin/image/color.h"

namespace skin {

// GetSysColor(index) as a skin colour.
TColor WinSystemColor(int index);
// A system colour as the system shows it now; any other colour as its RGB.
TColor ResolveWinColor(TColor color);
// MixColor with system colours resolved through GetSysColor.
TColor MixWinColor(TColor a, TColor b, int w);

}  // namespace skin
