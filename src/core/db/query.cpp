// Opening, running and closing; statements and parameters.
#include "core/db/query.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/db/connection.h"
#include "core/db/data_source.h"
#include "core/db/db_error.h"
#include "core/db/sql_text.h"
#include "core/db/stored_date.h"
#include "core/db/text_cat.h"
#include "core/db/value_convert.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// Enough for a query's own statement, its rowid form and its write statements.
constexpr std::size_t kStatementCacheSize = 8;

// Rows read at a time when rows are read on demand: more than a screenful.
constexpr std::size_t kRowsReadAhead = 64;

// The rowid goes last, so that column numbers in ORDER BY keep their meaning.
std::u16string WithRowid(const std::u16string& sql, std::size_t listEnd) {
  // listEnd is the offset where the select list ends. For example, "SELECT a, b FROM t ORDER BY 1"
  // cut after "b" gains ", _rowid_ " before " FROM", and ORDER BY 1 still means column a.
  return Cat16(sql.substr(0, listEnd), u", _rowid_ ", sql.substr(listEnd));
}

// A table's columns as its definition lists them.
struct TTableColumn {
  std::u16string name;
  std::u16string declType;  // empty when none is declared
  bool primaryKey = false;  // part of the table's PRIMARY KEY
};

std::vector<TTableColumn> TableColumns(sqlite3* db, const std::u16string& table) {
  std::vector<TTableColumn> columns;
  TStatement info(db, Cat16(u"PRAGMA table_info(", QuoteSqlName(table), u")"));
  while (info.Step()) {
    TTableColumn& c = columns.emplace_back();
    c.name = std::get<std::u16string>(info.Column(1));
    // A type cell that is not text leaves declType empty.
    if (const TFieldValue type = info.Column(2); const auto* decl = std::get_if<std::u16string>(&type)) c.declType = *decl;
    const TFieldValue pk = info.Column(5);
    c.primaryKey = std::holds_alternative<std::int64_t>(pk) && std::get<std::int64_t>(pk) != 0;
  }
  return columns;
}

}  // namespace

TADOQuery::TADOQuery(base::TComponent* owner) : base::TComponent(owner) {}

// Close runs before the statements are released, and both happen before the connection is
// detached. The loop runs over a copy of sources_, so that list may change while the sources are
// unhooked.
TADOQuery::~TADOQuery() {
  Close();
  ReleaseStatements();
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* s : sources) s->SetDataSet(nullptr);
  if (connection_) connection_->Detach(this);
}

// When the connection goes away, the statements prepared on its handle are dropped before it is
// forgotten. A data source being freed is struck from the list in any case.
void TADOQuery::Notification(base::TComponent* component, base::TOperation operation) {
  base::TComponent::Notification(component, operation);
  if (operation != base::TOperation::opRemove) return;
  if (component == connection_) {
    Close();
    ReleaseStatements();
    connection_ = nullptr;
  }
  // By address: a component being freed no longer answers to its class.
  std::erase_if(sources_, [component](TDataSource* s) { return static_cast<base::TComponent*>(s) == component; });
}

// Statements prepared on the old connection's handle cannot serve the new one, so they are
// released whenever the connection changes. The free-notification link moves with the connection.
void TADOQuery::SetConnection(TADOConnection* connection) {
  if (connection == connection_) return;
  Close();
  ReleaseStatements();
  if (connection_) {
    connection_->Detach(this);
    RemoveFreeNotification(connection_);
  }
  connection_ = connection;
  if (connection_) {
    connection_->Attach(this);
    FreeNotification(connection_);
  }
}

// Every cached statement was prepared from the old text, so all of them go. Rebuild keeps the
// values of parameters whose names are still in the new text.
void TADOQuery::SetSQL(std::u16string text) {
  Close();
  ReleaseStatements();
  sql_ = std::move(text);
  params_.Rebuild(ParameterNames(sql_));
  writeStatement_.reset();
  writePlanReady_ = false;
}

void TADOQuery::ReleaseStatements() {
  statements_.clear();
  rowStatement_.reset();
  rowStatementSql_.clear();
  writeStatement_.reset();
  writePlanReady_ = false;
}

