#include "messaging/send_sms_all.h"

#include <algorithm>

#include "messaging/excel_sms.h"
#include "messaging/send_sms.h"
#include "ui/child_control.h"

namespace messaging {

TfrmSendSMSAll* frmSendSMSAll = nullptr;

namespace {

ui::TPanel* HostPanel(ui::TTabSheet* sheet, const wchar_t* name) {
  auto* panel = ui::NewChild<ui::TPanel>(sheet, name, sheet->Owner());
  panel->SetAlign(ui::TAlign::alClient);
  panel->SetBevelOuter(ui::TBevelCut::bvNone);
  panel->SetCaption(L"");
  return panel;
}

ui::TTabSheet* Sheet(ui::TPageControl* pages, const wchar_t* name, const wchar_t* caption) {
  auto* sheet = new ui::TTabSheet(pages->Owner());
  sheet->SetName(name);
  sheet->SetPageControl(pages);
  sheet->SetCaption(caption);
  return sheet;
}

}  // namespace

void DockInPanel(ui::TForm& form, ui::TPanel& host) {
  form.SetAlign(ui::TAlign::alClient);
  form.SetBorderStyle(ui::TFormBorderStyle::bsNone);
  form.SetParent(&host);
  form.Show();
}

TfrmSendSMSAll::TfrmSendSMSAll(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSendSMSAll");
  SetBounds(0, 0, 640, 480);

  pgSMSType = ui::NewChild<ui::TPageControl>(this, L"pgSMSType");
  pgSMSType->SetAlign(ui::TAlign::alClient);
  pgSMSType->SetTabPosition(ui::TTabPosition::tpBottom);

  TabSheet1 = Sheet(pgSMSType, L"TabSheet1", L"发普通短信");
  pnlSendSMS = HostPanel(TabSheet1, L"pnlSendSMS");
  TabSheet2 = Sheet(pgSMSType, L"TabSheet2", L"发Excel短信");
  pnlSendExcel = HostPanel(TabSheet2, L"pnlSendExcel");
  pgSMSType->SetActivePageIndex(0);
  // The spreadsheet-message tab lists the rows as they are when it is chosen.
  pgSMSType->OnChange = [this](base::TComponent*) {
    if (pgSMSType->ActivePage() == TabSheet2 && frmExcelSMS && frmExcelSMS->Parent() == pnlSendExcel)
      frmExcelSMS->RefreshList();
  };

  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
}

TfrmSendSMSAll::~TfrmSendSMSAll() {
  if (frmSendSMSAll == this) frmSendSMSAll = nullptr;
}

void TfrmSendSMSAll::FormCreate(base::TComponent*) {
  if (!frmSendSMS) frmSendSMS = ui::CreateForm<TfrmSendSMS>(this);
  DockInPanel(*frmSendSMS, *pnlSendSMS);
  if (!frmExcelSMS) frmExcelSMS = ui::CreateForm<TfrmExcelSMS>(this);
  DockInPanel(*frmExcelSMS, *pnlSendExcel);
}

}  // namespace messaging

namespace messaging {

TfrmSendSMSAll::TFrame TfrmSendSMSAll::Frame() {
  // The frame and tab strip around the docked pages, as laid out now (a
  // page control that has not been laid out yet gets a usual frame: the tab
  // strip below).
  TFrame frame{SIZE{8, 30}, SIZE{4, 26}};
  const int hostW = pnlSendSMS->Width(), hostH = pnlSendSMS->Height();
  if (hostW > 0 && hostH > 0 && ClientWidth() > hostW && ClientHeight() > hostH && HandleAllocated() &&
      pnlSendSMS->HandleAllocated()) {
    POINT origin{0, 0};
    MapWindowPoints(pnlSendSMS->Handle(), Handle(), &origin, 1);
    frame.Whole = SIZE{ClientWidth() - hostW, ClientHeight() - hostH};
    frame.LeftBottom = SIZE{origin.x, ClientHeight() - hostH - origin.y};
  }
  return frame;
}

void TfrmSendSMSAll::SetFootRoom(SIZE room) {
  // The room is counted from this page's bottom left corner; the docked
  // pages lie inside the frame, above the tab strip.
  const SIZE edge = Frame().LeftBottom;
  const SIZE inner{std::max(0L, room.cx - edge.cx), std::max(0L, room.cy - edge.cy)};
  if (frmSendSMS) frmSendSMS->SetFootRoom(inner);
  if (frmExcelSMS && frmExcelSMS->Parent() == pnlSendExcel) frmExcelSMS->SetFootRoom(inner);
}

SIZE TfrmSendSMSAll::MinClientSize() {
  if (!frmSendSMS) return SIZE{0, 0};
  const SIZE inner = frmSendSMS->MinClientSize();
  const SIZE frame = Frame().Whole;
  return SIZE{inner.cx + frame.cx, inner.cy + frame.cy};
}

}  // namespace messaging
