// "发送短信": the checks and the plan from the send core, the online check,
// then the planned batches through the wrapper with the progress window,
// every outcome stored as it happens on the shared connection.
#include <windows.h>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "core/db/connection.h"
#include "core/log/log_mgr.h"
#include "core/messaging/compose_dialogs.h"
#include "core/messaging/prefix_table.h"
#include "core/messaging/number_list_file.h"
#include "core/messaging/send_executor.h"
#include "core/messaging/send_plan.h"
#include "core/messaging/send_record_db.h"
#include "core/params/params.h"
#include "messaging/compose/content_preview.h"
#include "messaging/compose/sms_sending.h"
#include "messaging/excel_sms.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/seams/clock_datetime.h"

namespace messaging {

namespace cm = core::messaging;
using base::text::FromWide;
using base::text::ToWide;

namespace {

// A Warning notice gets the warning box; every other kind gets the information box.
void ShowNotice(const cm::TNotice& notice) {
  if (notice.Kind == cm::TNotice::TKind::Warning)
    shared::ShowWarning(ToWide(notice.Text));
  else
    shared::ShowInfo(ToWide(notice.Text));
}

}  // namespace

void TfrmSendSMS::btnSendSMSClick(base::TComponent*) {
  // A click that arrives while a send runs (the message loop turns between
  // batches) is ignored: the road is never entered twice, nor entered while
  // the spreadsheet-message page sends or imports.
  if (FSending || (frmExcelSMS && frmExcelSMS->Busy())) return;
  // Done's destructor clears FSending on every way out of SendRoad, including an exception, so a
  // later click can start a new send.
  FSending = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FSending};
  SendRoad();
}

// Builds the split input from the memo, the sign label, the two check boxes and the per-operator
// length limits. PartLists is stored even when a count fails.
bool TfrmSendSMS::SplitContentByOperator() {
  cm::TSplitInput input;
  input.Content = FromWide(memContent->Text());
  input.Sign = FromWide(lblSign->Caption());
  input.UseSign = chkSign->Checked();
  input.UsePage = chkUePage->Checked();
  for (int op = 0; op < cm::kOperatorCount; ++op)
    input.Limits[static_cast<std::size_t>(op)] = core::gParam.SMSLengthLimit[op];
  cm::TSplitResult result = cm::SplitContentByOperator(input);
  PartLists = result.PartLists;
  const int bad = result.FirstError();
  // Only the first operator with an error is reported, with that operator's limit and error count;
  // the send then stops.
  if (bad >= 0) {
    const auto& count = result.Counts[static_cast<std::size_t>(bad)];
    shared::ShowWarning(ToWide(cm::SplitErrorText(bad, core::gParam.SMSLengthLimit[bad], count.Error)));
    return false;
  }
  // On success the part length comes from the last operator's counts.
  PartLength = result.Counts[cm::kOperatorCount - 1].PartLength;
  return true;
}

void TfrmSendSMS::btnPreviewContentClick(base::TComponent*) {
  // Content made only of blanks is refused before any split is tried.
  if (base::text::TrimBlanks(FromWide(memContent->Text())).empty()) {
    shared::ShowWarning(ToWide(cm::kNoContentToPreviewText));
    return;
  }
  if (!SplitContentByOperator()) return;
  ShowContentPreview(PartLists);  // a viewer: its answer changes nothing
}

