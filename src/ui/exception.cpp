#include "ui/exception.h"

#include "base/text/encoding.h"

namespace ui {

std::wstring WideFromUtf8(const std::string& text) { return base::text::ToWide(base::text::FromUtf8(text)); }

std::string Utf8FromWide(const std::wstring& text) { return base::text::ToUtf8(base::text::FromWide(text)); }

Exception::Exception(std::wstring message) : message_(std::move(message)), utf8_(Utf8FromWide(message_)) {}

std::wstring ExceptionMessage(const std::exception& e) {
  if (auto* ours = dynamic_cast<const Exception*>(&e)) return ours->Message();
  return WideFromUtf8(e.what());
}

}  // namespace ui
