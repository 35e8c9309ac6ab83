// TfrmMainForm: the application's main window, created hidden at start-up
// and shown only after a login. Its creation brings up the shared services
// and loads the settings record; it hosts every page in pnlMain, carries the
// menu, tool bar and status bar, runs the clock, and at destruction writes
// the settings back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/callerid/callerid_last_call.h"
#include "core/callerid/callerid_reader.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/actions.h"
#include "ui/controls/buttons.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/scroll_panel.h"
#include "ui/controls/splitter.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tool_bar.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/seams/clock.h"
#include "ui/timer.h"

namespace skin {
class TSkinData;
}  // namespace skin

namespace serialport {
class TComm;
}
namespace shared {
class TWebBrowser;
}
namespace messaging {
class TfrmSendSMS;
}
namespace addressbook {
class TfrmBookInfo;
}

namespace mainwindow {

class TfrmMainForm : public ui::TForm {
  SMS_CLASS(TfrmMainForm, ui::TForm)
 public:
  explicit TfrmMainForm(base::TComponent* owner);
  ~TfrmMainForm() override;

  ui::TToolBar* ToolBar1;
  ui::TToolButton* btnNewSMS;
  ui::TToolButton* btnRecSMS;
  ui::TToolButton* btnHistory;
  ui::TToolButton* btnAddress;
  ui::TToolButton* btnAccount;
  ui::TToolButton* btnPhrase;
  ui::TToolButton* btnChargeUp;
  ui::TToolButton* btnUpdate;
  ui::TToolButton* btnQuit;
  ui::TPanel* pnlSupport;

  ui::TPanel* Panel1;
  // The page area: pages fill it, and scroll in it when it is smaller than
  // a page needs.
  ui::TScrollPanel* pnlMain;
  ui::TSplitter* Splitter1;
  ui::TPanel* pnlRight;
  ui::TPanel* pnlGonggao;
  ui::TLabel* lblGonggao;
  shared::TWebBrowser* WebBrowser2;
  ui::TStatusBar* staMain;

  ui::TActionList* actButtons;
  ui::TAction* actSendSMS;
  ui::TAction* actRecSMS;
  ui::TAction* actHistory;
  ui::TAction* actAddress;
  ui::TAction* actAccountManage;
  ui::TAction* actPhrase;
  ui::TAction* actBalance;
  ui::TAction* actUpdate;
  ui::TAction* actQuit;
  ui::TAction* actPassword;
  ui::TAction* actChargeUp;
  ui::TAction* actExcelSMS;

  ui::TMainMenu* MainMenu1;
  ui::TMenuItem* mnuSystem;
  ui::TMenuItem* mnuReConnect;
  ui::TMenuItem* N16;
  ui::TMenuItem* N2;
  ui::TMenuItem* N26;
  ui::TMenuItem* N27;
  ui::TMenuItem* N3;
  ui::TMenuItem* mnuSkin;
  ui::TMenuItem* N5;
  ui::TMenuItem* N6;
  ui::TMenuItem* N7;
  ui::TMenuItem* N8;
  ui::TMenuItem* mnuSMS;
  ui::TMenuItem* N10;
  ui::TMenuItem* N14;
  ui::TMenuItem* N11;
  ui::TMenuItem* N22;
  ui::TMenuItem* N31;
  ui::TMenuItem* mnuAddressBook;
  ui::TMenuItem* N13;
  ui::TMenuItem* mnuAccount;
  ui::TMenuItem* mnuSubAccount;
  ui::TMenuItem* mnuChargeUp;
  ui::TMenuItem* N21;
  ui::TMenuItem* N20;
  ui::TMenuItem* N23;
  ui::TMenuItem* N24;
  ui::TMenuItem* N25;
  ui::TMenuItem* mnuAbout;
  ui::TMenuItem* N18;
  ui::TMenuItem* N19;

  ui::TTimer* Timer1;
  ui::TTimer* timRec;
  serialport::TComm* Comm1;
  skin::TSkinData* SkinData = nullptr;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormClose(base::TComponent* Sender, ui::TCloseAction& Action);
  void FormDestroy(base::TComponent* Sender);
  void FormResize(base::TComponent* Sender);
  void Timer1Timer(base::TComponent* Sender);
  void timRecTimer(base::TComponent* Sender);
  void actRecSMSExecute(base::TComponent* Sender);
  void actHistoryExecute(base::TComponent* Sender);
  // Stores what a spool or raw reply left behind holds, then fetches the
  // waiting messages (their bytes on disk as they come) and stores them;
  // the number stored. A failed call says so on the status bar and in the
  // log.
  int ReceiveSMS();
  // Stores the received messages an earlier run spooled or left as a raw
  // reply and did not store (at showing and before each receive); the
  // number stored.
  int StoreLeftReceived();
  // At showing: puts in order what a send cut short left behind (its
  // batches' pending rows) and says in a box what is left for the user.
  void RecoverInterruptedSends();
  // Run when a receive's raw reply is whole on disk, before it is decoded
  // (where a test stops the road, as a program killed then would).
  std::function<void()> OnReplyOnDisk;
  // Arms timRec from the settings (AutoRecSMS = 1 and a positive interval)
  // and stops it otherwise: at showing and after the settings dialog.
  void ArmReceiveTimer();
  void mnuReConnectClick(base::TComponent* Sender);
  // The skin of [SKINFACE] iFaceIndex, and the four skin items.
  void LoadSkinFromConfig();
  void SelectFace(base::TComponent* Sender);
  void actSendSMSExecute(base::TComponent* Sender);
  void actExcelSMSExecute(base::TComponent* Sender);
  void actAddressExecute(base::TComponent* Sender);
  void actPhraseExecute(base::TComponent* Sender);
  void actQuitExecute(base::TComponent* Sender);
  // 系统设置, 号码归属设置, 口令修改 and 关于....
  void N16Click(base::TComponent* Sender);
  void N31Click(base::TComponent* Sender);
  void actPasswordExecute(base::TComponent* Sender);
  void N19Click(base::TComponent* Sender);

