#include "grid_window_fixture.h"

namespace gridtest {

RECT GridWindowTest::CellRect(int row, int column) {
  // The grid's own layout: indicator 11 + line, title + line, rows + line.
  int left = (grid->Options() & ui::dgIndicator) ? 12 : 0;
  left -= grid->HorzOffset();
  for (int i = 0; i < column; ++i)
    if (grid->Columns()[i].Visible) left += grid->Columns()[i].Width + 1;
  const int title = (grid->Options() & ui::dgTitles) ? grid->TitleRowHeight() + 1 : 0;
  const int top = title + (row - grid->TopRow()) * (grid->DefaultRowHeight() + 1);
  return RECT{left, top, left + grid->Columns()[column].Width, top + grid->DefaultRowHeight()};
}

}  // namespace gridtest
