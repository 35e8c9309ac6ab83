/*
 * Carries out a TSendPlan through the caller's hooks and keeps a stored record of it the whole
 * way. Run checks the online hook and writes the before-send list. KeepPending then inserts one
 * pending row per batch and part before any call. Each batch goes part by part through SendPart:
 * HandOver marks the part's row just before the call, and Settle swaps that row for an outcome
 * once the result is known. Record keeps one row and number-list file per operator, part and
 * result in records_, which later batches grow. Write failures are gathered as text in the report,
 * not thrown.
 */
#include "core/messaging/send_executor.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>
#include <string>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/messaging/number_list_file.h"

namespace core::messaging {
namespace {

using base::text::Decimal;

// Store failures are reported with the exception's UTF-8 message converted to the report's UTF-16
// text.
std::u16string ErrorText(const std::exception& e) { return base::text::FromUtf8(e.what()); }

// What one operator, part and outcome has stored so far.
struct TOutcomeRecord {
  int Count = 0;
  std::u16string FirstNumber;  // while Count is 1
  std::filesystem::path File;  // once Count is above 1
  // Set once Insert has returned RowId, so later outcomes for the same operator, part and result
  // update that row instead of adding another.
  bool HasRow = false;
  std::int64_t RowId = 0;
};

// One send's state (report_, stopped_, records_, pending_) only accumulates and is never reset, so
// each run object serves a single Run.
class TSendRun {
 public:
  TSendRun(const TSendPlan& plan, const TSendContext& context, TSendHooks& hooks, TSendRecordStore& store)
      : plan_(plan), context_(context), hooks_(hooks), store_(store) {}

  TSendReport Run();

 private:
  // The hook is asked only while stopped_ is still false; a missing hook counts as no stop.
  bool StopRequested() const { return stopped_ || (hooks_.StopRequested && hooks_.StopRequested()); }
  // Lets the page paint and run its message loop before a call; false (and
  // the send stopped) when a stop has been asked for by then.
  bool ReadyForCall() {
    // Once stopped, BeforeCall is not called again, so the page is not repainted for parts that
    // are skipped.
    if (!stopped_ && hooks_.BeforeCall) hooks_.BeforeCall();
    // The stop is latched: after it is seen once, every later ReadyForCall returns false at once.
    if (StopRequested()) stopped_ = true;
    return !stopped_;
  }
  void Log(std::u16string_view text) {
    if (hooks_.Log) hooks_.Log(1, u"SMS", text);
  }
  std::u16string NowText() const {
    const std::string s = base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss", context_.Clock());
    return std::u16string(s.begin(), s.end());
  }
  // Sends one part to one batch; true when accepted.
  bool SendPart(const TBatch& batch, int part, const std::u16string& numbers);
  // Stores an outcome; true when its file and row are stored.
  bool Record(const TBatch& batch, int part, bool accepted);
  void StoreError(const TBatch& batch, int part, bool accepted, const std::u16string& what);
  // Keeps every batch as pending before anything goes out.
  void KeepPending();
  void HandOver(std::size_t b, int part);
  // Stores the outcome and removes the pending row in one change.
  void Settle(std::size_t b, const TBatch& batch, int part, bool accepted);

