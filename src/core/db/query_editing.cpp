// Editing, appending, inserting and deleting rows of a single-table query.
#include <sqlite3.h>

#include <algorithm>

#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/sql_text.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// Returned by reference from CurrentValue when there is no current row, so it must outlive the
// call.
const TFieldValue kNull;
constexpr char kReadOnlyMessage[] =
    "the rows of this query cannot be modified: only a plain select of one table's columns (no join, grouping "
    "or aggregate) can be edited";

}  // namespace

// During edit or insert the field reads the edit buffer, so pending values show before Post. In
// browse mode it reads the stored row through ReadCell, which first reads the row when rows are
// read on demand.
const TFieldValue& TADOQuery::CurrentValue(int field) const {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)
    return buffer_[static_cast<std::size_t>(field)];
  if (current_ < 0) return kNull;
  return ReadCell(order_[static_cast<std::size_t>(current_)], field);
}

// Fields() uses at(), so a bad index throws before the state check. Setting changed_ is what makes
// Post write this column. A value set to what it already was still counts as a change.
void TADOQuery::SetCurrentValue(int field, const TFieldValue& value) {
  TField& f = Fields(field);
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError("query not in edit or insert mode");
  if (f.ReadOnly()) throw EDatabaseError(Cat("field '", base::text::ToUtf8(f.FieldName()), "' cannot be modified"));
  buffer_[static_cast<std::size_t>(field)] = ValueForField(value, f.DataType());
  changed_[static_cast<std::size_t>(field)] = true;
  modified_ = true;
  Notify(Event::Record, &f);
}

// A second Edit, or an Edit during Insert, returns without effect, so any pending changes in the
// buffer are kept.
void TADOQuery::Edit() {
  RequireBrowse("edit");
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  if (!CanModify()) throw EDatabaseError(kReadOnlyMessage);
  if (current_ < 0) throw EDatabaseError("cannot modify an empty query");
  const std::int32_t row = order_[static_cast<std::size_t>(current_)];
  if (rowids_[static_cast<std::size_t>(row)] == kNoRowid) throw EDatabaseError("this row cannot be modified");
  // With rows on demand an unread row has no cells yet (its slots_ entry is -1), so RowStart below
  // would be wrong without this read.
  EnsureRead(row);
  const auto start = cells_.begin() + static_cast<std::ptrdiff_t>(RowStart(row));
  buffer_.assign(start, start + FieldCount());
  changed_.assign(fields_.size(), false);
  modified_ = false;
  state_ = TDataSetState::dsEdit;
  Notify(Event::State);
}

// CheckBrowseMode posts a modified pending edit or drops an unmodified one before the buffer is
// reset. insertAt_ equal to RecordCount puts the new display row after the last one, which is why
// Eof is set.
void TADOQuery::Append() {
  RequireBrowse("append");
  CheckBrowseMode();
  if (!CanModify()) throw EDatabaseError(kReadOnlyMessage);
  buffer_.assign(fields_.size(), TFieldValue{});
  changed_.assign(fields_.size(), false);
  modified_ = false;
  insertAt_ = RecordCount();
  state_ = TDataSetState::dsInsert;
  eof_ = true;
  bof_ = false;
  Notify(Event::State);
  Notify(Event::DataSet);
}

// The new row takes the current row's display place and pushes it down one. On an empty query it
// goes at 0.
void TADOQuery::Insert() {
  RequireBrowse("insert");
  CheckBrowseMode();
  if (!CanModify()) throw EDatabaseError(kReadOnlyMessage);
  buffer_.assign(fields_.size(), TFieldValue{});
  changed_.assign(fields_.size(), false);
  modified_ = false;
  insertAt_ = current_ < 0 ? 0 : current_;
  state_ = TDataSetState::dsInsert;
  bof_ = eof_ = false;
  Notify(Event::State);
  Notify(Event::DataSet);
}

// Does nothing in browse mode. Cancelling an insert changes the display row count, so links hear
// DataSet; cancelling an edit only changes values, so they hear Record. current_ is not touched.
void TADOQuery::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  const bool wasInsert = state_ == TDataSetState::dsInsert;
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  changed_.clear();
  modified_ = false;
  eof_ = order_.empty();
  bof_ = order_.empty();
  Notify(Event::State);
  Notify(wasInsert ? Event::DataSet : Event::Record);
}

// Computed fields are selected as NULL so that column f of the result lines up with field f. Their
// entries in values are left as they were. When no row has that rowid, values stay unchanged.
void TADOQuery::ReloadRow(std::int64_t rowid, std::vector<TFieldValue>& values) {
  // Defaults, keys and stored date forms come from the database itself.
  std::u16string sql = u"SELECT ";
  for (std::size_t f = 0; f < origins_.size(); ++f) {
    if (f) sql += u',';
    sql += origins_[f].empty() ? std::u16string(u"NULL") : QuoteSqlName(origins_[f]);
  }
  sql += Cat16(u" FROM ", QuoteSqlName(table_), u" WHERE _rowid_=?");
  TStatement& st = CachedStatement(sql);
  st.Bind(1, rowid);
  if (st.Step()) {
    for (std::size_t f = 0; f < origins_.size(); ++f)
      if (!origins_[f].empty()) values[f] = st.Column(static_cast<int>(f));
  }
  st.Reset();
}

