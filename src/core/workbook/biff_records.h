// A BIFF workbook stream cut into its records: a 2-byte type, a 2-byte size
// and that many bytes of body each.
#pragma once

#include <cstddef>
#include <string_view>

namespace core::workbook {

struct TBiffRecord {
  unsigned Type;
  std::size_t Offset;     // of the record header in the stream
  std::string_view Body;  // a view into the stream
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(Body.data()); }
  std::size_t Size() const { return Body.size(); }
  // Throws EWorkbookDamage naming the record when the body is shorter.
  void Need(std::size_t bytes, const char* what) const;
};

// Walks the records one after the other. Zero bytes after the last record
// pad the stream and are no records. Next throws EWorkbookDamage for a record
// that runs past the stream or is longer than BIFF8 allows. A copy walks on
// from the same place (to look ahead at CONTINUE records).
class TBiffRecordReader {
 public:
  explicit TBiffRecordReader(std::string_view stream)
      : stream_(stream), end_(stream.find_last_not_of('\0') + 1) {}  // npos + 1 == 0
  // False after the last record.
  bool Next(TBiffRecord& record);

 private:
  std::string_view stream_;
  std::size_t end_;
  std::size_t at_ = 0;
};

}  // namespace core::workbook
