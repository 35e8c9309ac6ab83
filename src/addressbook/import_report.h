// The spreadsheet imports' reports shown in the shared progress dialog: the
// dialog begun with the total and the start line, a line per refused row,
// and the steps with their checkpoints, where the operator may stop.
#pragma once

#include "core/addressbook/import_rows.h"
#include "shared/importdlg/address_import.h"

namespace addressbook {

class TDialogImportReport final : public core::addressbook::IImportReport {
 public:
  explicit TDialogImportReport(shared::TfrmAddressImport& dialog) : dialog_(dialog) {}
  void Started(int total) override;
  void RowRefused(int sheetRow) override;
  bool RowDone(int done, int total) override;

  // Whether the dialog was begun, and with how many rows: an import that
  // fails before its rows never shows it.
  bool WasStarted() const { return started_; }
  int Total() const { return total_; }

 private:
  shared::TfrmAddressImport& dialog_;
  bool started_ = false;
  int total_ = 0;
};

}  // namespace addressbook
