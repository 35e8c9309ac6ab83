// The choices the button and check-mark skins make: frames of the Buttons
// strip and of the mark strips for each state, the glyph strip frame, the
// caption's line break and where glyph and caption go.
#include <gtest/gtest.h>

#include <string>

#include "skin/engine/controls/button_rules.h"

namespace {

using skin::TButtonState;
using skin::TGlyphLayout;
using skin::TMarkState;

// Frames of the Buttons strip: 1 normal, 2 pressed, 3 disabled, 4 hot,
// 5 focused.
TEST(ButtonRules, PushAndMenuButtonFrames) {
  // Read from the case labels, the four flags of TButtonState run focused, pressed, hot, enabled.
  // Disabled beats everything, giving frame 3, and pressed beats hot and focus, giving frame 2.
  // The two skins differ only when focus is alone: a push button shows the focused frame 5, and a
  // menu button shows the hot frame 4.
  struct TCase {
    const char* what;
    TButtonState state;
    int push;
    int menu;
  } cases[] = {
      {"normal", {false, false, false, true}, 1, 1},
      {"focused", {true, false, false, true}, 5, 4},
      {"hot", {false, false, true, true}, 4, 4},
      {"focused and hot", {true, false, true, true}, 4, 4},
      {"pressed", {false, true, true, true}, 2, 2},
      {"focused and pressed", {true, true, false, true}, 2, 2},
      {"disabled", {false, false, false, false}, 3, 3},
      {"disabled under hover and focus", {true, false, true, false}, 3, 3},
      {"disabled while pressed", {false, true, true, false}, 3, 3},
  };
  // The case's label is streamed into each expectation, so a failure names the state that broke.
  for (const TCase& c : cases) {
    EXPECT_EQ(skin::PushButtonFrame(c.state), c.push) << c.what;
    EXPECT_EQ(skin::MenuButtonFrame(c.state), c.menu) << c.what;
  }
}

// The down flag comes apart from the state here. Down gives frame 2 even when disabled, and focus
// is ignored, so the focused case matches the normal one.
TEST(ButtonRules, SpeedButtonFramesAndTheirGlyphFrames) {
  struct TCase {
    const char* what;
    TButtonState state;
    bool down;
    int frame;
    int glyph;  // of a four-frame glyph strip
  } cases[] = {
      {"normal", {false, false, false, true}, false, 1, 1},
      {"hot", {false, false, true, true}, false, 4, 1},
      {"pressed", {false, true, true, true}, false, 2, 3},
      {"disabled", {false, false, true, false}, false, 3, 2},
      {"down", {false, false, false, true}, true, 2, 4},
      {"down and disabled", {false, false, false, false}, true, 2, 4},
      // Focus plays no part for a windowless button.
      {"focused", {true, false, false, true}, false, 1, 1},
  };
  for (const TCase& c : cases) {
    // The glyph frame is worked out from the chosen button frame, not from the state. Hot frame 4
    // therefore falls back to glyph 1, pressed frame 2 gives glyph 3, disabled frame 3 gives glyph
    // 2, and down gives glyph 4.
    const int frame = skin::SpeedButtonFrame(c.state, c.down);
    EXPECT_EQ(frame, c.frame) << c.what;
    EXPECT_EQ(skin::SpeedButtonGlyphFrame(frame, c.down, 4), c.glyph) << c.what;
    // A strip of one glyph has nothing else to show.
    EXPECT_EQ(skin::SpeedButtonGlyphFrame(frame, c.down, 1), 1) << c.what;
  }
}

// The glyph count limits the choice. Pressed wants glyph 3 but falls back to 1 when only two
// exist, and disabled wants glyph 2, which a one-glyph strip lacks, so it gets 1.
TEST(ButtonRules, GlyphButtonGlyphFrames) {
  struct TCase {
    const char* what;
    TButtonState state;
    int numGlyphs;
    int frame;
  } cases[] = {
      {"normal", {false, false, false, true}, 4, 1},
      {"hot", {false, false, true, true}, 4, 1},
      {"focused", {true, false, false, true}, 4, 1},
      {"pressed", {false, true, false, true}, 4, 3},
      {"disabled", {false, false, false, false}, 4, 2},
      {"pressed, two glyphs", {false, true, false, true}, 2, 1},
      {"disabled, two glyphs", {false, false, false, false}, 2, 2},
      {"disabled, one glyph", {false, false, false, false}, 1, 1},
  };
  for (const TCase& c : cases) EXPECT_EQ(skin::BitButtonGlyphFrame(c.state, c.numGlyphs), c.frame) << c.what;
}

// Only the first "||" becomes a CR LF pair; later ones stay as written. A single bar is left
// alone, a bare "||" becomes just the line break, and empty input stays empty.
TEST(ButtonRules, OnlyTheFirstDoubleBarBreaksTheCaption) {
  struct TCase {
    std::wstring caption;
    std::wstring lines;
  } cases[] = {
      {L"发送||短信", L"发送\r\n短信"},
      {L"一||二||三", L"一\r\n二||三"},
      {L"||", L"\r\n"},
      {L"单|行", L"单|行"},
      {L"", L""},
  };
  for (const TCase& c : cases) EXPECT_EQ(skin::ButtonCaptionLines(c.caption), c.lines);
}

TEST(ButtonRules, GlyphAndCaptionPlaces) {
  struct TCase {
    const char* what;
    skin::TGlyphLayoutInput in;
    skin::TGlyphLayoutResult out;
  };
  // Builds an input from plain numbers so each case fits on one line; centred is false unless it
  // is given.
  auto in = [](int cw, int ch, int gw, int gh, int tw, int th, TGlyphLayout layout, int margin,
               int spacing, bool centred = false) {
    skin::TGlyphLayoutInput i;
    i.ClientWidth = cw;
    i.ClientHeight = ch;
    i.GlyphWidth = gw;
    i.GlyphHeight = gh;
    i.TextWidth = tw;
    i.TextHeight = th;
    i.Layout = layout;
    i.Margin = margin;
    i.Spacing = spacing;
    i.Centred = centred;
    return i;
  };
  // Traces follow. Left, margin 5, spacing -1 puts the glyph at 5 and leaves 100-5-16-40 = 39,
  // half of which is 19, so the text starts at 5+16+19 = 40. Right, margin 5, spacing 4 puts the
  // glyph at 100-5-16 = 79 and the text at 79-4-40 = 35. Top with margin -1 centres 16+2+13 = 31
  // rows in 60, so the glyph is at row 14 and the text at 14+16+2 = 32. With no caption the
  // 16-pixel glyph is centred at 42 and the text starts right after it, at 58.
  const TCase cases[] = {
      // Free room 100 - 16 - 40 = 44: a third each for margin and spacing.
      {"margin and spacing -1 share a third each", in(100, 30, 16, 16, 40, 13, TGlyphLayout::Left, -1, -1),
       {14, 7, 44, 9}},
      {"margin -1 centres the pair", in(100, 30, 16, 16, 40, 13, TGlyphLayout::Left, -1, 4), {20, 7, 40, 9}},
      {"spacing -1 takes half of what the margin leaves", in(100, 30, 16, 16, 40, 13, TGlyphLayout::Left, 5, -1),
       {5, 7, 40, 9}},
      {"a centred alignment ignores the margin", in(100, 30, 16, 16, 40, 13, TGlyphLayout::Left, 5, 4, true),
       {20, 7, 40, 9}},
      {"glyph at the right", in(100, 30, 16, 16, 40, 13, TGlyphLayout::Right, 5, 4), {79, 7, 35, 9}},
      {"glyph on top", in(60, 60, 16, 16, 30, 13, TGlyphLayout::Top, -1, 2), {22, 14, 15, 32}},
      {"glyph below", in(60, 60, 16, 16, 30, 13, TGlyphLayout::Bottom, 3, 2), {22, 41, 15, 26}},
      {"no caption: no spacing", in(100, 30, 16, 16, 0, 0, TGlyphLayout::Left, -1, 4), {42, 7, 58, 15}},
      {"no glyph: no spacing", in(100, 30, 0, 0, 40, 13, TGlyphLayout::Left, -1, 4), {30, 15, 30, 9}},
  };
  for (const TCase& c : cases) {
    const skin::TGlyphLayoutResult r = skin::LayoutGlyphAndCaption(c.in);
    EXPECT_EQ(r.GlyphX, c.out.GlyphX) << c.what;
    EXPECT_EQ(r.GlyphY, c.out.GlyphY) << c.what;
    EXPECT_EQ(r.TextX, c.out.TextX) << c.what;
    EXPECT_EQ(r.TextY, c.out.TextY) << c.what;
  }
  // The name is matched without regard to case, and a name it does not know falls back to Left.
  EXPECT_EQ(skin::GlyphLayoutNamed(L"blGlyphRight"), TGlyphLayout::Right);
  EXPECT_EQ(skin::GlyphLayoutNamed(L"BLGLYPHTOP"), TGlyphLayout::Top);
  EXPECT_EQ(skin::GlyphLayoutNamed(L"blGlyphBottom"), TGlyphLayout::Bottom);
  EXPECT_EQ(skin::GlyphLayoutNamed(L"blGlyphLeft"), TGlyphLayout::Left);
  EXPECT_EQ(skin::GlyphLayoutNamed(L"somewhere"), TGlyphLayout::Left);
}

// The first TMarkState field takes the values CheckStateFrame returns below, and the third flag
// alone forces the indeterminate frame. In twelve frames, unchecked, checked and indeterminate
// start at 1, 5 and 9, and disabled adds 3. In four frames, every indeterminate state shares frame
// 4 with checked and disabled.
TEST(ButtonRules, MarkFramesOfFourAndTwelveFrameStrips) {
  struct TCase {
    const char* what;
    TMarkState state;
    int check4, check12, radio4, radio12;
  } cases[] = {
      {"unchecked", {1, false, false}, 1, 1, 1, 1},
      {"checked", {2, false, false}, 2, 5, 2, 5},
      {"unchecked, disabled", {1, true, false}, 3, 4, 3, 4},
      {"checked, disabled", {2, true, false}, 4, 8, 4, 8},
      {"indeterminate", {4, false, true}, 4, 9, -1, -1},
      {"indeterminate, disabled", {4, true, true}, 4, 12, -1, -1},
      {"indeterminate by the button alone", {1, false, true}, 4, 9, -1, -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(skin::CheckMarkFrame(c.state, 4), c.check4) << c.what;
    EXPECT_EQ(skin::CheckMarkFrame(c.state, 12), c.check12) << c.what;
    // Radio marks have no indeterminate state, so those cases carry -1 and skip the radio checks.
    if (c.radio4 < 0) continue;
    EXPECT_EQ(skin::RadioMarkFrame(c.state, 4), c.radio4) << c.what;
    EXPECT_EQ(skin::RadioMarkFrame(c.state, 12), c.radio12) << c.what;
  }
  // These are the state values used as the first TMarkState field above: 1, 2 and 4.
  EXPECT_EQ(skin::CheckStateFrame(L"cbUnchecked"), 1);
  EXPECT_EQ(skin::CheckStateFrame(L"cbChecked"), 2);
  EXPECT_EQ(skin::CheckStateFrame(L"cbGrayed"), 4);
  EXPECT_EQ(skin::CheckStateFrame(L""), 0);
}

}  // namespace
