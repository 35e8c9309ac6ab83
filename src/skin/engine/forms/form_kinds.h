// What a form skin reads from its window: the kind of form and the kind of
// frame around it (when it attaches), and whether the window is maximized or
// minimized (kept up to date).
#pragma once

namespace skin {

enum class TFormKind {
  Ordinary,
  // Has a child of class "MDIClient".
  MdiFrame,
  // WS_EX_MDICHILD.
  MdiChild,
};

enum class TBorderKind {
  // Caption and a sizing frame.
  Sizable,
  // Caption, fixed frame.
  Fixed,
  // No caption: the skin paints no frame.
  NoCaption,
  // Caption and a dialog frame (DS_MODALFRAME, WS_EX_DLGMODALFRAME or a
  // dialog class).
  DialogFrame,
};

enum class TShowState { Normal, Maximized, Minimized };

}  // namespace skin
