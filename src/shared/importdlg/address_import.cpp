#include "shared/importdlg/address_import.h"

#include <windows.h>

#include "base/text/datetime.h"
#include "base/text/wide.h"
#include "shared/importdlg/import_progress.h"
#include "shared/routines/message_boxes.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/seams/clock.h"

namespace shared {

TfrmAddressImport* frmAddressImport = nullptr;

namespace {

constexpr int kAnswerYes = 6;

std::wstring NowText() {
  const ui::TClockTime t = ui::Now();
  const base::text::TDateTime when =
      base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0});
  return base::text::WideFromUtf8(base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss", when));
}

}  // namespace

TfrmAddressImport::TfrmAddressImport(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmAddressImport");
  SetCaption(L"数据导入");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  SetFormStyle(ui::TFormStyle::fsStayOnTop);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 436, 318);
  Font().SetName(L"宋体");
  Font().SetCharset(GB2312_CHARSET);
  Font().SetHeight(-12);

  using ui::NewChild;
  lblImport = NewChild<ui::TLabel>(this, L"lblImport", {12, 12, 400, 12}, L"导入进度：");
  pbImport = NewChild<ui::TProgressBar>(this, L"pbImport", {12, 30, 404, 17});
  lblOutput = NewChild<ui::TLabel>(this, L"lblOutput", {12, 56, 200, 12}, L"过程输出：");
  memError = NewChild<ui::TMemo>(this, L"memError", {12, 72, 404, 168});
  memError->ScrollBars = ui::TScrollStyle::ssVertical;
  memError->SetReadOnly(true);

  btnCancel = NewChild<ui::TButton>(this, L"btnCancel", {246, 250, 80, 25}, L"终止导入");
  btnCancel->OnClick = [this](base::TComponent* sender) { btnCancelClick(sender); };
  btnClose = NewChild<ui::TButton>(this, L"btnClose", {336, 250, 80, 25}, L"关闭");
  btnClose->OnClick = [this](base::TComponent* sender) { btnCloseClick(sender); };
  btnClose->SetEnabled(false);
  // Only while it is enabled, at the end of an import.
  btnClose->Cancel = true;
  btnClose->SetDefault(true);

  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnCloseQuery = [this](base::TComponent* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

TfrmAddressImport::~TfrmAddressImport() {
  if (frmAddressImport == this) frmAddressImport = nullptr;
}

void TfrmAddressImport::FormCreate(base::TComponent*) { Cancelled = false; }

void TfrmAddressImport::btnCancelClick(base::TComponent*) { Cancelled = true; }

void TfrmAddressImport::btnCloseClick(base::TComponent*) { Close(); }

// While an import runs the dialog stays: closing it from the title bar would
// hide the only way to stop the import.
void TfrmAddressImport::FormCloseQuery(base::TComponent*, bool& CanClose) { CanClose = btnClose->Enabled(); }

void TfrmAddressImport::BeginImport(int total) {
  Cancelled = false;
  rowsDone_ = 0;
  btnCancel->SetEnabled(true);
  btnClose->SetEnabled(false);
  lblImport->SetCaption(base::text::ToWide(ImportProgressText(0, total)));
  pbImport->SetRange(0, total);
  pbImport->SetPosition(0);
  memError->Clear();
  Show();
  // Left open by an earlier import, the dialog may have been disabled by a
  // modal window opened since (the any-layout import's); 终止导入 must work.
  EnableWindow(Handle(), TRUE);
  UpdateWindow(Handle());
}

void TfrmAddressImport::AddLine(const std::wstring& line) { memError->AppendLine(line); }

void TfrmAddressImport::AddTimedLine(const std::wstring& line) { AddLine(NowText() + line); }

bool TfrmAddressImport::RowDone(int done, int total) {
  pbImport->SetPosition(pbImport->Position() + 1);
  rowsDone_ = done;
  if (!IsImportCheckpoint(done)) return false;
  lblImport->SetCaption(base::text::ToWide(ImportProgressText(done, total)));
  ui::Application->ProcessMessages();
  return Cancelled && ShowConfirm(L"您真的终止当前导入进程吗？") == kAnswerYes;
}

void TfrmAddressImport::EndImport(int total, int kept, bool stopped) {
  // A stopped import keeps showing where it stopped, not a full bar.
  if (!stopped) pbImport->SetPosition(pbImport->Max());
  lblImport->SetCaption(base::text::ToWide(ImportProgressText(stopped ? rowsDone_ : total, total)));
  if (stopped) AddLine(base::text::ToWide(ImportStoppedText(kept)));
  AddTimedLine(L"导入完成");
  btnCancel->SetEnabled(false);
  btnClose->SetEnabled(true);
  // The import is over: Esc and Enter put the dialog away, as 关闭 does. A
  // dialog the user has left keeps 关闭 for when it is activated again.
  if (Active())
    btnClose->SetFocus();
  else
    SetActiveControl(btnClose);
}

TfrmAddressImport* AddressImportDialog(base::TComponent* owner) {
  if (frmAddressImport == nullptr) frmAddressImport = ui::CreateForm<TfrmAddressImport>(owner);
  return frmAddressImport;
}

}  // namespace shared
