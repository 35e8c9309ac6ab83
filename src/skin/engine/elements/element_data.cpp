/*
 * Builds the fixed table that ties each optional element slot to its record kind and ini section,
 * and the empty model whose permanent elements carry their names. Loaders fill slots by looking
 * rows up here, and EmptySkinModel gives the starting point a skin is read into.
 */
#include "skin/engine/elements/element_data.h"

namespace skin {

const std::array<TSlotInfo, kElementSlotCount>& ElementSlots() {
  using K = TElementKind;
  using S = TElementSlot;
  // Built once on first call and then shared. Rows must stay in TElementSlot order, because
  // callers index the table by slot. ComboxArrow and Toolbar have empty sections since they are
  // built at load rather than read, and MenuBar is read from [Personality].
  static const std::array<TSlotInfo, kElementSlotCount> slots = {{
      {S::Tabs, K::Border, "Tabs"},
      {S::UpDownHorz, K::Border, "UpDown.Horz"},
      {S::UpDownVert, K::Border, "UpDown.Vert"},
      {S::SunkEdge, K::Object, "SunkEdge"},
      {S::ExtraImages, K::Object, "ExtraImages"},
      {S::ComboButton, K::Border, "ComboButton"},
      {S::ComboxArrow, K::Object, ""},
      {S::GroupBoxEdge, K::Object, "GroupBoxEdge"},
      {S::Toolbar, K::Object, ""},
      {S::ToolBars, K::Object, "ToolBars"},
      {S::Progress, K::Border, "Progress"},
      {S::ProgressChunk, K::Object, "Progress.Chunk"},
      {S::GroupBox, K::BoxLabel, "GroupBox"},
      {S::StatusBarEdges, K::Object, "StatusBarEdges"},
      {S::TabPane, K::Object, "Tab.Pane"},
      {S::Headerbar, K::Object, "Headerbar"},
      {S::MenuBar, K::Object, "Personality"},
      {S::MenuItem, K::Object, "MenuItem"},
      {S::MenuBackground, K::Object, "MenuBackground"},
      {S::Scrollbar, K::Object, "Scrollbar"},
      {S::HorzScroll, K::Object, "HorzScroll"},
      {S::VertScroll, K::Object, "VertScroll"},
      {S::HorzScrollThumb, K::Object, "HorzScrollThumb"},
      {S::VertScrollThumb, K::Object, "VertScrollThumb"},
      {S::ThumbHorz, K::Object, "Trackbar.ThumbHorz"},
      {S::ThumbVert, K::Object, "Trackbar.ThumbVert"},
      {S::ThumbLeft, K::Object, "Trackbar.ThumbLeft"},
      {S::ThumbRight, K::Object, "Trackbar.ThumbRight"},
      {S::ThumbUp, K::Object, "Trackbar.ThumbUp"},
      {S::ThumbDown, K::Object, "Trackbar.ThumbDown"},
      {S::Track, K::Object, "Track"},
      {S::TrackVert, K::Object, "TRACKVERT"},
  }};
  return slots;
}

// Only the six permanent elements are named; every slot stays empty until a reader or builder
// fills it.
TSkinModel EmptySkinModel() {
  TSkinModel model;
  model.Left.Name = "Left";
  model.Right.Name = "Right";
  model.Top.Name = "Top";
  model.Bottom.Name = "Bottom";
  model.Title.Name = "Title";
  model.Buttons.Name = "Buttons";
  return model;
}

}  // namespace skin
