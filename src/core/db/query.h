// The query component every page uses: SQL text with named parameters, run
// on the shared connection. Open reads the whole result into memory (as a
// client-side cursor does), so the current row can move freely, a grid can
// read any row by index without re-running the statement, and rows that an
// edit takes out of the statement's condition stay listed until Requery.
//
// The rows of a plain select over one table (no join, grouping or
// compound) can be edited, appended, inserted and deleted in place; the
// query then also reads each row's rowid to address it. Text is UTF-16
// (std::u16string) so that this module stays platform-neutral.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/field.h"
#include "core/db/field_value.h"
#include "core/db/parameters.h"
#include "core/db/statement.h"
#include "base/component/component.h"

namespace core::db {

class TADOConnection;
class TDataSource;
struct TSelectShape;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum class TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// Identifies a row for as long as the query stays open, whatever sorting,
// inserting or deleting happens meanwhile.
struct TBookmark {
  std::int64_t row = -1;
  bool operator==(const TBookmark&) const = default;
};

class TADOQuery : public base::TComponent {
  SMS_CLASS(TADOQuery, base::TComponent)
 public:
  explicit TADOQuery(base::TComponent* owner);
  ~TADOQuery() override;

  void SetConnection(TADOConnection* connection);
  TADOConnection* Connection() const { return connection_; }

  // Setting the text closes the query and rebuilds the parameter list.
  void SetSQL(std::u16string text);
  const std::u16string& SQL() const { return sql_; }
  TParameters& Parameters() { return params_; }
  TParameter& ParamByName(std::u16string_view name) { return params_.ParamByName(name); }

  void Open();
  void Close();
  // Runs a statement without a result set; the number of rows it changed.
  int ExecSQL();
  // Runs the statement again with the current parameter values; the first row becomes current.
  void Requery();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  TDataSetState State() const { return state_; }
  int RowsAffected() const { return rowsAffected_; }

  // Fields of the open query, in result order.
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const { return *fields_.at(static_cast<std::size_t>(index)); }
  TField* FindField(std::u16string_view name) const;
  TField& FieldByName(std::u16string_view name) const;

  // Navigation. Eof is true after Next on the last row (or on an empty
  // result), Bof after Prior on the first row or after First/Open.
  void First();
  void Last();
  void Next();
  void Prior();
  void MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return RecordCount() == 0 && state_ != TDataSetState::dsInsert; }
  int RecordCount() const { return static_cast<int>(order_.size()); }
  // 1-based position of the current row; 0 when there is none.
  int RecNo() const;
  void SetRecNo(int recNo);

  TBookmark GetBookmark() const;
  bool BookmarkValid(TBookmark bookmark) const;
  // Raises EDatabaseError for a row that was deleted.
  void GotoBookmark(TBookmark bookmark);
  // Fields separated by ';', one value each; makes the first matching row current.
  bool Locate(std::u16string_view keyFields, const std::vector<TFieldValue>& keyValues, TLocateOptions options = 0);

  // Rows read on demand: Open reads only the row keys, in the statement's
  // order, and a row's values when it is first asked for (with the rows
  // after it, a screenful at a time), so a long listing opens in the time
  // its keys take. Rows changed by others after Open show their values at
  // the time they are read; rows gone by then read as empty. Only a plain
  // select of one table's columns whose ORDER BY names table columns is
  // read this way; any other statement is read whole as before. Takes
  // effect at the next Open.
  void SetRowsOnDemand(bool onDemand) { rowsOnDemand_ = onDemand; }
  bool RowsOnDemand() const { return rowsOnDemand_; }
  // True while the open rows are read on demand.
  bool ReadingOnDemand() const { return onDemand_; }

  // "field [ASC|DESC][, ...]" orders the rows in memory; empty restores the statement's order.
  void SetSort(std::u16string sort);
  const std::u16string& Sort() const { return sort_; }

  // Editing the current row of a single-table query.
  bool CanModify() const { return !table_.empty(); }
  void Edit();
  void Append();
  void Insert();
  void Post();
  void Cancel();
  void Delete();
  // Deletes the rows of the bookmarks (rows already gone are skipped), all
  // or none, in one pass over the row list: data links hear of it once and
  // AfterScroll runs once, whatever the number of rows. The row after the
  // first one deleted becomes current. Returns the number deleted.
  int DeleteRows(const std::vector<TBookmark>& rows);
  bool Modified() const { return modified_; }
  // Full passes made over the row list so far (finding positions, taking
  // rows out), for tests and diagnostics of the cost of an operation.
  std::uint64_t RowListScans() const { return rowListScans_; }

  // While disabled (calls nest), data links hear nothing; enabling again
  // tells them once that everything may have changed.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // Row access by 0-based display row, for grids. The display rows are the
  // stored rows plus, while inserting, the new row at its place.
  int DisplayRowCount() const;
  int DisplayRow() const;  // the current row's display index, -1 when none
  const TFieldValue& DisplayValue(int row, int field) const;
  std::u16string DisplayText(int row, int field) const;
  std::optional<TBookmark> DisplayBookmark(int row) const;

  // Called after the current row changed (also after Open).
  std::function<void(TADOQuery&)> AfterScroll;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  friend class TADOConnection;
  friend class TField;
  friend class TDataSource;

