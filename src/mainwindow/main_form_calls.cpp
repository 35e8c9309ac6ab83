// The main window's caller-ID road: the modem port's settings and events,
// the list of recent calls on the right, its range dialog and its layout
// file. A report the modem prints becomes a call row, a pop-up and a fresh
// list; the booking page is opened from the pop-up or the list.
#include <string>
#include <string_view>
#include <vector>

#include "addressbook/view_files.h"
#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/calls/call_store.h"
#include "core/db/data_module.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "mainwindow/call_history_query.h"
#include "mainwindow/main_form.h"
#include "serialport/comm.h"
#include "core/params/ini_routines.h"
#include "shared/popup/popup_mgr.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/seams/clock.h"
#include "ui/seams/message_box.h"

namespace mainwindow {

namespace {

using base::text::FromGbk;
using base::text::ToWide;

// The clock's current time to the second, with milliseconds set to zero; it is stamped on the
// recorded call and the pop-up.
base::text::TDateTime NowValue() {
  const ui::TClockTime t = ui::Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0});
}

// Midnight at the start of today. For example, 14:37:05 becomes 00:00:00 of the same day, which
// OpenCallList uses as both ends of the default range.
base::text::TDateTime TodayValue() {
  const ui::TClockTime t = ui::Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, 0, 0, 0, 0});
}

// Nothing is written while the log manager is missing, whether before it is made or after it is
// reset.
void Log(int level, std::u16string_view module, const std::u16string& text) {
  if (core::gLogMgr) core::gLogMgr->WriteLog(level, module, text);
}

// The system colour of the active caption's gradient, on which a guest who
// has checked in is shown.
constexpr ui::TColor kCheckedInColor = ui::clSystemColor | COLOR_GRADIENTACTIVECAPTION;
// Compared with each row's "hadin" field to choose the checked-in colour.
constexpr wchar_t kCheckedIn[] = L"已入住";

}  // namespace

// The port is set to 9600 baud, eight data bits, no parity and one stop bit, with DTR and RTS
// raised and XON/XOFF flow in both directions. Its name is left to OpenModemPort, which takes it
// from the parameters.
void TfrmMainForm::BuildModem() {
  Comm1 = new serialport::TComm(this);
  Comm1->SetName(L"Comm1");
  Comm1->SetBaudRate(9600);
  Comm1->SetByteSize(serialport::TByteSize::_8);
  Comm1->SetParity(serialport::TParity::None);
  Comm1->SetParityCheck(false);
  Comm1->SetStopBits(serialport::TStopBits::_1);
  Comm1->SetDtrControl(serialport::TDtrControl::DtrEnable);
  Comm1->SetRtsControl(serialport::TRtsControl::RtsEnable);
  Comm1->SetInx_XonXoffFlow(true);
  Comm1->SetOutx_XonXoffFlow(true);
  Comm1->SetTxContinueOnXoff(true);
  Comm1->SetXonLimit(500);
  Comm1->SetXoffLimit(500);
  Comm1->SetReadIntervalTimeout(100);
  Comm1->SetReadTotalTimeoutMultiplier(0);
  Comm1->SetReadTotalTimeoutConstant(0);
  Comm1->SetWriteTotalTimeoutMultiplier(0);
  Comm1->SetWriteTotalTimeoutConstant(0);
  // The handlers capture this, so the port has to go before the window does.
  Comm1->OnReceiveData = [this](base::TComponent* sender, const char* buffer, std::uint16_t length) {
    Comm1ReceiveData(sender, buffer, length);
  };
  Comm1->OnReceiveError = [this](base::TComponent* sender, std::uint32_t mask) { Comm1ReceiveError(sender, mask); };
  // A database failure while recording a call is reported like any other.
  Comm1->OnEventException = [](base::TComponent*, std::exception_ptr error) {
    try {
      // The exception is rethrown so that it is the one being handled when HandleEscapedException
      // runs inside the catch.
      std::rethrow_exception(error);
    } catch (...) {
      ui::HandleEscapedException();
    }
  };
}

