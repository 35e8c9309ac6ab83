// Writing text into XML so that a reader gets back exactly what was sent.
#pragma once

#include <string>
#include <string_view>

namespace core::soap {

// Appends UTF-8 text as character data (also safe inside a double-quoted
// attribute). '&', '<', '>' and '"' become entities and CR becomes "&#xD;":
// a literal CR would reach the reader as LF, and message text must keep its
// CR LF line breaks. Control characters that XML 1.0 cannot carry at all
// throw Error instead of being dropped silently.
void AppendEscaped(std::string& out, std::string_view utf8);
std::string Escaped(std::string_view utf8);

}  // namespace core::soap
