// TfrmExcelSMS: the spreadsheet-message page, hosted on the send page's
// second tab (the main window can also show it on its own). Messages whose
// text differs per recipient: the user exports the empty template, fills one
// row per message (number, text), imports it, and the page lists the
// account's waiting rows and sends them one service call per row. The rules
// and statements live in core/excelsms; the page reads and writes its
// widgets and drives the import dialog and the progress window.
#pragma once

#include <memory>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "core/workbook/workbook.h"
#include "ui/controls/buttons.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"

namespace messaging {

class TfrmExcelSMS : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmExcelSMS, ui::TForm)
 public:
  explicit TfrmExcelSMS(base::TComponent* owner);
  ~TfrmExcelSMS() override;

  // Left column: the sheet's roads.
  ui::TPanel* pnlLeft;
  ui::TBitBtn* BitBtn1;   // "导出格式"
  ui::TButton* btnDelete;  // "导入记录"
  ui::TButton* btnClear;   // "清空记录"
  // Above the list: how to use the page.
  ui::TPanel* pnlTop;
  ui::TLabel* Label1;
  // The waiting rows.
  ui::TDBGrid* DBGrid1;
  core::db::TDataSource* DataSource1;
  core::db::TADOQuery* qryExcelSMS;
  core::db::TADOQuery* qryTool;
  // Below the list: the schedule and the send.
  ui::TPanel* pnlBottom;
  ui::TCheckBox* chkScheTime;  // "定时发送时间："
  ui::TPanel* pnlScheDule;
  ui::TDateTimePicker* datScheDate;
  ui::TComboBox* cbbHour;  // "00" .. "23"
  ui::TComboBox* cbbMin;   // "00", "05", .. "55"
  ui::TButton* btnQuery;   // "发送短信"
  ui::TOpenDialog* dlgSelectFile;
  ui::TSaveDialog* dlgSaveFile;

  void FormShow(base::TComponent* Sender);
  void DBGrid1DrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, ui::TColumn& Column,
                             ui::TGridDrawState State);
  void BitBtn1Click(base::TComponent* Sender);
  void btnDeleteClick(base::TComponent* Sender);
  void btnClearClick(base::TComponent* Sender);
  void chkScheTimeClick(base::TComponent* Sender);
  void btnQueryClick(base::TComponent* Sender);

  // Where the import opens workbooks: the real files unless a test sets
  // another source.
  core::workbook::IWorkbookFiles* WorkbookFiles = nullptr;

  // Lists the account's waiting rows as they are now: each time the page
  // comes to the front (its tab chosen, or shown on its own), so rows the
  // compose page stored meanwhile show. Database errors are shown.
  void RefreshList();

  // True while an import or a send of this page runs (the message loop
  // turns inside both): the page's roads refuse to start then, and the main
  // window keeps itself open.
  bool Busy() const { return FImporting || FSending; }
  bool Sending() const { return FSending; }

  // The left column keeps the foot room free below its buttons.
  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  void BuildControls();
  // Opens the listing of the current account (nothing without a database).
  void OpenList();
  void SendListed();
  void ImportFile(const std::wstring& fileName);

  bool FImporting = false;
  bool FSending = false;
  ui::TFootRoom FFootRoom;
  std::unique_ptr<core::workbook::IWorkbookFiles> FXlsFiles;
};

// The one spreadsheet-message page; reset when it goes.
extern TfrmExcelSMS* frmExcelSMS;

}  // namespace messaging
