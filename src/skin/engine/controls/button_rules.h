// The choices the button and check-mark skins make from a control's state:
// which frame of the skin's strips to draw, where glyph and caption go, and
// how a caption breaks into lines. Plain values in and out, so each rule is
// tested on its own.
#pragma once

#include <string>

namespace skin {

// Frames of the Buttons strip (1-based).
enum : int {
  kButtonNormal = 1,
  kButtonPressed = 2,
  kButtonDisabled = 3,
  kButtonHot = 4,
  kButtonFocused = 5,
};

struct TButtonState {
  bool Focused = false;
  bool Pressed = false;
  bool Hot = false;
  bool Enabled = true;
};

// A push or glyph button: focused, then pressed or hot, then disabled (the
// last rule wins).
int PushButtonFrame(const TButtonState& s);
// A drop-down menu button: as a push button, but focus shows the hot frame.
int MenuButtonFrame(const TButtonState& s);
// A speed button: pressed or hot, disabled, then Down wins.
int SpeedButtonFrame(const TButtonState& s, bool down);
// The frame of a glyph strip with `numGlyphs` frames (1 up, 2 disabled, 3
// clicked, 4 down) for a glyph button's state; a strip too short for the
// state draws its first frame.
int BitButtonGlyphFrame(const TButtonState& s, int numGlyphs);
// The glyph frame of a speed button whose Buttons frame is `buttonFrame`.
int SpeedButtonGlyphFrame(int buttonFrame, bool down, int numGlyphs);

// The first "||" of a caption becomes a line break; later ones stay.
std::wstring ButtonCaptionLines(std::wstring caption);

// Where a glyph and its caption go inside a button's client area.
enum class TGlyphLayout { Left, Right, Top, Bottom };

struct TGlyphLayoutInput {
  int ClientWidth = 0, ClientHeight = 0;
  int GlyphWidth = 0, GlyphHeight = 0;
  int TextWidth = 0, TextHeight = 0;
  TGlyphLayout Layout = TGlyphLayout::Left;
  int Margin = -1;
  int Spacing = 4;
  // The control's Alignment is centred ("taCenter").
  bool Centred = false;
};

struct TGlyphLayoutResult {
  int GlyphX = 0, GlyphY = 0;
  int TextX = 0, TextY = 0;
};

TGlyphLayoutResult LayoutGlyphAndCaption(const TGlyphLayoutInput& in);
// The layout named by a control's Layout property ("blGlyphRight", any
// case); anything unknown is Left.
TGlyphLayout GlyphLayoutNamed(const std::wstring& name);

// The state of a check box or radio button as its mark shows it.
struct TMarkState {
  // 1 unchecked, 2 checked, 4 grey (a check box's State property says so).
  int Base = 1;
  bool Disabled = false;
  // The button's own state is indeterminate (check boxes only).
  bool Indeterminate = false;
};

// The frame of a mark strip with `stripFrames` frames: four frames are
// unchecked, checked, unchecked disabled, checked disabled (the last also
// indeterminate); twelve are four rows of unchecked, checked and
// indeterminate, each normal, hot, pressed, disabled.
int CheckMarkFrame(const TMarkState& s, int stripFrames);
int RadioMarkFrame(const TMarkState& s, int stripFrames);
// A check box's State property text as a base frame (0: no opinion).
int CheckStateFrame(const std::wstring& stateText);

}  // namespace skin
