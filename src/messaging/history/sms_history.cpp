/*
 * Builds the send-history window in code and wires its buttons and grid to the handlers that list,
 * delete, clear and open the account's accepted sends. The filter strip drives btnQueryClick,
 * which opens qryHistory through core::OpenSentHistory and records the filter it used.
 * btnClearClick later deletes by that recorded filter, not by what the fields hold now. The same
 * instance, once set up by PrepareAsPicker, serves PickSentHistory, which reads the cursor row
 * after a modal OK.
 */
#include "messaging/history/sms_history.h"

#include <filesystem>
#include <system_error>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/history/report_address.h"
#include "core/history/sent_history.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "messaging/filter_strip.h"
#include "messaging/history/sms_report.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/seams/shell.h"

namespace messaging {

// Assigned only by PickSentHistory; the destructor clears it, so a later call builds a new picker.
TfrmSMSHistory* frmSMSHistory = nullptr;

namespace {

using base::text::FromWide;
using base::text::ToWide;

}  // namespace

TfrmSMSHistory::TfrmSMSHistory(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSMSHistory");
  SetCaption(L"发送历史");
  SetBounds(0, 0, 960, 560);

  // Fills pnlFilter through btnQuery; the handler wiring below dereferences btnQuery, so this must
  // run first.
  BuildFilterStrip(*this, this);

  pnlbutton1 = ui::NewChild<ui::TPanel>(this, L"pnlbutton1");
  pnlbutton1->SetAlign(ui::TAlign::alLeft);
  pnlbutton1->SetWidth(140);
  pnlbutton1->SetCaption(L"");
  btnDelete = ui::NewChild<ui::TButton>(pnlbutton1, L"btnDelete", {8, 12, 124, 28}, L"删除当前记录", this);
  btnMobileView = ui::NewChild<ui::TButton>(pnlbutton1, L"btnMobileView", {8, 48, 124, 28}, L"查看发送号码", this);
  btnClear = ui::NewChild<ui::TButton>(pnlbutton1, L"btnClear", {8, 84, 124, 28}, L"清空历史记录", this);
  btnReportView = ui::NewChild<ui::TButton>(pnlbutton1, L"btnReportView", {8, 120, 124, 28}, L"查看状态报告", this);

  pnlshowModal = ui::NewChild<ui::TPanel>(this, L"pnlshowModal");
  pnlshowModal->SetAlign(ui::TAlign::alBottom);
  pnlshowModal->SetHeight(44);
  pnlshowModal->SetCaption(L"");
  // Hidden until PrepareAsPicker shows it, so btnSend is reachable only in the picker.
  pnlshowModal->Hide();
  btnSend = ui::NewChild<ui::TButton>(pnlshowModal, L"btnSend", {12, 8, 220, 28}, L"插入该发送记录的所有号码", this);

  qryHistory = new core::db::TADOQuery(this);
  qryHistory->SetName(L"qryHistory");
  // Without the data module the query has no connection, btnQueryClick returns at once and the
  // grid stays empty.
  if (core::db::dmData) qryHistory->SetConnection(core::db::dmData->conData);
  dsHistory = new core::db::TDataSource(this);
  dsHistory->SetName(L"dsHistory");
  dsHistory->SetDataSet(qryHistory);
  DBGrid1 = ui::NewChild<ui::TDBGrid>(this, L"DBGrid1");
  DBGrid1->SetAlign(ui::TAlign::alClient);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                      ui::dgAlwaysShowSelection | ui::dgConfirmDelete | ui::dgCancelOnExit);
  // Each entry adds one grid column bound to the named query field, with its title and pixel
  // width.
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"committime", u"提交时间", 125}, {u"schetime", u"定时时间", 107}, {u"sendtext", u"发送内容", 287},
                 {u"sendlist", u"号码文件", 186},   {u"listcount", u"号码个数", 85}, {u"success", u"提交状态", 80}};
  for (const auto& c : columns) DBGrid1->Columns().Add(c.field, c.title, c.width);
  DBGrid1->SetDataSource(dsHistory);

  btnQuery->OnClick = [this](base::TComponent* s) { btnQueryClick(s); };
  btnDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  // The button and a double-click on the grid share one handler that opens the send's number-list
  // file.
  btnMobileView->OnClick = [this](base::TComponent* s) { DBGrid1DblClick(s); };
  btnClear->OnClick = [this](base::TComponent* s) { btnClearClick(s); };
  btnReportView->OnClick = [this](base::TComponent* s) { btnReportViewClick(s); };
  btnSend->OnClick = [this](base::TComponent* s) { btnSendClick(s); };
  DBGrid1->OnDblClick = [this](base::TComponent* s) { DBGrid1DblClick(s); };
  DBGrid1->OnDrawColumnCell = [this](base::TComponent* s, const RECT& r, int col, ui::TColumn& column,
                                     ui::TGridDrawState state) { DBGrid1DrawColumnCell(s, r, col, column, state); };
  // FormCreate runs the first query, so the list is filled as soon as the form is made.
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
}

TfrmSMSHistory::~TfrmSMSHistory() {
  if (frmSMSHistory == this) frmSMSHistory = nullptr;
}

void TfrmSMSHistory::FormCreate(base::TComponent*) {
  // An empty value leaves FReportBase empty, and btnReportViewClick then refuses with a warning.
  FReportBase = ToWide(core::IniReadString(shared::ProgramPath(core::kConfigFile), u"URL", u"report"));
  const base::text::TDateTime today = Today();
  // The default range starts seven days before today's midnight and ends at today's midnight.
  datStartTime->SetDate(today - 7);
  datEndTime->SetDate(today);
  btnQueryClick(this);
}

