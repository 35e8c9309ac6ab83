/*
 * Shows the account's waiting spreadsheet messages in a read-only grid, between a help text above
 * and a schedule-and-send row below, with a button column on the left. The grid is bound through
 * DataSource1 to qryExcelSMS, which OpenList opens for gParam.LoginID on the shared database. The
 * export and clear buttons work through the database as well, export through the separate qryTool.
 * Each of them does nothing while Busy() reports a running import or send. SetFootRoom,
 * AlignControls and MinClientSize keep a reserved room at the foot of the left column and size the
 * page around it.
 */
#include "messaging/excel_sms.h"

#include <windows.h>

#include <algorithm>
#include <exception>

#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/excelsms/sheet_rules.h"
#include "core/excelsms/waiting_store.h"
#include "core/params/params.h"
#include "messaging/schedule_picker.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/export_query.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace messaging {

// The destructor clears this global only when it still points at the form being destroyed.
TfrmExcelSMS* frmExcelSMS = nullptr;

namespace {

using base::text::ToWide;

}  // namespace

TfrmExcelSMS::TfrmExcelSMS(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmExcelSMS");
  SetBounds(0, 0, 880, 560);
  // All controls exist before the OnShow handler is set, because FormShow reads chkScheTime and
  // the schedule controls.
  BuildControls();
  OnShow = [this](base::TComponent* s) { FormShow(s); };
}

TfrmExcelSMS::~TfrmExcelSMS() {
  if (frmExcelSMS == this) frmExcelSMS = nullptr;
}

void TfrmExcelSMS::BuildControls() {
  using ui::NewChild;
  pnlLeft = NewChild<ui::TPanel>(this, L"pnlLeft");
  pnlLeft->SetAlign(ui::TAlign::alLeft);
  // The 140-pixel column holds the three 28-pixel buttons, stacked from y 12 down to y 112.
  pnlLeft->SetWidth(140);
  pnlLeft->SetCaption(L"");
  BitBtn1 = NewChild<ui::TBitBtn>(pnlLeft, L"BitBtn1", {8, 12, 124, 28}, L"导出格式", this);
  btnDelete = NewChild<ui::TButton>(pnlLeft, L"btnDelete", {8, 48, 124, 28}, L"导入记录", this);
  btnClear = NewChild<ui::TButton>(pnlLeft, L"btnClear", {8, 84, 124, 28}, L"清空记录", this);

  // The list with its help text above and the send below, beside the column.
  auto* pnlList = NewChild<ui::TPanel>(this, L"pnlList", this);
  pnlList->SetAlign(ui::TAlign::alClient);
  pnlList->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlList->SetCaption(L"");
  pnlTop = NewChild<ui::TPanel>(pnlList, L"pnlTop", this);
  pnlTop->SetAlign(ui::TAlign::alTop);
  pnlTop->SetHeight(44);
  pnlTop->SetCaption(L"");
  Label1 = NewChild<ui::TLabel>(pnlTop, L"Label1", this);
  Label1->SetAlign(ui::TAlign::alClient);
  Label1->SetWordWrap(true);
  Label1->SetCaption(ToWide(core::excelsms::kHelpText));

  pnlBottom = NewChild<ui::TPanel>(pnlList, L"pnlBottom", this);
  pnlBottom->SetAlign(ui::TAlign::alBottom);
  pnlBottom->SetHeight(44);
  pnlBottom->SetCaption(L"");
  chkScheTime = NewChild<ui::TCheckBox>(pnlBottom, L"chkScheTime", {8, 12, 116, 20}, L"定时发送时间：", this);
  // The picker's panel and its date, hour and minute controls are kept so that chkScheTimeClick
  // and FormShow can enable the panel and set the date.
  const TSchedulePicker schedule = NewSchedulePicker(pnlBottom, {126, 8, 240, 28}, this);
  pnlScheDule = schedule.Panel;
  datScheDate = schedule.Date;
  cbbHour = schedule.Hour;
  cbbMin = schedule.Minute;
  btnQuery = NewChild<ui::TButton>(pnlBottom, L"btnQuery", {380, 8, 100, 28}, L"发送短信", this);

  qryExcelSMS = new core::db::TADOQuery(this);
  qryExcelSMS->SetName(L"qryExcelSMS");
  // qryTool is a second query, so an export never moves or reopens the grid's query.
  qryTool = new core::db::TADOQuery(this);
  qryTool->SetName(L"qryTool");
  DataSource1 = new core::db::TDataSource(this);
  DataSource1->SetName(L"DataSource1");
  DataSource1->SetDataSet(qryExcelSMS);
  DBGrid1 = NewChild<ui::TDBGrid>(pnlList, L"DBGrid1", this);
  DBGrid1->SetAlign(ui::TAlign::alClient);
  DBGrid1->SetReadOnly(true);
  // Row select with a read-only grid makes each row one selectable message; nothing is edited in
  // place.
  DBGrid1->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                      ui::dgAlwaysShowSelection | ui::dgConfirmDelete | ui::dgCancelOnExit);
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"sendlist", u"手机号码", 150}, {u"sendtext", u"短信内容", 537}};
  for (const auto& c : columns) {
    ui::TColumn& column = DBGrid1->Columns().Add(c.field, c.title, c.width);
    column.Title.Alignment = dbgrid::TAlignment::taCenter;
  }
  DBGrid1->SetDataSource(DataSource1);

  dlgSelectFile = new ui::TOpenDialog(this);
  dlgSelectFile->SetName(L"dlgSelectFile");
  dlgSaveFile = new ui::TSaveDialog(this);
  dlgSaveFile->SetName(L"dlgSaveFile");

  BitBtn1->OnClick = [this](base::TComponent* s) { BitBtn1Click(s); };
  btnDelete->OnClick = [this](base::TComponent* s) { btnDeleteClick(s); };
  btnClear->OnClick = [this](base::TComponent* s) { btnClearClick(s); };
  chkScheTime->OnClick = [this](base::TComponent* s) { chkScheTimeClick(s); };
  btnQuery->OnClick = [this](base::TComponent* s) { btnQueryClick(s); };
  DBGrid1->OnDrawColumnCell = [this](base::TComponent* s, const RECT& r, int col, ui::TColumn& column,
                                     ui::TGridDrawState state) { DBGrid1DrawColumnCell(s, r, col, column, state); };
}

