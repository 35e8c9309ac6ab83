// The main window's life: creation brings up the services and loads the
// settings, showing fills the status bar and the first page, destruction
// lets pages and the port go before the services and writes settings back.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "addressbook/address_manage.h"
#include "core/log/log_mgr.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "core/params/shared_routines.h"
#include "mainwindow/accounts/account_manage.h"
#include "mainwindow/login.h"
#include "mainwindow/main_form.h"
#include "mainwindow/modem_port_failure.h"
#include "mainwindow/compose_sources.h"
#include "messaging/excel_sms.h"
#include "messaging/phrases/phrase_manage.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "messaging/store/rec_sms_history.h"
#include "serialport/comm.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/skin_data.h"
#include "shared/browser/web_browser.h"
#include "shared/popup/popup_mgr.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/hosted_page.h"
#include "ui/seams/clock.h"
#include "base/text/encoding.h"
#include "base/text/ini_file.h"

namespace mainwindow {

namespace {

using base::text::FromWide;
using base::text::ToWide;

constexpr int kLogLevel = 10;
// The notice panel's place while the page shows whole: its left edge, and
// its top this far above the window's bottom edge.
constexpr int kNoticeLeft = 5;
constexpr int kNoticeAboveBottom = 320;
constexpr char16_t kVersionFile[] = u"version.dat";

std::wstring VersionValue(std::u16string_view key) {
  return ToWide(core::IniReadString(shared::ProgramPath(kVersionFile), u"version", key));
}

std::wstring ConfigString(std::u16string_view section, std::u16string_view key) {
  return ToWide(core::IniReadString(shared::ProgramPath(core::kConfigFile), section, key));
}

// What went wrong while a control was painted from the skin goes to the log.
void LogSkinControl(const std::wstring& text) {
  if (core::gLogMgr) core::gLogMgr->WriteLog(1, u"skin", std::u16string(text.begin(), text.end()));
}

}  // namespace

std::wstring SupportContactText(const std::wstring& reply) {
  std::u16string rest = FromWide(reply);
  const std::u16string name = core::SplitFirst(u"|", rest);
  return L"服务商名称：" + ToWide(name) + L"   服务商联系电话：" + ToWide(rest);
}

std::wstring ClockText(const ui::TClockTime& t) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  return text;
}

void TfrmMainForm::FormCreate(base::TComponent*) {
  SetWindowState(ui::TWindowState::wsMaximized);
  FLastCallNumber = L"111";
  LoadSkinFromConfig();
  try {
    core::gLogMgr = std::make_unique<core::TLogMgr>(kLogLevel, shared::ProgramPath(shared::kLogFolder));
    skin::SetControlLogSink(&LogSkinControl);
    shared::gWebInterFace = std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{staMain, 3},
                                                                shared::ProgramPath(core::kConfigFile));
    // A database that cannot be opened is reported by name and reason; the
    // settings still load, so the login offers the saved account, and the
    // roads that need the database say so when taken.
    shared::OpenProgramDatabase(ui::Application);
    const base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
    core::LoadParams(core::gParam, config, core::gLogMgr.get());
    // The interval lives only in memory; until the settings dialog sets
    // one, automatic receiving runs at the default.
    if (core::gParam.AutoRecInterval <= 0) core::gParam.AutoRecInterval = kDefaultAutoRecInterval;
  } catch (...) {
    // Reported; the window is still made, without what the failing step and
    // those after it would have brought.
    ui::HandleEscapedException();
    return;
  }
  // The pop-up manager comes before the port, so that no call the port
  // delivers finds it missing.
  shared::gPopupBoxMgr = std::make_unique<shared::TPopupBoxMgr>();
  if (core::gParam.RecPhone == 1) {
    try {
      OpenModemPort();
    } catch (const serialport::ECommsError& e) {
      // The port, why and where it is set; the window comes up without it.
      shared::ShowError(ModemPortFailure(base::text::ToWide(core::gParam.ModemCom), e.what()));
    } catch (...) {
      ui::HandleEscapedException();
    }
  }
}