void TfrmSMSHistory::FormShow(base::TComponent*) { shared::SetupDBGrid(*DBGrid1); }

void TfrmSMSHistory::PrepareAsPicker() {
  pnlshowModal->Show();
  pnlbutton1->Hide();
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
}

// Every row action checks this first: the query must be open, non-empty and not past its last row.
bool TfrmSMSHistory::HasCurrentRow() const {
  return qryHistory->Active() && !qryHistory->IsEmpty() && !qryHistory->Eof();
}

void TfrmSMSHistory::btnQueryClick(base::TComponent*) {
  if (!qryHistory->Connection()) return;
  const core::THistoryFilter filter{core::gParam.LoginID, datStartTime->Date(), datEndTime->Date(),
                                    FromWide(edtContent->Text())};
  core::OpenSentHistory(*qryHistory, filter);
  // Stored only after the query opened; if OpenSentHistory throws, clear keeps using the previous
  // filter.
  FListedStart = filter.StartDay;
  FListedEnd = filter.EndDay;
  FListedKeyword = filter.Keyword;
  shared::SetupDBGrid(*DBGrid1);
}

void TfrmSMSHistory::btnDeleteClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  if (shared::ShowConfirm(L"您真的要删除历史记录吗？") != 6) return;
  // Removes only the row the query cursor is on, through the open dataset.
  qryHistory->Delete();
}

void TfrmSMSHistory::btnClearClick(base::TComponent*) {
  if (!qryHistory->Active() || qryHistory->IsEmpty()) return;
  if (shared::ShowConfirm(L"您真的要清空历史记录吗？") != 6) return;
  // Exactly what the list shows goes: the same account, days and keyword.
  core::ClearSentHistory(*qryHistory->Connection(),
                         core::THistoryFilter{core::gParam.LoginID, FListedStart, FListedEnd, FListedKeyword});
  // Reruns the stored statement so the list drops the cleared rows without rebuilding the filter.
  qryHistory->Requery();
  shared::SetupDBGrid(*DBGrid1);
}

void TfrmSMSHistory::DBGrid1DblClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  // Only a number-list file is opened; a single number is no file.
  if (qryHistory->FieldByName(u"listcount").AsInteger() == 1) return;
  const std::wstring file = ToWide(qryHistory->FieldByName(u"sendlist").AsString());
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable path from throwing; both cases end in
  // the warning.
  if (file.empty() || !std::filesystem::is_regular_file(std::filesystem::path(FromWide(file)), ec)) {
    shared::ShowWarning(L"找不到号码文件！");
    return;
  }
  // Quoted so a path with spaces reaches Notepad as one argument.
  ui::ShellOpen(L"notePad", L"\"" + file + L"\"", {}, true);
}

void TfrmSMSHistory::btnSendClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  // Closes the modal picker with OK; PickSentHistory then reads the row the cursor is on.
  ModalResult = ui::mrOk;
}

void TfrmSMSHistory::btnReportViewClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  if (FReportBase.empty()) {
    shared::ShowWarning(L"没有设置状态报告地址，无法查看状态报告！");
    return;
  }
  // The opened address includes the account password; the shown one is built without it.
  const std::u16string sequence = qryHistory->FieldByName(u"sequence").AsString();
  const std::u16string base = FromWide(FReportBase);
  const std::wstring address =
      ToWide(core::ReportAddress(base, core::gParam.LoginID, core::gParam.AccountPwd, sequence));
  const std::wstring shown = ToWide(core::ReportAddressForDisplay(base, core::gParam.LoginID, sequence));
  // Made once and reused for every later report.
  if (!frmSMSReport) frmSMSReport = ui::CreateForm<TfrmSMSReport>(this);
  frmSMSReport->ShowReport(address, shown);
  frmSMSReport->ShowModal();
}

void TfrmSMSHistory::DBGrid1DrawColumnCell(base::TComponent*, const RECT& Rect, int, ui::TColumn& Column,
                                           ui::TGridDrawState) {
  ui::TCanvas& canvas = DBGrid1->Canvas();
  // Filled first because the text is drawn with a transparent background and would otherwise
  // overlay the old paint.
  canvas.FillRect(Rect);
  RECT box{Rect.left + 4, Rect.top + 2, Rect.right - 4, Rect.bottom - 2};
  SetBkMode(canvas.Handle(), TRANSPARENT);
  // Prefix handling is off, so an ampersand in message text shows as itself.
  canvas.DrawText(box, DBGrid1->RowText(Column.FieldName), DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

std::optional<TPickedSend> PickSentHistory() {
  if (!frmSMSHistory) {
    frmSMSHistory = ui::CreateForm<TfrmSMSHistory>(ui::Application);
    // Runs only when the instance is made; the picker look persists across calls.
    frmSMSHistory->PrepareAsPicker();
  }
  if (frmSMSHistory->ShowModal() != ui::mrOk) return std::nullopt;
  core::db::TADOQuery& q = *frmSMSHistory->qryHistory;
  // The row is checked again after closing, so a closed or empty list yields nullopt even on OK.
  if (!q.Active() || q.IsEmpty() || q.Eof()) return std::nullopt;
  return TPickedSend{ToWide(q.FieldByName(u"sendlist").AsString()), q.FieldByName(u"listcount").AsInteger()};
}

}  // namespace messaging