// Only fields that were changed and have a table column are written; changes to computed fields
// are dropped.
void TADOQuery::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
    throw EDatabaseError("query not in edit or insert mode");
  const bool inserting = state_ == TDataSetState::dsInsert;
  std::vector<std::size_t> columns;
  for (std::size_t f = 0; f < fields_.size(); ++f)
    if (changed_[f] && !origins_[f].empty()) columns.push_back(f);

  std::int64_t rowid = 0;
  if (inserting) {
    std::u16string sql = Cat16(u"INSERT INTO ", QuoteSqlName(table_));
    // With nothing changed an insert still adds a row, filled with the table's defaults.
    if (columns.empty()) {
      sql += u" DEFAULT VALUES";
    } else {
      std::u16string names, marks;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) names += u',';
        names += QuoteSqlName(origins_[columns[i]]);
        marks += i ? u",?" : u"?";
      }
      sql += Cat16(u" (", names, u") VALUES (", marks, u")");
    }
    TStatement& st = CachedStatement(sql);
    for (std::size_t i = 0; i < columns.size(); ++i) st.Bind(static_cast<int>(i + 1), buffer_[columns[i]]);
    st.Step();
    st.Reset();
    // Read right after the insert, before ReloadRow runs another statement on the same connection.
    rowid = sqlite3_last_insert_rowid(Db());
  } else {
    rowid = rowids_[static_cast<std::size_t>(order_[static_cast<std::size_t>(current_)])];
    // An edit that changed nothing runs no UPDATE but still reloads the row below.
    if (!columns.empty()) {
      std::u16string sql = Cat16(u"UPDATE ", QuoteSqlName(table_), u" SET ");
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) sql += u',';
        sql += QuoteSqlName(origins_[columns[i]]);
        sql += u"=?";
      }
      sql += u" WHERE _rowid_=?";
      TStatement& st = CachedStatement(sql);
      for (std::size_t i = 0; i < columns.size(); ++i) st.Bind(static_cast<int>(i + 1), buffer_[columns[i]]);
      st.Bind(static_cast<int>(columns.size() + 1), rowid);
      st.Step();
      const int changed = st.Changes();
      st.Reset();
      // Another statement removed the row since it was read: the edit would
      // be lost, so it is refused and the row stays in edit mode.
      if (changed == 0) throw EDatabaseError("the row was deleted since it was read; the change cannot be saved");
    }
  }
  // Reading the row back makes the cells hold what the database stored (defaults, keys, stored
  // date forms), not what was typed.
  ReloadRow(rowid, buffer_);

  const std::size_t width = fields_.size();
  if (inserting) {
    // The new row gets the next storage index. Existing rows keep their indexes, so their
    // bookmarks stay valid.
    const auto row = static_cast<std::int32_t>(rowids_.size());
    rowids_.push_back(rowid);
    if (onDemand_) {
      // Rows read on demand take cells as they are read: the new row goes
      // after the last row read.
      cells_.resize(cellsUsed_);
      slots_.push_back(static_cast<std::int32_t>(cellsUsed_ / width));
      cellsUsed_ += width;
      // keyValues_ is only kept when there is a rowid field, and it stays indexed by storage row.
      if (rowidField_ >= 0) keyValues_.emplace_back(rowid);
    }
    cells_.insert(cells_.end(), buffer_.begin(), buffer_.end());
    // The row is placed at its display position but appended to naturalOrder_, so clearing the
    // sort later lists it last. It is not re-sorted under an active sort.
    order_.insert(order_.begin() + insertAt_, row);
    naturalOrder_.push_back(row);
    positionsValid_ = false;
    current_ = insertAt_;
  } else {
    const std::int32_t row = order_[static_cast<std::size_t>(current_)];
    std::copy(buffer_.begin(), buffer_.end(), cells_.begin() + static_cast<std::ptrdiff_t>(RowStart(row)));
  }
  state_ = TDataSetState::dsBrowse;
  buffer_.clear();
  changed_.clear();
  modified_ = false;
  bof_ = eof_ = false;
  Notify(Event::State);
  Notify(inserting ? Event::DataSet : Event::Record);
}

