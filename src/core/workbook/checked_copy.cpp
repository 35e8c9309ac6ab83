/*
 * Checks a workbook file and leaves a trimmed copy of it on disk. The compound container is parsed
 * for its workbook stream and the BIFF records are checked. The stream, cut at the end of its
 * records, is then wrapped in a newly built container and written under a random temporary name.
 * The destructor deletes that file.
 */
#include "core/workbook/checked_copy.h"

#include <cstdint>
#include <random>
#include <string>

#include "base/text/file_bytes.h"
#include "core/workbook/biff_check.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/compound_reader.h"
#include "core/workbook/workbook_damage.h"

namespace workbook {
namespace {

std::filesystem::path UniqueTempPath() {
  std::random_device random;
  // Two 32-bit draws make a 64-bit id, which is written as 16 hex digits in the file name.
  const std::uint64_t id = (std::uint64_t{random()} << 32) ^ random();
  static const char kHex[] = "0123456789abcdef";
  std::string name = "sms-workbook-";
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(id >> shift) & 0xF];
  return std::filesystem::temp_directory_path() / (name + ".xls");
}

}  // namespace

TCheckedCopy::TCheckedCopy(std::string_view fileBytes) {
  if (!IsCompoundFile(fileBytes)) throw EWorkbookDamage("文件不是 Excel 工作簿或已损坏。");
  const TWorkbookStream stream = ReadWorkbookStream(fileBytes);
  // Without the padding: the library takes zero bytes after the last
  // substream for a record where it expects a BOF.
  const std::size_t end = CheckBiffStream(stream.Bytes);
  const std::string copy = BuildCompoundFile(stream.Name, std::string_view(stream.Bytes).substr(0, end));
  path_ = UniqueTempPath();
  base::text::WriteFileBytes(path_, copy);
}

TCheckedCopy::~TCheckedCopy() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when the file is already gone or
  // cannot be removed.
  std::filesystem::remove(path_, ignored);
}

}  // namespace workbook
