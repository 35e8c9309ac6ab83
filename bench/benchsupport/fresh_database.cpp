/*
 * Makes a folder under the temporary folder, named by the prefix and the steady clock's tick
 * count, creates the delivered-schema database data.mdb in it, and removes the whole folder on
 * destruction.
 */
#include "benchsupport/fresh_database.h"

#include <chrono>

#include "core/db/schema.h"

namespace bench_support {

FreshDatabase::FreshDatabase(const std::string& prefix) {
  dir_ = std::filesystem::temp_directory_path() /
         (prefix + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir_);
  file_ = (dir_ / "data.mdb").u16string();
  core::db::CreateDeliveredDatabase(file_);
}

FreshDatabase::~FreshDatabase() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace bench_support