void TfrmSendSMS::SendRoad() {
  // Every outcome is stored as it happens: without the database nothing is asked or sent.
  core::db::TADOConnection* const database = shared::DatabaseOrWarn();
  if (!database) return;
  cm::TSendRequest request;
  request.Content = FromWide(memContent->Text());
  request.Sign = FromWide(lblSign->Caption());
  request.UseSign = chkSign->Checked();
  request.SingleMode = SingleMode();
  request.UsePage = chkUePage->Checked();
  const base::text::DateTimeParts day = base::text::DecodeDateTime(datScheDate->Date());
  // When no hour or minute is selected, that part of the schedule is an empty string, and
  // ScheduleTime receives it as such.
  cm::TSchedule schedule{chkScheTime->Checked(), day.year, day.month, day.day, FromWide(cbbHour->ItemIndex() >= 0 ? cbbHour->Item(cbbHour->ItemIndex()) : std::wstring()),
                         FromWide(cbbMin->ItemIndex() >= 0 ? cbbMin->Item(cbbMin->ItemIndex()) : std::wstring())};
  request.SchTime = cm::ScheduleTime(schedule);

  const cm::TConfirm confirm = [](const std::u16string& question) {
    // The plan's questions are shown as confirm boxes, and only a Yes answer counts as true.
    return shared::ShowConfirm(ToWide(question)) == IDYES;
  };
  cm::TPlanResult planned = cm::PlanSend(request, *FRecipients, core::gParam, confirm, ui::NowDateTime);
  // The length limit and the content display are refreshed before the refusal test, so they show
  // the plan's figures even when the send is refused.
  LengthLimit = FRecipients->LengthLimit();
  memContentChange(this);
  if (planned.Refusal) {
    ShowNotice(*planned.Refusal);
    return;
  }
  // With neither a refusal nor a plan, the road ends without a message.
  if (!planned.Plan) return;
  cm::TSendPlan& plan = *planned.Plan;
  PartLists = plan.PartLists;
  // Without the web interface object the road ends silently, before anything is shown or written.
  if (!shared::gWebInterFace) return;
  // Online is checked once, before anything is written or sent; the
  // wrapper shows its own notice.
  if (!shared::gWebInterFace->CheckOnline()) return;

  // The shared progress window is reused when it exists; otherwise it is created with this form as
  // owner.
  if (!frmSMSSending) frmSMSSending = new TfrmSMSSending(this);
  TfrmSMSSending* progress = frmSMSSending;
  // Reset clears any stop left from an earlier run, so a new send does not stop at once.
  progress->Reset();
  progress->SetCaption(ToWide(cm::kSendingCaption));
  progress->Label1->SetCaption(ToWide(cm::kFilteringLabel));
  // The bar is first ranged over the listed count during filtering, then re-ranged over the plan's
  // own count once filtering is reported done.
  progress->proSending->SetRange(0, plan.ListedCount);
  progress->proSending->SetPosition(0);
  progress->Show();
  progress->Label1->SetCaption(ToWide(cm::kFilteredLabel));
  progress->proSending->SetRange(0, plan.Count());
  // The list is the plan's snapshot now: it shows deduplicated.
  FRecipients->FilterDuplicates();
  RefreshList();

  cm::TSendReport report;
  {
    // The lock lives only for this block: other windows stay disabled while ExecuteSend runs and
    // are enabled again before the progress window hides.
    TSendingLock lock(progress->Handle());
    cm::TSendContext context;
    context.LoginId = core::gParam.LoginID;
    context.Password = core::gParam.AccountPwd;
    context.ListFolder = shared::ProgramPath(cm::kSendListFolder);
    context.Clock = ui::NowDateTime;
    cm::TSendHooks hooks;
    // The hook reads the login and password from context by reference, so it must not outlive this
    // block.
    hooks.Send = [&](const cm::TSendCall& call) {
      return shared::gWebInterFace->SendSMS(ToWide(context.LoginId), ToWide(context.Password), ToWide(call.Numbers),
                                          ToWide(call.Content), ToWide(call.SchTime), ToWide(call.Sequence));
    };
    hooks.LastMessage = [] { return FromWide(shared::gWebInterFace->GetLastMsg()); };
    hooks.StopRequested = [progress] { return progress->StopRequested(); };
    hooks.BeforeCall = [progress] { progress->PaintBeforeCall(); };
    // The part number is shown 1-based. A No answer also presses Stop, so StopRequested reports
    // true afterwards.
    hooks.AskGoOn = [progress](const cm::TSendCall& call) {
      const std::wstring text = L"第" + std::to_wstring(call.Part + 1) + L"条短信三次发送都未成功（" +
                                shared::gWebInterFace->GetLastMsg() + L"），是否继续发送其余号码？";
      if (shared::ShowConfirm(text) == IDYES) return true;
      progress->btnStopClick(nullptr);
      return false;
    };
    // Running the message loop on each step lets a Stop click or a window close reach the progress
    // form between batches.
    hooks.Progress = [progress](int done, int) {
      progress->proSending->SetPosition(done);
      if (ui::Application) ui::Application->ProcessMessages();
    };
    // Log lines are dropped when no log manager exists.
    hooks.Log = [](int level, std::u16string_view module, std::u16string_view text) {
      if (core::gLogMgr) core::gLogMgr->WriteLog(level, module, text);
    };
    // The store writes each outcome through the same database connection that was checked at the
    // start of the road.
    cm::TDbSendRecordStore store(*database);
    report = cm::ExecuteSend(plan, context, hooks, store);
  }
  progress->Hide();
  delete progress;  // clears frmSMSSending

  // The recipient list is emptied after every executed send, even an offline one, before the
  // report is looked at.
  FRecipients->Clear();
  RefreshList();
  memContentChange(this);
  // An offline report shows no summary, and no store errors or final notice either.
  if (report.Offline) return;
  shared::ShowInfo(ToWide(report.SummaryText()));
  // The store-error warning appears only when there is error text.
  if (const std::u16string errors = report.StoreErrorText(); !errors.empty()) shared::ShowWarning(ToWide(errors));
  ShowNotice(report.FinalNotice());
}

}  // namespace messaging