  const TSendPlan& plan_;
  const TSendContext& context_;
  TSendHooks& hooks_;
  TSendRecordStore& store_;
  TSendReport report_;
  bool stopped_ = false;
  // [operator][part][accepted]
  std::array<std::array<std::array<TOutcomeRecord, 2>, kMaxParts>, kOperatorCount> records_{};
  // Per batch: the pending row of each part (0: none), and the file that
  // lists its numbers while any of them is left.
  struct TPending {
    std::vector<std::int64_t> Ids;
    std::filesystem::path File;
    // Parts of the batch whose outcome is not yet stored; the pending file is deleted when this
    // reaches 0.
    int Left = 0;
  };
  std::vector<TPending> pending_;
};

// Rows are built batch by batch and part by part, and all go to the store in one InsertPending
// call. The returned ids are handed out in that same order, so the store must return one id per
// row, in row order.
void TSendRun::KeepPending() {
  pending_.resize(plan_.Batches.size());
  std::vector<TSendRow> rows;
  try {
    for (std::size_t b = 0; b < plan_.Batches.size(); ++b) {
      const TBatch& batch = plan_.Batches[b];
      const auto op = static_cast<std::size_t>(batch.Operator);
      std::u16string sendList;
      // A one-number batch names its number directly in the row; a larger batch writes its shown
      // numbers to a pending file and the row holds the file's path, as Record does for outcomes.
      if (batch.Count == 1) {
        sendList = ShownText(plan_.At(batch.Operator, batch.First));
      } else {
        pending_[b].File = CreateNumberListFile(
            context_.ListFolder, kPendingSuffix, context_.Clock(), [&](const std::function<void(std::u16string_view)>& line) {
              for (std::size_t i = 0; i < batch.Count; ++i) line(ShownText(plan_.At(batch.Operator, batch.First + i)));
            });
        sendList = pending_[b].File.u16string();
      }
      // One row per part of the batch's operator, each carrying that part's text and sequence
      // value.
      for (std::size_t k = 0; k < plan_.PartLists[op].size(); ++k) {
        TSendRow row;
        row.LoginId = context_.LoginId;
        row.SendList = sendList;
        row.SendText = plan_.PartLists[op][k];
        row.SendTime = context_.Clock();
        row.SchTime = plan_.SchTime;
        row.ListCount = static_cast<int>(batch.Count);
        row.Sequence = plan_.Sequences[op][k];
        rows.push_back(std::move(row));
      }
    }
    const std::vector<std::int64_t> ids = store_.InsertPending(rows);
    std::size_t next = 0;
    for (std::size_t b = 0; b < plan_.Batches.size(); ++b) {
      const std::size_t parts = plan_.PartLists[static_cast<std::size_t>(plan_.Batches[b].Operator)].size();
      // Example: two batches whose operators have 2 and 3 parts get ids [0,2) and [2,5) of the
      // returned list.
      pending_[b].Ids.assign(ids.begin() + static_cast<std::ptrdiff_t>(next),
                             ids.begin() + static_cast<std::ptrdiff_t>(next + parts));
      pending_[b].Left = static_cast<int>(parts);
      next += parts;
    }
  } catch (const std::exception& e) {
    // Sent all the same, its outcomes stored as they come, as before.
    report_.StoreErrors.push_back(std::u16string(kPendingSuffix) + u"：" + ErrorText(e));
    // Files already created are removed and every entry is reset, so Ids is empty everywhere:
    // HandOver then does nothing and Settle stores each outcome directly through Record.
    for (TPending& p : pending_) {
      std::error_code ec;
      if (!p.File.empty()) std::filesystem::remove(p.File, ec);
      p = TPending{};
    }
  }
}

// A failure to mark the row is reported under the failed result for that part, and the send still
// goes ahead.
void TSendRun::HandOver(std::size_t b, int part) {
  const TPending& p = pending_[b];
  if (p.Ids.empty()) return;
  try {
    store_.MarkHandedOver(p.Ids[static_cast<std::size_t>(part)], context_.Clock());
  } catch (const std::exception& e) {
    StoreError(plan_.Batches[b], part, false, ErrorText(e));
  }
}

void TSendRun::Settle(std::size_t b, const TBatch& batch, int part, bool accepted) {
  TPending& p = pending_[b];
  // No pending rows (KeepPending failed): the outcome is stored on its own, with no pending row to
  // remove and no file to delete.
  if (p.Ids.empty()) {
    Record(batch, part, accepted);
    return;
  }
  bool stored = false;
  try {
    // Record runs inside the store's Settle so the outcome and the pending row's removal form one
    // change; the lambda carries Record's result out through stored.
    store_.Settle(p.Ids[static_cast<std::size_t>(part)], [&] { return stored = Record(batch, part, accepted); });
  } catch (const std::exception& e) {
    stored = false;
    StoreError(batch, part, accepted, ErrorText(e));
  }
  // The pending row stays when its outcome could not be stored, and its file with it.
  if (stored && --p.Left == 0 && !p.File.empty()) {
    std::error_code ec;
    std::filesystem::remove(p.File, ec);
  }
}

bool TSendRun::SendPart(const TBatch& batch, int part, const std::u16string& numbers) {
  const auto op = static_cast<std::size_t>(batch.Operator);
  const std::u16string& text = plan_.PartLists[op][static_cast<std::size_t>(part)];
  TSendCall call;
  call.Numbers = numbers;
  call.Content = text;
  call.SchTime = plan_.SchTime;
  call.Sequence = plan_.Sequences[op][static_cast<std::size_t>(part)];
  call.Operator = batch.Operator;
  call.Part = part;
  call.NumberCount = static_cast<int>(batch.Count);
  // status keeps the last try's result. If a stop ends the tries early it is the previous try's
  // result, and AskGoOn is then skipped because stopped_ is already set.
  int status = kTransportFailure;
  for (int attempt = 1; attempt <= kSendTries; ++attempt) {
    // A stop seen between tries ends them; nothing is asked then.
    if (attempt > 1 && !ReadyForCall()) break;
    call.Try = attempt;
    Log(u"starttime:" + NowText() + u":::" + text);
    // Any non-zero result is tried again, a refusal by the service as well as a transport failure.
    status = hooks_.Send(call);
    if (status == 0) {
      Log(u"endtime:" + NowText());
      return true;
    }
  }
  // The service's reason is read only after every try failed; an empty reason leaves an earlier
  // one in the report.
  if (hooks_.LastMessage) {
    std::u16string reason = hooks_.LastMessage();
    if (!reason.empty()) report_.LastServiceMessage = std::move(reason);
  }
  // Only a transport failure on the last try asks whether to go on; a refusal by the service
  // counts as failed and the send simply continues.
  if (!stopped_ && status == kTransportFailure && hooks_.AskGoOn && !hooks_.AskGoOn(call)) stopped_ = true;
  return false;
}

// Each entry names the operator, the 1-based part, the result, the batch's number count and the
// exception text.
void TSendRun::StoreError(const TBatch& batch, int part, bool accepted, const std::u16string& what) {
  report_.StoreErrors.push_back(std::u16string(OperatorName(batch.Operator)) + u" 第" + Decimal(part + 1) + u"条 " +
                                (accepted ? u"成功" : u"失败") + u" " + Decimal(static_cast<long long>(batch.Count)) +
                                u"个号码：" + what);
}

// Adds one batch's numbers to the record for its operator, part and result. Example: a first batch
// of 1 number stores a row listing that number. A next batch of 1000 creates a file holding the
// earlier number and the 1000, and updates the row to the file's path with count 1001.
bool TSendRun::Record(const TBatch& batch, int part, bool accepted) {
  bool stored = true;
  const auto op = static_cast<std::size_t>(batch.Operator);
  TOutcomeRecord& rec = records_[op][static_cast<std::size_t>(part)][accepted ? 1 : 0];
  const int newCount = rec.Count + static_cast<int>(batch.Count);
  const auto batchLines = [&](const std::function<void(std::u16string_view)>& line) {
    for (std::size_t i = 0; i < batch.Count; ++i) line(ShownText(plan_.At(batch.Operator, batch.First + i)));
  };

  std::u16string sendList;
  // newCount is 1 only for the record's first batch when that batch has a single number.
  if (newCount == 1) {
    sendList = ShownText(plan_.At(batch.Operator, batch.First));
    rec.FirstNumber = sendList;
  } else {
    try {
      // The first time the record holds more than one number its file is created. A single number
      // listed earlier in the row is written first, so the file holds all of them.
      if (rec.File.empty()) {
        const std::u16string first = rec.FirstNumber;
        const bool hadOne = rec.Count == 1;
        rec.File = CreateNumberListFile(context_.ListFolder, accepted ? kAcceptedSuffix : kRefusedSuffix,
                                        context_.Clock(), [&](const std::function<void(std::u16string_view)>& line) {
                                          if (hadOne) line(first);
                                          batchLines(line);
                                        });
      } else {
        AppendNumberListFile(rec.File, batchLines);
      }
    } catch (const std::exception& e) {
      stored = false;
      StoreError(batch, part, accepted, ErrorText(e));
    }
    sendList = rec.File.u16string();
  }
  // The count grows even when the file could not be written, so the row's count always includes
  // this batch.
  rec.Count = newCount;

  try {
    if (rec.HasRow) {
      store_.Update(rec.RowId, sendList, rec.Count);
    } else {
      TSendRow row;
      row.LoginId = context_.LoginId;
      row.SendList = sendList;
      row.SendText = plan_.PartLists[op][static_cast<std::size_t>(part)];
      row.SendTime = context_.Clock();
      row.SchTime = plan_.SchTime;
      row.ListCount = rec.Count;
      row.Accepted = accepted;
      row.Sequence = plan_.Sequences[op][static_cast<std::size_t>(part)];
      rec.RowId = store_.Insert(row);
      rec.HasRow = true;
    }
  } catch (const std::exception& e) {
    stored = false;
    StoreError(batch, part, accepted, ErrorText(e));
  }
  return stored;
}

// The order matters: the pending rows must exist before the first call, so a run cut short still
// leaves every unsettled batch on record.
TSendReport TSendRun::Run() {
  // Offline: returns before anything is written or sent.
  if (hooks_.CheckOnline && !hooks_.CheckOnline()) {
    report_.Offline = true;
    return report_;
  }
  try {
    // A failure to write the before-send list is only reported; the send still goes on.
    report_.BeforeSendFile = WriteBeforeSendFile(plan_, context_.ListFolder, context_.Clock());
  } catch (const std::exception& e) {
    report_.StoreErrors.push_back(std::u16string(kBeforeSendSuffix) + u"：" + ErrorText(e));
  }

  KeepPending();

  int done = 0;
  std::u16string numbers;
  for (std::size_t b = 0; b < plan_.Batches.size(); ++b) {
    const TBatch& batch = plan_.Batches[b];
    const auto op = static_cast<std::size_t>(batch.Operator);
    const int parts = static_cast<int>(plan_.PartLists[op].size());
    // Once stopped, each remaining batch is not sent. Its numbers count as untried, and every part
    // counts as a failure and is stored as a refused outcome, clearing its pending rows.
    if (!ReadyForCall()) {
      report_.UntriedNumbers += static_cast<int>(batch.Count);
      for (int k = 0; k < parts; ++k) {
        ++report_.Failures;
        Settle(b, batch, k, false);
      }
      continue;
    }
    // Totals count a batch as soon as its first call is ready, even if a later stop skips some of
    // its parts.
    report_.Totals[op] += static_cast<int>(batch.Count);
    numbers.clear();
    for (std::size_t i = 0; i < batch.Count; ++i) {
      if (i > 0) numbers += u',';
      // The service gets the full numbers, comma-joined, even for masked entries; files and rows
      // get the shown text.
      numbers += plan_.At(batch.Operator, batch.First + i).Number;
    }
    for (int k = 0; k < parts; ++k) {
      bool accepted = false;
      // The batch's first call was made ready above.
      if (k == 0 || ReadyForCall()) {
        // After a stop in mid-batch, the batch's remaining parts are not sent and are settled as
        // failures.
        HandOver(b, k);
        accepted = SendPart(batch, k, numbers);
      }
      if (!accepted) ++report_.Failures;
      Settle(b, batch, k, accepted);
    }
    // Untried batches skip this line, so after a stop done ends below the total and Progress is
    // not called for them.
    done += static_cast<int>(batch.Count);
    if (hooks_.Progress) hooks_.Progress(done, plan_.Count());
  }
  report_.Stopped = stopped_;
  return report_;
}

}  // namespace

// One line per entry of plan.Recipients, in its sorted, deduplicated order; masked entries are
// written as MaskedText.
std::filesystem::path WriteBeforeSendFile(const TSendPlan& plan, const std::filesystem::path& folder,
                                          base::text::TDateTime when) {
  return CreateNumberListFile(folder, kBeforeSendSuffix, when,
                              [&plan](const std::function<void(std::u16string_view)>& line) {
                                for (const auto& r : plan.Recipients) {
                                  if (r.Masked) {
                                    line(MaskedText(r.Number));
                                  } else {
                                    line(r.Number);
                                  }
                                }
                              });
}

TSendReport ExecuteSend(const TSendPlan& plan, const TSendContext& context, TSendHooks& hooks,
                        TSendRecordStore& store) {
  TSendRun run(plan, context, hooks, store);
  return run.Run();
}

// The four totals appear in operator index order 0 to 3.
std::u16string TSendReport::SummaryText() const {
  return u"您本次共发送联通号码" + Decimal(Totals[0]) + u"个,移动号码" + Decimal(Totals[1]) + u"个,电信号码" +
         Decimal(Totals[2]) + u"个,小灵通号码" + Decimal(Totals[3]) + u"个。";
}

TNotice TSendReport::FinalNotice() const {
  // Any failed part, untried ones included, turns the notice into a warning; the service's last
  // reason, if any, follows on a new line.
  if (Failures == 0) return TNotice{TNotice::TKind::Info, u"发送成功！"};
  std::u16string text = u"部分号码未发送成功，请到短信管理中检查发送失败的短信！";
  if (!LastServiceMessage.empty()) text += u"\r\n" + LastServiceMessage;
  return TNotice{TNotice::TKind::Warning, text};
}

std::u16string TSendReport::StoreErrorText() const {
  // Each collected error goes on its own line under the heading.
  if (StoreErrors.empty()) return u"";
  std::u16string text = u"部分发送记录未能保存：";
  for (const auto& e : StoreErrors) text += u"\r\n" + e;
  return text;
}

}  // namespace core::messaging
