/*
 * Cuts a BIFF stream into records: Next reads the 2-byte type and size at the current offset,
 * checks the size, returns the body as a view into the stream and moves past it.
 */
#include "core/workbook/biff_records.h"

#include <string>

#include "core/workbook/workbook_damage.h"

namespace core::workbook {

void TBiffRecord::Need(std::size_t bytes, const char* what) const {
  if (Body.size() < bytes) throw EWorkbookDamage("文件已损坏：" + std::string(what) + "记录过短。");
}

bool TBiffRecordReader::Next(TBiffRecord& record) {
  constexpr std::size_t kLongestRecord = 8224;  // BIFF8's limit; BIFF5's is lower
  if (at_ >= end_) return false;
  if (stream_.size() - at_ < 4) throw EWorkbookDamage("文件已损坏：记录头不完整。");
  const auto* p = reinterpret_cast<const unsigned char*>(stream_.data()) + at_;
  const unsigned type = Get16(p);
  const std::size_t size = Get16(p + 2);
  if (size > kLongestRecord) throw EWorkbookDamage("文件已损坏：记录长度超出限制。");
  // The body is measured against the whole stream, not against end_, because a last record may end
  // in zero bytes that end_ counted as padding.
  if (size > stream_.size() - at_ - 4) throw EWorkbookDamage("文件已损坏：记录越出数据流。");
  record = {type, at_, stream_.substr(at_ + 4, size)};
  at_ += 4 + size;
  return true;
}

}  // namespace core::workbook
