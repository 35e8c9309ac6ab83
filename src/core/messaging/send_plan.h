// Planning one send: the checks before anything is sent, each with its
// message, then the recipients taken once as a snapshot, sorted and
// deduplicated once, classified in one pass, and cut into per-operator
// batches in the order they are sent; the parts per operator and the
// sequence values of every operator and part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "core/messaging/recipient_store.h"
#include "core/messaging/split.h"
#include "core/params/params.h"

namespace core::messaging {

// Parts per operator the sequence values have room for.
inline constexpr int kMaxParts = 11;
// Parts a PHS message may have.
inline constexpr int kMaxPhsParts = 10;
// Numbers per send call when the setting is 0 or below.
inline constexpr int kDefaultBatchSize = 1000;

struct TNotice {
  enum class TKind { Info, Warning };
  TKind Kind = TKind::Info;
  std::u16string Text;
  bool operator==(const TNotice&) const = default;
};

struct TSchedule {
  bool Checked = false;
  int Year = 0, Month = 0, Day = 0;  // datScheDate
  std::u16string Hour, Minute;       // cbbHour, cbbMin texts
};

// Empty when not checked; else "yyyymmdd" + hour + minute + "00".
std::u16string ScheduleTime(const TSchedule& schedule);

// The sequence value for operator op and part k: the 17-digit stamp of
// `when`, the operator digit, then k in decimal.
std::u16string SequenceValue(base::text::TDateTime when, int op, int part);

struct TSendRequest {
  std::u16string Content;  // memContent
  std::u16string Sign;     // lblSign
  bool UseSign = false;    // chkSign
  bool SingleMode = true;  // rbtnSingle
  bool UsePage = false;    // chkUePage
  std::u16string SchTime;  // ScheduleTime of the page's schedule controls
};

struct TBatch {
  int Operator = 0;
  std::size_t First = 0;  // index into TSendPlan::ByOperator[Operator]
  std::size_t Count = 0;
};

struct TSendPlan {
  std::u16string SchTime;
  TPartLists PartLists;
  int ListedCount = 0;                // entries on the list before deduplication
  std::vector<TRecipient> Recipients;  // sorted, one per number, classified now
  // Indices into Recipients per operator, in list order.
  std::array<std::vector<std::uint32_t>, kOperatorCount> ByOperator;
  std::vector<TBatch> Batches;  // in the order they are sent
  int BatchSize = kDefaultBatchSize;
  std::array<std::array<std::u16string, kMaxParts>, kOperatorCount> Sequences;
  double Cost = 0;  // sum over operators of numbers x parts

  int Count() const { return static_cast<int>(Recipients.size()); }
  int OperatorCount(int op) const { return static_cast<int>(ByOperator[static_cast<std::size_t>(op)].size()); }
  const TRecipient& At(int op, std::size_t i) const {
    return Recipients[ByOperator[static_cast<std::size_t>(op)][i]];
  }
};

struct TPlanResult {
  std::optional<TSendPlan> Plan;    // set when the send may go ahead
  std::optional<TNotice> Refusal;   // set when a check refused (show it)
  // Neither: the user answered No to the confirmation.
};

using TConfirm = std::function<bool(const std::u16string& question)>;

// The confirmation's question for a list of `count` numbers.
std::u16string ConfirmSendText(int count);

// The checks in order: empty list, empty text, the length limit recalculated,
// single-mode length, the confirmation, the small-send allowance (used up
// even when a later check refuses), the parts (every operator that has
// numbers must split; PHS at most 10 parts, every operator at most 11), the
// cost against the balance (equal passes). Then the plan. params: the limits,
// prefix lists, batch size, balance and small-send counters (SmallSendCount
// is decreased here).
TPlanResult PlanSend(const TSendRequest& request, TRecipientStore& recipients, TgParams& params,
                     const TConfirm& confirm, const std::function<base::text::TDateTime()>& clock);

// The parts as the send road uses them: the split in multi mode, the whole
// text with signature as the one part of every operator in single mode.
TSplitResult PartsForSend(const TSendRequest& request, const std::array<int, kOperatorCount>& limits);

// Snapshot, sort, deduplicate, classify and batch; the preparation alone.
void PrepareRecipients(const std::vector<TRecipient>& snapshot, const TgParams& params, int batchSize,
                       TSendPlan& plan);

}  // namespace core::messaging
