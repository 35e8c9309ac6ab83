/*
 * Builds a skin's ini text from its palette: title bar border keys, colour tables, caption buttons
 * and one section per picture element. TIniWriter appends to a single string; every Key lands in
 * the section most recently opened by Section or Element, so keys written right after an Element
 * belong to that element. Colours appear both as decimal r,g,b triples and as hex integers from
 * ColorInt, and lines end in CRLF.
 */
#include "skingen/skin_ini.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "skingen/geometry.h"
#include "skingen/paint.h"

namespace skingen {

namespace {

using namespace geometry;

// Decimal channels joined by commas, e.g. red 255, green 128, blue 0 gives 255,128,0.
std::string Rgb(TColor c) {
  return std::to_string(skin::RedOf(c)) + "," + std::to_string(skin::GreenOf(c)) + "," +
         std::to_string(skin::BlueOf(c));
}

// A colour as the integer keys hold it (red in the low byte).
std::string ColorInt(TColor c) {
  // Only the low 24 bits are printed as six hex digits; with red in the low byte, pure red prints
  // as 0x0000FF.
  char text[16];
  std::snprintf(text, sizeof(text), "0x%06X", static_cast<unsigned>(c & 0xFFFFFF));
  return text;
}

class TIniWriter {
 public:
  // Every section but the first is preceded by an empty line; repeated section names are not
  // checked.
  void Section(const std::string& name) { text_ += (text_.empty() ? "[" : "\r\n[") + name + "]\r\n"; }
  void Key(const std::string& key, const std::string& value) { text_ += key + "=" + value + "\r\n"; }
  void Key(const std::string& key, int value) { Key(key, std::to_string(value)); }
  void Comment(const std::string& text) { text_ += "; " + text + "\r\n"; }
  void Margins(int left, int top, int right, int bottom) {
    Key("LeftWidth", left);
    Key("TopHeight", top);
    Key("RightWidth", right);
    Key("BottomHeight", bottom);
  }
  // Not skin::TMargins; fields run left, top, right, bottom, the order Margins writes them.
  struct TMargins {
    int left, top, right, bottom;
  };
  // A picture element: image, frame count, margins, transparency, drawing mode.
  void Element(const std::string& section, const std::string& image, int frames, int margin, bool trans,
               int tile = 0) {
    // The single-margin form repeats one value on all four sides.
    Element(section, image, frames, TMargins{margin, margin, margin, margin}, trans, tile);
  }
  void Element(const std::string& section, const std::string& image, int frames, TMargins m, bool trans,
               int tile = 0) {
    // Keys come in a fixed order; Style is always 0 and Tile defaults to 0.
    Section(section);
    Key("Image", image);
    Key("Frame", frames);
    Margins(m.left, m.top, m.right, m.bottom);
    Key("Trans", trans ? 1 : 0);
    Key("Tile", tile);
    Key("Style", 0);
  }
  std::string Text() const { return text_; }