// Name() is wide text; it is taken to UTF-16 and then to UTF-8 for the message.
TADOConnection& TADOQuery::RequireConnection() const {
  if (!connection_) throw EDatabaseError(Cat("query ", base::text::ToUtf8(base::text::FromWide(Name())), " has no connection"));
  return *connection_;
}

sqlite3* TADOQuery::Db() const { return RequireConnection().Handle(); }

// Looks up the text exactly. A hit is reset, so a caller still stepping the same statement loses
// its place. A miss is prepared before the cache changes, so a prepare failure leaves the cache as
// it was. When the cache is full the first entry added is dropped; hits do not move an entry.
TStatement& TADOQuery::CachedStatement(const std::u16string& sql) {
  for (auto& [text, st] : statements_)
    if (text == sql) {
      st->Reset();
      return *st;
    }
  auto st = std::make_unique<TStatement>(Db(), sql);
  if (statements_.size() >= kStatementCacheSize) statements_.erase(statements_.begin());
  statements_.emplace_back(sql, std::move(st));
  return *statements_.back().second;
}

// SQLite numbers parameters from 1. The first unnamed, unknown or unassigned parameter raises
// before any step, leaving the earlier bindings in place.
void TADOQuery::BindParameters(TStatement& st) {
  const int count = st.ParameterCount();
  for (int i = 1; i <= count; ++i) {
    const std::u16string& name = st.ParameterName(i);
    if (name.empty()) throw EDatabaseError("positional parameters are not supported; name every parameter");
    const TParameter* p = params_.FindParam(name);
    if (!p) throw EDatabaseError(Cat("parameter ", base::text::ToUtf8(name), " is not known"));
    if (!p->Assigned()) throw EDatabaseError(Cat("parameter ", base::text::ToUtf8(name), " has no value"));
    st.Bind(i, p->Value());
  }
}

// Built once per SQL text. The shape names the written table and the column of each written value.
// Literal dates are rewritten as stored text in writeSql_, and parameters written to date columns
// are marked for conversion when ExecSQL binds them.
void TADOQuery::PrepareWritePlan() {
  if (writePlanReady_) return;
  writeSql_ = sql_;
  std::vector<std::u16string> dateParamNames;
  const TWriteShape shape = ParseWriteShape(sql_);
  if (!shape.table.empty()) {
    const std::vector<TTableColumn> columns = TableColumns(Db(), shape.table);
    auto isDate = [&](const std::u16string& column) {
      return std::any_of(columns.begin(), columns.end(), [&](const TTableColumn& c) {
        // A column counts as a date when its declared type alone, with a null sample, gives
        // ftDateTime.
        return SameSqlName(c.name, column) && FieldTypeOf(c.declType, TFieldValue{}) == TFieldType::ftDateTime;
      });
    };
    // Literals are rewritten from the last, so earlier offsets stay right.
    std::vector<const TWrittenValue*> literals;
    for (const TWrittenValue& v : shape.values) {
      if (!isDate(v.column)) continue;
      if (!v.parameter.empty()) dateParamNames.push_back(v.parameter);
      else literals.push_back(&v);
    }
    // With literals at offsets 10 and 30, replacing the one at 30 first leaves offset 10 right
    // even when a replacement has another length.
    std::sort(literals.begin(), literals.end(),
              [](const TWrittenValue* a, const TWrittenValue* b) { return a->literalBegin > b->literalBegin; });
    for (const TWrittenValue* v : literals) {
      // A conversion failure raises here; writePlanReady_ stays false, so the next ExecSQL builds
      // the plan again.
      const TFieldValue stored = ValueForField(v->literal, TFieldType::ftDateTime);
      const std::u16string replacement =
          IsNullValue(stored) ? std::u16string(u"NULL") : Cat16(u"'", std::get<std::u16string>(stored), u"'");
      writeSql_.replace(v->literalBegin, v->literalEnd - v->literalBegin, replacement);
    }
  }
  writeStatement_ = std::make_unique<TStatement>(Db(), writeSql_);
  const TStatement& st = *writeStatement_;
  // Both tables are indexed by SQLite parameter number minus 1. A slot stays -1 when params_ has
  // no such name, and ExecSQL raises for it.
  dateParams_.assign(static_cast<std::size_t>(st.ParameterCount()), 0);
  writeSlots_.assign(static_cast<std::size_t>(st.ParameterCount()), -1);
  for (int i = 1; i <= st.ParameterCount(); ++i) {
    const std::u16string& name = st.ParameterName(i);
    if (name.empty()) throw EDatabaseError("positional parameters are not supported; name every parameter");
    for (int k = 0; k < params_.Count(); ++k)
      if (SameSqlName(params_.Items(k).Name(), name)) writeSlots_[static_cast<std::size_t>(i - 1)] = k;
    for (const auto& dateName : dateParamNames)
      if (SameSqlName(dateName, name)) dateParams_[static_cast<std::size_t>(i - 1)] = 1;
  }
  writePlanReady_ = true;
}

