// The framework's exception: a UTF-16 message for the user, as the error box
// shows it. what() gives the same text in UTF-8.
#pragma once

#include <exception>
#include <string>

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

// Windows-side UTF-8 <-> UTF-16 conversion for diagnostics.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace ui
