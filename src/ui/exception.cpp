/*
 * Builds the framework exception and finds the user-facing text of any exception.
 */
#include "ui/exception.h"

namespace ui {

// utf8_ is built from message_, so message_ must stay declared before it.
Exception::Exception(std::wstring message) : message_(std::move(message)), utf8_(Utf8FromWide(message_)) {}

std::wstring ExceptionMessage(const std::exception& e) {
  if (auto* ours = dynamic_cast<const Exception*>(&e)) return ours->Message();
  return WideFromUtf8(e.what());
}

}  // namespace ui
