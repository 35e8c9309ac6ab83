// The one-line input box: a small modal form with a prompt, an edit and OK
// and Cancel buttons.
#pragma once

#include <string>

namespace ui {

// Returns the typed text on OK, `defaultValue` on Cancel or close.
std::wstring InputBox(const std::wstring& caption, const std::wstring& prompt, const std::wstring& defaultValue);
// Shows `value` for editing; on OK stores the typed text there and returns
// true, on Cancel leaves it alone and returns false.
bool InputQuery(const std::wstring& caption, const std::wstring& prompt, std::wstring& value);

}  // namespace ui
