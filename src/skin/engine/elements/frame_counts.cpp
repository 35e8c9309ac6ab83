// The frame counts the drawing code expects of each element, whatever the
// skin says; the counts the skin's own keys decide are kept at 1 or more.
#include <algorithm>

#include "skin/engine/elements/skin_ini_steps.h"

namespace skin::ini_steps {

namespace {

// The frame count of a check-box or radio strip whose key gave none.
std::int32_t GlyphFrames(const TPixelBuffer& picture) {
  const int cell = picture.Height() < 16 ? 13 : 16;
  return std::max(picture.Width() / cell, 4);
}

}  // namespace

void FixFrameCounts(const TContext& c) {
  TSkinModel& m = c.model;
  auto set = [&](TElementSlot slot, std::int32_t frames) {
    if (auto& e = m.Slot(slot)) e->Frame = frames;
  };
  using S = TElementSlot;

  m.Buttons.Frame = 5;
  if (m.Buttons.RadioButtonFrame == 0) m.Buttons.RadioButtonFrame = GlyphFrames(m.Buttons.RadioBitmap);
  if (m.Buttons.CheckButtonFrame == 0) m.Buttons.CheckButtonFrame = GlyphFrames(m.Buttons.CheckBitmap);
  m.Buttons.RadioButtonFrame = std::max(m.Buttons.RadioButtonFrame, 1);
  m.Buttons.CheckButtonFrame = std::max(m.Buttons.CheckButtonFrame, 1);

  m.Title.Frame = 2;
  set(S::MenuBar, 2);
  set(S::GroupBoxEdge, 2);
  if (auto& p = m.Slot(S::Progress)) p->Frame = p->Style != 0 ? 1 : 2;
  for (S s : {S::Toolbar, S::TabPane, S::GroupBox, S::MenuBackground}) set(s, 1);
  for (S s : {S::ToolBars, S::Tabs, S::ExtraImages, S::MenuItem, S::ThumbHorz, S::ThumbVert,
              S::ThumbLeft, S::ThumbRight, S::ThumbUp, S::ThumbDown})
    set(s, 5);
  if (auto& h = m.Slot(S::Headerbar)) {
    if (h->Frame == 0) h->Frame = 5;
  }
  set(S::StatusBarEdges, 3);
  for (S s : {S::ComboButton, S::SunkEdge, S::HorzScroll, S::VertScroll}) set(s, 4);
  set(S::Scrollbar, 23);
  set(S::UpDownHorz, 8);
  set(S::UpDownVert, 8);
  set(S::HorzScrollThumb, ReadInt(c, "HorzScrollThumb", "FrameCount", 3));
  set(S::VertScrollThumb, ReadInt(c, "VertScrollThumb", "FrameCount", 3));

  // Whatever the skin gave, nothing divides by less than one frame.
  for (TElementData* e : {&m.Left, &m.Right, &m.Top, &m.Bottom, &m.Title, &m.Buttons})
    e->Frame = std::max(e->Frame, 1);
  for (auto& e : m.Slots)
    if (e) e->Frame = std::max(e->Frame, 1);
  for (TElementData& b : m.CaptionButtons) b.Frame = std::max(b.Frame, 1);
}

}  // namespace skin::ini_steps
