// Received messages: the receive action and its timer store what the
// service hands over and open the message store page when anything came.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "core/received/received_intake.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/seams/clock.h"

namespace mainwindow {

namespace {

using base::text::FromWide;
using base::text::ToWide;

constexpr wchar_t kNothingReceived[] = L"没有接收到任何信息!";
constexpr wchar_t kReceiveFailed[] = L"接收短信失败：";

base::text::TDateTime ClockDateTime(const ui::TClockTime& t) {
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0});
}

std::filesystem::path SpoolFile() { return core::ReceivedSpoolFile(shared::ProgramPath(shared::kLogFolder)); }

bool LogReceived(std::u16string_view line) {
  return core::gLogMgr && core::gLogMgr->WriteLog(1, u"RecvSMS", line);
}

// What one run stored, what the database refused, and whether the spool
// had to stay because a refusal did not reach the log.
struct TTally {
  int Stored = 0;
  int Refused = 0;
  bool Kept = false;
  void Add(const core::TIntakeResult& r) {
    Stored += r.Store.Stored;
    Refused += static_cast<int>(r.Store.Refused.size());
    Kept = Kept || r.SpoolKept;
  }
};

std::wstring TallyText(const ui::TClockTime& now, const TTally& t) {
  std::wstring text = ClockText(now) + L"接收到短信" + std::to_wstring(t.Stored) + L"条";
  if (t.Refused > 0)
    text += L"，另有" + std::to_wstring(t.Refused) + (t.Kept ? L"条未能存入数据库" : L"条未能存入数据库，已记入日志");
  return text;
}

// A refused message the log could not take either stays in the spool; until
// the log takes it, the service is not asked for more.
[[noreturn]] void RaiseUnlogged() {
  throw ui::Exception(L"有接收到的短信未能存入数据库，也未能记入日志，仍保存在" + SpoolFile().wstring() +
                      L"，下次接收时再试。");
}

// A database that refuses the spool as a whole keeps it for the next run;
// the box says so, so that nobody takes the messages for lost.
[[noreturn]] void RaiseKept(const std::exception& e) {
  throw ui::Exception(L"接收到的短信暂未存入数据库，已保存在" + SpoolFile().wstring() +
                      L"，下次接收时先存入。原因：" + ui::ExceptionMessage(e));
}

std::optional<core::TIntakeResult> StoreLeftSpool() {
  core::db::TADOConnection* const connection = shared::Database();
  if (!connection) return std::nullopt;
  try {
    return core::StoreLeftReceivedSpool(*connection, SpoolFile(), LogReceived);
  } catch (const core::db::EDatabaseError& e) {
    RaiseKept(e);
  }
}

class TBusy {
 public:
  explicit TBusy(bool& flag) : flag_(flag) { flag_ = true; }
  ~TBusy() { flag_ = false; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  bool& flag_;
};

}  // namespace

int TfrmMainForm::StoreLeftReceived() {
  const std::optional<core::TIntakeResult> left = StoreLeftSpool();
  if (!left) return 0;
  TTally tally;
  tally.Add(*left);
  if (tally.Stored > 0 || tally.Refused > 0) staMain->SetPanelText(3, TallyText(ui::Now(), tally));
  if (tally.Kept) RaiseUnlogged();
  return tally.Stored;
}

int TfrmMainForm::ReceiveSMS() {
  core::db::TADOConnection* const connection = shared::Database();
  if (!shared::gWebInterFace || !connection) return 0;
  // A reply an earlier run could not store goes in first. While it cannot,
  // the service is not asked: its messages wait there rather than pile up.
  TTally tally;
  if (const std::optional<core::TIntakeResult> left = StoreLeftSpool()) tally.Add(*left);
  if (tally.Kept) {
    staMain->SetPanelText(3, TallyText(ui::Now(), tally));
    RaiseUnlogged();
  }
  const core::ArrayOfString reply =
      shared::gWebInterFace->RecvSMS(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd));
  const ui::TClockTime now = ui::Now();
  if (shared::gWebInterFace->LastOutcome() == shared::TCallOutcome::Failed) {
    // Not an empty inbox: say that it failed and why.
    const std::wstring why = kReceiveFailed + shared::gWebInterFace->GetLastMsg();
    LogReceived(FromWide(why));
    staMain->SetPanelText(3, ClockText(now) + why);
    return tally.Stored;
  }
  if (reply.size() < 2) {
    staMain->SetPanelText(3, tally.Stored > 0 || tally.Refused > 0 ? TallyText(now, tally) : kNothingReceived);
    return tally.Stored;
  }
  std::vector<std::u16string> records;
  records.reserve(reply.size());
  for (const std::wstring& r : reply) records.push_back(FromWide(r));
  const core::TReceivedSpool spool = core::ReceivedSpoolOf(core::gParam.LoginID, records, ClockDateTime(now));
  try {
    tally.Add(core::StoreReceivedReply(*connection, SpoolFile(), spool, LogReceived));
  } catch (const core::db::EDatabaseError& e) {
    RaiseKept(e);
  }
  staMain->SetPanelText(3, TallyText(now, tally));
  if (tally.Kept) RaiseUnlogged();
  return tally.Stored;
}

void TfrmMainForm::actRecSMSExecute(base::TComponent*) {
  if (FReceiving) return;
  // Messages fetched now could not be stored: the service would hand them over for nothing.
  if (!shared::DatabaseOrWarn()) return;
  // Held over the error box too: a timer tick inside its modal loop must
  // not poll again and stack a second box over the first.
  const TBusy busy(FReceiving);
  int count = 0;
  try {
    count = ReceiveSMS();
  } catch (...) {
    ui::HandleEscapedException();
    return;
  }
  if (count >= 1) actHistory->Execute();
}

void TfrmMainForm::timRecTimer(base::TComponent*) {
  if (core::gParam.AutoRecSMS != 1 || core::gParam.AutoRecInterval <= 0) {
    timRec->SetEnabled(false);
    return;
  }
  // Offline ticks pass quietly; the receive action itself says why it cannot.
  if (FReceiving || !core::gParam.Online) return;
  // Without the database ticks pass quietly too; start-up said why.
  core::db::TADOConnection* database = shared::Database();
  if (!database) return;
  // A spreadsheet import holds the connection's transaction across its
  // checkpoints: messages fetched now could not be stored in one of their
  // own, so the next tick fetches them.
  if (database->InTransaction()) return;
  actRecSMS->Execute();
}

void TfrmMainForm::ArmReceiveTimer() {
  const bool on = core::gParam.AutoRecSMS == 1 && core::gParam.AutoRecInterval > 0;
  timRec->SetEnabled(false);
  if (!on) return;
  timRec->SetInterval(static_cast<unsigned>(core::gParam.AutoRecInterval) * 1000u);
  timRec->SetEnabled(true);
}

void TfrmMainForm::actHistoryExecute(base::TComponent*) {
  if (!shared::DatabaseOrWarn()) return;
  const bool made = messaging::frmRecSMSHistory != nullptr;
  if (!made) messaging::frmRecSMSHistory = ui::CreateForm<messaging::TfrmRecSMSHistory>(this);
  const bool wasShowing = made && messaging::frmRecSMSHistory->Visible();
  HostPage(*messaging::frmRecSMSHistory);
  // A page that stayed on screen lists its folder again, with what just came in.
  if (wasShowing) messaging::frmRecSMSHistory->btnQueryClick(this);
}

}  // namespace mainwindow