void TfrmMainForm::BuildCallPanel() {
  pnlCallTitle = ui::NewChild<ui::TPanel>(pnlRight, L"pnlCallTitle", this);
  pnlCallTitle->SetAlign(ui::TAlign::alTop);
  pnlCallTitle->SetHeight(24);
  pnlCallTitle->SetCaption(L"最新来电记录");
  SpeedButton1 = ui::NewChild<ui::TSpeedButton>(pnlRight, L"SpeedButton1", this);
  SpeedButton1->SetAlign(ui::TAlign::alBottom);
  SpeedButton1->SetHeight(26);
  SpeedButton1->SetCaption(L"显示更多来电记录>>");
  SpeedButton1->OnClick = [this](base::TComponent* sender) { SpeedButton1Click(sender); };

  // The query is made with no connection. OpenCallList or SpeedButton1Click attaches one only when
  // the database is connected.
  qryCallHistory = new core::db::TADOQuery(this);
  qryCallHistory->SetName(L"qryCallHistory");
  qryCallHistory->SetSQL(core::calls::kCallHistorySql);
  DataSource1 = new core::db::TDataSource(this);
  DataSource1->SetName(L"DataSource1");
  DataSource1->SetDataSet(qryCallHistory);

  grdCallHistory = ui::NewChild<ui::TDBGrid>(pnlRight, L"grdCallHistory", this);
  grdCallHistory->SetAlign(ui::TAlign::alClient);
  grdCallHistory->SetReadOnly(true);
  grdCallHistory->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines | ui::dgRowLines |
                             ui::dgRowSelect | ui::dgAlwaysShowSelection | ui::dgCancelOnExit);
  // Each entry gives a field, a title and a width in pixels, and every title is centred. The saved
  // layout that OpenCallList loads is applied over these columns.
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"callnum", u"来电号码", 82}, {u"calltime", u"来电时间", 84}, {u"name", u"客户名称", 113}};
  for (const auto& c : columns)
    grdCallHistory->Columns().Add(c.field, c.title, c.width).Title.Alignment = gridlayout::TAlignment::taCenter;
  grdCallHistory->SetDataSource(DataSource1);
  grdCallHistory->OnDblClick = [this](base::TComponent* sender) { grdCallHistoryDblClick(sender); };
  grdCallHistory->OnDrawColumnCell = [this](base::TComponent* sender, const RECT& r, int col, ui::TColumn& column,
                                            ui::TGridDrawState state) {
    grdCallHistoryDrawColumnCell(sender, r, col, column, state);
  };
}

// This can run again. A port that is already open is closed first, so a new port name takes
// effect, and failures to open reach the caller.
void TfrmMainForm::OpenModemPort() {
  pnlRight->Show();
  // The reader starts afresh with the port: bytes of the last opening are
  // no part of a new report. The last call stays, against the modem
  // repeating it.
  FCallerIdReader = core::TCallerIdReader();
  // Cleared so that the first port error after this opening shows its message box again.
  FCommErrorShown = false;
  if (Comm1->Handle()) Comm1->CloseCommPort();
  Comm1->SetCommName(ToWide(core::gParam.ModemCom));
  Comm1->OpenCommPort();
  // The AT command is read from the Application section of the config file, converted to GBK and
  // ended with CR LF before it is sent.
  const std::string command =
      base::text::ToGbk(core::IniReadString(shared::ProgramPath(core::kConfigFile), u"Application",
                                            u"ModemComAT_VCID_AS_1")) +
      "\r\n";
  const bool sent = Comm1->SendCommData(command.data(), static_cast<std::uint16_t>(command.size()));
  // The log gets "-1" when the command was sent and "0" when it was not.
  Log(1, u"COMMset 打开来电显示", sent ? u"-1" : u"0");
}

// The buffer carries no terminator, so the view takes its length from BufferLength; bytes that
// form no report are counted by the reader as noise.
void TfrmMainForm::Comm1ReceiveData(base::TComponent*, const char* Buffer, std::uint16_t BufferLength) {
  const std::string_view bytes(Buffer, BufferLength);
  // The reports are logged, not the bytes: a noisy line would grow the log
  // without end. Noise gets a note each time its count doubles.
  const std::size_t noiseBefore = FCallerIdReader.NoiseBytes();
  const std::vector<core::TCallerIdReport> reports = FCallerIdReader.Feed(bytes);
  const std::size_t noise = FCallerIdReader.NoiseBytes();
  if (core::NoiseNoteDue(noiseBefore, noise))
    Log(1, u"Comm1ReceiveData",
        u"来电显示端口收到无法识别的数据，累计 " + base::text::FromUtf8(std::to_string(noise)) + u" 字节");
  for (const core::TCallerIdReport& report : reports) {
    const std::u16string number = FromGbk(report.Number);
    const std::u16string time = FromGbk(report.Time);
    // The log entry comes before the repeat test, so repeated reports still appear in the log next
    // to the previous call's time.
    Log(1, u"COMM", number + u"\r\n" + time + u"\r\n" + base::text::FromWide(FLastCallTime));
    // FLastCall changes only at the end of a successful RecordCall.
    if (FLastCall.IsRepeat(report)) continue;
    try {
      RecordCall(report);
    } catch (...) {
      // Not remembered: the same report arriving again is still new.
      ui::HandleEscapedException();
    }
  }
}

