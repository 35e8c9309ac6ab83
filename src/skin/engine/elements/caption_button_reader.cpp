// Reads the caption buttons: one per BUTTON* section that makes a button,
// then the three MDI child controls cut from [MDICONTROLS]. The section's
// numbers become caption-button codes here.
#include <algorithm>
#include <string>
#include <vector>

#include "skin/draw/raster.h"
#include "skin/engine/elements/skin_ini_steps.h"

namespace skin {

std::vector<std::string> CaptionButtonSections(const TQuickIni& ini) {
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  std::vector<std::string> kept;
  for (const std::string& section : sections) {
    const std::string name = ini_steps::UpperCase(section);
    if (name == "BUTTONS" || name == "BUTTON.RADIO" || name == "BUTTON.CHECKBOX" ||
        name == "BUTTON" || name.rfind("BUTTON", 0) != 0)
      continue;
    // A picture without an action shows only when it is always visible.
    if (ToCaptionAction(ini.ReadInteger(name, "Action", 0)) == TCaptionAction::None &&
        ToCaptionVisibility(ini.ReadInteger(name, "Visibility", -1)) != TCaptionVisibility::Always)
      continue;
    kept.push_back(name);
  }
  return kept;
}

std::int32_t CaptionButtonFrames(const TPixelBuffer& picture, TCaptionAction action) {
  if (picture.Empty()) return 6;
  if (!Clickable(action)) return 6;
  const double ratio = static_cast<double>(picture.Width()) / picture.Height();
  return ratio <= 3.8 ? 3 : 6;
}

namespace ini_steps {

void ReadCaptionButtons(const TContext& c) {
  std::vector<TElementData>& buttons = c.model.CaptionButtons;
  buttons.clear();
  const std::vector<std::string> kept = CaptionButtonSections(c.ini);
  buttons.reserve(kept.size() + 3);
  for (const std::string& section : kept) {
    TElementData& b = buttons.emplace_back();
    b.Name = section;
    b.Action = ToCaptionAction(ReadInt(c, section, "Action", 0));
    b.Align = ToCaptionAlign(ReadInt(c, section, "Align", 0));
    b.Xcoord = ReadInt(c, section, "Xcoord", 0);
    b.Ycoord = ReadInt(c, section, "Ycoord", 0);
    b.Visibility = ToCaptionVisibility(ReadInt(c, section, "Visibility", 0));
    // A picture without an action is hidden unless the section says.
    b.Visibility1 = ToCaptionVisibility(
        ReadInt(c, section, "Visibility1",
                CodeNumber(b.Action != TCaptionAction::None ? TCaptionVisibility::Always
                                                            : TCaptionVisibility::Never)));
    b.CombineOp = ReadInt(c, section, "CombineOp", -1);
    b.Frame = ReadInt(c, section, "frame", 0);
    b.Bitmap = LoadSkinBitmap(c.reader, ReadText(c, section, "ButtonImage"));
    if (b.Frame == 0) {
      b.Frame = CaptionButtonFrames(b.Bitmap, b.Action);
      // The window-icon button draws the window's icon instead.
      if (IsWindowIcon(b.Action)) b.Bitmap = TPixelBuffer();
    }
    // Painting divides the picture by it.
    b.Frame = std::max(b.Frame, 1);
  }

  const std::string lastName = kept.empty() ? std::string() : kept.back();
  const std::size_t first = buttons.size();
  for (TCaptionAction action : {TCaptionAction::MdiChildMinimize, TCaptionAction::MdiChildRestore,
                                 TCaptionAction::MdiChildClose}) {
    TElementData& b = buttons.emplace_back();
    b.Name = lastName;
    b.Action = action;
    b.Align = TCaptionAlign::MenuLine;
    b.Visibility = TCaptionVisibility::MdiControls;
    b.Visibility1 = TCaptionVisibility::MdiControls;
    b.Frame = 4;
  }

  const TPixelBuffer source = LoadSkinBitmap(c.reader, ReadText(c, "MDICONTROLS", "Image"));
  const int w = source.Width() / 12;
  if (source.Empty() || w < 1) return;
  const int h = source.Height();
  for (int k = 0; k < 3; ++k) {
    TElementData& b = buttons[first + static_cast<std::size_t>(k)];
    b.Bitmap = CopyPixels(source, 4 * k * w, 0, 4 * w, h);
    b.Xcoord = (3 - k) * (w + 4);
  }
}

}  // namespace ini_steps
}  // namespace skin
