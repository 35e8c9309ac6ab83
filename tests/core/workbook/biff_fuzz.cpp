// The reading path on arbitrary workbook-stream bytes in a sound compound
// file: the record checks and the reader library behind them. Opening may be
// refused; nothing else may go wrong.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/text/file_bytes.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/xls_files.h"

namespace {

const std::filesystem::path& InputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("sms-biff-fuzz-" + std::to_string(getpid()) + ".xls");
  static const bool removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove(InputFile(), ignored);
  }) == 0;
  (void)removedAtExit;
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  base::text::WriteFileBytes(InputFile(), workbook::BuildCompoundFile(u"Workbook", stream));
  workbook::TXlsWorkbookFiles files;
  try {
    auto book = files.Open(InputFile());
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
