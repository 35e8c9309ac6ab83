// Small value types shared by the whole framework.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace ui {

class TComponent;

// Colours: an RGB value (0x00BBGGRR), or 0xFF000000 plus a system colour index.
using TColor = std::int32_t;
// The top byte marks a system colour: ColorToRGB passes the low byte to GetSysColor, and each
// system colour below is this mask joined with a COLOR_ index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
inline constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR;
inline constexpr TColor clBackground = clSystemColor | COLOR_BACKGROUND;
inline constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
inline constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
inline constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
inline constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
inline constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
inline constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
inline constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
inline constexpr TColor clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT;
inline constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
inline constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
// Plain colours are 0x00BBGGRR, so red sits in the low byte and blue in the third: clRed is
// 0x0000FF, clBlue 0xFF0000.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clFuchsia = 0xFF00FF;
// clNone (top byte 0x1F) and clDefault (0x20) have neither the system-colour mask nor a zero top
// byte; ColorToRGB maps both to the window colour.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour, system colours resolved.
COLORREF ColorToRGB(TColor color);

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBiDiMode { bdLeftToRight, bdRightToLeft };

// Modal results.
using TModalResult = int;
// The modal results equal the dialog button ids that ShowMessageBox returns, so one compares
// directly with the other.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = IDOK;        // 1
inline constexpr TModalResult mrCancel = IDCANCEL;  // 2
inline constexpr TModalResult mrAbort = IDABORT;
inline constexpr TModalResult mrRetry = IDRETRY;
inline constexpr TModalResult mrIgnore = IDIGNORE;
inline constexpr TModalResult mrYes = IDYES;      // 6
inline constexpr TModalResult mrNo = IDNO;        // 7

// Cursors: 0 is the default; negative values name the stock cursors.
using TCursor = int;
// crDefault leaves the choice open: SetCursorHandler then tries the control's own cursor, and
// after that lets the message go on.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
// Any value without a case in CursorHandle, crArrow and crDefault included, loads the arrow.
HCURSOR CursorHandle(TCursor cursor);

// Keyboard and mouse state.
enum TShiftFlag : unsigned {
  // Single bits that combine into a TShiftState: Shift with the left button is ssShift | ssLeft =
  // 9.
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyboardShiftState();

using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton, TShiftState, int x, int y)>;
using TContextPopupEvent = std::function<void(TComponent* Sender, POINT MousePos, bool& Handled)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState, int x, int y)>;
using TKeyEvent = std::function<void(TComponent* Sender, WORD& key, TShiftState)>;
using TKeyPressEvent = std::function<void(TComponent* Sender, wchar_t& key)>;

// Right and bottom are exclusive, so {10, 0, 20, 0} is 10 wide. A reversed rectangle gives a
// negative size, which AlignControls clamps.
inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace ui
