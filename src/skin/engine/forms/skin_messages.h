// The skin engine's private window messages. The numbers are fixed: other
// modules send and answer them by value.
#pragma once

#include <windows.h>

namespace skin {

inline constexpr UINT WM_SKINCHANGED = 0x3401;
inline constexpr UINT WM_SKINREPAINTFRAME = 0x3502;
inline constexpr UINT WM_SKINSTART = 0x3503;
inline constexpr UINT WM_SKINENABLE = 0x3506;
inline constexpr UINT WM_SKINTABNOTIFY = 0x3507;
inline constexpr UINT WM_SKINCAPTIONCMD = 0x3514;
inline constexpr UINT WM_SKINCAPTIONQUERY = 0x3515;
inline constexpr UINT WM_SKINMDIREDRAW = 0x3516;
inline constexpr UINT WM_SKINSCROLLRESET = 0x3517;
inline constexpr UINT WM_SKINMENUOPEN = 0x3518;
inline constexpr UINT WM_SKINQUERY = 0x3523;
inline constexpr UINT CM_SKINPAINT = 0xBC4A;
inline constexpr UINT CM_SKINPAINTWND = 0xBC4B;
inline constexpr UINT CM_SKINPRESENT = 0xBC4D;
// The class library's control-notification number, sent by a form skin to
// its own window to announce the skin.
inline constexpr UINT CM_SKINANNOUNCE = 0xBC4E;
// LParam of the messages above that carry the engine's mark.
inline constexpr LPARAM kSkinMark = 16802;

// WParam and LParam of WM_SKINSTART as the manager posts it.
inline constexpr LPARAM kSkinStartParam = 1000;

}  // namespace skin
