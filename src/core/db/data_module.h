// The data module: owner of the one connection `conData` that every query
// of the program uses, open for the whole run on the database beside the
// program ("..\database\data.mdb" from the program directory).
#pragma once

#include <string>

#include "core/db/connection.h"
#include "base/component/component.h"

namespace core::db {

class TdmData : public base::TComponent {
  SMS_CLASS(TdmData, base::TComponent)
 public:
  // Removes what a backup or restore stopped half way left beside the
  // database file, then opens the connection at once; a missing, locked or
  // foreign file raises EDatabaseOpenError out of the constructor (the
  // caller decides what then).
  TdmData(base::TComponent* owner, const std::u16string& programDirectory);
  ~TdmData() override;

  TADOConnection* conData;
};

// programDirectory ends with its separator, as the program directory routine gives it.
std::u16string DatabaseFileName(const std::u16string& programDirectory);

// The program's data module, created by the main window after the log writer
// and the web-service wrapper.
extern TdmData* dmData;

}  // namespace core::db
