// Moving the current row, bookmarks, Locate, sorting and row access by index.
#include <algorithm>

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/sql_text.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {
namespace {

// Only A–Z are folded, so other letters still compare by case even with loCaseInsensitive.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool IsNumber(const TFieldValue& v) {
  return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

// A null key matches only null. For a numeric field with a number on either side, both are
// compared as doubles. Otherwise the texts are compared, and a partial key needs only to be a
// prefix: value "Smithson" with key "smith" matches when both options are set.
bool KeyMatches(const TField& field, const TFieldValue& value, const TFieldValue& key, TLocateOptions options) {
  if (IsNullValue(key)) return IsNullValue(value);
  if (IsNullValue(value)) return false;
  if (IsNumericType(field.DataType()) && (IsNumber(key) || IsNumber(value))) {
    try {
      return ValueToFloat(value) == ValueToFloat(key);
    } catch (const EDatabaseError&) {
      return false;  // a key that is no number matches no number
    }
  }
  const std::u16string a = ValueToString(value, field.DataType());
  const std::u16string b = ValueToString(key, TFieldType::ftWideString);
  const bool partial = options & static_cast<unsigned>(TLocateOption::loPartialKey);
  const bool noCase = options & static_cast<unsigned>(TLocateOption::loCaseInsensitive);
  if (partial ? a.size() < b.size() : a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (noCase ? FoldAscii(a[i]) != FoldAscii(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

// Null first, then numbers, then text (SQLite's own order of kinds).
int CompareValues(const TFieldValue& a, const TFieldValue& b) {
  auto rank = [](const TFieldValue& v) { return IsNullValue(v) ? 0 : IsNumber(v) ? 1 : 2; };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 1) {
    const double x = ValueToFloat(a), y = ValueToFloat(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const int c = std::get<std::u16string>(a).compare(std::get<std::u16string>(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::u16string Trim(std::u16string_view s) {
  const auto first = s.find_first_not_of(u" \t\r\n");
  if (first == std::u16string_view::npos) return {};
  const auto last = s.find_last_not_of(u" \t\r\n");
  return std::u16string(s.substr(first, last - first + 1));
}

// Empty parts are dropped, and each part is trimmed: "a; ;b;" gives {"a", "b"}.
std::vector<std::u16string> SplitList(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    std::u16string part = Trim(text.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (!part.empty()) parts.push_back(std::move(part));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

void TADOQuery::RequireBrowse(const char* what) const {
  if (!Active()) throw EDatabaseError(std::string("cannot ") + what + " on a closed query");
}

// Post can throw (for example, when the row is gone). The query then stays in edit mode and the
// calling move does not happen.
void TADOQuery::CheckBrowseMode() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
    if (modified_) Post();
    else Cancel();
  }
}

// Links hear Scrolled only when the position changes, but AfterScroll runs every time, even when
// the position is the same.
void TADOQuery::MoveTo(int position) {
  const bool moved = position != current_;
  current_ = position;
  if (moved) Notify(Event::Scrolled);
  if (AfterScroll) AfterScroll(*this);
}

void TADOQuery::First() {
  RequireBrowse("move");
  CheckBrowseMode();
  MoveTo(order_.empty() ? -1 : 0);
  bof_ = true;
  eof_ = order_.empty();
}

void TADOQuery::Last() {
  RequireBrowse("move");
  CheckBrowseMode();
  MoveTo(RecordCount() - 1);
  eof_ = true;
  bof_ = order_.empty();
}

// At the last row only eof_ is set: current_ stays, and AfterScroll does not run.
void TADOQuery::Next() {
  RequireBrowse("move");
  CheckBrowseMode();
  if (current_ + 1 < RecordCount()) {
    MoveTo(current_ + 1);
    bof_ = eof_ = false;
  } else {
    eof_ = true;
  }
}

void TADOQuery::Prior() {
  RequireBrowse("move");
  CheckBrowseMode();
  if (current_ > 0) {
    MoveTo(current_ - 1);
    bof_ = eof_ = false;
  } else {
    bof_ = true;
  }
}

// Moves one row at a time, so AfterScroll runs once per step. It stops early at Eof or Bof, so
// right after Last, MoveBy(1) does nothing.
void TADOQuery::MoveBy(int distance) {
  for (; distance > 0 && !eof_; --distance) Next();
  for (; distance < 0 && !bof_; ++distance) Prior();
}

// During an insert this reports the 1-based display place of the new row.
int TADOQuery::RecNo() const {
  if (state_ == TDataSetState::dsInsert) return insertAt_ + 1;
  return current_ + 1;
}

// Out-of-range numbers are clamped: 0 goes to the first row and RecordCount()+5 goes to the last.
void TADOQuery::SetRecNo(int recNo) {
  RequireBrowse("move");
  CheckBrowseMode();
  if (order_.empty()) return;
  MoveTo(std::clamp(recNo, 1, RecordCount()) - 1);
  bof_ = eof_ = false;
}

// The map is rebuilt, and one scan counted, only after order_ changes. Storage rows not listed,
// including deleted ones, map to -1, as does the default bookmark row -1.
int TADOQuery::PositionOf(std::int64_t storageRow) const {
  if (!positionsValid_) {
    ++rowListScans_;
    positions_.assign(rowids_.size(), -1);
    for (std::size_t p = 0; p < order_.size(); ++p) positions_[static_cast<std::size_t>(order_[p])] = static_cast<std::int32_t>(p);
    positionsValid_ = true;
  }
  if (storageRow < 0 || storageRow >= static_cast<std::int64_t>(positions_.size())) return -1;
  return positions_[static_cast<std::size_t>(storageRow)];
}

// No current row, or a row being inserted, gives the default bookmark, which BookmarkValid
// rejects.
TBookmark TADOQuery::GetBookmark() const {
  if (current_ < 0 || state_ == TDataSetState::dsInsert) return TBookmark{};
  return TBookmark{order_[static_cast<std::size_t>(current_)]};
}

bool TADOQuery::BookmarkValid(TBookmark bookmark) const { return Active() && PositionOf(bookmark.row) >= 0; }

void TADOQuery::GotoBookmark(TBookmark bookmark) {
  RequireBrowse("move");
  CheckBrowseMode();
  const int position = PositionOf(bookmark.row);
  if (position < 0) throw EDatabaseError("record not found");
  MoveTo(position);
  bof_ = eof_ = false;
}

// Unknown field names throw from FieldByName. Rows are searched in display order, and the first
// full match becomes current. With no match the current row stays.
bool TADOQuery::Locate(std::u16string_view keyFields, const std::vector<TFieldValue>& keyValues,
                       TLocateOptions options) {
  RequireBrowse("locate");
  CheckBrowseMode();
  std::vector<TField*> keys;
  for (const auto& name : SplitList(keyFields, u';')) keys.push_back(&FieldByName(name));
  if (keys.empty() || keys.size() != keyValues.size())
    throw EDatabaseError("Locate needs one value for each key field");
  // Cell does not read rows on demand, so every row is read first.
  ReadAllRows();
  for (int p = 0; p < RecordCount(); ++p) {
    const std::int32_t row = order_[static_cast<std::size_t>(p)];
    bool all = true;
    for (std::size_t k = 0; k < keys.size() && all; ++k)
      all = KeyMatches(*keys[k], Cell(row, keys[k]->Index()), keyValues[k], options);
    if (all) {
      MoveTo(p);
      bof_ = eof_ = false;
      return true;
    }
  }
  return false;
}

void TADOQuery::SetSort(std::u16string sort) {
  sort_ = std::move(sort);
  if (Active()) {
    CheckBrowseMode();
    ApplySort();
    Notify(Event::DataSet);
    if (AfterScroll) AfterScroll(*this);
  }
}

// The whole sort text is checked before order_ is touched, so a bad name or direction throws and
// leaves the order unchanged.
void TADOQuery::ApplySort() {
  const std::int32_t currentRow = current_ >= 0 ? order_[static_cast<std::size_t>(current_)] : -1;
  struct Key {
    int field;
    bool descending;
  };
  std::vector<Key> keys;
  for (const auto& part : SplitList(sort_, u',')) {
    // The name ends at the first blank and the rest is trimmed: "name  DESC" gives "name" and
    // "DESC".
    const auto blank = part.find(u' ');
    const std::u16string name = part.substr(0, blank);
    const std::u16string direction = blank == std::u16string::npos ? u"" : Trim(part.substr(blank));
    if (!direction.empty() && !SameSqlName(direction, u"ASC") && !SameSqlName(direction, u"DESC"))
      throw EDatabaseError(Cat("bad sort order: ", base::text::ToUtf8(part)));
    keys.push_back({FieldByName(name).Index(), SameSqlName(direction, u"DESC")});
  }
  order_.clear();
  positionsValid_ = false;
  // The order is rebuilt from the statement's order without deleted rows. stable_sort keeps that
  // order among rows whose keys are equal.
  for (std::int32_t row : naturalOrder_)
    if (rowids_[static_cast<std::size_t>(row)] != kDeletedRow) order_.push_back(row);
  if (!keys.empty()) {
    ReadAllRows();
    std::stable_sort(order_.begin(), order_.end(), [&](std::int32_t a, std::int32_t b) {
      for (const Key& k : keys) {
        const int c = CompareValues(Cell(a, k.field), Cell(b, k.field));
        if (c != 0) return k.descending ? c > 0 : c < 0;
      }
      return false;
    });
  }
  // The current row is found again by its storage row, so the same record stays current after
  // resorting.
  current_ = currentRow >= 0 ? PositionOf(currentRow) : (order_.empty() ? -1 : 0);
}

int TADOQuery::DisplayRowCount() const {
  return RecordCount() + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

int TADOQuery::DisplayRow() const { return state_ == TDataSetState::dsInsert ? insertAt_ : current_; }

// During an insert, display rows after insertAt_ shift up by one: with insertAt_ 2, display row 2
// is the buffer and display row 3 reads order_[2]. During an edit, the current row shows the
// buffer.
const TFieldValue& TADOQuery::DisplayValue(int row, int field) const {
  if (row < 0 || row >= DisplayRowCount() || field < 0 || field >= FieldCount())
    throw EDatabaseError("row or field index out of range");
  if (state_ == TDataSetState::dsInsert) {
    if (row == insertAt_) return buffer_[static_cast<std::size_t>(field)];
    if (row > insertAt_) --row;
  } else if (state_ == TDataSetState::dsEdit && row == current_) {
    return buffer_[static_cast<std::size_t>(field)];
  }
  return ReadCell(order_[static_cast<std::size_t>(row)], field);
}

std::u16string TADOQuery::DisplayText(int row, int field) const {
  return ValueToString(DisplayValue(row, field), Fields(field).DataType());
}

// The row being inserted has no bookmark until it is posted.
std::optional<TBookmark> TADOQuery::DisplayBookmark(int row) const {
  if (row < 0 || row >= DisplayRowCount()) return std::nullopt;
  if (state_ == TDataSetState::dsInsert) {
    if (row == insertAt_) return std::nullopt;
    if (row > insertAt_) --row;
  }
  return TBookmark{order_[static_cast<std::size_t>(row)]};
}

}  // namespace core::db
