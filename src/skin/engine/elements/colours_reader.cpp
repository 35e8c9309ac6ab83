// [Colours], the COLOUR* sections and [Customcolors].
#include <string>
#include <vector>

#include "skin/engine/elements/skin_ini_steps.h"

namespace skin::ini_steps {

// Each key falls back to a Windows system colour when [Colours] leaves it out or empty; a given
// value goes through ParseColour instead.
void ReadColours(const TContext& c) {
  constexpr std::string_view kSection = "Colours";
  TSkinColours& k = c.model.Colours;
  auto key = [&](std::string_view name, TColor defaultValue) {
    return ReadColourKey(c, kSection, name, defaultValue);
  };
  namespace sc = syscolour;
  k.WindowText = key("WindowText", SystemColor(sc::kWindowText));
  k.ButtonFace = key("ButtonFace", SystemColor(sc::kBtnFace));
  k.Scrollbar = key("Scrollbar", SystemColor(sc::kScrollbar));
  k.HilightText = key("HilightText", SystemColor(sc::kHighlightText));
  k.Hilight = key("Hilight", SystemColor(sc::kHighlight));
  // The default is the ButtonFace read just above, so ButtonFace must be read first; a skin giving
  // only ButtonFace gets a menu bar of the same colour.
  k.Menubar = key("Menubar", k.ButtonFace);
  k.Menu = key("Menu", SystemColor(sc::kMenu));
  k.MenuText = key("MenuText", SystemColor(sc::kMenuText));
  k.ButtonText = key("ButtonText", SystemColor(sc::kBtnText));
  k.ButtonHilight = key("ButtonHilight", SystemColor(sc::kBtnHighlight));
  k.Buttonlight = key("Buttonlight", SystemColor(sc::kBtnHighlight));
  k.ButtonShadow = key("ButtonShadow", SystemColor(sc::kBtnShadow));
  k.ButtonDkShadow = key("ButtonDkShadow", SystemColor(sc::k3DDkShadow));
  k.MenuBarText = key("MenuBarText", SystemColor(sc::kMenuText));
  k.TitleTextActive = key("TitleTextActive", SystemColor(sc::kCaptionText));
  k.TitleTextNoActive = key("TitleTextNoActive", SystemColor(sc::kInactiveCaptionText));

  std::vector<std::string> sections;
  c.ini.ReadSections(sections);
  c.model.ColourSections.clear();
  for (const std::string& name : sections) {
    const std::string upper = UpperCase(name);
    // A prefix match on the upper-cased name, so "colour1" and a bare "COLOUR" are kept, while
    // [Colours] in any case is skipped because it holds the named keys above.
    if (upper.rfind("COLOUR", 0) != 0 || upper == "COLOURS") continue;
    // One colour per kept section, in the order ReadSections returns them, from its "color" key
    // with the window-text system colour as default.
    c.model.ColourSections.push_back(
        ReadColourKey(c, name, "color", SystemColor(sc::kWindowText)));
  }

  // Written as integers, decimal or hexadecimal ("0x" or "$").
  for (int i = 0; i < 10; ++i)
    c.model.CustomColours[static_cast<std::size_t>(i)] =
        static_cast<TColor>(ReadInt(c, "Customcolors", "Color" + std::to_string(i), 0xFFFFFF));
}

}  // namespace skin::ini_steps
