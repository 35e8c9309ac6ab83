// A workbook file that passed our checks, rewritten as a fresh compound file
// in the temporary folder for the reader library (which reads files by
// path); removed again when the copy goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace workbook {

class TCheckedCopy {
 public:
  // Throws EWorkbookDamage when the file is no sound workbook file, and
  // std::runtime_error when the copy cannot be written.
  explicit TCheckedCopy(std::string_view fileBytes);
  ~TCheckedCopy();
  TCheckedCopy(const TCheckedCopy&) = delete;
  TCheckedCopy& operator=(const TCheckedCopy&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace workbook