void TfrmMainForm::FormShow(base::TComponent*) {
  const std::wstring softName = VersionValue(u"softname");
  if (ui::Application) ui::Application->SetTitle(softName);
  SetCaption(softName);
  actSendSMS->Execute();
  if (core::gParam.RecPhone == 1) {
    try {
      OpenCallList();
    } catch (...) {
      ui::HandleEscapedException();
    }
  }
  ShowAccountAndNotice();
  staMain->SetPanelText(2, VersionValue(u"CopyRight"));
  ArmReceiveTimer();
  // Messages received before the program last stopped and not yet stored,
  // and a send cut short: put in order once the window is on screen and
  // painted (a long store would leave it black until it ends). Painting
  // here handles no message, so no poll comes in before.
  const HWND window = Handle();
  ShowWindow(window, WindowState() == ui::TWindowState::wsMaximized   ? SW_SHOWMAXIMIZED
                     : WindowState() == ui::TWindowState::wsMinimized ? SW_SHOWMINIMIZED
                                                                       : SW_SHOWNORMAL);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  try {
    StoreLeftReceived();
  } catch (...) {
    ui::HandleEscapedException();
  }
  try {
    RecoverInterruptedSends();
  } catch (...) {
    ui::HandleEscapedException();
  }
  if (core::gParam.Online) ShowSupportContact();
}

void TfrmMainForm::ShowAccountAndNotice() {
  // Only a configured notice address is shown; without one the panel stays empty.
  const std::wstring notice = ConfigString(u"URL", u"notice");
  if (!notice.empty()) WebBrowser2->Navigate(notice + ToWide(core::gParam.LoginID));
  pnlGonggao->Show();
  staMain->SetPanelText(1, L"注册账号:" + ToWide(core::gParam.LoginID));
}

void TfrmMainForm::ShowSupportContact() {
  if (!shared::gWebInterFace) return;
  const std::wstring reply =
      shared::gWebInterFace->GetSupportContact(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd));
  if (!reply.empty()) pnlSupport->SetCaption(SupportContactText(reply));
}

void TfrmMainForm::Timer1Timer(base::TComponent*) { staMain->SetPanelText(0, ClockText(ui::Now())); }


void TfrmMainForm::FormResize(base::TComponent*) {
  FitSupportPanel();
  ShareNoticeRoom();
  PlaceNotice();
}

void TfrmMainForm::FitSupportPanel() {
  // The provider's contact takes what the buttons leave, up to its design
  // width: in a narrow window it never lies over a button.
  constexpr int kSupportWidth = 420;
  int right = 0;
  for (int i = 0; i < ToolBar1->ButtonCount(); ++i) {
    const ui::TToolButton* b = ToolBar1->Buttons(i);
    if (b->Visible()) right = std::max(right, b->Left() + b->Width());
  }
  const int width = std::clamp(ToolBar1->ClientWidth() - right, 0, kSupportWidth);
  if (pnlSupport->Width() != width) pnlSupport->SetWidth(width);
}

void TfrmMainForm::PlaceNotice() {
  pnlGonggao->SetBounds(kNoticeLeft - pnlMain->ScrollX(), Height() - kNoticeAboveBottom + pnlMain->ContentBelow(),
                        pnlGonggao->Width(), pnlGonggao->Height());
  ClipNotice();
}

void TfrmMainForm::ClipNotice() {
  if (!pnlGonggao->HandleAllocated() || !pnlMain->HandleAllocated()) return;
  const HWND notice = pnlGonggao->Handle();
  RECT whole, view;
  GetWindowRect(notice, &whole);
  GetClientRect(pnlMain->Handle(), &view);
  MapWindowPoints(pnlMain->Handle(), nullptr, reinterpret_cast<POINT*>(&view), 2);
  RECT kept;
  if (!IntersectRect(&kept, &whole, &view)) kept = RECT{};
  OffsetRect(&kept, -whole.left, -whole.top);
  if (notice == noticeClipped_ && EqualRect(&kept, &noticeKept_)) return;
  noticeClipped_ = notice;
  noticeKept_ = kept;
  if (kept.left == 0 && kept.top == 0 && kept.right == whole.right - whole.left && kept.bottom == whole.bottom - whole.top) {
    SetWindowRgn(notice, nullptr, TRUE);
    return;
  }
  // The system takes the region when SetWindowRgn succeeds; only a region
  // it refused is ours to delete.
  ui::TOwnedRegion region(CreateRectRgnIndirect(&kept));
  if (region && SetWindowRgn(notice, region.get(), TRUE)) region.release();
}

