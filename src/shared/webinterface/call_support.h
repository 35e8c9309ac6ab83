// What every wrapper operation does around its service call: the log line
// at the wrapper's level, the text of whatever was thrown, and the guard
// that turns any failure into the operation's failure result.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ui/application.h"

namespace shared {

inline constexpr int kWrapperLogLevel = 10;

void WrapperLog(std::u16string_view module, std::u16string_view text);
void WrapperLog(std::u16string_view module, const std::wstring& text);

// Call only inside a catch block: the message of the exception being handled.
std::u16string CurrentExceptionText();

// Call only inside a catch block: what a failed call leaves as the wrapper's
// last message. A call that reached no service says it could not connect;
// one the service answered with an error (an HTTP status, a SOAP Fault, a
// reply that is no reply) says the service failed. Both carry the reason.
std::wstring FailureMessage();

// Runs call under the hourglass; any exception runs onFailure (inside the
// catch block, so it may ask for the exception's text) and gives `failure`.
template <class Result, class Call, class OnFailure>
Result GuardedCall(Result failure, Call&& call, OnFailure&& onFailure) {
  try {
    const ui::TCursorScope busy;
    return std::forward<Call>(call)();
  } catch (...) {
    std::forward<OnFailure>(onFailure)();
    return failure;
  }
}

}  // namespace shared