  enum class Event { Active, DataSet, Scrolled, Record, Layout, State };
  // rowids_ entry of a row that was deleted.
  static constexpr std::int64_t kDeletedRow = INT64_MIN;
  // rowids_ entry of a row that has no table row behind it.
  static constexpr std::int64_t kNoRowid = -1;

  void ReleaseStatements();
  TADOConnection& RequireConnection() const;
  sqlite3* Db() const;
  TStatement& CachedStatement(const std::u16string& sql);
  void BindParameters(TStatement& st);
  // Works out once per SQL text what ExecSQL writes into date columns.
  void PrepareWritePlan();
  void Load(TStatement& st, bool withRowid);
  // Opening with rows on demand: false (nothing changed) when the statement
  // does not allow it.
  bool OpenOnDemand(const TSelectShape& shape, const std::vector<std::u16string>& origins);
  int RowidAliasField();
  void LoadKeys(TStatement& keys);
  // Reads the values of a storage row (and of the unread rows after it)
  // when they have not been read yet.
  void EnsureRead(std::int32_t storageRow) const;
  void ReadAllRows() const;
  void BuildFields(TStatement& st, bool withRowid, const std::vector<std::u16string>& origins);
  std::vector<std::u16string> ResolveOrigins(int fieldCount);
  void RequireBrowse(const char* what) const;
  void CheckBrowseMode();
  void MoveTo(int position);
  void ReloadRow(std::int64_t rowid, std::vector<TFieldValue>& values);
  void ApplySort();
  void Notify(Event event, TField* field = nullptr);
  void AddDataSource(TDataSource* source);
  void RemoveDataSource(TDataSource* source);

  const TFieldValue& CurrentValue(int field) const;
  void SetCurrentValue(int field, const TFieldValue& value);
  // Where a storage row's values start in cells_ (read rows only, when rows
  // are read on demand).
  std::size_t RowStart(std::int64_t storageRow) const {
    const auto row = static_cast<std::size_t>(storageRow);
    return (onDemand_ ? static_cast<std::size_t>(slots_[row]) : row) * fields_.size();
  }
  const TFieldValue& Cell(std::int64_t storageRow, int field) const {
    return cells_[RowStart(storageRow) + static_cast<std::size_t>(field)];
  }
  TFieldValue& Cell(std::int64_t storageRow, int field) {
    return cells_[RowStart(storageRow) + static_cast<std::size_t>(field)];
  }
  // A value for the grid and the fields: reads the row first when rows are
  // read on demand (the rowid field is known without reading).
  const TFieldValue& ReadCell(std::int32_t storageRow, int field) const;
  int PositionOf(std::int64_t storageRow) const;

  TADOConnection* connection_ = nullptr;
  std::u16string sql_;
  TParameters params_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<std::pair<std::u16string, std::unique_ptr<TStatement>>> statements_;

  // ExecSQL's statement: sql_ with date literals written in the stored form,
  // the parameter behind each of its markers, and which of them are written
  // into date columns.
  bool writePlanReady_ = false;
  std::u16string writeSql_;
  std::unique_ptr<TStatement> writeStatement_;
  std::vector<int> writeSlots_;
  std::vector<char> dateParams_;
  std::vector<TFieldValue> boundDates_;  // converted date values, alive while bound

  // Rows: storage rows hold the values (stride = field count) and the rowid;
  // order_ lists the live storage rows in display order.
  // Mutable: with rows on demand, reading a value may fill its row first.
  mutable std::vector<TFieldValue> cells_;
  // The cells of the last rows read, kept by Close and written over by the
  // next Open: a folder listed again reuses its texts' buffers instead of
  // freeing and allocating them row by row.
  std::vector<TFieldValue> spareCells_;
  std::vector<std::int64_t> rowids_;
  std::vector<std::int32_t> order_;
  std::vector<std::int32_t> naturalOrder_;
  mutable std::vector<std::int32_t> positions_;  // storage row -> position, -1 when gone
  mutable bool positionsValid_ = false;
  mutable std::uint64_t rowListScans_ = 0;

  // Rows on demand: per storage row where its values went in cells_ (-1
  // while unread); the statement reading one row by its rowid; the field
  // holding the table's rowid itself, -1 when none, and its value per row.
  bool rowsOnDemand_ = false;
  bool onDemand_ = false;
  mutable std::vector<std::int32_t> slots_;
  std::vector<TFieldValue> keyValues_;
  std::unique_ptr<TStatement> rowStatement_;
  std::u16string rowStatementSql_;
  int rowidField_ = -1;
  std::size_t rowWidth_ = 0;
  mutable std::size_t cellsUsed_ = 0;  // cells_ holding read rows

  std::u16string table_;                 // non-empty: rows can be written
  std::vector<std::u16string> origins_;  // table column of each field, empty for computed ones

  TDataSetState state_ = TDataSetState::dsInactive;
  int current_ = -1;  // position in order_, -1 when there are no rows
  bool bof_ = true;
  bool eof_ = true;
  int rowsAffected_ = 0;
  std::u16string sort_;

  std::vector<TFieldValue> buffer_;  // edit buffer in dsEdit/dsInsert
  std::vector<bool> changed_;
  bool modified_ = false;
  int insertAt_ = 0;  // display position of the row being inserted

  int disableCount_ = 0;
  bool pendingDataSet_ = false;
  bool pendingLayout_ = false;
  std::vector<TDataSource*> sources_;
};

}  // namespace core::db
