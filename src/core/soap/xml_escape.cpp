/*
 * Turns UTF-8 text into XML character data one byte at a time. Markup characters and CR become
 * entities, tab and LF pass through unchanged, and bytes XML 1.0 cannot carry raise Error. Escaped
 * wraps the appender and returns a new string.
 */
#include "core/soap/xml_escape.h"

#include "core/soap/soap_error.h"

namespace core::soap {

void AppendEscaped(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#xD;"; break;
      case '\t':
      case '\n': out += c; break;
      default:
        // Bytes from 0x80 up are parts of UTF-8 sequences and pass, so only C0 controls other than
        // tab, LF and CR reach this throw.
        if (static_cast<unsigned char>(c) < 0x20)
          throw Error("text holds control character " + std::to_string(static_cast<int>(c)) +
                      ", which XML cannot carry");
        // U+FFFE and U+FFFF (EF BF BE / EF BF BF) are no XML characters either.
        if (static_cast<unsigned char>(c) == 0xEF && i + 2 < utf8.size() &&
            static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE)
          throw Error("text holds a non-character, which XML cannot carry");
        out += c;
    }
  }
}

std::string Escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendEscaped(out, utf8);
  return out;
}

}  // namespace core::soap