void TfrmExcelSMS::OpenList() {
  // Without the database the list stays empty; the page's roads say why.
  if (core::db::TADOConnection* const database = shared::Database()) {
    // The connection is reassigned only when it differs, so a refresh on the same database does
    // not reset the query's connection.
    if (qryExcelSMS->Connection() != database) qryExcelSMS->SetConnection(database);
    core::excelsms::OpenWaitingMessages(*qryExcelSMS, core::gParam.LoginID);
  }
  // The grid is set up even when there is no database and the list stays unopened.
  shared::SetupDBGrid(*DBGrid1);
}

void TfrmExcelSMS::RefreshList() {
  // Not under a running import or send: they list the rows themselves when done.
  if (Busy()) return;
  // A failure while opening is shown as an error box, with the UTF-8 exception text converted for
  // display, instead of leaving the handler.
  try {
    OpenList();
  } catch (const std::exception& e) {
    shared::ShowError(ToWide(base::text::FromUtf8(e.what())));
  }
}

void TfrmExcelSMS::FormShow(base::TComponent*) {
  RefreshList();
  pnlScheDule->SetEnabled(chkScheTime->Checked());
  // Each show puts the schedule date back to the current local time, and the picker's panel is
  // enabled only when the check box is set.
  datScheDate->SetDate(base::text::NowLocal());
}

// The schedule controls are usable only while timed sending is checked.
void TfrmExcelSMS::chkScheTimeClick(base::TComponent*) { pnlScheDule->SetEnabled(chkScheTime->Checked()); }

