// A column of an open query, read and written through the current row (the
// edit buffer while the query is editing or inserting).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/db/field_value.h"
#include "core/db/value_convert.h"
#include "base/text/datetime.h"

namespace core::db {

class TADOQuery;

class TField {
 public:
  TField(TADOQuery* dataSet, int index, std::u16string name, TFieldType type, int size, bool readOnly)
      : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type), size_(size), readOnly_(readOnly) {}

  const std::u16string& FieldName() const { return name_; }
  TFieldType DataType() const { return type_; }
  // Declared length of a text column (0 when none).
  int Size() const { return size_; }
  int Index() const { return index_; }
  // Computed columns, keys the database assigns and columns of a query that
  // is not a plain single-table select cannot be written.
  bool ReadOnly() const { return readOnly_; }
  TADOQuery* DataSet() const { return dataSet_; }

  const TFieldValue& Value() const;
  bool IsNull() const { return IsNullValue(Value()); }
  std::u16string AsString() const { return ValueToString(Value(), type_); }
  int AsInteger() const;
  std::int64_t AsLargeInt() const { return ValueToInteger(Value()); }
  double AsFloat() const { return ValueToFloat(Value()); }
  bool AsBoolean() const { return ValueToBoolean(Value()); }
  // Null reads as 0 (1899-12-30), as in the class library.
  base::text::TDateTime AsDateTime() const;

  // Writing needs the query in edit or insert state.
  void SetValue(const TFieldValue& v);
  void SetAsString(std::u16string_view v) { SetValue(std::u16string(v)); }
  void SetAsInteger(std::int64_t v) { SetValue(v); }
  void SetAsFloat(double v) { SetValue(v); }
  void SetAsBoolean(bool v) { SetValue(static_cast<std::int64_t>(v ? 1 : 0)); }
  void SetAsDateTime(base::text::TDateTime v);
  void Clear() { SetValue(std::monostate{}); }

 private:
  TADOQuery* dataSet_;
  int index_;
  std::u16string name_;
  TFieldType type_;
  int size_;
  bool readOnly_;
};

}  // namespace core::db
