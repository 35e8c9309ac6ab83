/*
 * Builds the three-sheet system settings dialog and moves settings between it, core::gParam and
 * the program's config file. FormCreate opens the room-type query once, and only in caller-ID
 * mode. FormShow reloads the receive interval, proxy fields, modem port and message texts each
 * time the dialog opens. FormClose posts any pending room-type row and gathers every field into a
 * TSystemConfigEntries. It hands that to core::settings::ApplySystemConfig, whose outcome decides
 * whether closing is refused and what happens to the web interface's proxy.
 */
#include "mainwindow/settings/system_config.h"

#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/params/params.h"
#include "core/settings/room_types.h"
#include "core/settings/system_config.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace mainwindow {

TfrmSystemConfig* frmSystemConfig = nullptr;

namespace {

using base::text::FromWide;
using base::text::ToWide;

// The sheet is owned by the page control's owner, not by the page control. SetPageControl adds it
// to the pages in call order, so the constructor's three calls give the sheets indexes 0, 1 and 2.
ui::TTabSheet* Sheet(ui::TPageControl* pages, const wchar_t* name, const wchar_t* caption) {
  auto* sheet = new ui::TTabSheet(pages->Owner());
  sheet->SetName(name);
  sheet->SetPageControl(pages);
  sheet->SetCaption(caption);
  return sheet;
}

}  // namespace

TfrmSystemConfig::TfrmSystemConfig(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSystemConfig");
  SetCaption(L"系统设置");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poOwnerFormCenter;
  SetBounds(0, 0, 420, 370);

  using ui::NewChild;
  PageControl1 = NewChild<ui::TPageControl>(this, L"PageControl1", {8, 8, 398, 284});
  TabSheet1 = Sheet(PageControl1, L"TabSheet1", L"基本设置");
  TabSheet2 = Sheet(PageControl1, L"TabSheet2", L"房型设置");
  TabSheet3 = Sheet(PageControl1, L"TabSheet3", L"订房短信设置");

  chkAutoRec = NewChild<ui::TCheckBox>(TabSheet1, L"chkAutoRec", {16, 14, 110, 17}, L"自动接收短信", this);
  lblEvery = NewChild<ui::TLabel>(TabSheet1, L"lblEvery", {150, 16, 14, 13}, L"每", this);
  cbbAutoRec = NewChild<ui::TComboBox>(TabSheet1, L"cbbAutoRec", {168, 12, 64, 21}, L"", this);
  cbbAutoRec->SetStyle(ui::TComboBoxStyle::csDropDownList);
  // As a drop-down list the combo box can hold only these items. Index 0 stands until FormShow
  // selects the stored interval.
  for (const wchar_t* item : kReceiveIntervalItems) cbbAutoRec->Add(item);
  cbbAutoRec->SetItemIndex(0);
  lblSeconds = NewChild<ui::TLabel>(TabSheet1, L"lblSeconds", {238, 16, 80, 13}, L"秒接收一次", this);

  chkProxy = NewChild<ui::TCheckBox>(TabSheet1, L"chkProxy", {16, 46, 90, 17}, L"使用代理", this);
  // Ticking or clearing the box enables or disables the whole proxy group; FormShow sets the same
  // state from gParam.
  chkProxy->OnClick = [this](base::TComponent* sender) { chkProxyClick(sender); };
  grpProxy = NewChild<ui::TGroupBox>(TabSheet1, L"grpProxy", {16, 68, 360, 84}, L"代理服务器设置", this);
  lblProxyIP = NewChild<ui::TLabel>(grpProxy, L"lblProxyIP", {10, 25, 50, 13}, L"IP地址：", this);
  edtProxyIP = NewChild<ui::TEdit>(grpProxy, L"edtProxyIP", {64, 21, 120, 21}, L"", this);
  lblPort = NewChild<ui::TLabel>(grpProxy, L"lblPort", {196, 25, 40, 13}, L"端口：", this);
  edtPort = NewChild<ui::TEdit>(grpProxy, L"edtPort", {240, 21, 106, 21}, L"0", this);
  lblUsername = NewChild<ui::TLabel>(grpProxy, L"lblUsername", {10, 55, 50, 13}, L"用户名：", this);
  edtUsername = NewChild<ui::TEdit>(grpProxy, L"edtUsername", {64, 51, 120, 21}, L"", this);
  lblProxyPwd = NewChild<ui::TLabel>(grpProxy, L"lblProxyPwd", {196, 55, 40, 13}, L"密码：", this);
  edtProxyPwd = NewChild<ui::TEdit>(grpProxy, L"edtProxyPwd", {240, 51, 106, 21}, L"", this);
  edtProxyPwd->SetPasswordChar(L'*');

  lblModem = NewChild<ui::TLabel>(TabSheet1, L"lblModem", {16, 172, 100, 13}, L"调制解调器端口：", this);
  // COM3 shows only until FormShow puts gParam.ModemCom in its place.
  edtCom = NewChild<ui::TEdit>(TabSheet1, L"edtCom", {120, 168, 110, 21}, L"COM3", this);

  // The grid edits ADOTable1 through DataSource1. The query stays closed unless FormCreate opens
  // it, and then the grid shows no rows.
  ADOTable1 = new core::db::TADOQuery(this);
  ADOTable1->SetName(L"ADOTable1");
  DataSource1 = new core::db::TDataSource(this);
  DataSource1->SetName(L"DataSource1");
  DataSource1->SetDataSet(ADOTable1);
  DBGrid1 = NewChild<ui::TDBGrid>(TabSheet2, L"DBGrid1", this);
  DBGrid1->SetAlign(ui::TAlign::alClient);
  DBGrid1->SetDataSource(DataSource1);

  lblSucc = NewChild<ui::TLabel>(TabSheet3, L"lblSucc", {12, 10, 100, 13}, L"订房成功短信：", this);
  memSucc = NewChild<ui::TMemo>(TabSheet3, L"memSucc", {12, 28, 366, 92}, L"", this);
  memSucc->ScrollBars = ui::TScrollStyle::ssVertical;
  lblFail = NewChild<ui::TLabel>(TabSheet3, L"lblFail", {12, 130, 100, 13}, L"未订房短信：", this);
  memFail = NewChild<ui::TMemo>(TabSheet3, L"memFail", {12, 148, 366, 92}, L"", this);
  memFail->ScrollBars = ui::TScrollStyle::ssVertical;

  btnClose = NewChild<ui::TButton>(this, L"btnClose", {331, 302, 75, 25}, L"关闭");
  // The button carries mrOk and is also the Cancel button. Escape and a click both close the
  // dialog, and either way FormClose stores the fields.
  btnClose->ModalResult = ui::mrOk;
  btnClose->Cancel = true;
  PageControl1->SetActivePageIndex(0);

  for (ui::TWinControl* c : std::initializer_list<ui::TWinControl*>{
           chkAutoRec, cbbAutoRec, chkProxy, edtProxyIP, edtPort, edtUsername, edtProxyPwd, edtCom, memSucc,
           memFail, btnClose})
    c->SetTabStop(true);

  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
  OnClose = [this](base::TComponent* sender, ui::TCloseAction& action) { FormClose(sender, action); };
}

