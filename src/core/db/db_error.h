// The one exception type of the data layer. Messages are UTF-8 so that they
// can travel through std::exception; the UI converts them for display.
#pragma once

#include <stdexcept>
#include <string>

namespace db {

class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace db