void TfrmExcelSMS::DBGrid1DrawColumnCell(base::TComponent*, const RECT& Rect, int, ui::TColumn& Column,
                                         ui::TGridDrawState) {
  // Long texts wrap over the tall rows.
  ui::TCanvas& canvas = DBGrid1->Canvas();
  // The whole cell is filled first with the canvas brush. The text box is then inset by 4 pixels
  // at the sides and 2 at the top and bottom.
  canvas.FillRect(Rect);
  RECT box{Rect.left + 4, Rect.top + 2, Rect.right - 4, Rect.bottom - 2};
  // The transparent mode keeps DrawText from painting its own background over the fill.
  SetBkMode(canvas.Handle(), TRANSPARENT);
  // DT_WORDBREAK wraps the current row's field text inside the box, and DT_NOPREFIX shows an & in
  // a message as it is instead of as an underline mark.
  canvas.DrawText(box, DBGrid1->RowText(Column.FieldName), DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

void TfrmExcelSMS::BitBtn1Click(base::TComponent*) {
  if (Busy()) return;
  core::db::TADOConnection* const database = shared::DatabaseOrWarn();
  if (!database) return;
  try {
    qryTool->SetConnection(database);
    // The exported-text notice appears only when ExportQueryToExcel reports success.
    if (shared::ExportQueryToExcel(core::excelsms::kTemplateSql, *dlgSaveFile, *qryTool))
      shared::ShowInfo(ToWide(core::excelsms::kExportedText));
  } catch (const std::exception& e) {
    shared::ShowError(ToWide(base::text::FromUtf8(e.what())));
  }
}

void TfrmExcelSMS::btnClearClick(base::TComponent*) {
  if (Busy()) return;
  core::db::TADOConnection* const database = shared::DatabaseOrWarn();
  if (!database) return;
  try {
    // Exactly what the list shows for the account: its waiting single-number rows.
    core::excelsms::ClearWaitingMessages(*database, core::gParam.LoginID);
    // The query is reopened after the delete so the grid shows the now-empty list.
    OpenList();
  } catch (const std::exception& e) {
    shared::ShowError(ToWide(base::text::FromUtf8(e.what())));
  }
}

void TfrmExcelSMS::SetFootRoom(SIZE room) { FFootRoom.Apply(*this, room); }

void TfrmExcelSMS::AlignControls(RECT& rect) {
  // Alignment runs through FFootRoom around the base form's own alignment, with pnlLeft as the
  // column beside the reserved room.
  FFootRoom.AlignBeside(*this, *pnlLeft, [&] { ui::TForm::AlignControls(rect); });
}

// With the controls at their built places, the buttons end at y 112 and btnQuery ends at x 480,
// past the picker's 366. The width is then 140 + 480 + 8 = 628. The height is the larger of 112 +
// 8 + the room's height and 44 + 120 + 44 = 208, so with no foot room it is 208.
SIZE TfrmExcelSMS::MinClientSize() {
  // The buttons above the foot room; the send row whole beside the column;
  // the help text and a few rows of the list.
  constexpr int kMargin = 8, kLeastList = 120;
  int buttons = 0;
  for (int i = 0; i < pnlLeft->ControlCount(); ++i)
    buttons = std::max(buttons, pnlLeft->Controls(i)->Top() + pnlLeft->Controls(i)->Height());
  int sendRow = 0;
  // The send row's width is the rightmost right edge among pnlBottom's children, so every control
  // in the row stays visible.
  for (int i = 0; i < pnlBottom->ControlCount(); ++i)
    sendRow = std::max(sendRow, pnlBottom->Controls(i)->Left() + pnlBottom->Controls(i)->Width());
  const int left = buttons + kMargin + static_cast<int>(FFootRoom.Room().cy);
  const int right = pnlTop->Height() + kLeastList + pnlBottom->Height();
  return SIZE{pnlLeft->Width() + sendRow + kMargin, std::max(left, right)};
}

}  // namespace messaging
