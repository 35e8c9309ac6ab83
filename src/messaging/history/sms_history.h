// TfrmSMSHistory ("发送历史"): the account's accepted sends of a day range,
// filtered by a keyword, newest first. The compose page opens it as a modal
// picker (bottom button 插入该发送记录的所有号码, OK = 1) to take the numbers
// of an earlier send again; as a window of its own it deletes rows, clears
// what it lists, shows a send's numbers and its delivery report.
#pragma once

#include <optional>
#include <string>

#include "base/text/datetime.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"

namespace messaging {

class TfrmSMSReport;

class TfrmSMSHistory : public ui::TForm {
  SMS_CLASS(TfrmSMSHistory, ui::TForm)
 public:
  explicit TfrmSMSHistory(base::TComponent* owner);
  ~TfrmSMSHistory() override;

  ui::TPanel* pnlFilter;
  ui::TLabel* lblStart;
  ui::TDateTimePicker* datStartTime;
  ui::TLabel* lblEnd;
  ui::TDateTimePicker* datEndTime;
  ui::TLabel* lblContent;
  ui::TEdit* edtContent;
  ui::TButton* btnQuery;
  ui::TPanel* pnlbutton1;
  ui::TButton* btnDelete;
  ui::TButton* btnMobileView;
  ui::TButton* btnClear;
  ui::TButton* btnReportView;
  ui::TPanel* pnlshowModal;
  ui::TButton* btnSend;
  ui::TDBGrid* DBGrid1;
  core::db::TADOQuery* qryHistory;
  core::db::TDataSource* dsHistory;
  TfrmSMSReport* frmSMSReport = nullptr;  // made on first use

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void btnQueryClick(base::TComponent* Sender);
  void btnDeleteClick(base::TComponent* Sender);
  void btnClearClick(base::TComponent* Sender);
  void DBGrid1DblClick(base::TComponent* Sender);
  void btnSendClick(base::TComponent* Sender);
  void btnReportViewClick(base::TComponent* Sender);
  void DBGrid1DrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, ui::TColumn& Column,
                             ui::TGridDrawState State);

  // The picker's look: the bottom panel shown, the left buttons hidden, a
  // dialog border, centred.
  void PrepareAsPicker();
  // The configured report base ([URL] report), read at creation.
  const std::wstring& ReportBase() const { return FReportBase; }

 private:
  bool HasCurrentRow() const;
  std::wstring FReportBase;
  // The filter the list was last opened with (what "clear" deletes).
  std::u16string FListedKeyword;
  base::text::TDateTime FListedStart = 0, FListedEnd = 0;
};

// What the picker hands back: the chosen send's number (or number-list
// file) and its count.
struct TPickedSend {
  std::wstring SendList;
  int ListCount = 0;
};

// The compose page's road: the one picker instance (made once, no parent)
// shown modally; nullopt unless OK was chosen on a row.
std::optional<TPickedSend> PickSentHistory();

// The picker instance; reset when it goes.
extern TfrmSMSHistory* frmSMSHistory;

}  // namespace messaging
