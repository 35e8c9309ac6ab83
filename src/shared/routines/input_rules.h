// The rules of the one-value input dialog that do not need a window: the
// number conversion, the typing limit and the typed-length text.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shared {

// The class library's conversion error: a text that is not an integer.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class library's text-to-integer conversion: decimal with an optional
// sign, or hexadecimal after "0x" or "$", within 32 bits, surrounding blanks
// allowed. Anything else throws EConvertError naming the text.
int StrToInt(std::u16string_view text);

// The number the dialog returns for its edit's text after OK: a text that is
// empty once blanks and control characters are trimmed reads as 0; otherwise
// StrToInt.
int InputNumberValue(std::u16string_view text);

// Whether a character typed into a control that already holds `length`
// UTF-16 units is kept. At the limit only backspace and the clipboard
// commands (copy, cut, paste) pass, because pasting is never limited.
bool TypedKeyAccepted(std::size_t length, int maxLength, char16_t key);

// The length label under the text box: "已经输入" + length + "字".
std::u16string TypedLengthText(std::size_t length);

}  // namespace shared
