// "发送短信" of the spreadsheet-message page: the listed rows, one service
// call each, through the wrapper with the progress window; each accepted row
// is marked sent as its call returns.
#include <windows.h>

#include <exception>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/excelsms/sheet_rules.h"
#include "core/excelsms/sheet_send.h"
#include "core/excelsms/waiting_store.h"
#include "core/messaging/number_list_file.h"
#include "core/params/params.h"
#include "messaging/compose/sms_sending.h"
#include "messaging/excel_sms.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/seams/clock_datetime.h"

namespace messaging {

namespace ce = core::excelsms;
using base::text::FromWide;
using base::text::ToWide;

namespace {

void ShowNotice(const ce::TNotice& notice) {
  if (notice.Kind == ce::TNotice::TKind::Warning)
    shared::ShowWarning(ToWide(notice.Text));
  else
    shared::ShowInfo(ToWide(notice.Text));
}

std::u16string ItemText(ui::TComboBox& box) {
  return box.ItemIndex() >= 0 ? FromWide(box.Item(box.ItemIndex())) : std::u16string();
}

}  // namespace

void TfrmExcelSMS::btnQueryClick(base::TComponent*) {
  // Never two sends at once, nor a send inside this page's import: a click
  // that waits in the queue arrives while the message loop turns.
  if (Busy() || (frmSendSMS && frmSendSMS->Sending())) return;
  FSending = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FSending};
  try {
    SendListed();
  } catch (const std::exception& e) {
    shared::ShowError(ToWide(base::text::FromUtf8(e.what())));
  }
}

void TfrmExcelSMS::SendListed() {
  core::db::TADOConnection* const database = shared::DatabaseOrWarn();
  if (!database) return;
  // What is sent is what the list shows for the account logged in now.
  OpenList();
  const std::vector<ce::TWaitingRow> rows = ce::ListedRows(*qryExcelSMS);
  if (rows.empty()) return;

  const std::u16string firstSequence = core::messaging::StampText(ui::NowDateTime());
  const base::text::DateTimeParts day = base::text::DecodeDateTime(datScheDate->Date());
  const std::u16string schTime = ce::SheetScheduleTime(
      ce::TSchedule{chkScheTime->Checked(), day.year, day.month, day.day, ItemText(*cbbHour), ItemText(*cbbMin)});
  if (const auto refusal = ce::CostRefusal(static_cast<int>(rows.size()), core::gParam.Balance)) {
    ShowNotice(*refusal);
    return;
  }
  if (!shared::gWebInterFace) return;
  // Online is checked once; the wrapper shows its own notice.
  if (!shared::gWebInterFace->CheckOnline()) return;

  if (!frmSMSSending) frmSMSSending = new TfrmSMSSending(this);
  TfrmSMSSending* progress = frmSMSSending;
  progress->Reset();
  progress->SetCaption(ToWide(ce::kSendingCaption));
  progress->Label1->SetCaption(ToWide(ce::kSendingLabel));
  progress->proSending->SetRange(0, static_cast<int>(rows.size()));
  progress->proSending->SetPosition(0);
  progress->Show();

  ce::TSheetSendReport report;
  {
    TSendingLock lock(progress->Handle());
    const std::wstring user = ToWide(core::gParam.LoginID), password = ToWide(core::gParam.AccountPwd);
    ce::TSheetSendHooks hooks;
    hooks.Send = [&](const ce::TWaitingRow& row, std::u16string_view sch, std::u16string_view sequence) {
      return shared::gWebInterFace->SendSMS(user, password, ToWide(row.Number), ToWide(row.Text),
                                          ToWide(std::u16string(sch)), ToWide(std::u16string(sequence)));
    };
    hooks.LastMessage = [] { return FromWide(shared::gWebInterFace->GetLastMsg()); };
    hooks.StopRequested = [progress] { return progress->StopRequested(); };
    hooks.BeforeCall = [progress] { progress->PaintBeforeCall(); };
    hooks.Progress = [progress](int doneRows, int) {
      progress->proSending->SetPosition(doneRows);
      if (ui::Application) ui::Application->ProcessMessages();
    };
    hooks.Clock = ui::NowDateTime;
    ce::TDbSentRowMarks marks(*database);
    report = ce::SendWaitingRows(rows, schTime, firstSequence, hooks, marks);
  }
  // The window stays for the next send.
  progress->Hide();
  OpenList();
  shared::gWebInterFace->AccountBalance(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd));
  if (!report.StoreErrors.empty()) {
    std::u16string text = u"以下号码已经发送成功，但发送记录无法保存：";
    for (const std::u16string& error : report.StoreErrors) text += u"\r\n" + error;
    shared::ShowWarning(ToWide(text));
  }
  ShowNotice(ce::SendClosingNotice(qryExcelSMS->RecordCount(), report.LastServiceMessage));
}

}  // namespace messaging
