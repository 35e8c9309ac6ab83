/*
 * Builds the database path one folder above the program directory. The constructor clears leftover
 * copies and then opens that path. The destructor resets the global dmData pointer only when it
 * points at this module.
 */
#include "core/db/data_module.h"

#include "core/db/database_copy.h"

namespace core::db {

TdmData* dmData = nullptr;

std::u16string DatabaseFileName(const std::u16string& programDirectory) {
#ifdef _WIN32
  return programDirectory + u"..\\database\\data.mdb";
#else
  return programDirectory + u"../database/data.mdb";
#endif
}

TdmData::TdmData(base::TComponent* owner, const std::u16string& programDirectory)
    : base::TComponent(owner), conData(new TADOConnection(this)) {
  conData->SetName(L"conData");
  RemoveUnfinishedCopies(DatabaseFileName(programDirectory));
  conData->Open(DatabaseFileName(programDirectory));
}

TdmData::~TdmData() {
  conData->Close();
  if (dmData == this) dmData = nullptr;
}

}  // namespace core::db
