// The framework's exception: a UTF-16 message for the user, as the error box
// shows it. what() gives the same text in UTF-8.
#pragma once

#include <exception>
#include <string>

#include "base/text/wide.h"

namespace ui {

class Exception : public std::exception {
 public:
  explicit Exception(std::wstring message);
  const std::wstring& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::wstring message_;
  std::string utf8_;
};

// The user-facing text of any exception: Message() of ours, what() of others
// read as UTF-8.
std::wstring ExceptionMessage(const std::exception& e);

// UTF-8 <-> std::wstring for diagnostics, from the one string boundary.
using base::text::Utf8FromWide;
using base::text::WideFromUtf8;

}  // namespace ui