SIZE TfrmMainForm::NoticeRoom() {
  // From the page area's left edge to the notice's right one, and from the
  // notice's top to the bottom of the client panel; a gap to each.
  constexpr int kGap = 6;
  return SIZE{std::max(0, kNoticeLeft + pnlGonggao->Width() - pnlMain->Left() + kGap),
              std::max(0, Panel1->ClientHeight() - (Height() - kNoticeAboveBottom) + kGap)};
}

void TfrmMainForm::ShareNoticeRoom() {
  if (HandleAllocated() && IsIconic(Handle())) return;
  const SIZE room = NoticeRoom();
  if (room.cx == noticeRoom_.cx && room.cy == noticeRoom_.cy) return;
  noticeRoom_ = room;
  for (int i = 0; i < pnlMain->ControlCount(); ++i)
    if (auto* page = dynamic_cast<ui::IHostedPage*>(pnlMain->Controls(i))) page->SetFootRoom(room);
  pnlMain->Realign();
}

SIZE TfrmMainForm::FrontPageMinSize() const {
  for (int i = pnlMain->ControlCount() - 1; i >= 0; --i) {
    ui::TControl* control = pnlMain->Controls(i);
    if (!control->Visible()) continue;
    auto* page = dynamic_cast<ui::IHostedPage*>(control);
    return page ? page->MinClientSize() : SIZE{0, 0};
  }
  return SIZE{0, 0};
}

void TfrmMainForm::mnuReConnectClick(base::TComponent*) {
  const bool wasOnline = core::gParam.Online;
  const std::u16string previousAccount = core::gParam.LoginID;
  // A reconnect asks for the server: the dialog takes the online road even
  // after an offline start.
  std::unique_ptr<TfrmLogin> login(ui::CreateForm<TfrmLogin>(ui::Application));
  login->ForceOnline = true;
  login->edtLoginID->SetText(ToWide(core::gParam.LoginID));
  login->edtPwd->Clear();
  login->ShowModal();
  const bool loggedIn = login->LoginOK();
  login.reset();
  // Without a login the state stays what it was before the attempt.
  if (!loggedIn) core::gParam.Online = wasOnline;
  staMain->SetPanelText(3, core::gParam.Online ? L"服务状态：在线" : L"服务状态：离线");
  if (loggedIn && core::gParam.LoginID != previousAccount) {
    ShowAccountAndNotice();
    if (frmAccountmanage) frmAccountmanage->FollowAccount();
  }
}

void TfrmMainForm::HostPage(ui::TForm& page) {
  page.SetAlign(ui::TAlign::alClient);
  page.SetBorderStyle(ui::TFormBorderStyle::bsNone);
  page.SetParent(pnlMain);
  if (SkinData && SkinData->Active()) SkinData->AddNestedForm(this, &page);
  page.Show();
  page.BringToFront();
  // The page in front decides the scroll range, and with it the notice's
  // place; it starts at its top left corner.
  noticeRoom_ = SIZE{-1, -1};
  ShareNoticeRoom();
  pnlMain->ScrollTo(0, 0);
  pnlMain->Realign();
  pnlGonggao->Show();
  pnlGonggao->BringToFront();
}

void TfrmMainForm::actSendSMSExecute(base::TComponent*) {
  if (!messaging::frmSendSMSAll) {
    messaging::frmSendSMSAll = ui::CreateForm<messaging::TfrmSendSMSAll>(this);
    if (messaging::frmSendSMS) WireComposeSources(*messaging::frmSendSMS);
  } else if (messaging::frmExcelSMS && messaging::frmExcelSMS->Parent() != messaging::frmSendSMSAll->pnlSendExcel) {
    // The spreadsheet-message page shown on its own goes back to its tab.
    messaging::DockInPanel(*messaging::frmExcelSMS, *messaging::frmSendSMSAll->pnlSendExcel);
  }
  HostPage(*messaging::frmSendSMSAll);
}