// Gives, for each result column, the table column it comes from, or "" for an expression. With
// t(a, b), "SELECT *, a+1 FROM t" gives {"a", "b", ""}. An empty result means the rows cannot be
// written: the table has no columns, the count does not match, or there are only expressions.
std::vector<std::u16string> TADOQuery::ResolveOrigins(int fieldCount) {
  // The table's columns, to expand "*" and to tell columns from expressions.
  std::vector<std::u16string> columns;
  for (TTableColumn& c : TableColumns(Db(), table_)) columns.push_back(std::move(c.name));
  if (columns.empty()) return {};

  const TSelectShape shape = ParseSelectShape(sql_);
  std::vector<std::u16string> origins;
  for (const TSelectItem& item : shape.items) {
    switch (item.kind) {
      case TSelectItem::Kind::Star:
        origins.insert(origins.end(), columns.begin(), columns.end());
        break;
      case TSelectItem::Kind::Column: {
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const std::u16string& c) { return SameSqlName(c, item.column); });
        // A name the table does not have is treated like an expression, so its field will be
        // read-only.
        origins.push_back(it == columns.end() ? std::u16string() : *it);
        break;
      }
      case TSelectItem::Kind::Expression:
        origins.emplace_back();
        break;
    }
  }
  // fieldCount leaves out the added rowid, so the shape must account for exactly the statement's
  // own columns.
  if (static_cast<int>(origins.size()) != fieldCount) return {};
  // Only expressions (an aggregate, say): there is no table row to write to.
  if (std::all_of(origins.begin(), origins.end(), [](const std::u16string& o) { return o.empty(); })) return {};
  return origins;
}

void TADOQuery::Open() {
  if (Active()) return;
  RequireConnection();

  // A plain single-table select is run with the rowid added, so that its
  // rows can be written back; anything else is read-only.
  TStatement* st = nullptr;
  bool withRowid = false;
  table_.clear();
  std::vector<std::u16string> origins;
  const TSelectShape shape = ParseSelectShape(sql_);
  if (shape.singleTable) {
    try {
      st = &CachedStatement(WithRowid(sql_, shape.listEnd));
      table_ = shape.table;
      // The last column of the rowid form is the rowid itself, hence the minus one.
      origins = ResolveOrigins(st->ColumnCount() - 1);
      if (origins.empty()) {
        table_.clear();
        st = nullptr;
      } else {
        withRowid = true;
      }
    } catch (const EDatabaseError&) {
      table_.clear();
      st = nullptr;
    }
  }
  if (!st) st = &CachedStatement(sql_);
  // For example, an UPDATE passed to Open has no columns and is refused here rather than run.
  if (st->ColumnCount() == 0) throw EDatabaseError("the statement returns no rows; use ExecSQL");

  std::vector<std::u16string> oldNames;
  for (const auto& f : fields_) oldNames.push_back(f->FieldName());

  // Rows are read on demand only when the rowid form worked and rowsOnDemand_ is set. If
  // OpenOnDemand declines, all rows are read at once.
  if (!(withRowid && rowsOnDemand_ && OpenOnDemand(shape, origins))) {
    BindParameters(*st);
    Load(*st, withRowid);
    BuildFields(*st, withRowid, origins);
    // Resetting leaves the cached statement with no open read for the next user.
    st->Reset();
  }

  state_ = TDataSetState::dsBrowse;
  // The first position in order_ becomes current; an empty result has no current row and starts at
  // both ends.
  current_ = order_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = order_.empty();
  if (!sort_.empty()) ApplySort();

  std::vector<std::u16string> newNames;
  for (const auto& f : fields_) newNames.push_back(f->FieldName());
  Notify(Event::Active);
  // Controls hear of a new layout only when the field names changed since the last open.
  if (newNames != oldNames) Notify(Event::Layout);
  if (AfterScroll) AfterScroll(*this);
}

