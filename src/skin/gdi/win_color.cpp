/*
 * Binds the portable colour routines to GetSysColor, so system colours resolve to what Windows
 * currently shows.
 */
#include "skin/gdi/win_color.h"

#include <windows.h>

namespace skin {

TColor WinSystemColor(int index) { return static_cast<TColor>(GetSysColor(index)); }

TColor ResolveWinColor(TColor color) { return ResolveColor(color, WinSystemColor); }

TColor MixWinColor(TColor a, TColor b, int w) { return MixColor(a, b, w, WinSystemColor); }

}  // namespace skin
