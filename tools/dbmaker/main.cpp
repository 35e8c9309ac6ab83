// Makes the database file the program is delivered with:
//   dbmaker PATH\data.mdb
// An existing file at PATH is kept as it is (it may hold a user's data).
//   dbmaker --stamp PATH\schema.txt
// Writes the schema version, the schema and the delivered rows to the stamp
// file, and touches it only when that text changed, so that the build makes
// its delivered database again exactly when the schema changed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/db/db_error.h"
#include "core/db/schema.h"
#include "base/text/encoding.h"
#include "base/text/file_bytes.h"

namespace {

int WriteStamp(const std::filesystem::path& stamp) {
  const std::string text = "user_version=" + std::to_string(core::db::kSchemaVersion) + "\n" +
                           base::text::ToUtf8(core::db::SchemaSql()) + "\n" + base::text::ToUtf8(core::db::DeliveredRowsSql());
  if (base::text::ReadFileBytes(stamp) == text) return 0;
  std::ofstream out(stamp, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "dbmaker: cannot write the schema stamp\n");
    return 1;
  }
  std::printf("the delivered schema changed\n");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--stamp") return WriteStamp(std::filesystem::path(argv[2]));
  if (argc != 2) {
    std::fprintf(stderr, "usage: dbmaker DATABASE-FILE | dbmaker --stamp STAMP-FILE\n");
    return 2;
  }
  const std::u16string file = base::text::FromWide(argv[1]);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(file), ec)) {
    std::printf("kept the existing database %s\n", base::text::ToUtf8(file).c_str());
    return 0;
  }
  try {
    core::db::CreateDeliveredDatabase(file);
  } catch (const core::db::EDatabaseError& e) {
    std::fprintf(stderr, "dbmaker: %s\n", e.what());
    return 1;
  }
  std::printf("made %s\n", base::text::ToUtf8(file).c_str());
  return 0;
}