TfrmSystemConfig::~TfrmSystemConfig() {
  if (frmSystemConfig == this) frmSystemConfig = nullptr;
}

void TfrmSystemConfig::FormCreate(base::TComponent*) {
  // Room types exist only in caller-ID mode (RecPhone 1). In any other mode the query is never
  // opened, and FormShow hides the room-type sheet.
  if (core::gParam.RecPhone != 1) return;
  // Without a database the room types stay empty; the roads that need the
  // database say so when taken.
  if (core::db::TADOConnection* db = shared::Database()) core::settings::OpenRoomTypes(*ADOTable1, *db);
}

void TfrmSystemConfig::FormShow(base::TComponent*) {
  // The file is read at every show, so what the last close wrote appears again.
  const base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
  // The stored interval (the default while none was chosen) shows whether or
  // not receiving is on, so that closing never meets an empty choice.
  std::vector<std::u16string> items;
  // The item texts are turned into the core's string type so IntervalItemToSelect can match the
  // stored interval against them and return the index to select.
  for (int i = 0; i < cbbAutoRec->Count(); ++i) items.push_back(FromWide(cbbAutoRec->Item(i)));
  cbbAutoRec->SetItemIndex(core::settings::IntervalItemToSelect(items, core::gParam.AutoRecInterval));
  chkAutoRec->SetChecked(core::gParam.AutoRecSMS == 1);

  // With the proxy off the four fields are not reloaded and keep whatever text they already hold.
  if (core::gParam.UseProxy == 1) {
    edtProxyIP->SetText(ToWide(config.ReadString(u"Proxy", u"ProxyIP", u"")));
    edtPort->SetText(ToWide(config.ReadString(u"Proxy", u"ProxyPort", u"")));
    edtUsername->SetText(ToWide(config.ReadString(u"Proxy", u"ProxyUser", u"")));
    edtProxyPwd->SetText(ToWide(config.ReadString(u"Proxy", u"ProxyPwd", u"")));
  }
  chkProxy->SetChecked(core::gParam.UseProxy == 1);
  grpProxy->SetEnabled(chkProxy->Checked());

  edtCom->SetText(ToWide(core::gParam.ModemCom));
  memSucc->SetText(ToWide(config.ReadString(u"SMS", u"SuccRecMessage", u"")));
  memFail->SetText(ToWide(config.ReadString(u"SMS", u"FailRecMessage", u"")));

  // Caller-ID mode alone decides whether the room-type sheet, the message sheet and the modem port
  // are offered.
  const bool callerId = core::gParam.RecPhone == 1;
  // Hidden sheets lose their tabs; the page control shows only the active
  // sheet, the first.
  for (ui::TTabSheet* sheet : {TabSheet2, TabSheet3}) sheet->SetTabVisible(callerId);
  lblModem->SetVisible(callerId);
  edtCom->SetVisible(callerId);
  // A previous use may have left another sheet active, and that sheet may now be hidden. Going
  // back to index 0 keeps a visible sheet in front.
  PageControl1->SetActivePageIndex(0);
  // The dialog opens on its first input, on the first sheet.
  SetActiveControl(chkAutoRec);
}

