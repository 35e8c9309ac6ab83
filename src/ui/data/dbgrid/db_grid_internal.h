// Pieces shared by the grid's source files.
#pragma once

#include "core/db/data_source.h"
#include "ui/data/dbgrid/db_grid.h"

namespace ui {

class TCustomDBGrid::TGridDataLink : public core::db::TDataLink {
 public:
  explicit TGridDataLink(TCustomDBGrid& grid) : grid_(grid) {}
  void ActiveChanged() override { grid_.LinkActiveChanged(); }
  void LayoutChanged() override { grid_.LinkLayoutChanged(); }
  void DataSetChanged() override { grid_.LinkDataSetChanged(); }
  void DataSetScrolled() override { grid_.LinkScrolled(); }
  void RecordChanged(core::db::TField*) override { grid_.Invalidate(); }
  void StateChanged() override { grid_.LinkStateChanged(); }

 private:
  TCustomDBGrid& grid_;
};

// A mouse press on the title row that may become a resize or a column move.
struct TCustomDBGrid::TDrag {
  enum class Kind { Press, Resize, Move } kind = Kind::Press;
  int column = -1;    // the pressed or resized column
  int startX = 0;
  int startWidth = 0;
  int dropX = 0;      // where a moved column would land
};

inline constexpr int kIndicatorWidth = 11;
inline constexpr int kMinColumnWidth = 4;
inline constexpr int kMoveThreshold = 5;
inline constexpr TColor kGridLineColor = clSilver;

RECT ToRect(const dbgrid::TCellBox& box);

}  // namespace ui
