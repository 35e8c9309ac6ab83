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
#include "core/messaging/send_record_db.h"
#include "core/params/params.h"
#include "core/received/received_intake.h"
#include "core/received/received_raw.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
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
std::filesystem::path RawFile() { return core::ReceivedRawFile(shared::ProgramPath(shared::kLogFolder)); }

bool LogReceived(std::u16string_view line) {
  return core::gLogMgr && core::gLogMgr->WriteLog(1, u"RecvSMS", line);
}

// What one run stored, what the database refused, and whether the spool
// had to stay because a refusal did not reach the log.
struct TTally {
  int Stored = 0;
  int Refused = 0;
  bool Kept = false;
  // Damaged files moved aside, with what is known of their unreadable messages.
  std::vector<core::TIntakeResult> Damaged;
  void Add(const core::TIntakeResult& r) {
    Stored += r.Store.Stored;
    Refused += static_cast<int>(r.Store.Refused.size());
    Kept = Kept || r.SpoolKept;
    if (!r.DamagedFile.empty()) Damaged.push_back(r);
  }
};

// The box for messages that could not be read: how many (when the file
// says) and where the damaged file is kept.
void WarnDamaged(const TTally& t) {
  for (const core::TIntakeResult& r : t.Damaged) {
    const std::wstring where = L"损坏的文件保存在" + r.DamagedFile.wstring() + L"。";
    if (r.CutReply) {
      // The service no longer holds what the reply lost on the wire.
      std::wstring text = L"接收到的短信回复在传输中中断：";
      if (r.Announced) text += L"服务器发来" + std::to_wstring(*r.Announced) + L"条，";
      text += L"已存入" + std::to_wstring(r.Store.Stored) + L"条";
      if (r.Unreadable) text += L"，其余" + std::to_wstring(*r.Unreadable) + L"条";
      else text += L"，其余的短信";
      shared::ShowWarning(text + L"服务器已不再保存，无法再次接收。" + where);
      continue;
    }
    shared::ShowWarning(r.Unreadable ? L"有" + std::to_wstring(*r.Unreadable) + L"条接收到的短信无法读取，" + where
                                     : L"接收到的短信回复不完整，其中的短信无法读取，" + where);
  }
}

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

// Runs one of the intake's stores on the program's database; a database
// failure keeps the spool and says so.
template <class Store>
std::optional<core::TIntakeResult> StoreKeepingTheSpool(const Store& store) {
  core::db::TADOConnection* const connection = shared::Database();
  if (!connection) return std::nullopt;
  try {
    return store(*connection);
  } catch (const core::db::EDatabaseError& e) {
    RaiseKept(e);
  }
}

std::optional<core::TIntakeResult> StoreLeftSpool() {
  return StoreKeepingTheSpool([](core::db::TADOConnection& c) {
    return core::StoreLeftReceivedSpool(c, SpoolFile(), LogReceived);
  });
}

std::optional<core::TIntakeResult> StoreLeftRaw() {
  return StoreKeepingTheSpool([](core::db::TADOConnection& c) {
    return core::StoreLeftReceivedRaw(c, RawFile(), SpoolFile(), LogReceived);
  });
}

// The spool, then a raw reply, an earlier run (or a failed call) left behind.
// A spool that has to stay keeps the raw reply waiting behind it.
// A spool cut short beside a raw reply was being written from that reply:
// what the spool lost, the raw reply holds, and storing it leaves nothing
// to warn about.
void StoreLeft(TTally& tally) {
  std::error_code ec;
  const bool rawThere = std::filesystem::exists(RawFile(), ec);
  if (const std::optional<core::TIntakeResult> left = StoreLeftSpool()) tally.Add(*left);
  if (tally.Kept) return;
  const std::optional<core::TIntakeResult> raw = StoreLeftRaw();
  if (!raw) return;
  if (rawThere && raw->DamagedFile.empty()) tally.Damaged.clear();
  tally.Add(*raw);
}

void RemoveRaw() {
  std::error_code ec;
  std::filesystem::remove(RawFile(), ec);
  if (ec)
    LogReceived(u"the raw reply " + RawFile().u16string() + u" cannot be removed (" +
                base::text::FromUtf8(ec.message()) + u"); its messages are stored, so the next run stores none twice");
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
  TTally tally;
  StoreLeft(tally);
  if (tally.Stored > 0 || tally.Refused > 0) staMain->SetPanelText(3, TallyText(ui::Now(), tally));
  WarnDamaged(tally);
  if (tally.Kept) RaiseUnlogged();
  return tally.Stored;
}

