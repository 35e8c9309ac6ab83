/*
 * Keeps the marked bookmarks in a vector sorted by row with Before, so Contains and Select find a
 * bookmark by binary search. Select inserts or erases at the lower_bound position, which keeps the
 * order without re-sorting. SelectAll and SelectRange append in display order and then sort. Every
 * mutation that changes the list calls Changed, which runs OnChange. Methods that read the query's
 * current row or display rows do nothing while there is no active query.
 */
#include "ui/data/dbgrid/bookmark_list.h"

#include <algorithm>

namespace dbgrid {
namespace {

// Orders and matches by row alone, so two bookmarks with the same row count as equal for the
// binary searches.
bool Before(core::db::TBookmark a, core::db::TBookmark b) { return a.row < b.row; }

}  // namespace

bool TBookmarkList::Contains(core::db::TBookmark bookmark) const {
  return std::binary_search(items_.begin(), items_.end(), bookmark, Before);
}

bool TBookmarkList::CurrentRowSelected() const {
  if (!dataSet_ || !dataSet_->Active()) return false;
  const core::db::TBookmark current = dataSet_->GetBookmark();
  // A negative row means the query has no current row, and such a row is never marked.
  return current.row >= 0 && Contains(current);
}

void TBookmarkList::SetCurrentRowSelected(bool selected) {
  if (!dataSet_ || !dataSet_->Active()) return;
  const core::db::TBookmark current = dataSet_->GetBookmark();
  if (current.row < 0) return;
  Select(current, selected);
}

void TBookmarkList::Select(core::db::TBookmark bookmark, bool selected) {
  const auto it = std::lower_bound(items_.begin(), items_.end(), bookmark, Before);
  // lower_bound only finds the first bookmark not before this row; the full equality check decides
  // whether this exact bookmark is the one stored there.
  const bool present = it != items_.end() && *it == bookmark;
  // Nothing changes when the state is already right, so OnChange is not fired for a no-op.
  if (present == selected) return;
  if (selected)
    items_.insert(it, bookmark);
  else
    items_.erase(it);
  Changed();
}

void TBookmarkList::SelectAll() {
  if (!dataSet_ || !dataSet_->Active()) return;
  items_.clear();
  const int n = dataSet_->DisplayRowCount();
  items_.reserve(static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row)
    if (auto b = dataSet_->DisplayBookmark(row)) items_.push_back(*b);
  // Display order need not be row order, so the list is sorted to keep the binary searches valid.
  std::sort(items_.begin(), items_.end(), Before);
  Changed();
}

void TBookmarkList::SelectRange(int fromRow, int toRow) {
  if (!dataSet_ || !dataSet_->Active()) return;
  if (fromRow > toRow) std::swap(fromRow, toRow);
  fromRow = std::max(0, fromRow);
  // Example: rows 5 to 2 in a query showing 4 rows are swapped to 2..5 and then clamped to 2..3.
  toRow = std::min(toRow, dataSet_->DisplayRowCount() - 1);
  for (int row = fromRow; row <= toRow; ++row)
    if (auto b = dataSet_->DisplayBookmark(row)) items_.push_back(*b);
  std::sort(items_.begin(), items_.end(), Before);
  // Earlier marks inside the range were appended again; after the sort equal bookmarks are
  // adjacent, so unique drops the copies.
  items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
  Changed();
}

void TBookmarkList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

bool TBookmarkList::Refresh() {
  if (!dataSet_) return false;
  const std::size_t before = items_.size();
  std::erase_if(items_, [this](core::db::TBookmark b) { return !dataSet_->BookmarkValid(b); });
  // OnChange fires only when at least one bookmark was dropped.
  if (items_.size() == before) return false;
  Changed();
  return true;
}

void TBookmarkList::Changed() {
  if (OnChange) OnChange();
}

}  // namespace dbgrid
