// The one look every data grid of the program gets after its query opens:
// the page paints the cells itself in tall rows, and the user cannot resize
// or move the columns.
#pragma once

namespace ui {
class TCustomDBGrid;
}

namespace shared {

inline constexpr int kGridRowHeight = 35;
inline constexpr int kGridTitleHeight = 20;

// Default drawing off, rows 35 pixels high, the title row 20, column
// resizing and moving off; every other option stays as it was.
void SetupDBGrid(ui::TCustomDBGrid& grid);

}  // namespace shared