int TfrmMainForm::ReceiveSMS() {
  core::db::TADOConnection* const connection = shared::Database();
  if (!shared::gWebInterFace || !connection) return 0;
  // A reply an earlier run could not store goes in first. While it cannot,
  // the service is not asked: its messages wait there rather than pile up.
  TTally tally;
  StoreLeft(tally);
  WarnDamaged(tally);
  if (tally.Kept) {
    staMain->SetPanelText(3, TallyText(ui::Now(), tally));
    RaiseUnlogged();
  }
  const ui::TClockTime now = ui::Now();
  core::TReceivedSpool spool = core::ReceivedSpoolOf(core::gParam.LoginID, {}, ClockDateTime(now));
  // The service deletes what it hands over: its bytes go to the disk as they
  // come, so that a program stopped before they are stored loses none.
  // There it is read from in bounded memory, whatever its size.
  core::TRawReplyWriter raw(RawFile(), spool.LoginId, spool.ReceivedAt);
  bool rawFailed = false;
  bool rawBegun = false;
  const auto tap = [&](std::string_view piece) {
    if (rawFailed) return false;
    try {
      raw.Add(piece);
    } catch (const std::exception& e) {
      rawFailed = true;
      raw.Close();
      // Failing at once, the reply is read into memory instead; failing part
      // way, the call fails and what is on the disk is stored as a cut reply.
      LogReceived(u"the received reply cannot be written to the disk (" + base::text::FromUtf8(e.what()) +
                  (rawBegun ? u")" : u"); it is stored without it"));
      if (!rawBegun) RemoveRaw();
      return false;
    }
    rawBegun = true;
    if (raw.Whole() && OnReplyOnDisk) OnReplyOnDisk();
    return true;
  };
  const core::ArrayOfString reply =
      shared::gWebInterFace->RecvSMS(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd), tap);
  raw.Close();
  if (shared::gWebInterFace->LastOutcome() == shared::TCallOutcome::Failed) {
    // Not an empty inbox: say that it failed and why.
    const std::wstring why = kReceiveFailed + shared::gWebInterFace->GetLastMsg();
    LogReceived(FromWide(why));
    staMain->SetPanelText(3, ClockText(now) + why);
    // What came off the wire is on the disk: stored when it holds messages,
    // moved aside (and said so) when it was cut short.
    TTally fromDisk;
    StoreLeft(fromDisk);
    WarnDamaged(fromDisk);
    if (fromDisk.Stored > 0 || fromDisk.Refused > 0) staMain->SetPanelText(3, TallyText(now, fromDisk));
    if (fromDisk.Kept) RaiseUnlogged();
    return tally.Stored + fromDisk.Stored;
  }
  if (raw.Whole()) {
    const std::optional<core::TIntakeResult> stored = StoreKeepingTheSpool([](core::db::TADOConnection& c) {
      return core::StoreReceivedRaw(c, RawFile(), SpoolFile(), LogReceived, false);
    });
    TTally fromReply;
    if (stored) fromReply.Add(*stored);
    WarnDamaged(fromReply);
    tally.Stored += fromReply.Stored;
    tally.Refused += fromReply.Refused;
    tally.Kept = tally.Kept || fromReply.Kept;
    if (tally.Stored > 0 || tally.Refused > 0) {
      staMain->SetPanelText(3, TallyText(now, tally));
    } else if (stored && (!stored->DamagedFile.empty() || !stored->Fault.empty())) {
      // Not an empty inbox: the service refused, or its reply could not be read.
      const std::wstring why = kReceiveFailed + std::wstring(shared::kServiceFailedText) +
                               ToWide(stored->Fault.empty() ? stored->Damage : stored->Fault);
      LogReceived(FromWide(why));
      staMain->SetPanelText(3, ClockText(now) + why);
    } else {
      staMain->SetPanelText(3, kNothingReceived);
    }
    if (tally.Kept) RaiseUnlogged();
    return tally.Stored;
  }
  if (reply.size() < 2) {
    RemoveRaw();
    staMain->SetPanelText(3, tally.Stored > 0 || tally.Refused > 0 ? TallyText(now, tally) : kNothingReceived);
    return tally.Stored;
  }
  spool.Records.reserve(reply.size() - 1);
  for (std::size_t i = 1; i < reply.size(); ++i) spool.Records.push_back(FromWide(reply[i]));
  try {
    tally.Add(core::StoreReceivedReply(*connection, SpoolFile(), spool, LogReceived));
  } catch (const core::db::EDatabaseError& e) {
    RaiseKept(e);
  }
  // Stored, or in the spool that the next run stores first.
  RemoveRaw();
  staMain->SetPanelText(3, TallyText(now, tally));
  if (tally.Kept) RaiseUnlogged();
  return tally.Stored;
}

void TfrmMainForm::RecoverInterruptedSends() {
  core::db::TADOConnection* const connection = shared::Database();
  if (!connection) return;
  const core::messaging::TInterruptedSends left = core::messaging::RecoverInterruptedSends(*connection);
  if (left.UnknownBatches == 0 && left.UntriedBatches == 0) return;
  std::wstring text = L"上次发送短信时程序中断。";
  if (left.UnknownBatches > 0)
    text += L"有" + std::to_wstring(left.UnknownBatches) + L"批共" + std::to_wstring(left.UnknownNumbers) +
            L"个号码已提交给服务器，但不知道是否发送成功，已保存在“待发送”短信夹中（收发类型为“结果未知”），未再发送；请核对后再决定是否重发。";
  if (left.UntriedBatches > 0)
    text += L"另有" + std::to_wstring(left.UntriedNumbers) + L"个号码未发送，已记入“发送失败”短信夹。";
  shared::ShowWarning(text);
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
