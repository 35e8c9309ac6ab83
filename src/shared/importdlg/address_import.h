// TfrmAddressImport ("数据导入"): the small modeless dialog every spreadsheet
// import reports to. It shows how many rows are done, the lines the import
// writes (refused rows, start and end), and has "终止导入", which only sets
// Cancelled: the import looks at the flag at its checkpoints and asks before
// it stops. "关闭" hides the dialog once the import has ended. One instance,
// made on first use (AddressImportDialog) and kept in frmAddressImport.
//
// An import drives it like this:
//   auto* dlg = AddressImportDialog(owner);
//   dlg->BeginImport(rows);                 // Cancelled cleared, 关闭 disabled
//   for each row r = 1..rows: ...; if (dlg->RowDone(r)) { stopped; break; }
//   dlg->EndImport(rows, kept, stopped);    // 关闭 enabled
#pragma once

#include <string>

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace shared {

class TfrmAddressImport : public ui::TForm {
  SMS_CLASS(TfrmAddressImport, ui::TForm)
 public:
  explicit TfrmAddressImport(base::TComponent* owner);
  ~TfrmAddressImport() override;

  ui::TLabel* lblImport;
  ui::TLabel* lblOutput;  // "过程输出："
  ui::TProgressBar* pbImport;
  ui::TMemo* memError;
  ui::TButton* btnCancel;
  ui::TButton* btnClose;

  // Set by "终止导入"; the importers poll it at their checkpoints.
  bool Cancelled = false;

  void FormCreate(base::TComponent* Sender);
  void btnCancelClick(base::TComponent* Sender);
  void btnCloseClick(base::TComponent* Sender);
  void FormCloseQuery(base::TComponent* Sender, bool& CanClose);

  // Starts an import of `total` rows: Cancelled cleared, "关闭" disabled,
  // "导入进度：0/total", the bar at 0 of total, the memo emptied, the dialog
  // shown (and taking input) without waiting.
  void BeginImport(int total);
  // One line in the memo, as given / after the date and time of now.
  void AddLine(const std::wstring& line);
  void AddTimedLine(const std::wstring& line);
  // Row `done` of `total` is handled: the bar steps; every tenth row the
  // label shows the count, waiting messages are handled and, when Cancelled
  // is set, the operator is asked "您真的终止当前导入进程吗？". True when the
  // answer is Yes: the import stops there.
  bool RowDone(int done, int total);
  // Ends the import: the bar full and "导入进度：total/total" (a stopped
  // import keeps the bar and the count where it stopped and gets the line
  // saying how many rows were kept), the date and time + "导入完成",
  // "终止导入" disabled and "关闭" enabled.
  void EndImport(int total, int kept, bool stopped);

 private:
  int rowsDone_ = 0;
};

extern TfrmAddressImport* frmAddressImport;

// The one dialog, made (owned by `owner`) when there is none yet.
TfrmAddressImport* AddressImportDialog(base::TComponent* owner);

}  // namespace shared
