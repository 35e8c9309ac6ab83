// Joins text pieces by appending, for messages and generated SQL. (The
// "literal" + string operators trip a false overlap warning in GCC 12 at -O3.)
#pragma once

#include <string>
#include <string_view>

namespace core::db {

template <typename... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

template <typename... Parts>
std::u16string Cat16(const Parts&... parts) {
  std::u16string out;
  (out.append(std::u16string_view(parts)), ...);
  return out;
}

}  // namespace core::db
