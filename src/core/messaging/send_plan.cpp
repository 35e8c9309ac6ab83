/*
 * Builds the plan that the send executor carries out and refuses a send before anything goes out.
 * PlanSend runs the checks in order and returns a refusal notice, no result (the user declined),
 * or the plan. PrepareRecipients turns a snapshot of the list into sorted, deduplicated,
 * classified recipients and per-operator batches. PartsForSend picks the parts per operator, and
 * SequenceValue stamps every operator and part.
 */
#include "core/messaging/send_plan.h"

#include <algorithm>
#include <string>

#include "base/text/decimal.h"
#include "base/text/trim.h"
#include "core/messaging/prefix_table.h"
#include "core/messaging/number_list_file.h"

namespace core::messaging {
namespace {

using base::text::Decimal;
using base::text::Padded;

TNotice Info(std::u16string text) { return TNotice{TNotice::TKind::Info, std::move(text)}; }
TNotice Warning(std::u16string text) { return TNotice{TNotice::TKind::Warning, std::move(text)}; }

}  // namespace

std::u16string ScheduleTime(const TSchedule& s) {
  // Year, month and day are zero-padded to 4, 2 and 2 digits (month 3 becomes "03"); the hour and
  // minute texts are appended as given.
  if (!s.Checked) return u"";
  return Padded(s.Year, 4) + Padded(s.Month, 2) + Padded(s.Day, 2) + s.Hour + s.Minute + u"00";
}

std::u16string SequenceValue(base::text::TDateTime when, int op, int part) {
  // Example: operator 2, part 10 gives the stamp followed by "2" and "10".
  return StampText(when) + Decimal(op) + Decimal(part);
}

std::u16string ConfirmSendText(int count) {
  return u"您确认要发送这一批（共计" + Decimal(count) + u"个号码）短信吗？";
}

TSplitResult PartsForSend(const TSendRequest& request, const std::array<int, kOperatorCount>& limits) {
  if (!request.SingleMode) {
    return SplitContentByOperator(TSplitInput{request.Content, request.Sign, request.UseSign, request.UsePage, limits});
  }
  TSplitResult r;
  const std::u16string full = ComposeContentWithSign(request.Content, request.Sign, request.UseSign);
  for (std::size_t op = 0; op < kOperatorCount; ++op) {
    r.PartLists[op] = {full};
    // In single mode every operator gets one page whose length is the whole text's UTF-16 length.
    r.Counts[op] = TPageCount{1, static_cast<int>(full.size()), TSplitError::None};
  }
  return r;
}

void PrepareRecipients(const std::vector<TRecipient>& snapshot, const TgParams& params, int batchSize,
                       TSendPlan& plan) {
  plan.BatchSize = batchSize <= 0 ? kDefaultBatchSize : batchSize;
  plan.Recipients = snapshot;
  auto& all = plan.Recipients;
  // The sort puts an entry shown in full before a masked one of the same number, so unique keeps
  // the full one.
  SortRecipients(all);
  all.erase(std::unique(all.begin(), all.end(),
                        [](const TRecipient& a, const TRecipient& b) { return a.Number == b.Number; }),
            all.end());

  // The operators come from a table built afresh from params, not from the store's cached table.
  const TPrefixTable table(params);
  for (auto& list : plan.ByOperator) list.clear();
  plan.Batches.clear();
  std::array<std::size_t, kOperatorCount> pending{};  // numbers of each operator not yet in a batch
  const auto size = static_cast<std::size_t>(plan.BatchSize);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::uint8_t op = table.Carrier(all[i].Number);
    all[i].Operator = op;
    auto& list = plan.ByOperator[op];
    list.push_back(static_cast<std::uint32_t>(i));
    // A batch goes out as soon as its operator fills one. Example: size 2 and operators M,U,M,U,T
    // give M[0,2) at the third entry, U[0,2) at the fourth, then T[0,1) as a remainder.
    if (++pending[op] == size) {
      plan.Batches.push_back(TBatch{op, list.size() - size, size});
      pending[op] = 0;
    }
  }
  // When the list runs out, every operator's remaining batch goes, in operator order.
  for (std::size_t op = 0; op < kOperatorCount; ++op) {
    if (pending[op] > 0) {
      plan.Batches.push_back(TBatch{static_cast<int>(op), plan.ByOperator[op].size() - pending[op], pending[op]});
    }
  }
}

