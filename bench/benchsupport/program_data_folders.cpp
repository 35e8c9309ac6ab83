/*
 * Gives a bench program empty ini/ and database/ folders under ProgramPath(u".."), with a newly
 * created data.mdb in database/, and deletes both folders when the object is destroyed.
 */
#include "benchsupport/program_data_folders.h"

#include "core/db/schema.h"
#include "shared/routines/program_dir.h"

namespace bench_support {

ProgramDataFolders::ProgramDataFolders() : root_(shared::ProgramPath(u"..")) {
  // Clears whatever an earlier run left, so creation starts from empty folders.
  Remove();
  std::filesystem::create_directories(root_ / "ini");
  std::filesystem::create_directories(root_ / "database");
  core::db::CreateDeliveredDatabase((root_ / "database" / "data.mdb").u16string());
}

ProgramDataFolders::~ProgramDataFolders() { Remove(); }

void ProgramDataFolders::Remove() const {
  // Errors are ignored, so a folder that is already gone never throws, not even from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_ / "ini", ignored);
  std::filesystem::remove_all(root_ / "database", ignored);
}

}  // namespace bench_support