void TfrmMainForm::actExcelSMSExecute(base::TComponent*) {
  const bool made = messaging::frmExcelSMS != nullptr;
  if (!made) messaging::frmExcelSMS = ui::CreateForm<messaging::TfrmExcelSMS>(this);
  HostPage(*messaging::frmExcelSMS);
  // Shown again, it lists the rows as they are now (the first showing did).
  if (made) messaging::frmExcelSMS->RefreshList();
}

void TfrmMainForm::actAddressExecute(base::TComponent*) {
  if (!shared::DatabaseOrWarn()) return;
  if (!addressbook::frmAddressManage) {
    addressbook::frmAddressManage = ui::CreateForm<addressbook::TfrmAddressManage>(this);
    addressbook::frmAddressManage->pnlShowModal->Hide();
    addressbook::frmAddressManage->pnlButton1->Show();
    addressbook::frmAddressManage->pnlButton2->Show();
    addressbook::frmAddressManage->ShowComposePage = [] { return ShowComposePage(); };
    addressbook::frmAddressManage->ShowBooking = [this](int customerId) { ShowCustomerBookings(customerId); };
  }
  HostPage(*addressbook::frmAddressManage);
}

void TfrmMainForm::actPhraseExecute(base::TComponent*) {
  if (!shared::DatabaseOrWarn()) return;
  if (!messaging::frmPhraseManage) {
    messaging::frmPhraseManage = ui::CreateForm<messaging::TfrmPhraseManage>(this);
    messaging::frmPhraseManage->pnlShowModal->Hide();
    messaging::frmPhraseManage->pnlButton1->Show();
    messaging::frmPhraseManage->pnlButton2->Show();
  }
  HostPage(*messaging::frmPhraseManage);
}

void TfrmMainForm::actQuitExecute(base::TComponent*) {
  Close();
  if (ui::Application) ui::Application->Terminate();
}

void TfrmMainForm::FormClose(base::TComponent*, ui::TCloseAction& action) {
  // A send or import in progress keeps the window: its rows and files are still being written.
  if ((messaging::frmSendSMS && messaging::frmSendSMS->Sending()) ||
      (messaging::frmExcelSMS && messaging::frmExcelSMS->Busy())) {
    action = ui::TCloseAction::caNone;
    return;
  }
  Timer1->SetEnabled(false);
}

void TfrmMainForm::FreePages() {
  // The pages go first: they may still use the port, the database and the
  // service. Each page resets its own global as it goes.
  delete messaging::frmRecSMSHistory;
  delete frmAccountmanage;
  delete addressbook::frmAddressManage;
  delete messaging::frmPhraseManage;
  delete messaging::frmSendSMSAll;
  delete messaging::frmExcelSMS;
  delete messaging::frmSendSMS;
}

void TfrmMainForm::FormDestroy(base::TComponent*) {
  timRec->SetEnabled(false);
  Timer1->SetEnabled(false);
  FreePages();
  // The port's events would reach this window and the pop-ups.
  delete Comm1;
  Comm1 = nullptr;
  // Notices still up would send through the service on their time-out.
  shared::gPopupBoxMgr.reset();

  const core::TMainWindowPlacement placement{Left(),
                                             Top(),
                                             Width(),
                                             Height(),
                                             pnlRight->Width(),
                                             static_cast<int>(WindowState())};
  try {
    base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
    core::WriteParamsBack(core::gParam, config, placement, core::gLogMgr.get());
  } catch (...) {
    ui::HandleEscapedException();
  }
  SaveCallListLayout();
  shared::gWebInterFace.reset();
  skin::SetControlLogSink(nullptr);
  core::gLogMgr.reset();
}

messaging::TfrmSendSMS* ShowComposePage() {
  if (!frmMainForm) return nullptr;
  frmMainForm->actSendSMS->Execute();
  if (messaging::frmSendSMSAll) messaging::frmSendSMSAll->pgSMSType->SetActivePageIndex(0);
  return messaging::frmSendSMS;
}

}  // namespace mainwindow
