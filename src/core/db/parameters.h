// Named parameters of a query's SQL text. Every ":name" in the text is a
// parameter, its value always bound (never pasted into the text); names
// match without regard to ASCII case. A parameter that was never given a
// value makes Open/ExecSQL fail rather than silently bind null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/field_value.h"
#include "base/text/datetime.h"

namespace core::db {

class TParameter {
 public:
  explicit TParameter(std::u16string name) : name_(std::move(name)) {}
  const std::u16string& Name() const { return name_; }
  const TFieldValue& Value() const { return value_; }
  bool Assigned() const { return assigned_; }

  void SetValue(const TFieldValue& v) {
    value_ = v;
    assigned_ = true;
  }
  void SetAsString(std::u16string_view v) { SetValue(std::u16string(v)); }
  void SetAsInteger(std::int64_t v) { SetValue(v); }
  void SetAsFloat(double v) { SetValue(v); }
  // Bound as the stored date text "YYYY-MM-DD hh:mm:ss".
  void SetAsDateTime(base::text::TDateTime v);
  void Clear() { SetValue(std::monostate{}); }

 private:
  std::u16string name_;
  TFieldValue value_;
  bool assigned_ = false;
};

class TParameters {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TParameter& Items(int index) { return items_.at(static_cast<std::size_t>(index)); }
  const TParameter& Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  TParameter* FindParam(std::u16string_view name);
  const TParameter* FindParam(std::u16string_view name) const;
  // Raises EDatabaseError when the text has no such parameter.
  TParameter& ParamByName(std::u16string_view name);

  // The parameters of new SQL text; values of names kept are kept.
  void Rebuild(const std::vector<std::u16string>& names);

 private:
  std::vector<TParameter> items_;
};

}  // namespace core::db
