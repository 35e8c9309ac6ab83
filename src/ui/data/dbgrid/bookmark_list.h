// The rows a multi-select grid has marked, as bookmarks of its query. The
// list is kept in bookmark order (the order the statement returned the rows),
// so that looking a row up while painting costs a binary search.
#pragma once

#include <functional>
#include <vector>

#include "core/db/query.h"

namespace dbgrid {

class TBookmarkList {
 public:
  void SetDataSet(core::db::TADOQuery* dataSet) { dataSet_ = dataSet; }
  core::db::TADOQuery* DataSet() const { return dataSet_; }

  int Count() const { return static_cast<int>(items_.size()); }
  core::db::TBookmark Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  const std::vector<core::db::TBookmark>& All() const { return items_; }
  bool Contains(core::db::TBookmark bookmark) const;

  // Marks or unmarks the query's current row (nothing without one).
  bool CurrentRowSelected() const;
  void SetCurrentRowSelected(bool selected);

  void Select(core::db::TBookmark bookmark, bool selected);
  void Toggle(core::db::TBookmark bookmark) { Select(bookmark, !Contains(bookmark)); }
  // Marks every row of the query (it is not moved).
  void SelectAll();
  // Marks the display rows from..to (either order), keeping earlier marks.
  void SelectRange(int fromRow, int toRow);
  void Clear();
  // Drops bookmarks of rows that are gone; true when any was dropped.
  bool Refresh();

  // Told after every change, to repaint.
  std::function<void()> OnChange;

 private:
  void Changed();
  core::db::TADOQuery* dataSet_ = nullptr;
  std::vector<core::db::TBookmark> items_;  // sorted by row
};

}  // namespace dbgrid
