// The reading path on arbitrary file bytes: open, every sheet, every cell the
// sheet reports. Opening may be refused; nothing else may go wrong.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/workbook/xls_files.h"

namespace {

const std::filesystem::path& InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("sms-xls-fuzz-" + std::to_string(getpid()) + ".xls");
  // Registered after the path exists, so it runs before the path goes.
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove(InputFile(), ignored);
  }) == 0;
  (void)removedAtExit;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = InputFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  workbook::TXlsWorkbookFiles files;
  try {
    auto book = files.Open(file);
    for (int s = 1; s <= book->SheetCount(); ++s) {
      (void)book->SheetName(s);
      book->ActivateSheet(s);
      if (book->LastRow() > workbook::kMaxRows || book->LastColumn() > workbook::kMaxColumns) __builtin_trap();
      for (int r = 1; r <= book->LastRow(); ++r)
        for (int c = 1; c <= book->LastColumn(); ++c) (void)book->CellText(r, c);
    }
  } catch (const workbook::EWorkbookOpenError&) {
  }
  return 0;
}
