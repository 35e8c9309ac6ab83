/*
 * Opens the data module once at start-up and keeps the failure text. The other functions read the
 * live connection and turn a missing one into a warning that repeats that reason.
 */
#include "shared/routines/database_guard.h"

#include <filesystem>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/db/open_failure.h"
#include "core/log/log_mgr.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"

namespace shared {

namespace {

// Why the database is not open, as the start-up said it; empty while it is.
std::u16string gFailure;

std::u16string FailureText(const std::exception& e, const std::u16string& fileName) {
  // An open error carries its own file and reason; any other database error is wrapped with the
  // database file's name and the kind Other.
  if (const auto* open = dynamic_cast<const core::db::EDatabaseOpenError*>(&e)) return core::db::OpenFailureText(*open);
  return core::db::OpenFailureText(core::db::EDatabaseOpenError(e.what(), fileName, core::db::TOpenFailure::Other, e.what()));
}

}  // namespace

bool OpenProgramDatabase(base::TComponent* owner) {
  const std::u16string dir = ProgramDir();
  try {
    core::db::dmData = new core::db::TdmData(owner, dir);
    // A later success clears any old reason.
    gFailure.clear();
    return true;
  } catch (const core::db::EDatabaseError& e) {
    gFailure = FailureText(e, core::db::DatabaseFileName(dir));
  }
  if (core::gLogMgr) core::gLogMgr->WriteLog(1, u"dmData", gFailure);
  ShowError(base::text::ToWide(gFailure));
  return false;
}

core::db::TADOConnection* Database() {
  // A data module whose connection is not connected counts as no database.
  if (!core::db::dmData || !core::db::dmData->conData || !core::db::dmData->conData->Connected()) return nullptr;
  return core::db::dmData->conData;
}

core::db::TADOConnection* DatabaseOrWarn() {
  if (core::db::TADOConnection* con = Database()) return con;
  ShowWarning(DatabaseUnavailableText());
  return nullptr;
}

std::wstring DatabaseUnavailableText() {
  std::wstring text = L"数据库没有打开，不能使用此功能。";
  if (!gFailure.empty()) text += L"\r\n" + base::text::ToWide(gFailure);
  return text;
}

}  // namespace shared