// Cells are kept row after row in one vector: row r, column c sits at r*width+c. The previous
// open's cells, set aside by Close, are written over in place, new ones are appended, and the
// surplus is cut off at the end. order_ starts as 0..n-1 and naturalOrder_ keeps that order for
// sorting.
void TADOQuery::Load(TStatement& st, bool withRowid) {
  const int width = st.ColumnCount() - (withRowid ? 1 : 0);
  cells_ = std::move(spareCells_);
  spareCells_ = {};
  rowids_.clear();
  order_.clear();
  positionsValid_ = false;
  std::size_t used = 0;
  while (st.Step()) {
    // An aggregate over no rows has no rowid; such a row cannot be written.
    const TFieldValue rowid = withRowid ? st.Column(width) : TFieldValue{};
    rowids_.push_back(std::holds_alternative<std::int64_t>(rowid) ? std::get<std::int64_t>(rowid) : kNoRowid);
    for (int c = 0; c < width; ++c, ++used) {
      if (used < cells_.size()) st.ReadColumn(c, cells_[used]);
      else cells_.push_back(st.Column(c));
    }
  }
  cells_.resize(used);
  order_.resize(rowids_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::int32_t>(i);
  naturalOrder_ = order_;
}

// For "SELECT a, b FROM t WHERE a>1 ORDER BY b", the keys statement selects sms_row_key_ from that
// select with ", _rowid_ AS sms_row_key_ " added. The row statement drops the WHERE and ORDER BY
// tail and looks up "SELECT a, b, _rowid_ FROM t WHERE _rowid_=?".
bool TADOQuery::OpenOnDemand(const TSelectShape& shape, const std::vector<std::u16string>& origins) {
  // The keys: the statement itself with the rowid added, of which only the
  // rowid is taken (SQLite folds the outer select into the inner one, so the
  // other columns are neither read nor sorted; ORDER BY keeps its meaning).
  // One row: the same select list over the same table, by rowid.
  const std::u16string keysSql = Cat16(u"SELECT sms_row_key_ FROM (", sql_.substr(0, shape.listEnd),
                                       u", _rowid_ AS sms_row_key_ ", sql_.substr(shape.listEnd), u")");
  const std::u16string rowSql = Cat16(sql_.substr(0, shape.listEnd), u", _rowid_ ",
                                      sql_.substr(shape.listEnd, shape.fromEnd - shape.listEnd), u" WHERE _rowid_=?");
  TStatement* keys = nullptr;
  try {
    keys = &CachedStatement(keysSql);
    // The row statement outlives Close and is kept for as long as its text stays the same.
    if (!rowStatement_ || rowStatementSql_ != rowSql) {
      rowStatement_.reset();
      rowStatement_ = std::make_unique<TStatement>(Db(), rowSql);
      rowStatementSql_ = rowSql;
    }
  } catch (const EDatabaseError&) {
    return false;  // read whole instead
  }
  // A select list that holds its own parameters gives the row statement more than one, so such a
  // query is read whole. Nothing has been loaded yet when this returns false.
  if (keys->ColumnCount() != 1 || rowStatement_->ParameterCount() != 1 ||
      rowStatement_->ColumnCount() != static_cast<int>(origins.size()) + 1)
    return false;
  BindParameters(*keys);
  rowWidth_ = origins.size();
  // The cached keys statement is reset on failure too, so it is never left part way through its
  // rows.
  try {
    LoadKeys(*keys);
  } catch (...) {
    keys->Reset();
    throw;
  }
  keys->Reset();
  // onDemand_ must be set first, since EnsureRead does nothing without it.
  onDemand_ = true;
  // The field types come from the first row's values.
  if (!rowids_.empty()) EnsureRead(0);
  // After EnsureRead(0) the first row's cells start at cells_[0], so BuildFields samples the first
  // row. withRowid leaves the row statement's last column out of the fields.
  BuildFields(*rowStatement_, true, origins);
  // RowidAliasField reads origins_, which BuildFields has just filled, so the order matters.
  rowidField_ = RowidAliasField();
  if (rowidField_ >= 0) {
    keyValues_.reserve(rowids_.size());
    // One key value per row, null where the key was no integer, so ReadCell can answer the key
    // field without a read.
    for (const std::int64_t rowid : rowids_) {
      if (rowid == kNoRowid) keyValues_.emplace_back();
      else keyValues_.emplace_back(std::in_place_type<std::int64_t>, rowid);
    }
  }
  return true;
}

// Keys are taken straight from the handle; a key that is not an integer becomes kNoRowid. Every
// slot starts at -1, meaning not read yet.
void TADOQuery::LoadKeys(TStatement& keys) {
  // Only the rows read take room: the cells left from the last rows are
  // written over as rows are read.
  cells_ = std::move(spareCells_);
  spareCells_ = {};
  cellsUsed_ = 0;
  rowids_.clear();
  keyValues_.clear();
  order_.clear();
  positionsValid_ = false;
  while (keys.Step()) {
    sqlite3_stmt* h = keys.Handle();
    rowids_.push_back(sqlite3_column_type(h, 0) == SQLITE_INTEGER ? sqlite3_column_int64(h, 0) : kNoRowid);
  }
  slots_.assign(rowids_.size(), -1);
  order_.resize(rowids_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::int32_t>(i);
  naturalOrder_ = order_;
}

// Reads the row asked for and up to 63 after it, skipping rows already read. For example, after
// rows 0..63 fill slots 0..63, EnsureRead(200) puts rows 200..263 into slots 64..127. A row number
// past the end, or a row already read, does nothing. A row with no key, a deleted row or a row no
// longer found becomes all nulls. On failure the rows done so far stay read.
void TADOQuery::EnsureRead(std::int32_t storageRow) const {
  if (!onDemand_) return;
  const auto first = static_cast<std::size_t>(storageRow);
  if (first >= slots_.size() || slots_[first] >= 0) return;
  TStatement& st = *rowStatement_;
  const std::size_t last = std::min(slots_.size(), first + kRowsReadAhead);
  try {
    for (std::size_t r = first; r < last; ++r) {
      if (slots_[r] >= 0) continue;
      const std::int64_t rowid = rowids_[r];
      bool found = false;
      if (rowid != kNoRowid && rowid != kDeletedRow) {
        st.Reset();
        st.Bind(1, TFieldValue{rowid});
        found = st.Step();
      }
      // The vector grows only when the cells left from earlier rows are too few; otherwise they
      // are written over.
      if (cells_.size() < cellsUsed_ + rowWidth_) cells_.resize(cellsUsed_ + rowWidth_);
      TFieldValue* out = &cells_[cellsUsed_];
      for (std::size_t c = 0; c < rowWidth_; ++c) {
        if (found) st.ReadColumn(static_cast<int>(c), out[c]);
        else out[c] = TFieldValue{};  // gone since the keys were read
      }
      // A slot is a row number in cells_, since each row takes rowWidth_ cells.
      slots_[r] = static_cast<std::int32_t>(cellsUsed_ / rowWidth_);
      cellsUsed_ += rowWidth_;
    }
  } catch (...) {
    st.Reset();
    throw;
  }
  st.Reset();
}

// One EnsureRead call fills a run of rows, so the rows it filled are skipped as the loop passes
// them.
void TADOQuery::ReadAllRows() const {
  for (std::size_t r = 0; r < slots_.size(); ++r)
    if (slots_[r] < 0) EnsureRead(static_cast<std::int32_t>(r));
}

// Before its row is read, the rowid alias field is answered from keyValues_. Any other cell makes
// its row, and the rows after it, be read first.
const TFieldValue& TADOQuery::ReadCell(std::int32_t storageRow, int field) const {
  if (onDemand_ && field == rowidField_) {
    const auto row = static_cast<std::size_t>(storageRow);
    if (row < keyValues_.size() && slots_[row] < 0) return keyValues_[row];
  }
  EnsureRead(storageRow);
  return Cell(storageRow, field);
}

// The table's INTEGER PRIMARY KEY column is its rowid: that field's value is
// known from the keys alone.
int TADOQuery::RowidAliasField() {
  // Only a key made of one column declared INTEGER (in any ASCII case) counts. A key of two
  // columns, or one declared INT, gives -1, as does a key column left out of the select.
  std::u16string alias;
  int keyColumns = 0;
  for (const TTableColumn& c : TableColumns(Db(), table_)) {
    if (!c.primaryKey) continue;
    ++keyColumns;
    if (SameSqlName(c.declType, u"INTEGER")) alias = c.name;
  }
  if (keyColumns != 1 || alias.empty()) return -1;
  for (std::size_t c = 0; c < origins_.size(); ++c)
    if (SameSqlName(origins_[c], alias)) return static_cast<int>(c);
  return -1;
}

// Fields are made anew on every open, so TField pointers taken before are no longer valid. A
// column's type comes from its declared type and its value in the first row (null when there are
// no rows). A column is read-only when it has no origin or is ftAutoInc.
void TADOQuery::BuildFields(TStatement& st, bool withRowid, const std::vector<std::u16string>& origins) {
  const int width = st.ColumnCount() - (withRowid ? 1 : 0);
  fields_.clear();
  origins_.assign(static_cast<std::size_t>(width), std::u16string());
  for (int c = 0; c < width; ++c) {
    const std::u16string decl = st.ColumnDeclType(c);
    const TFieldValue sample = rowids_.empty() ? TFieldValue{} : cells_[static_cast<std::size_t>(c)];
    const TFieldType type = FieldTypeOf(decl, sample);
    if (!origins.empty()) origins_[static_cast<std::size_t>(c)] = origins[static_cast<std::size_t>(c)];
    const bool readOnly = origins_[static_cast<std::size_t>(c)].empty() || type == TFieldType::ftAutoInc;
    fields_.push_back(std::make_unique<TField>(this, c, st.ColumnName(c), type, DeclaredSize(decl),
                                               readOnly));
  }
}

// The cells are set aside in spareCells_ for the next open to write over. Controls are told even
// though nothing else happens after this.
void TADOQuery::Close() {
  if (!Active()) return;
  state_ = TDataSetState::dsInactive;
  buffer_.clear();
  changed_.clear();
  modified_ = false;
  spareCells_ = std::move(cells_);
  cells_.clear();
  if (onDemand_) cells_.resize(cellsUsed_);
  onDemand_ = false;
  slots_.clear();
  keyValues_.clear();
  rowidField_ = -1;
  rowids_.clear();
  order_.clear();
  naturalOrder_.clear();
  positionsValid_ = false;
  current_ = -1;
  bof_ = eof_ = true;
  Notify(Event::Active);
}

// Uses the write plan, not the cached statements. Each SQL parameter must have a known and
// assigned parameter. Every step runs to the end before anything is counted.
int TADOQuery::ExecSQL() {
  PrepareWritePlan();
  TStatement& st = *writeStatement_;
  st.Reset();
  // Values are bound without copies: they stay put until the statement is
  // reset. Room for every converted value is made first, so that the list
  // never moves the ones already bound as it grows.
  boundDates_.clear();
  boundDates_.reserve(writeSlots_.size());
  for (std::size_t i = 0; i < writeSlots_.size(); ++i) {
    const int index1 = static_cast<int>(i + 1);
    // An unknown name is only recorded by the plan and raised here, on every call.
    if (writeSlots_[i] < 0) throw EDatabaseError(Cat("parameter ", base::text::ToUtf8(st.ParameterName(index1)), " is not known"));
    const TParameter& p = params_.Items(writeSlots_[i]);
    if (!p.Assigned()) throw EDatabaseError(Cat("parameter ", base::text::ToUtf8(p.Name()), " has no value"));
    const auto* text = std::get_if<std::u16string>(&p.Value());
    // A date parameter that already holds stored text is bound as it is; a number or other text is
    // converted first.
    if (!dateParams_[i] || (text && IsStoredDateText(*text))) {
      st.BindKept(index1, p.Value());
      continue;
    }
    try {
      boundDates_.push_back(ValueForField(p.Value(), TFieldType::ftDateTime));
    } catch (const EDatabaseError& e) {
      st.Reset();
      throw EDatabaseError(Cat("parameter ", base::text::ToUtf8(p.Name()), ": ", e.what()));
    }
    st.BindKept(index1, boundDates_.back());
  }
  try {
    while (st.Step()) {
    }
  } catch (...) {
    st.Reset();
    throw;
  }
  // A statement that writes nothing, a SELECT say, reports 0 instead of Changes().
  rowsAffected_ = sqlite3_stmt_readonly(st.Handle()) ? 0 : st.Changes();
  st.Reset();
  return rowsAffected_;
}

// Opening again reads the rows anew and rebuilds the fields, so field pointers held before are no
// longer valid.
void TADOQuery::Requery() {
  CheckBrowseMode();
  Close();
  Open();
}

TField* TADOQuery::FindField(std::u16string_view name) const {
  // The first field whose name matches in ASCII case wins; none gives null.
  for (const auto& f : fields_)
    if (SameSqlName(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField& TADOQuery::FieldByName(std::u16string_view name) const {
  if (TField* f = FindField(name)) return *f;
  throw EDatabaseError(Cat("field '", base::text::ToUtf8(name), "' not found"));
}

void TADOQuery::AddDataSource(TDataSource* source) {
  // Adding a source that is already listed changes nothing.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TADOQuery::RemoveDataSource(TDataSource* source) { std::erase(sources_, source); }

void TADOQuery::DisableControls() { ++disableCount_; }

// A call with nothing disabled is ignored. When the count falls to zero, a pending layout sends
// Layout and then DataSet; pending data alone sends only DataSet.
void TADOQuery::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  const bool layout = pendingLayout_;
  const bool data = pendingDataSet_;
  pendingLayout_ = pendingDataSet_ = false;
  if (layout) Notify(Event::Layout);
  if (data || layout) Notify(Event::DataSet);
}

void TADOQuery::Notify(Event event, TField* field) {
  // Opening and closing always reach the controls; the rest waits while
  // controls are disabled and then arrives as one change.
  if (disableCount_ > 0 && event != Event::Active) {
    // State changes made while controls are disabled are dropped, not replayed.
    if (event == Event::State) return;
    if (event == Event::Layout) pendingLayout_ = true;
    // Every other deferred event, Record and Scrolled among them, comes back as one DataSet
    // change.
    pendingDataSet_ = true;
    return;
  }
  // A copy is walked, so sources_ may change while the links are told.
  const std::vector<TDataSource*> sources = sources_;
  for (TDataSource* s : sources) {
    switch (event) {
      case Event::Active:
        s->NotifyLinks(&TDataLink::ActiveChanged);
        break;
      case Event::Layout:
        s->NotifyLinks(&TDataLink::LayoutChanged);
        break;
      case Event::DataSet:
        s->NotifyLinks(&TDataLink::DataSetChanged);
        break;
      case Event::Scrolled:
        s->NotifyLinks(&TDataLink::DataSetScrolled);
        break;
      case Event::Record:
        s->NotifyRecordChanged(field);
        break;
      case Event::State:
        s->NotifyLinks(&TDataLink::StateChanged);
        break;
    }
  }
}

}  // namespace core::db
