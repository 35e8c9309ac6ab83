/*
 * Turns a skin's ini text and pictures into a TSkinModel. LoadSkinIni starts from EmptySkinModel
 * and runs the ini_steps functions one after another over a shared TContext, so each step writes
 * into the same model and later steps can use what earlier ones filled in. The track elements fall
 * back to the environment's pictures, and the composing steps run last. LoadSkinModel is the entry
 * for raw bytes: it unpacks the container, reads its ini entry into a TQuickIni and hands both to
 * LoadSkinIni.
 */
#include "skin/engine/elements/skin_ini_loader.h"

#include <algorithm>
#include <vector>

#include "skin/engine/elements/skin_ini_steps.h"
#include "skin/image/img_util.h"

namespace skin {

namespace {

// Without a system to ask (pure tests, tools), system colours are a grey.
TColor NoSystemColours(int) { return 0xC0C0C0; }

}  // namespace

TSkinModel LoadSkinIni(const TSkinReader& reader, const TQuickIni& ini,
                       const TSkinLoadEnvironment& givenEnv) {
  using namespace ini_steps;
  using S = TElementSlot;
  // A copy, so a missing system-colour lookup can be replaced by the grey fallback without
  // touching the caller's environment.
  TSkinLoadEnvironment env = givenEnv;
  if (!env.systemColour) env.systemColour = NoSystemColours;
  TSkinModel model = EmptySkinModel();
  const TContext c{reader, ini, env, model};

  model.SkinName = ReadText(c, "TitlebarSkin", "SkinName");
  ReadBorders(c);
  ReadColours(c);
  ReadCaptionButtons(c);
  ReadButtons(c);
  ReadTitleText(c);

  ReadProgressElement(c, S::Progress, "Progress");
  ReadElement(c, S::ProgressChunk, "Progress.Chunk");
  ReadMenuBar(c);
  ReadElement(c, S::GroupBoxEdge, "GroupBoxEdge");
  ReadBoxLabel(c, S::GroupBox, "GroupBox");
  ReadBorderElement(c, S::Tabs, "Tabs", "Border");
  ReadElement(c, S::StatusBarEdges, "StatusBarEdges");
  ReadElement(c, S::TabPane, "Tab.Pane");
  // A tab pane's margins are capped at 4 each: a Left of 7 becomes 4, and a Left of 2 stays 2.
  if (auto& pane = model.Slot(S::TabPane)) {
    for (std::int32_t* m : {&pane->Left, &pane->Top, &pane->Right, &pane->Bottom})
      *m = std::min(*m, 4);
  }
  ReadElement(c, S::ToolBars, "ToolBars");
  // "****" is a key no skin gives: the second picture is made below.
  ReadBorderElement(c, S::ComboButton, "ComboButton", "****");
  ReadElement(c, S::SunkEdge, "SunkEdge");

  // The second combo picture is the first one mirrored, and it is made only when the skin gave a
  // picture.
  if (auto& combo = model.Slot(S::ComboButton); combo && !combo->Bitmap.Empty()) {
    combo->Bitmap2 = combo->Bitmap;
    MirrorBitmap(combo->Bitmap2);
  }

  // Each of these slots is read from the section name that its entry in ElementSlots carries.
  for (S s : {S::ExtraImages, S::Headerbar, S::MenuItem, S::MenuBackground, S::Scrollbar,
              S::HorzScroll, S::VertScroll, S::HorzScrollThumb, S::VertScrollThumb, S::ThumbHorz,
              S::ThumbVert, S::ThumbLeft, S::ThumbRight, S::ThumbUp, S::ThumbDown}) {
    ReadElement(c, s, ElementSlots()[static_cast<std::size_t>(s)].section);
  }
  ReadBorderElement(c, S::UpDownHorz, "UpDown.Horz", "GlyphImage");
  ReadBorderElement(c, S::UpDownVert, "UpDown.Vert", "GlyphImage");
  ReadElement(c, S::Track, "Track");
  ReadElement(c, S::TrackVert, "TRACKVERT");

  // Fills a slot only when the skin left it empty, so a skin's own track is kept as read. A
  // built-in picture gets margins of 3, no tiling and one frame.
  auto fromResource = [](std::optional<TElementData>& slot, const char* name,
                         const TPixelBuffer& picture) {
    if (slot) return;
    TElementData& e = slot.emplace();
    e.Name = name;
    e.Bitmap = picture;
    e.Left = e.Top = e.Right = e.Bottom = 3;
    e.Tile = 0;
    e.Frame = 1;
  };
  fromResource(model.Slot(S::Track), "TRACK", env.trackPicture);
  fromResource(model.Slot(S::TrackVert), "TRACKVERT", env.trackVertPicture);

  FixFrameCounts(c);
  BuildComboFrames(c);
  BuildComboArrow(c);
  // The sample colour is this skin's before the tool bar is tinted from it.
  model.TitleSampleColour = TitleSampleColour(c);
  BuildToolbarElement(c);
  return model;
}

std::optional<TSkinModel> LoadSkinModel(std::span<const std::uint8_t> file,
                                        const TSkinLoadEnvironment& env,
                                        const TSkinReader::TMessageHandler& onMessage) {
  TSkinReader reader;
  // The handler is set before loading, so messages raised while the container is read reach it.
  if (onMessage) reader.SetMessageHandler(onMessage);
  if (!reader.LoadFromStream(file)) return std::nullopt;
  std::vector<std::uint8_t> entry;
  std::string found;
  reader.FindEntry(".ini", entry, found);
  TQuickIni ini;
  ini.LoadFromStream(entry);
  return LoadSkinIni(reader, ini, env);
}

}  // namespace skin