// The order is lookup, insert, remember the ids, pop-up, then refresh. A throw at any step leaves
// FLastCall unchanged, so the same report later counts as new.
void TfrmMainForm::RecordCall(const core::TCallerIdReport& report) {
  core::db::TADOConnection* connection = core::db::dmData ? core::db::dmData->conData : nullptr;
  // The text travels in a std::runtime_error, and Comm1ReceiveData's catch hands it to
  // HandleEscapedException.
  if (!connection || !connection->Connected()) throw std::runtime_error("数据库没有打开，来电没有记录。");
  // A withheld or unavailable number is recorded and shown in words.
  const std::u16string number = core::calls::CallerNumber(FromGbk(report.Number));
  Log(1, u"Comm1ReceiveData", std::u16string(core::calls::kCallerLookupSql) + u" [pnum=" + number + u"]");
  const core::calls::TCaller caller = core::calls::LookupCaller(*connection, number);
  const base::text::TDateTime now = NowValue();
  const std::int64_t callId = core::calls::InsertCall(*connection, caller, number, now);
  FCallCustomerId = static_cast<int>(caller.CustomerId);
  FCallCustomerName = ToWide(caller.Name);
  // The database id is narrowed to int. It also goes to the pop-up as its param and comes back to
  // CallPopupClick.
  FCallId = static_cast<int>(callId);
  if (shared::gPopupBoxMgr)
    shared::gPopupBoxMgr->Popup(
        ToWide(core::calls::kCallPopupTitle),
        ToWide(core::calls::CallPopupText(number, core::calls::CallTimeText(now), caller.Name)), FCallId, ui::clBlack,
        [this](std::int32_t param) { CallPopupClick(param); }, ToWide(number));
  // An open list is requeried with its current range. Otherwise it is opened for today.
  if (qryCallHistory->Active())
    qryCallHistory->Requery();
  else
    OpenCallList();
  FLastCallNumber = ToWide(number);
  // This is the modem's own time text, not the time stored with the call.
  FLastCallTime = ToWide(FromGbk(report.Time));
  FLastCall.Remember(report);
}

void TfrmMainForm::Comm1ReceiveError(base::TComponent*, std::uint32_t EventMask) {
  Log(1, u"Comm1ReceiveError", base::text::FromUtf8(std::to_string(EventMask)));
  // Every error is logged with its mask, but only the first one after OpenModemPort shows a box.
  if (FCommErrorShown) return;
  FCommErrorShown = true;
  // The plain message box, captioned with the program's title.
  ui::ShowMessageBox(HandleAllocated() ? Handle() : nullptr, L"error", ui::Application ? ui::Application->Title() : L"",
                     MB_OK);
}

std::u16string TfrmMainForm::CallListLayoutFile() const {
  // The path is resolved from the program path, one folder up in ini.
  return shared::ProgramPath(u"../ini/grdCallHistory.cfg").u16string();
}

void TfrmMainForm::OpenCallList() {
  core::db::TADOConnection* connection = core::db::dmData ? core::db::dmData->conData : nullptr;
  // Without a connected database the list stays closed, and its layout is neither loaded nor later
  // saved.
  if (!connection || !connection->Connected()) return;
  qryCallHistory->SetConnection(connection);
  const base::text::TDateTime today = TodayValue();
  core::calls::OpenCallHistory(*qryCallHistory, today, today);
  addressbook::LoadViewFile(grdCallHistory->Columns(), CallListLayoutFile());
}

void TfrmMainForm::SaveCallListLayout() {
  // Only an open list is saved, because the columns have had the layout file loaded over them only
  // after OpenCallList opened the list.
  if (!qryCallHistory->Active()) return;
  try {
    addressbook::SaveViewFile(grdCallHistory->Columns(), CallListLayoutFile());
  } catch (...) {
    ui::HandleEscapedException();
  }
}

void TfrmMainForm::grdCallHistoryDrawColumnCell(base::TComponent*, const RECT& Rect, int DataCol,
                                                ui::TColumn& Column, ui::TGridDrawState State) {
  // The brush is coloured before the default drawing, so the checked-in row is painted on that
  // colour.
  if (grdCallHistory->RowText(u"hadin") == kCheckedIn) grdCallHistory->Canvas().Brush.Color = kCheckedInColor;
  grdCallHistory->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TfrmMainForm::SpeedButton1Click(base::TComponent*) {
  // The dialog is made once and then reused. Its dates are reset on every opening: for example,
  // today minus 3 days is midnight three days ago, through to midnight today.
  if (!frmCallHistoryQuery) frmCallHistoryQuery = ui::CreateForm<TfrmCallHistoryQuery>(this);
  const base::text::TDateTime today = TodayValue();
  frmCallHistoryQuery->datStart->SetDate(today - 3);
  frmCallHistoryQuery->datEnd->SetDate(today);
  // RunModal is used when it is set, and the form's own ShowModal otherwise.
  const int result = RunModal ? RunModal(*frmCallHistoryQuery) : frmCallHistoryQuery->ShowModal();
  if (result != ui::mrOk) return;
  core::db::TADOConnection* connection = core::db::dmData ? core::db::dmData->conData : nullptr;
  // If the user confirms while the database is closed, the list keeps its previous contents.
  if (!connection || !connection->Connected()) return;
  qryCallHistory->SetConnection(connection);
  core::calls::OpenCallHistory(*qryCallHistory, frmCallHistoryQuery->datStart->Date(),
                               frmCallHistoryQuery->datEnd->Date());
}

}  // namespace mainwindow
