// The element readers and the sections of single elements: border parts,
// buttons, title text, menu bar.
#include <algorithm>
#include <string>
#include <vector>

#include "skin/engine/elements/parse_colour.h"
#include "skin/engine/elements/skin_ini_steps.h"
#include "skin/image/bmp_file.h"

namespace skin {

// Only the part after the last \, / or : is kept and looked up in the skin archive: "img\Top.bmp"
// becomes "Top.bmp". The extension compare is case-sensitive, so "Top.BMP", a name without a dot,
// no bytes or a failed ReadBmp all give an empty picture.
TPixelBuffer LoadSkinBitmap(const TSkinReader& reader, std::string_view value) {
  const std::size_t slash = value.find_last_of("\\/:");
  const std::string_view fileName = slash == std::string_view::npos ? value : value.substr(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (fileName.empty() || dot == std::string_view::npos || fileName.substr(dot) != ".bmp") return {};
  std::vector<std::uint8_t> bytes;
  reader.ExtractEntry(fileName, bytes);
  if (bytes.empty()) return {};
  std::optional<TPixelBuffer> picture = ReadBmp(bytes);
  return picture ? std::move(*picture) : TPixelBuffer();
}

namespace ini_steps {

namespace {

// Negative margins from the ini become 0: -3 reads as 0.
std::int32_t NotNegative(std::int32_t v) { return std::max(v, 0); }

void ReadMargins(const TContext& c, std::string_view section, TElementData& e) {
  e.Left = NotNegative(ReadInt(c, section, "LeftWidth", 0));
  e.Right = NotNegative(ReadInt(c, section, "RightWidth", 0));
  e.Top = NotNegative(ReadInt(c, section, "TopHeight", 0));
  e.Bottom = NotNegative(ReadInt(c, section, "BottomHeight", 0));
}

// The keys the element reader and the two-image reader share.
void ReadCommon(const TContext& c, std::string_view section, TElementData& e) {
  e.Style = ReadInt(c, section, "Style", 0);
  ReadMargins(c, section, e);
  e.Trans = ReadInt(c, section, "Trans", 0);
  e.Tile = ReadInt(c, section, "Tile", 0);
  // Only 1 turns tiling on; values above 1 fall back to 0 here, while the progress and border
  // readers clamp them to 1.
  if (e.Tile > 1) e.Tile = 0;
  // -1 stands for a key not given.
  e.NormalColour = ReadInt(c, section, "NormalColour", -1);
  e.MouseOverColour = ReadInt(c, section, "MouseOverColour", -1);
  e.PressedColour = ReadInt(c, section, "PressedColour", -1);
  const TColor buttonText = c.model.Colours.ButtonText;
  // The second colours default to ButtonText, so ReadColours must run before any element reader.
  e.NormalColour2 = ReadColourKey(c, section, "NormalColour2", buttonText);
  e.MouseOverColour2 = ReadColourKey(c, section, "MouseOverColour2", buttonText);
  e.PressedColour2 = ReadColourKey(c, section, "PressedColour2", buttonText);
}

// The slot emptied; a new element when the section gives a picture name.
TElementData* StartElement(const TContext& c, TElementSlot slot, std::string_view section,
                           std::string_view imageKey) {
  // The slot is emptied before the image key is checked, so a skin without the section keeps
  // nothing from an earlier skin. A given name whose picture fails to load still creates the
  // element, with an empty Bitmap.
  std::optional<TElementData>& target = c.model.Slot(slot);
  target.reset();
  const std::string image = ReadText(c, section, imageKey);
  if (image.empty()) return nullptr;
  target.emplace();
  target->Name = std::string(section);
  target->Bitmap = LoadSkinBitmap(c.reader, image);
  return &*target;
}

}  // namespace

std::int32_t ReadInt(const TContext& c, std::string_view section, std::string_view key,
                     std::int32_t defaultValue) {
  return c.ini.ReadInteger(section, key, defaultValue);
}

std::string ReadText(const TContext& c, std::string_view section, std::string_view key) {
  return c.ini.ReadString(section, key, "");
}

// Only a missing or empty value takes the default; any other text goes to ParseColour, so a
// malformed value yields whatever ParseColour makes of it, not the default.
TColor ReadColourKey(const TContext& c, std::string_view section, std::string_view key,
                     TColor defaultValue) {
  const std::string text = ReadText(c, section, key);
  return text.empty() ? defaultValue : ParseColour(text);
}

// ASCII letters only; other bytes pass through unchanged.
std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

void ReadElement(const TContext& c, TElementSlot slot, std::string_view section) {
  TElementData* e = StartElement(c, slot, section, "Image");
  if (!e) return;
  ReadCommon(c, section, *e);
  // 0 when the key is missing; FixFrameCounts later sets or raises the counts the drawing code
  // needs.
  e->Frame = ReadInt(c, section, "Frame", 0);
}

void ReadBorderElement(const TContext& c, TElementSlot slot, std::string_view section,
                       std::string_view secondKey) {
  TElementData* e = StartElement(c, slot, section, "Image");
  if (!e) return;
  ReadCommon(c, section, *e);
  const std::string second = ReadText(c, section, secondKey);
  // Bitmap2 stays empty when the second key is absent.
  if (!second.empty()) e->Bitmap2 = LoadSkinBitmap(c.reader, second);
}

void ReadProgressElement(const TContext& c, TElementSlot slot, std::string_view section) {
  // Progress elements take their picture from "Bitmap" and skip the colour keys read by
  // ReadCommon.
  TElementData* e = StartElement(c, slot, section, "Bitmap");
  if (!e) return;
  e->Style = ReadInt(c, section, "Style", 0);
  ReadMargins(c, section, *e);
  e->Trans = ReadInt(c, section, "Trans", 0);
  e->Tile = ReadInt(c, section, "Tile", 0);
  if (e->Tile > 1) e->Tile = 1;
}

void ReadBoxLabel(const TContext& c, TElementSlot slot, std::string_view section) {
  TElementData* e = StartElement(c, slot, section, "Image");
  if (!e) return;
  ReadCommon(c, section, *e);
  e->BackgroundAlignment = ReadInt(c, section, "BackgroundAlignment", 0);
  e->BackgroundLeftShift = ReadInt(c, section, "BackgroundLeftShift", 0);
  e->BackgroundRightShift = ReadInt(c, section, "BackgroundRightShift", 0);
}

// Keys in [Personality] carry the part name as prefix, as in "LeftTopHeight", "TopBotHeight" or
// "BottomFrame"; the picture comes from the key named by the part alone.
void ReadBorders(const TContext& c) {
  constexpr std::string_view kSection = "Personality";
  struct TPart {
    TElementData* element;
    std::string_view name;
    bool side;  // Left and Right: the heights are the top and bottom margins
  };
  const TPart parts[] = {{&c.model.Left, "Left", true},
                         {&c.model.Right, "Right", true},
                         {&c.model.Top, "Top", false},
                         {&c.model.Bottom, "Bottom", false}};
  for (const TPart& part : parts) {
    TElementData& e = *part.element;
    const std::string n(part.name);
    const std::int32_t topHeight = NotNegative(ReadInt(c, kSection, n + "TopHeight", 0));
    const std::int32_t botHeight = NotNegative(ReadInt(c, kSection, n + "BotHeight", 0));
    // Side parts use the two heights as top and bottom margins; top and bottom parts use the same
    // keys as left and right margins, so TopTopHeight 30 gives Top.Left = 30.
    if (part.side) {
      e.Top = topHeight;
      e.Bottom = botHeight;
      e.Left = e.Right = 0;
    } else {
      e.Top = e.Bottom = 0;
      e.Left = topHeight;
      e.Right = botHeight;
    }
    // Frame, stretch and trans default to 1 when absent; a stretch above 1 is clamped to 1 below.
    e.Frame = ReadInt(c, kSection, n + "Frame", 1);
    e.Tile = ReadInt(c, kSection, n + "Stretch", 1);
    e.Trans = ReadInt(c, kSection, n + "Trans", 1);
    e.Bitmap = LoadSkinBitmap(c.reader, ReadText(c, kSection, n));
    if (e.Tile > 1) e.Tile = 1;
  }
}

void ReadRGB(const TContext& c, std::string_view section, std::string_view prefix, TColor& colour) {
  const std::string p(prefix);
  const std::int32_t r = ReadInt(c, section, p + "R", -1);
  const std::int32_t g = ReadInt(c, section, p + "G", -1);
  const std::int32_t b = ReadInt(c, section, p + "B", -1);
  // The colour changes only when all three parts are given and none is negative; each is masked to
  // 8 bits, so 300 becomes 44.
  if (r >= 0 && g >= 0 && b >= 0) colour = MakeColor(r & 0xFF, g & 0xFF, b & 0xFF);
}

void ReadButtons(const TContext& c) {
  constexpr std::string_view kSection = "Buttons";
  TElementData& e = c.model.Buttons;
  ReadMargins(c, kSection, e);
  e.Trans = ReadInt(c, kSection, "Trans", 0);
  e.Bitmap = LoadSkinBitmap(c.reader, ReadText(c, kSection, "Bitmap"));
  e.Tile = ReadInt(c, kSection, "Tile", 0);
  e.CheckBitmap = LoadSkinBitmap(c.reader, ReadText(c, kSection, "CheckButton"));
  e.RadioBitmap = LoadSkinBitmap(c.reader, ReadText(c, kSection, "RadioButton"));
  e.NormalColour = ReadInt(c, kSection, "NormalColour", -1);
  e.MouseOverColour = ReadInt(c, kSection, "MouseOverColour", -1);
  e.PressedColour = ReadInt(c, kSection, "PressedColour", -1);
  e.RadioButtonFrame = ReadInt(c, kSection, "RadioButtonFrame", 0);
  e.CheckButtonFrame = ReadInt(c, kSection, "CheckButtonFrame", 0);
  // Tile values above 1 fall back to 0.
  if (e.Tile > 1) e.Tile = 0;
  const TColor buttonText = c.model.Colours.ButtonText;
  // The flags record whether the key had text, since the colour itself falls back to ButtonText
  // and cannot tell that apart from an explicit value.
  e.NormalColour2Given = !ReadText(c, kSection, "NormalColour2").empty();
  e.MouseOverColour2Given = !ReadText(c, kSection, "MouseOverColour2").empty();
  e.PressedColour2Given = !ReadText(c, kSection, "PressedColour2").empty();
  e.NormalColour2 = ReadColourKey(c, kSection, "NormalColour2", buttonText);
  e.MouseOverColour2 = ReadColourKey(c, kSection, "MouseOverColour2", buttonText);
  e.PressedColour2 = ReadColourKey(c, kSection, "PressedColour2", buttonText);
}

void ReadTitleText(const TContext& c) {
  constexpr std::string_view kSection = "Personality";
  TElementData& e = c.model.Title;
  e.Bitmap = LoadSkinBitmap(c.reader, ReadText(c, kSection, "TextBack"));
  // The title reuses the margin fields for text placement: horizontal shift, vertical shift and
  // right clip.
  e.Left = ReadInt(c, kSection, "TextShift", 0);
  e.Top = ReadInt(c, kSection, "TextShiftVert", 0);
  e.Right = ReadInt(c, kSection, "TextRightClip", 0);
  e.Bottom = 0;
  e.TextAlignment = ReadInt(c, kSection, "TextAlignment", 0);
  e.Textbackground = ReadInt(c, kSection, "Textbackground", 0);
  e.FontHeight = ReadInt(c, "Fonts", "FontHeight", 14);
  e.TXTBackleft = ReadInt(c, kSection, "TXTBackleft", 0);
  e.TXTBackRight = ReadInt(c, kSection, "TXTBackRight", 0);
  // Reset to the not-given marker first, so a skin without the RGB keys does not keep an earlier
  // skin's colour.
  e.ActiveTextColour = kNoTitleColour;
  e.InactiveTextColour = kNoTitleColour;
  ReadRGB(c, kSection, "ActiveText", e.ActiveTextColour);
  ReadRGB(c, kSection, "InActiveText", e.InactiveTextColour);
}

void ReadMenuBar(const TContext& c) {
  constexpr std::string_view kSection = "Personality";
  // The menu bar's picture comes from the "menuBar" key of [Personality]; its tile margins default
  // to 1.
  TElementData* e = StartElement(c, TElementSlot::MenuBar, kSection, "menuBar");
  if (!e) return;
  e->Top = e->Bottom = 0;
  e->Tile = ReadInt(c, kSection, "TileMenu", 1);
  e->Left = NotNegative(ReadInt(c, kSection, "TileLeftMenu", 1));
  e->Right = NotNegative(ReadInt(c, kSection, "TileRightMenu", 1));
  if (e->Tile > 1) e->Tile = 1;
}

}  // namespace ini_steps
}  // namespace skin
