/*
 * Builds the call-range dialog: two labelled date pickers, plus buttons whose ModalResult alone
 * ends the modal showing, with no click handlers needed. The caller presets and reads datStart and
 * datEnd.
 */
#include "mainwindow/call_history_query.h"

#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace mainwindow {

TfrmCallHistoryQuery* frmCallHistoryQuery = nullptr;

TfrmCallHistoryQuery::TfrmCallHistoryQuery(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmCallHistoryQuery");
  SetCaption(L"显示更多来电记录");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 300, 170);
  lblStart = ui::NewChild<ui::TLabel>(this, L"lblStart", {20, 24, 80, 16}, L"起始日期：", this);
  datStart = ui::NewChild<ui::TDateTimePicker>(this, L"datStart", {104, 20, 160, 22}, {}, this);
  lblEnd = ui::NewChild<ui::TLabel>(this, L"lblEnd", {20, 60, 80, 16}, L"终止日期：", this);
  datEnd = ui::NewChild<ui::TDateTimePicker>(this, L"datEnd", {104, 56, 160, 22}, {}, this);
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {104, 96, 75, 26}, L"确定", this);
  // Pressing the button ends ShowModal with this result; Enter does the same, since this is the
  // default button.
  btnOk->ModalResult = ui::mrOk;
  btnOk->SetDefault(true);
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {189, 96, 75, 26}, L"取消", this);
  btnCancel->ModalResult = ui::mrCancel;
}

TfrmCallHistoryQuery::~TfrmCallHistoryQuery() {
  // The global is cleared only while it still names this form.
  if (frmCallHistoryQuery == this) frmCallHistoryQuery = nullptr;
}

}  // namespace mainwindow