void TfrmSystemConfig::chkProxyClick(base::TComponent*) { grpProxy->SetEnabled(chkProxy->Checked()); }

void TfrmSystemConfig::PostRoomTypes() {
  // An open in-cell editor is closed first, so the dataset's state and Modified flag are read
  // after it.
  if (DBGrid1->EditorMode()) DBGrid1->HideEditor(true);
  switch (ADOTable1->State()) {
    // A new row nobody typed into is cancelled rather than posted. A touched new row falls through
    // and is posted like an edited one.
    case core::db::TDataSetState::dsInsert:
      if (!ADOTable1->Modified()) {
        ADOTable1->Cancel();
        break;
      }
      [[fallthrough]];
    case core::db::TDataSetState::dsEdit:
      ADOTable1->Post();
      break;
    // Browse state, or a query that was never opened, leaves nothing to write.
    default:
      break;
  }
}

void TfrmSystemConfig::FormClose(base::TComponent*, ui::TCloseAction& action) {
  try {
    // Posting comes first. A refused row throws to the catch below before any setting is gathered
    // or written.
    PostRoomTypes();
    core::settings::TSystemConfigEntries entries;
    const int interval = cbbAutoRec->ItemIndex();
    // With nothing selected (ItemIndex -1) the interval text is empty, which ApplySystemConfig can
    // report as not accepted.
    entries.IntervalText = interval >= 0 ? FromWide(cbbAutoRec->Item(interval)) : u"";
    entries.AutoReceive = chkAutoRec->Checked();
    entries.UseProxy = chkProxy->Checked();
    entries.ProxyHost = FromWide(edtProxyIP->Text());
    entries.ProxyPort = FromWide(edtPort->Text());
    entries.ProxyUser = FromWide(edtUsername->Text());
    entries.ProxyPwd = FromWide(edtProxyPwd->Text());
    entries.ModemCom = FromWide(edtCom->Text());
    entries.SuccText = FromWide(memSucc->Text());
    entries.FailText = FromWide(memFail->Text());

    base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
    const core::settings::TSystemConfigOutcome outcome =
        core::settings::ApplySystemConfig(entries, core::gParam, config);
    // caNone keeps the dialog open so an interval can be chosen before it closes.
    if (!outcome.IntervalAccepted) {
      shared::ShowError(L"请选择接收短信的间隔秒数！");
      action = ui::TCloseAction::caNone;
      return;
    }
    // The running web interface follows the new proxy choice. Without one, the choice is only
    // stored.
    shared::TwebInterFace* service = shared::gWebInterFace.get();
    switch (outcome.Proxy) {
      // A refused proxy only warns: the dialog still closes and the service's proxy is left as it
      // was.
      case core::settings::TProxyChoice::Refused:
        shared::ShowWarning(L"您输入的代理服务器IP地址或端口错误！");
        break;
      case core::settings::TProxyChoice::On:
        if (service)
          service->SetProxy(ToWide(outcome.ProxyHost), ToWide(outcome.ProxyPort), ToWide(outcome.ProxyUser),
                            ToWide(outcome.ProxyPwd));
        break;
      case core::settings::TProxyChoice::Off:
        // Calls go straight to the service from now on.
        if (service) service->ClearProxy();
        break;
    }
  } catch (...) {
    // Reported (a room type the table refused, a settings file that cannot
    // be written); the dialog still closes.
    ui::HandleEscapedException();
  }
}

}  // namespace mainwindow
