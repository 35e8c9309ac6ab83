// Where the send road keeps its outcomes: one row per operator, part and
// outcome in the message table, written as the outcomes happen (inserted on
// the first batch, updated as later batches join it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/text/datetime.h"

namespace core::messaging {

struct TSendRow {
  std::u16string LoginId;
  std::u16string SendList;  // the one number, or the number-list file's path
  std::u16string SendText;  // the part's text
  base::text::TDateTime SendTime = 0;
  std::u16string SchTime;
  int ListCount = 0;
  bool Accepted = false;  // accepted: folder 2 (sent), status 1, commit time and sequence;
                          // refused: folder 3 (failed), status 0, neither
  std::u16string Sequence;
};

class TSendRecordStore {
 public:
  virtual ~TSendRecordStore() = default;
  // Stores a new row and returns its id. Throws on failure.
  virtual std::int64_t Insert(const TSendRow& row) = 0;
  // The row now covers listCount numbers listed at sendList. Throws on failure.
  virtual void Update(std::int64_t id, const std::u16string& sendList, int listCount) = 0;

  // Rows for batches whose outcome is not stored yet, all in one change:
  // in the waiting folder (待发送), not accepted, with the part's sequence,
  // listing the batch's numbers, without a commit time while the batch has
  // not been handed to the service. A send cut short (the program killed)
  // leaves them there, so no batch is ever without a row. Returns their ids.
  // Throws on failure.
  virtual std::vector<std::int64_t> InsertPending(const std::vector<TSendRow>& rows) = 0;
  // The batch goes to the service now: its commit time says when.
  virtual void MarkHandedOver(std::int64_t id, base::text::TDateTime when) = 0;
  // Runs `store` (the batch's outcome stored; true when it is) and, when it
  // returns true, removes the pending row: one change, so that the outcome
  // and the pending row never both count the batch, nor neither.
  virtual void Settle(std::int64_t pendingId, const std::function<bool()>& store) = 0;
};

}  // namespace core::messaging
