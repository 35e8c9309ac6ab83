// A workbook file that our own reading refuses; what() is the reason shown
// to the user after "打开文件失败！".
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace core::workbook {

class EWorkbookDamage : public std::runtime_error {
 public:
  explicit EWorkbookDamage(const std::string& reason) : std::runtime_error(reason) {}
};

// Little-endian fields of file bytes; the caller has checked the bounds.
inline unsigned Get16(const unsigned char* p) { return static_cast<unsigned>(p[0] | p[1] << 8); }
inline std::uint32_t Get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace core::workbook