// In insert mode this discards only the unsaved new row. In edit mode the pending changes are
// discarded, not posted, before the row is deleted.
void TADOQuery::Delete() {
  RequireBrowse("delete");
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  if (state_ == TDataSetState::dsEdit) Cancel();
  if (!CanModify()) throw EDatabaseError(kReadOnlyMessage);
  if (current_ < 0) throw EDatabaseError("cannot delete from an empty query");
  const std::int32_t row = order_[static_cast<std::size_t>(current_)];
  if (rowids_[static_cast<std::size_t>(row)] == kNoRowid) throw EDatabaseError("this row cannot be deleted");
  TStatement& st = CachedStatement(Cat16(u"DELETE FROM ", QuoteSqlName(table_), u" WHERE _rowid_=?"));
  st.Bind(1, rowids_[static_cast<std::size_t>(row)]);
  st.Step();
  st.Reset();

  // Marking the rowid as deleted makes PositionOf report -1 for this row, so its bookmark turns
  // invalid.
  rowids_[static_cast<std::size_t>(row)] = kDeletedRow;
  order_.erase(order_.begin() + current_);
  std::erase(naturalOrder_, row);
  rowListScans_ += 2;
  positionsValid_ = false;
  // The row after the deleted one takes its position. Removing the last row moves back one: with 3
  // rows and current_ 2, current_ becomes 1. An empty query gives -1.
  if (current_ >= RecordCount()) current_ = RecordCount() - 1;
  bof_ = eof_ = order_.empty();
  Notify(Event::DataSet);
  if (AfterScroll) AfterScroll(*this);
}

// Bookmarks out of range or already deleted are skipped, and duplicates are counted once through
// marked. A row without a rowid throws before anything is deleted.
int TADOQuery::DeleteRows(const std::vector<TBookmark>& rows) {
  RequireBrowse("delete");
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Cancel();
  if (!CanModify()) throw EDatabaseError(kReadOnlyMessage);
  // The storage rows still there, each once.
  std::vector<std::int32_t> doomed;
  std::vector<char> marked(rowids_.size(), 0);
  for (const TBookmark& b : rows) {
    if (b.row < 0 || b.row >= static_cast<std::int64_t>(rowids_.size())) continue;
    const auto row = static_cast<std::size_t>(b.row);
    if (marked[row] || rowids_[row] == kDeletedRow) continue;
    if (rowids_[row] == kNoRowid) throw EDatabaseError("this row cannot be deleted");
    marked[row] = 1;
    doomed.push_back(static_cast<std::int32_t>(row));
  }
  if (doomed.empty()) return 0;

  // All rows or none: one savepoint (also one write of the file, not one per row).
  sqlite3* db = Db();
  CheckSqlite(db, sqlite3_exec(db, "SAVEPOINT delete_rows", nullptr, nullptr, nullptr), "cannot delete rows");
  try {
    TStatement& st = CachedStatement(Cat16(u"DELETE FROM ", QuoteSqlName(table_), u" WHERE _rowid_=?"));
    for (const std::int32_t row : doomed) {
      // The cached statement is reset before each bind so it can run again for the next rowid.
      st.Reset();
      st.Bind(1, rowids_[static_cast<std::size_t>(row)]);
      st.Step();
    }
    st.Reset();
    CheckSqlite(db, sqlite3_exec(db, "RELEASE delete_rows", nullptr, nullptr, nullptr), "cannot delete rows");
  } catch (...) {
    // On any failure the savepoint is undone and released, then the error goes on. The in-memory
    // lists have not been changed yet, so every row stays listed.
    sqlite3_exec(db, "ROLLBACK TO delete_rows; RELEASE delete_rows", nullptr, nullptr, nullptr);
    throw;
  }

  // The current row stays current when it is kept; otherwise the first kept
  // row after it, or the last kept row before it.
  const int oldCurrent = current_;
  int newCurrent = -1, lastKeptBefore = -1, kept = 0;
  std::vector<std::int32_t> order;
  order.reserve(order_.size() - std::min(order_.size(), doomed.size()));
  for (std::size_t p = 0; p < order_.size(); ++p) {
    const std::int32_t row = order_[p];
    if (marked[static_cast<std::size_t>(row)]) continue;
    if (static_cast<int>(p) < oldCurrent) lastKeptBefore = kept;
    else if (newCurrent < 0) newCurrent = kept;
    order.push_back(row);
    ++kept;
  }
  order_ = std::move(order);
  std::erase_if(naturalOrder_, [&](std::int32_t row) { return marked[static_cast<std::size_t>(row)] != 0; });
  rowListScans_ += 2;
  for (const std::int32_t row : doomed) rowids_[static_cast<std::size_t>(row)] = kDeletedRow;
  positionsValid_ = false;
  current_ = newCurrent >= 0 ? newCurrent : lastKeptBefore;
  bof_ = eof_ = order_.empty();
  Notify(Event::DataSet);
  if (AfterScroll) AfterScroll(*this);
  return static_cast<int>(doomed.size());
}

}  // namespace core::db
