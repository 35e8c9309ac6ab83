// What every wrapper operation does around its service call: the log line
// at the wrapper's level, the text of whatever was thrown, and the guard
// that turns any failure into the operation's failure result.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ui/application.h"

namespace core {

inline constexpr int kWrapperLogLevel = 10;

void WrapperLog(std::u16string_view module, std::u16string_view text);
void WrapperLog(std::u16string_view module, const std::wstring& text);

// Call only inside a catch block: the message of the exception being handled.
std::u16string CurrentExceptionText();

// Runs call under the hourglass; any exception gives `failure`.
template <class Result, class Call>
Result GuardedCall(Result failure, Call&& call) {
  try {
    const ui::TCursorScope busy;
    return std::forward<Call>(call)();
  } catch (...) {
    return failure;
  }
}

}  // namespace core
