/*
 * Converts a column layout list to and from the text form: a signature line, then a [column] line
 * opening each block of key=value lines. FormatLayoutText writes every key of every column.
 * ParseLayoutText starts each block from TColumnLayout's defaults and lets Apply overwrite only
 * the keys that are present. Escape and Unescape undo each other, and every parse problem raises
 * ELayoutError.
 */
#include "ui/data/gridlayout/layout_text.h"

#include <charconv>
#include <limits>

#include "base/text/encoding.h"

namespace gridlayout {
namespace {

// Escaping the line breaks keeps each value on its own line. '=' needs no escape, since only the
// first '=' of a line splits the key from the value.
std::string Escape(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A value that ends in a single backslash is rejected.
    if (++i >= value.size()) throw ELayoutError("layout file: a value ends in a lone backslash");
    switch (value[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: throw ELayoutError("layout file: unknown escape in a value");
    }
  }
  return out;
}

const char* AlignmentName(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify: return "right";
    case TAlignment::taCenter: return "center";
    default: return "left";
  }
}

template <typename T>
T Number(std::string_view text, int base, std::string_view key) {
  T value{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be one number in range: "12x", an empty value and an overflowing one all
  // fail.
  if (ec != std::errc() || p != text.data() + text.size() || text.empty())
    throw ELayoutError(std::string("layout file: bad ").append(key).append(" value"));
  return value;
}

void Apply(TColumnLayout& column, std::string_view key, std::string_view raw) {
  const std::string value = Unescape(raw);
  if (key == "FieldName") {
    column.FieldName = base::text::FromUtf8(value);
  } else if (key == "Title") {
    column.TitleCaption = base::text::FromUtf8(value);
  } else if (key == "TitleAlignment") {
    if (value == "left") column.TitleAlignment = TAlignment::taLeftJustify;
    else if (value == "right") column.TitleAlignment = TAlignment::taRightJustify;
    else if (value == "center") column.TitleAlignment = TAlignment::taCenter;
    else throw ELayoutError("layout file: bad TitleAlignment value");
  } else if (key == "Width") {
    const int width = Number<int>(value, 10, key);
    // -1 is accepted besides 0 to 100000, the same range the binary reader keeps.
    if (width < -1 || width > 100000) throw ELayoutError("layout file: Width out of range");
    column.Width = width;
  } else if (key == "Visible") {
    if (value == "true") column.Visible = true;
    else if (value == "false") column.Visible = false;
    else throw ELayoutError("layout file: bad Visible value");
  } else if (key == "Color") {
    // The value needs the 0x prefix and at least one hex digit: "0xFF000005" gives clWindow.
    if (value.size() < 3 || value.compare(0, 2, "0x") != 0) throw ELayoutError("layout file: bad Color value");
    column.Color = Number<std::uint32_t>(std::string_view(value).substr(2), 16, key);
  }
  // Other keys belong to later versions of the format.
}

}  // namespace

std::string FormatLayoutText(const TColumnLayoutList& columns) {
  std::string out(kLayoutTextSignature);
  out += '\n';
  for (const auto& c : columns) {
    char color[16];
    // Hex digits come out in lower case without padding, so clWindow is written as 0xff000005.
    // Sixteen bytes hold any 32-bit value.
    auto [end, ec] = std::to_chars(color, color + sizeof color, c.Color, 16);
    (void)ec;
    out += "[column]\n";
    out += "FieldName=";
    out += Escape(base::text::ToUtf8(c.FieldName));
    out += "\nTitle=";
    out += Escape(base::text::ToUtf8(c.TitleCaption));
    out += '\n';
    out += std::string("TitleAlignment=") + AlignmentName(c.TitleAlignment) + "\n";
    out += "Width=";
    out += std::to_string(c.Width);
    out += '\n';
    out += std::string("Visible=") + (c.Visible ? "true" : "false") + "\n";
    out += "Color=0x";
    out.append(color, end);
    out += '\n';
  }
  return out;
}

TColumnLayoutList ParseLayoutText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark from an editor
  TColumnLayoutList columns;
  bool signature = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    // A last line without a newline is still read, and a trailing newline adds no empty line.
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!signature) {
      // The first line, even an empty one, must be exactly the signature.
      if (line != kLayoutTextSignature) throw ELayoutError("not a grid layout file");
      signature = true;
      continue;
    }
    if (line.empty()) continue;
    if (line == "[column]") {
      columns.emplace_back();
      continue;
    }
    const std::size_t eq = line.find('=');
    // A key line before any [column] line, or a line without '=', is an error.
    if (eq == std::string_view::npos || columns.empty()) throw ELayoutError("layout file: a line outside a column");
    Apply(columns.back(), line.substr(0, eq), line.substr(eq + 1));
  }
  // Empty text has no signature and is rejected; a signature alone gives an empty list.
  if (!signature) throw ELayoutError("not a grid layout file");
  return columns;
}

}  // namespace gridlayout
