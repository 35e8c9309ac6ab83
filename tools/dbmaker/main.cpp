// Makes the database file the program is delivered with:
//   dbmaker PATH\data.mdb
// An existing file at PATH is kept as it is (it may hold a user's data).
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/db/db_error.h"
#include "core/db/schema.h"
#include "base/text/encoding.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dbmaker DATABASE-FILE\n");
    return 2;
  }
  const std::u16string file = base::text::FromWide(argv[1]);
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(file), ec)) {
    std::printf("kept the existing database %s\n", base::text::ToUtf8(file).c_str());
    return 0;
  }
  try {
    db::CreateDeliveredDatabase(file);
  } catch (const db::EDatabaseError& e) {
    std::fprintf(stderr, "dbmaker: %s\n", e.what());
    return 1;
  }
  std::printf("made %s\n", base::text::ToUtf8(file).c_str());
  return 0;
}
