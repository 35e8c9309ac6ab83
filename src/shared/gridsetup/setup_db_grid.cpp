/*
 * Turns default drawing off, sets the row and title heights from the constants and clears only
 * dgColumnResize from the options.
 */
#include "shared/gridsetup/setup_db_grid.h"

#include "ui/data/dbgrid/db_grid.h"

namespace shared {

void SetupDBGrid(ui::TCustomDBGrid& grid) {
  grid.SetDefaultDrawing(false);
  grid.SetDefaultRowHeight(kGridRowHeight);
  grid.SetTitleRowHeight(kGridTitleHeight);
  grid.SetOptions(grid.Options() & ~ui::dgColumnResize);
}

}  // namespace shared