 private:
  std::string text_;
};

// Keys go under the current section, each prefixed with the part name; Frame is always 2, matching
// the preview's frames 1 and 2, and Stretch always 1.
void BorderPart(TIniWriter& ini, const std::string& part, const std::string& image, int topHeight,
                int botHeight, bool trans) {
  ini.Key(part, image);
  ini.Key(part + "Frame", 2);
  ini.Key(part + "Stretch", 1);
  ini.Key(part + "Trans", trans ? 1 : 0);
  ini.Key(part + "TopHeight", topHeight);
  ini.Key(part + "BotHeight", botHeight);
}

// Without an image the button gets Align 0, a Ycoord centring a 16-pixel-tall item in the caption
// and no frame or image keys; with one it gets Align 1, Ycoord kCaptionButtonTop and
// kCaptionButtonFrames frames.
void CaptionButton(TIniWriter& ini, int index, const std::string& what, int action, int x,
                   int visibility, const std::string& image) {
  ini.Section("BUTTON" + std::to_string(index));
  ini.Comment(what);
  ini.Key("Action", action);
  ini.Key("Align", image.empty() ? 0 : 1);
  ini.Key("Xcoord", x);
  ini.Key("Ycoord", image.empty() ? (kCaptionHeight - 16) / 2 : kCaptionButtonTop);
  ini.Key("Visibility", visibility);
  ini.Key("Visibility1", 0);
  ini.Key("CombineOp", -1);
  if (!image.empty()) {
    ini.Key("frame", kCaptionButtonFrames);
    ini.Key("ButtonImage", image);
  }
}

}  // namespace

std::string SkinIniText(const TPalette& p) {
  TIniWriter ini;
  ini.Section("TitlebarSkin");
  ini.Key("SkinName", p.skinName);

  ini.Section("Personality");
  // The fixed heights match the margins the preview passes for the top and side pieces.
  BorderPart(ini, "Top", "top.bmp", kCaptionCorner, kCaptionCorner, true);
  BorderPart(ini, "Left", "left.bmp", kCaptionHeight, kBottomHeight, true);
  BorderPart(ini, "Right", "right.bmp", kCaptionHeight, kBottomHeight, true);
  BorderPart(ini, "Bottom", "bottom.bmp", 0, 0, false);
  ini.Key("TextBack", "titleback.bmp");
  ini.Key("TextShift", kTitleShift);
  ini.Key("TextShiftVert", 0);
  ini.Key("TextRightClip", kTitleRightClip);
  ini.Key("TextAlignment", 0);
  ini.Key("Textbackground", 0);
  ini.Key("TXTBackleft", kTitleBackEnd);
  ini.Key("TXTBackRight", kTitleBackEnd);
  // Writes ActiveTextR/G/B and InActiveTextR/G/B as separate decimal channels.
  for (auto [prefix, color] : {std::pair{"ActiveText", p.captionText}, std::pair{"InActiveText", p.inactiveText}}) {
    ini.Key(std::string(prefix) + "R", skin::RedOf(color));
    ini.Key(std::string(prefix) + "G", skin::GreenOf(color));
    ini.Key(std::string(prefix) + "B", skin::BlueOf(color));
  }
  ini.Key("menuBar", "menubar.bmp");
  ini.Key("TileMenu", 1);
  ini.Key("TileLeftMenu", 2);
  ini.Key("TileRightMenu", 2);

  ini.Section("Fonts");
  ini.Key("FontHeight", 14);

  // The menu colour is faceLight moved halfway to white.
  const TColor menu = Blend(p.faceLight, 0xFFFFFF, 0.5);
  ini.Section("Colours");
  // Scrollbar repeats TrackColor's blend from scroll_art.cpp.
  for (auto [key, color] : std::initializer_list<std::pair<const char*, TColor>>{
           {"WindowText", p.windowText},   {"ButtonFace", p.face},
           {"Scrollbar", Blend(p.face, p.shadow, 0.12)},
           {"HilightText", p.hilightText}, {"Hilight", p.hilight},
           {"Menubar", p.face},            {"Menu", menu},
           {"MenuText", p.windowText},     {"ButtonText", p.windowText},
           {"ButtonHilight", p.faceLight}, {"Buttonlight", p.faceLight},
           {"ButtonShadow", p.shadow},     {"ButtonDkShadow", p.darkShadow},
           {"MenuBarText", p.windowText},  {"TitleTextActive", p.captionText},
           {"TitleTextNoActive", p.inactiveText}}) {
    ini.Key(key, Rgb(color));
  }
  ini.Section("Colour1");
  ini.Key("color", Rgb(p.accent));
  ini.Section("Colour2");
  ini.Key("color", Rgb(p.hilight));

  ini.Section("Customcolors");
  // Written as Color0 to Color9 in this array's order, as hex integers.
  const TColor custom[10] = {p.captionTop, p.captionBottom, p.accent,      p.accentDark, p.hilight,
                             p.face,       p.faceLight,     p.shadow,      p.darkShadow, p.windowText};
  for (int i = 0; i < 10; ++i) ini.Key("Color" + std::to_string(i), ColorInt(custom[i]));

  // Caption buttons, right-aligned: x is counted back from the window's right
  // edge. The icon button draws the window icon.
  CaptionButton(ini, 1, "close", 0, kCloseButtonX, 0, "btnclose.bmp");
  // Maximize and restore share x and action 1 and differ only in Visibility (2 and 1) and image,
  // so one shows at a time per the section comments.
  CaptionButton(ini, 2, "maximize, shown while not maximized", 1, kCloseButtonX + kCaptionButtonStep, 2,
                "btnmax.bmp");
  CaptionButton(ini, 3, "restore, shown while maximized", 1, kCloseButtonX + kCaptionButtonStep, 1,
                "btnrestore.bmp");
  CaptionButton(ini, 4, "minimize", 2, kCloseButtonX + 2 * kCaptionButtonStep, 0, "btnmin.bmp");
  // The icon button has no image, so it gets Align 0 and a centred Ycoord; x 9 is the preview's
  // icon offset too.
  CaptionButton(ini, 5, "window icon", 3, 9, 0, "");

  ini.Section("MDICONTROLS");
  ini.Key("Image", "mdicontrols.bmp");

  ini.Section("Buttons");
  ini.Key("Bitmap", "buttons.bmp");
  // Written key by key, not through Element, because the picture key here is Bitmap and check and
  // radio keys follow.
  ini.Margins(kButtonMargin, kButtonMargin, kButtonMargin, kButtonMargin);
  ini.Key("Trans", 1);
  ini.Key("Tile", 0);
  ini.Key("CheckButton", "checkbox.bmp");
  ini.Key("RadioButton", "radio.bmp");
  ini.Key("CheckButtonFrame", kCheckFrames);
  ini.Key("RadioButtonFrame", kRadioFrames);
  // Text colours in both forms: hex in the *Colour keys, r,g,b in the *Colour2 keys; hover is a
  // half blend in one and plain accentDark in the other.
  ini.Key("NormalColour", ColorInt(p.windowText));
  ini.Key("MouseOverColour", ColorInt(Blend(p.windowText, p.accentDark, 0.5)));
  ini.Key("PressedColour", ColorInt(p.windowText));
  ini.Key("NormalColour2", Rgb(p.windowText));
  ini.Key("MouseOverColour2", Rgb(p.accentDark));
  ini.Key("PressedColour2", Rgb(p.windowText));

  // Border and the two colours follow Element, so they land in the Tabs section.
  ini.Element("Tabs", "tabs.bmp", 5, {4, 4, 4, 2}, true);
  ini.Key("Border", "tabpane.bmp");
  ini.Key("NormalColour", ColorInt(Blend(p.windowText, p.shadow, 0.35)));
  ini.Key("MouseOverColour", ColorInt(p.windowText));
  ini.Element("Tab.Pane", "tabsheet.bmp", 1, 2, false);

  // Eight frames, four states for each half, as scroll_art.cpp draws them; GlyphImage joins the
  // same section.
  ini.Element("UpDown.Horz", "updownh.bmp", 8, 3, true);
  ini.Key("GlyphImage", "updownh_glyph.bmp");
  ini.Element("UpDown.Vert", "updownv.bmp", 8, 3, true);
  ini.Key("GlyphImage", "updownv_glyph.bmp");

  ini.Element("SunkEdge", "sunkedge.bmp", 4, 2, false);
  ini.Element("ExtraImages", "extra.bmp", 5, 0, true);
  ini.Element("ComboButton", "combobutton.bmp", 4, 2, false);
  ini.Element("GroupBoxEdge", "groupboxedge.bmp", 2, 5, true);
  ini.Element("GroupBox", "groupbox.bmp", 1, {8, 6, 8, 6}, true);
  ini.Key("BackgroundAlignment", 0);
  ini.Key("BackgroundLeftShift", 0);
  ini.Key("BackgroundRightShift", 0);
  ini.Element("ToolBars", "toolbars.bmp", 5, 4, true);
  ini.Key("NormalColour", ColorInt(p.windowText));
  ini.Key("MouseOverColour", ColorInt(p.windowText));
  ini.Key("PressedColour", ColorInt(p.windowText));

  // Written by hand because it uses Bitmap instead of Image and puts Style before the margins.
  ini.Section("Progress");
  ini.Key("Bitmap", "progress.bmp");
  ini.Key("Style", 0);
  ini.Margins(4, 4, 4, 4);
  ini.Key("Trans", 0);
  ini.Key("Tile", 0);
  ini.Element("Progress.Chunk", "progresschunk.bmp", 1, 0, false);

  ini.Element("StatusBarEdges", "statusbar.bmp", 3, 2, false);
  ini.Key("NormalColour", ColorInt(p.windowText));
  ini.Element("Headerbar", "header.bmp", 5, 3, false);
  ini.Element("MenuItem", "menuitem.bmp", 5, 4, true);
  ini.Key("NormalColour", ColorInt(p.windowText));
  ini.Key("MouseOverColour", ColorInt(p.hilightText));
  ini.Element("MenuBackground", "menubg.bmp", 1, 3, false);

  // kScrollFrames frames with no margins; the two thumb sections then repeat their frame count
  // under FrameCount.
  ini.Element("Scrollbar", "scrollbar.bmp", kScrollFrames, 0, true);
  ini.Element("HorzScroll", "hscroll.bmp", 4, {2, 1, 2, 1}, false);
  ini.Element("VertScroll", "vscroll.bmp", 4, {1, 2, 1, 2}, false);
  ini.Element("HorzScrollThumb", "hthumb.bmp", 3, 5, false);
  ini.Key("FrameCount", 3);
  ini.Element("VertScrollThumb", "vthumb.bmp", 3, 5, false);
  ini.Key("FrameCount", 3);

  // Six trackbar thumb sections of five frames each, matching SliderThumb's five frames, with
  // margin 3 and key transparency.
  for (auto [section, image] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Trackbar.ThumbHorz", "thumbhorz.bmp"},   {"Trackbar.ThumbVert", "thumbvert.bmp"},
           {"Trackbar.ThumbLeft", "thumbleft.bmp"},   {"Trackbar.ThumbRight", "thumbright.bmp"},
           {"Trackbar.ThumbUp", "thumbup.bmp"},       {"Trackbar.ThumbDown", "thumbdown.bmp"}}) {
    ini.Element(section, image, 5, 3, true);
  }
  ini.Element("Track", "track.bmp", 1, 3, false);
  ini.Element("TRACKVERT", "trackvert.bmp", 1, 3, false);
  return ini.Text();
}

}  // namespace skingen
