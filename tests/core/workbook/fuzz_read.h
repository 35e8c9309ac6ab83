// What both workbook fuzz targets do with their input: write it to a file of
// this process (removed at exit) and read everything the reader offers. A
// refused open is fine; anything else going wrong is a finding.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/workbook/xls_files.h"
#include "fuzz_walk.h"

namespace workbook_fuzz {

// One input file per process; registered for removal once it exists, so the
// removal runs before the path itself goes.
inline const std::filesystem::path& InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("sms-workbook-fuzz-" + std::to_string(getpid()) + ".xls");
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove(InputFile(), ignored);
  }) == 0;
  (void)removedAtExit;
  return file;
}

// Writes bytes as the input file and reads every sheet and its cells.
inline void ReadWholeWorkbook(std::string_view bytes) {
  {
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  core::workbook::TXlsWorkbookFiles files;
  try {
    auto book = files.Open(InputFile());
    ReadSheets(*book);
  } catch (const core::workbook::EWorkbookOpenError&) {
  }
}

}  // namespace workbook_fuzz