  // Sub-accounts, the database file, the signature, the balance and the
  // upgrade check.
  ui::TSaveDialog* dlgSave_CopyDB = nullptr;
  ui::TOpenDialog* dlgopen_2 = nullptr;
  void actAccountManageExecute(base::TComponent* Sender);
  void N26Click(base::TComponent* Sender);
  void N27Click(base::TComponent* Sender);
  void N23Click(base::TComponent* Sender);
  void N24Click(base::TComponent* Sender);
  void N25Click(base::TComponent* Sender);
  void N22Click(base::TComponent* Sender);
  void actBalanceExecute(base::TComponent* Sender);
  void actUpdateExecute(base::TComponent* Sender);

  // Puts a page into pnlMain (client-aligned, borderless) and brings it to
  // the front with the notice panel over it.
  void HostPage(ui::TForm& page);
  // The notice panel's place: left 5, top 320 above the window's bottom edge
  // while the page shows whole; it moves with the page when the page
  // scrolls, staying at the foot of the page's left column.
  void PlaceNotice();

  // Caller-ID state (the call road uses these).
  std::wstring FLastCallNumber;
  std::wstring FLastCallTime;
  std::wstring FCallCustomerName;
  int FCallCustomerId = -1;
  int FCallId = 0;

  // The call list on the right (shown while caller ID is on) and the call
  // road: the modem's reports become call rows, pop-ups and bookings.
  ui::TPanel* pnlCallTitle;
  ui::TDBGrid* grdCallHistory;
  ui::TSpeedButton* SpeedButton1;
  core::db::TADOQuery* qryCallHistory;
  core::db::TDataSource* DataSource1;
  // How the range dialog is shown modally; tests replace it.
  std::function<int(ui::TCustomForm& form)> RunModal;

  void Comm1ReceiveData(base::TComponent* Sender, const char* Buffer, std::uint16_t BufferLength);
  void Comm1ReceiveError(base::TComponent* Sender, std::uint32_t EventMask);
  void CallPopupClick(std::int32_t ClickParam);
  void grdCallHistoryDblClick(base::TComponent* Sender);
  void grdCallHistoryDrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, ui::TColumn& Column,
                                    ui::TGridDrawState State);
  void SpeedButton1Click(base::TComponent* Sender);
  // Hosts the booking page in pnlMain with its history and card filled.
  void ShowBookInfo();
  // The address book's road: a customer's bookings, with a new booking.
  void ShowCustomerBookings(int customerId);
  // Today's calls, latest first, with the list's saved layout.
  void OpenCallList();
  // Opens the modem port anew under gParam.ModemCom (after a settings
  // change); throws what the port throws.
  void OpenModemPort();
  // The list's layout file: the settings folder's grdCallHistory.cfg.
  std::u16string CallListLayoutFile() const;

 private:
  void BuildToolBar();
  void BuildClientArea();
  void BuildStatusBar();
  void BuildActions();
  void BuildMenu();
  void BindTools();
  void FitSupportPanel();
  void BackupTo(const std::wstring& fileName, bool plainBoxes);
  void RestoreFrom(const std::wstring& fileName, bool plainBoxes);
  // Closes the modem port, opens it under the new name and switches the
  // modem's caller ID on; throws the port's error.
  void ReopenModemPort(const std::wstring& port);
  void ShowAccountAndNotice();
  void BuildCallPanel();
  void BuildModem();
  void RecordCall(const core::TCallerIdReport& report);
  void SaveCallListLayout();
  void ShowSupportContact();
  void FreePages();
  // The room the notice panel needs at the foot of a page, handed to every
  // hosted page; the smallest size of the page in front.
  SIZE NoticeRoom();
  void ShareNoticeRoom();
  SIZE FrontPageMinSize() const;
  SIZE noticeRoom_{-1, -1};
  // Cuts away what of the notice lies outside the page area's inner part
  // (its scroll bars, below its bottom), so the bars show and take clicks.
  void ClipNotice();
  // The part of the notice left showing, in its own coordinates, and the
  // window it was set on (a window made again has no region).
  RECT noticeKept_{};
  HWND noticeClipped_ = nullptr;
  // Set while a receive runs and while its error box is up: a tick inside
  // either (a modal box's loop) is skipped.
  bool FReceiving = false;
  // The modem's bytes until a report is complete, and the last recorded
  // call, against repeats.
  core::TCallerIdReader FCallerIdReader;
  core::TCallerIdLastCall FLastCall;
  // A port error is shown once per opening of the port; a failing line can
  // report many.
  bool FCommErrorShown = false;
};

// The auto-receive interval in seconds until the settings dialog sets one.
inline constexpr int kDefaultAutoRecInterval = 60;

extern TfrmMainForm* frmMainForm;

// The provider's contact as pnlSupport shows it: the name before the first
// "|", the telephone after it; a reply without "|" is all name.
std::wstring SupportContactText(const std::wstring& reply);

// A clock reading as the status bar shows it: "2026-03-04 05:06:07".
std::wstring ClockText(const ui::TClockTime& t);

// Makes sure the send page exists and is shown with its first tab active,
// and returns the compose page on it: the road of every page that hands
// numbers or a message to the compose page.
messaging::TfrmSendSMS* ShowComposePage();

}  // namespace mainwindow
