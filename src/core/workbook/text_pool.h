// Many texts in one buffer, numbered in the order they were added: a
// workbook's shared strings and its cells' own texts, without one allocation
// per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core::workbook {

class TTextPool {
 public:
  // Characters of the text being built: 8-bit (each byte one character of
  // U+0000-U+00FF) or 16-bit little-endian.
  void AppendBytes(const unsigned char* p, std::size_t count, bool wide) {
    const std::size_t at = chars_.size();
    chars_.resize(at + count);
    char16_t* out = chars_.data() + at;
    if (wide)
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
    else
      for (std::size_t i = 0; i < count; ++i) out[i] = p[i];
  }
  void Append(std::u16string_view text) { chars_.append(text); }
  // Ends the text being built; returns its number.
  std::uint32_t Close() {
    ends_.push_back(chars_.size());
    return static_cast<std::uint32_t>(ends_.size() - 1);
  }
  std::uint32_t Add(std::u16string_view text) {
    Append(text);
    return Close();
  }

  std::size_t Count() const { return ends_.size(); }
  // Empty for a number that names no text.
  std::u16string_view operator[](std::size_t index) const {
    if (index >= ends_.size()) return {};
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::u16string_view(chars_).substr(start, ends_[index] - start);
  }
  void Reserve(std::size_t texts, std::size_t chars) {
    ends_.reserve(texts);
    chars_.reserve(chars);
  }

 private:
  std::u16string chars_;
  std::vector<std::size_t> ends_;
};

}  // namespace core::workbook