TPlanResult PlanSend(const TSendRequest& request, TRecipientStore& recipients, TgParams& params,
                     const TConfirm& confirm, const std::function<base::text::TDateTime()>& clock) {
  TPlanResult r;
  if (recipients.Empty()) {
    r.Refusal = Info(u"没有输入手机号码！");
    return r;
  }
  if (base::text::TrimBlanks(request.Content).empty()) {
    r.Refusal = Info(u"没有输入短信内容！");
    return r;
  }
  // The limit is recalculated from the current prefix lists before the single-mode length test
  // uses it.
  recipients.RecalcLengthLimit();
  if (request.SingleMode &&
      static_cast<long long>(request.Content.size() + (request.UseSign ? request.Sign.size() : 0)) >
          recipients.LengthLimit()) {
    r.Refusal = Info(u"短信内容超长！");
    return r;
  }
  // A No answer returns with neither field set, before the small-send allowance is touched.
  if (!confirm(ConfirmSendText(recipients.Count()))) return r;

  if (recipients.Count() <= params.SmallSendLimit) {
    --params.SmallSendCount;
    // Refuses when this decrement brings the counter to 0.
    if (params.SmallSendCount == 0) {
      r.Refusal = Warning(u"请不用频繁发送小额短信！");
      return r;
    }
  }

  TSendPlan plan;
  plan.SchTime = request.SchTime;
  plan.ListedCount = recipients.Count();
  PrepareRecipients(recipients.Entries(), params, params.SMSEashSendCount, plan);

  // The split uses the per-operator limits from params, not the store's LengthLimit.
  const TSplitResult split = PartsForSend(request, params.SMSLengthLimit);
  for (int op = 0; op < kOperatorCount; ++op) {
    if (plan.OperatorCount(op) == 0) continue;
    const auto& count = split.Counts[static_cast<std::size_t>(op)];
    if (count.Error != TSplitError::None) {
      r.Refusal = Warning(SplitErrorText(op, params.SMSLengthLimit[static_cast<std::size_t>(op)], count.Error));
      return r;
    }
    if (split.PartLists[static_cast<std::size_t>(op)].empty()) {
      r.Refusal = Info(u"没有输入短信内容！");
      return r;
    }
  }
  // The PHS part count is tested even when the list has no PHS numbers.
  bool tooMany = split.PartLists[3].size() > static_cast<std::size_t>(kMaxPhsParts);
  for (int op = 0; op < kOperatorCount; ++op) {
    if (plan.OperatorCount(op) > 0 && split.PartLists[static_cast<std::size_t>(op)].size() > kMaxParts) tooMany = true;
  }
  if (tooMany) {
    r.Refusal = Warning(u"短信总长度超过10条，无法发送！");
    return r;
  }
  plan.PartLists = split.PartLists;
  plan.Cost = 0;
  for (int op = 0; op < kOperatorCount; ++op) {
    plan.Cost += static_cast<double>(plan.OperatorCount(op)) *
                 static_cast<double>(plan.PartLists[static_cast<std::size_t>(op)].size());
  }
  // Example: 300 numbers times 2 parts cost 600; a balance of 600 passes.
  if (plan.Cost > params.Balance) {
    r.Refusal = Warning(u"您当前的余额可能不足以发送这批短信，请您充值或重新调整短信内容和号码！");
    return r;
  }
  for (int op = 0; op < kOperatorCount; ++op) {
    for (int k = 0; k < kMaxParts; ++k) {
      // The clock is read again for every value, and all kMaxParts slots are filled, even beyond
      // an operator's part count.
      plan.Sequences[static_cast<std::size_t>(op)][static_cast<std::size_t>(k)] = SequenceValue(clock(), op, k);
    }
  }
  r.Plan = std::move(plan);
  return r;
}

}  // namespace core::messaging
