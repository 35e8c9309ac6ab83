/*
 * Turns a button's or mark's state into a frame number of the skin's strips, places a glyph and
 * caption in a client area, and reads layout and state names. Every function takes plain values
 * and keeps no state. MenuButtonFrame starts from PushButtonFrame's result; both glyph-frame rules
 * fall back to frame 1 when the strip is too short.
 */
#include "skin/engine/controls/button_rules.h"

#include <cwctype>

namespace skin {

namespace {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace

// Later rules overwrite earlier ones: focused+hot gives 4 (hot), focused+pressed gives 2, and a
// disabled button gives 3 whatever else is set.
int PushButtonFrame(const TButtonState& s) {
  int frame = kButtonNormal;
  if (s.Focused) frame = kButtonFocused;
  if (s.Pressed)
    frame = kButtonPressed;
  else if (s.Hot)
    frame = kButtonHot;
  if (!s.Enabled) frame = kButtonDisabled;
  return frame;
}

int MenuButtonFrame(const TButtonState& s) {
  int frame = PushButtonFrame(s);
  // Only the plain focused result changes, so focused with nothing else shows 4; pressed or
  // disabled pass through unchanged.
  if (frame == kButtonFocused) frame = kButtonHot;
  return frame;
}

int SpeedButtonFrame(const TButtonState& s, bool down) {
  int frame = kButtonNormal;
  if (s.Pressed)
    frame = kButtonPressed;
  else if (s.Hot)
    frame = kButtonHot;
  if (!s.Enabled) frame = kButtonDisabled;
  // Applied after the disabled rule, so a disabled button that is Down still shows the pressed
  // frame 2.
  if (down) frame = kButtonPressed;
  return frame;
}

int BitButtonGlyphFrame(const TButtonState& s, int numGlyphs) {
  int frame = 1;
  if (!s.Enabled)
    frame = 2;
  else if (s.Pressed)
    frame = 3;
  // For example, a disabled button with a one-frame strip asks for frame 2 but gets 1.
  return numGlyphs < frame ? 1 : frame;
}

int SpeedButtonGlyphFrame(int buttonFrame, bool down, int numGlyphs) {
  int frame = 1;
  if (buttonFrame == kButtonPressed) frame = 3;
  if (buttonFrame == kButtonDisabled) frame = 2;
  // Down is tested last, so it beats both pressed and disabled.
  if (down) frame = 4;
  return numGlyphs < frame ? 1 : frame;
}

std::wstring ButtonCaptionLines(std::wstring caption) {
  const std::size_t at = caption.find(L"||");
  // Only the first match is replaced: "A||B||C" becomes "A\r\nB||C".
  if (at != std::wstring::npos) caption.replace(at, 2, L"\r\n");
  return caption;
}

// Example, Left layout, client 100x30, glyph 16x16, text 40x13, Margin -1, Spacing 4:
// GlyphY=(30-16+1)/2=7, TextY=9; margin=(100-(16+4+40))/2=20, glyph at x 20, text at 20+16+4=40.
TGlyphLayoutResult LayoutGlyphAndCaption(const TGlyphLayoutInput& in) {
  const bool vertical = in.Layout == TGlyphLayout::Top || in.Layout == TGlyphLayout::Bottom;
  TGlyphLayoutResult r;
  // Across the main axis each is centred on its own.
  if (vertical) {
    r.GlyphX = (in.ClientWidth - in.GlyphWidth + 1) / 2;
    r.TextX = (in.ClientWidth - in.TextWidth + 1) / 2;
  } else {
    r.GlyphY = (in.ClientHeight - in.GlyphHeight + 1) / 2;
    r.TextY = (in.ClientHeight - in.TextHeight + 1) / 2;
  }
  const int client = vertical ? in.ClientHeight : in.ClientWidth;
  const int glyph = vertical ? in.GlyphHeight : in.GlyphWidth;
  const int text = vertical ? in.TextHeight : in.TextWidth;
  int margin = in.Margin;
  int spacing = in.Spacing;
  // Widths are tested even for Top and Bottom layouts; with no glyph or no caption there is no gap
  // between them.
  if (in.GlyphWidth == 0 || in.TextWidth == 0) spacing = 0;
  // A given margin is kept only when the control is not centred; centring recomputes it from the
  // spacing.
  if (margin != -1 && !in.Centred) {
    if (spacing == -1) spacing = (client - margin - glyph - text) / 2;
  } else if (spacing != -1) {
    margin = (client - (glyph + spacing + text)) / 2;
  } else {
    // Both unset: the leftover splits in three, e.g. (100-16-40)/3=14 for margin and spacing.
    margin = spacing = (client - glyph - text) / 3;
  }
  int glyphAt = margin;
  int textAt = glyphAt + glyph + spacing;
  // Measured from the far edge, so the glyph sits nearest that edge and the text comes before it.
  // In the example above, Right gives glyph x 100-20-16=64 and text x 64-4-40=20.
  if (in.Layout == TGlyphLayout::Right || in.Layout == TGlyphLayout::Bottom) {
    glyphAt = client - margin - glyph;
    textAt = glyphAt - spacing - text;
  }
  if (vertical) {
    r.GlyphY = glyphAt;
    r.TextY = textAt;
  } else {
    r.GlyphX = glyphAt;
    r.TextX = textAt;
  }
  return r;
}

TGlyphLayout GlyphLayoutNamed(const std::wstring& name) {
  const std::wstring n = Lower(name);
  if (n == L"blglyphright") return TGlyphLayout::Right;
  if (n == L"blglyphtop") return TGlyphLayout::Top;
  if (n == L"blglyphbottom") return TGlyphLayout::Bottom;
  return TGlyphLayout::Left;
}

// Example with a twelve-frame strip: checked enabled is 2, which becomes 5; unchecked disabled is
// 1+2=3, which becomes 4; checked disabled is 4, which becomes 8; indeterminate becomes 9, or 12
// when disabled.
int CheckMarkFrame(const TMarkState& s, int stripFrames) {
  int frame = s.Base;
  if (s.Disabled) frame += 2;
  if (s.Indeterminate) frame = 4;
  if (stripFrames >= 12) {
    if (s.Indeterminate) return s.Disabled ? 12 : 9;
    if (frame == 2) return 5;
    if (frame == 3) return 4;
    if (frame == 4) return 8;
  }
  return frame;
}

int RadioMarkFrame(const TMarkState& s, int stripFrames) {
  // Any base other than 2 counts as unchecked, so a grey base draws as unchecked.
  int frame = s.Base == 2 ? 2 : 1;
  if (s.Disabled) frame += 2;
  if (stripFrames >= 12) {
    if (frame == 2) return 5;
    if (frame == 3) return 4;
    if (frame == 4) return 8;
  }
  return frame;
}

int CheckStateFrame(const std::wstring& stateText) {
  const std::wstring s = Lower(stateText);
  // "uncheck" must be tested before "check", because "unchecked" contains "check" and would
  // otherwise give 2.
  if (s.find(L"uncheck") != std::wstring::npos) return 1;
  if (s.find(L"check") != std::wstring::npos) return 2;
  if (s.find(L"gray") != std::wstring::npos) return 4;
  return 0;
}

}  // namespace skin
