// One cell of a result set or one parameter value, as SQLite hands it over:
// null, a 64-bit integer, a double or UTF-16 text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace core::db {

using TFieldValue = std::variant<std::monostate, std::int64_t, double, std::u16string>;

inline bool IsNullValue(const TFieldValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace core::db
