// Received messages: the receive action and its timer store what the
// service hands over and open the message store page when anything came.
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "core/received/received_sms.h"
#include "mainwindow/main_form.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/database_guard.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/seams/clock.h"

namespace mainwindow {

namespace {

using base::text::FromWide;
using base::text::ToWide;

constexpr wchar_t kNothingReceived[] = L"没有接收到任何信息!";

base::text::TDateTime ClockDateTime(const ui::TClockTime& t) {
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0});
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

int TfrmMainForm::ReceiveSMS() {
  if (!core::gWebInterFace || !db::dmData) return 0;
  TBusy busy(FReceiving);
  const core::ArrayOfString reply =
      core::gWebInterFace->RecvSMS(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd));
  if (reply.size() < 2) {
    staMain->SetPanelText(3, kNothingReceived);
    return 0;
  }
  std::vector<std::u16string> records;
  records.reserve(reply.size());
  for (const std::wstring& r : reply) records.push_back(FromWide(r));
  const ui::TClockTime now = ui::Now();
  const core::TReceiveStoreResult stored =
      core::StoreReceivedSMS(*db::dmData->conData, core::gParam.LoginID, records, ClockDateTime(now));
  if (core::gLogMgr)
    for (const std::u16string& problem : stored.Problems) core::gLogMgr->WriteLog(1, u"RecvSMS", problem);
  staMain->SetPanelText(3, ClockText(now) + L"接收到短信" + std::to_wstring(stored.Stored) + L"条");
  return stored.Stored;
}

void TfrmMainForm::actRecSMSExecute(base::TComponent*) {
  if (FReceiving) return;
  // Messages fetched now could not be stored: the service would hand them over for nothing.
  if (!core::DatabaseOrWarn()) return;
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
  if (!core::Database()) return;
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
  if (!core::DatabaseOrWarn()) return;
  const bool made = messaging::frmRecSMSHistory != nullptr;
  if (!made) messaging::frmRecSMSHistory = ui::CreateForm<messaging::TfrmRecSMSHistory>(this);
  const bool wasShowing = made && messaging::frmRecSMSHistory->Visible();
  HostPage(*messaging::frmRecSMSHistory);
  // A page that stayed on screen lists its folder again, with what just came in.
  if (wasShowing) messaging::frmRecSMSHistory->btnQueryClick(this);
}

}  // namespace mainwindow
