#include "shared/routines/database_guard.h"

#include <filesystem>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/db_error.h"
#include "core/db/open_failure.h"
#include "core/log/log_mgr.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"

namespace core {

namespace {

// Why the database is not open, as the start-up said it; empty while it is.
std::u16string gFailure;

std::u16string FailureText(const std::exception& e, const std::u16string& fileName) {
  if (const auto* open = dynamic_cast<const db::EDatabaseOpenError*>(&e)) return db::OpenFailureText(*open);
  return db::OpenFailureText(db::EDatabaseOpenError(e.what(), fileName, db::TOpenFailure::Other, e.what()));
}

}  // namespace

bool OpenProgramDatabase(base::TComponent* owner) {
  const std::u16string dir = ProgramDir();
  try {
    db::dmData = new db::TdmData(owner, dir);
    gFailure.clear();
    return true;
  } catch (const db::EDatabaseError& e) {
    gFailure = FailureText(e, db::DatabaseFileName(dir));
  }
  if (gLogMgr) gLogMgr->WriteLog(1, u"dmData", gFailure);
  ShowError(base::text::ToWide(gFailure));
  return false;
}

db::TADOConnection* Database() {
  if (!db::dmData || !db::dmData->conData || !db::dmData->conData->Connected()) return nullptr;
  return db::dmData->conData;
}

db::TADOConnection* DatabaseOrWarn() {
  if (db::TADOConnection* con = Database()) return con;
  ShowWarning(DatabaseUnavailableText());
  return nullptr;
}

std::wstring DatabaseUnavailableText() {
  std::wstring text = L"数据库没有打开，不能使用此功能。";
  if (!gFailure.empty()) text += L"\r\n" + base::text::ToWide(gFailure);
  return text;
}

}  // namespace core
