// The painters a skinned tool bar is given: the background painter
// stretches the skin's tool-bar picture over the bar, the button painter
// draws the skin's tool-button frame of each button's state under the
// button's image and caption. They are set only on a bar whose own handlers
// are unassigned and taken off again (only they) when the skin goes.
#pragma once

#include "ui/controls/tool_bar.h"

namespace skin {

class TSkinData;
class TSkinForm;

// The frame (1-based) of the tool-button strip for a button state; 0 when
// the button shows no frame.
int ToolButtonFrame(ui::TCustomDrawState state);

struct TToolbarBackgroundPainter {
  TSkinData* SkinData;
  void operator()(ui::TToolBar* sender, const RECT& rect, bool& defaultDraw) const;
};

struct TToolbarButtonPainter {
  TSkinData* SkinData;
  TSkinForm* SkinForm;
  void operator()(ui::TToolBar* sender, ui::TToolButton* button, ui::TCustomDrawState state,
                  bool& defaultDraw) const;
};

// Gives the bar the painters where its handlers are unassigned.
void AssignToolbarPainters(ui::TToolBar& bar, TSkinData* skinData, TSkinForm* skinForm);
// Takes the skin's painters off the bar (handlers of its own stay).
void RemoveToolbarPainters(ui::TToolBar& bar);

}  // namespace skin
