// Where the send road keeps its outcomes: one row per operator, part and
// outcome in the message table, written as the outcomes happen (inserted on
// the first batch, updated as later batches join it).
#pragma once

#include <cstdint>
#include <string>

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
};

}  // namespace core::messaging
