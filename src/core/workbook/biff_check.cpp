#include "core/workbook/biff_check.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/workbook/workbook.h"
#include "core/workbook/workbook_damage.h"

namespace workbook {
namespace {

enum RecordType : unsigned {
  kEof = 0x000A, kDateMode = 0x0022, kFilePass = 0x002F, kContinue = 0x003C, kCodePage = 0x0042,
  kBoundSheet = 0x0085, kMulRk = 0x00BD, kXf = 0x00E0, kSst = 0x00FC, kLabelSst = 0x00FD,
  kDimension = 0x0200, kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kRk = 0x027E,
  kFormat = 0x041E, kBof = 0x0809,
};

constexpr unsigned kBiff8 = 0x0600;
constexpr unsigned kBiff5 = 0x0500;
constexpr std::size_t kBiff8MaxRecord = 8224;
constexpr std::size_t kBiff5MaxRecord = 2080;
constexpr unsigned kGlobals = 0x0005;
constexpr std::size_t kMaxXfRecords = 8192;   // the reader library's table of formats
constexpr std::uint32_t kMaxSharedStrings = 1024 * 1024;
constexpr unsigned kMaxNesting = 8;
// All sheets together: one full sheet's worth of cells.
constexpr std::uint64_t kMaxCells = std::uint64_t{kMaxRows} * kMaxColumns;

[[noreturn]] void Damaged(const std::string& what) { throw EWorkbookDamage("文件已损坏：" + what); }

struct TRecord {
  unsigned Type;
  std::size_t Offset;
  std::string_view Body;
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(Body.data()); }
  std::size_t Size() const { return Body.size(); }
  void Need(std::size_t bytes, const char* what) const {
    if (Body.size() < bytes) Damaged(std::string(what) + "记录过短。");
  }
};

// The length of an XLUnicodeString's header from its flags byte on: the
// flags, then the count of rich-text runs and the size of the extra data when
// the flags announce them. Zero when the header does not fit in `room`.
std::size_t UnicodeHeader(const unsigned char* flags, std::size_t room) {
  if (room < 1) return 0;
  const std::size_t size = 1 + ((*flags & 0x08) ? 2 : 0) + ((*flags & 0x04) ? 4 : 0);
  return size <= room ? size : 0;
}

std::size_t CharSize(unsigned char flags) { return (flags & 0x01) ? 2 : 1; }

std::vector<TRecord> SplitRecords(std::string_view stream) {
  std::vector<TRecord> records;
  const auto* p = reinterpret_cast<const unsigned char*>(stream.data());
  // Zero bytes after the last record pad the stream; they are no records.
  const std::size_t dataEnd = stream.find_last_not_of('\0') + 1;  // npos + 1 == 0
  std::size_t at = 0;
  while (at < dataEnd) {
    if (stream.size() - at < 4) Damaged("记录头不完整。");
    const unsigned type = Get16(p + at);
    const std::size_t size = Get16(p + at + 2);
    if (size > kBiff8MaxRecord) Damaged("记录长度超出限制。");
    if (size > stream.size() - at - 4) Damaged("记录越出数据流。");
    records.push_back({type, at, stream.substr(at + 4, size)});
    at += 4 + size;
  }
  return records;
}

// The shared-string table: the SST record and the CONTINUE records after it.
// A string's header (character count, flags, run count, extra size) lies
// within one record; its characters may go on in the next record after a new
// flags byte; its runs and extra data follow. The reader library follows a
// string into one further record only, and carries runs and extra data over
// into the next record only for a string that was not split: tables that
// need more are refused.
class TSharedStrings {
 public:
  explicit TSharedStrings(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

  void Check() {
    const auto* sst = Bytes(0);
    if (parts_[0].size() < 8) Damaged("共享字符串表记录过短。");
    const std::uint32_t count = Get32(sst + 4);
    if (count > kMaxSharedStrings) Damaged("共享字符串过多。");
    at_ = 8;
    std::size_t carry = 0;  // runs and extra data of the last string still to skip
    for (std::uint32_t i = 0; i < count; ++i) {
      if (at_ >= parts_[part_].size()) {
        NextPart();
        at_ = carry;
        carry = 0;
      }
      carry = OneString();
    }
    if (carry > 0 && (part_ + 1 >= parts_.size() || carry > parts_[part_ + 1].size()))
      Damaged("共享字符串越出记录。");
  }

 private:
  const unsigned char* Bytes(std::size_t part) const {
    return reinterpret_cast<const unsigned char*>(parts_[part].data());
  }

  void NextPart() {
    if (++part_ >= parts_.size()) Damaged("共享字符串表不完整。");
  }

  // Checks the string at at_; returns how far its runs and extra data reach
  // into the next record (zero when they end in this one).
  std::size_t OneString() {
    const std::size_t size = parts_[part_].size();
    const unsigned char* p = Bytes(part_);
    if (at_ > size || size - at_ < 3) Damaged("共享字符串的头部越出记录。");
    const std::size_t chars = Get16(p + at_);
    const unsigned char flags = p[at_ + 2];
    const std::size_t header = UnicodeHeader(p + at_ + 2, size - at_ - 2);
    if (header == 0) Damaged("共享字符串的头部越出记录。");
    const std::uint64_t runs = (flags & 0x08) ? Get16(p + at_ + 3) : 0;
    const std::uint64_t extra = (flags & 0x04) ? Get32(p + at_ + 3 + ((flags & 0x08) ? 2 : 0)) : 0;
    const std::uint64_t skip = runs * 4 + extra;
    at_ += 2 + header;
    const std::size_t room = size - at_;
    const std::size_t need = chars * CharSize(flags);
    if (need <= room) {
      const std::uint64_t end = at_ + need + skip;
      if (end <= size) {
        at_ = static_cast<std::size_t>(end);
        return 0;
      }
      at_ = size;
      return static_cast<std::size_t>(std::min<std::uint64_t>(end - size, kBiff8MaxRecord + 1));
    }
    // Split: the rest of the characters open the next record, after a flags
    // byte of their own, and end there together with runs and extra data.
    if (CharSize(flags) == 2 && room % 2 != 0) Damaged("共享字符串在字符中间断开。");
    const std::size_t rest = chars - room / CharSize(flags);
    NextPart();
    const std::size_t nextSize = parts_[part_].size();
    if (nextSize < 1) Damaged("共享字符串的续接记录为空。");
    const std::uint64_t end = 1 + std::uint64_t{rest} * CharSize(Bytes(part_)[0]) + skip;
    if (end > nextSize) Damaged("共享字符串跨越过多记录。");
    at_ = static_cast<std::size_t>(end);
    return 0;
  }

  std::vector<std::string_view> parts_;
  std::size_t part_ = 0;
  std::size_t at_ = 0;
};

class TBiffCheck {
 public:
  explicit TBiffCheck(std::string_view stream) : records_(SplitRecords(stream)) {}

  std::size_t Check() {
    if (records_.empty() || records_[0].Type != kBof) Damaged("数据流不以 BOF 记录开始。");
    const TRecord& bof = records_[0];
    bof.Need(4, "BOF");
    const unsigned version = Get16(bof.Bytes());
    if (version != kBiff8 && version != kBiff5) Damaged("不支持的工作簿版本。");
    biff8_ = version == kBiff8;
    bof.Need(biff8_ ? 16 : 8, "BOF");
    if (Get16(bof.Bytes() + 2) != kGlobals) Damaged("第一个子流不是工作簿全局数据。");
    const std::size_t maxRecord = biff8_ ? kBiff8MaxRecord : kBiff5MaxRecord;
    unsigned depth = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
      const TRecord& r = records_[i];
      if (r.Size() > maxRecord) Damaged("记录长度超出限制。");
      if (depth == 0 && r.Type != kBof) Damaged("子流不以 BOF 记录开始。");
      switch (r.Type) {
        case kBof:
          r.Need(biff8_ ? 16 : 8, "BOF");
          if (depth == 0) {
            sheetStarts_.insert(r.Offset);
            extents_.push_back({});
          }
          if (++depth > kMaxNesting) Damaged("子流嵌套过深。");
          break;
        case kEof: --depth; break;
        case kFilePass: throw EWorkbookDamage("文件已加密。");
        case kCodePage:
        case kDateMode: r.Need(2, "CODEPAGE/DATEMODE"); break;
        case kBoundSheet: BoundSheet(r); break;
        case kDimension: Dimension(r); break;
        case kFormat: Format(r); break;
        case kXf:
          r.Need(biff8_ ? 20 : 16, "XF");
          if (++xfCount_ > kMaxXfRecords) Damaged("XF 记录过多。");
          break;
        case kSst: SharedStrings(i); break;
        default: Cell(r); break;
      }
    }
    if (depth != 0) Damaged("子流没有 EOF 记录。");
    sheetStarts_.erase(records_[0].Offset);
    for (std::uint32_t offset : sheetOffsets_)
      if (!sheetStarts_.count(offset)) Damaged("工作表位置不指向 BOF 记录。");
    std::uint64_t cells = 0;
    for (const TExtent& e : extents_) cells += e.Rows() * e.Columns();
    if (cells > kMaxCells) Damaged("工作表范围过大。");
    return records_.back().Offset + 4 + records_.back().Size();
  }

 private:
  struct TExtent {
    bool declared = false;
    std::uint64_t rows = 0, columns = 0;        // from DIMENSION
    std::uint64_t lastRow = 0, lastColumn = 0;  // one past the cells seen
    std::uint64_t Rows() const { return declared ? rows : lastRow; }
    std::uint64_t Columns() const { return declared ? columns : lastColumn; }
  };

  void BoundSheet(const TRecord& r) {
    const std::size_t nameAt = biff8_ ? 8 : 7;
    r.Need(nameAt, "BOUNDSHEET");
    const std::size_t chars = r.Bytes()[6];
    const std::size_t charSize = biff8_ ? CharSize(r.Bytes()[7]) : 1;
    if (chars == 0) Damaged("工作表名称为空。");
    if (nameAt + chars * charSize > r.Size()) Damaged("工作表名称越出记录。");
    sheetOffsets_.push_back(Get32(r.Bytes()));
  }

  void Dimension(const TRecord& r) {
    r.Need(biff8_ ? 14 : 10, "DIMENSION");
    TExtent& e = extents_.back();
    e.declared = true;
    e.rows = biff8_ ? Get32(r.Bytes() + 4) : Get16(r.Bytes() + 2);
    e.columns = Get16(r.Bytes() + (biff8_ ? 10 : 6));
    if (e.rows > kMaxRows || e.columns > kMaxColumns) Damaged("工作表范围超出限制。");
  }

  void Format(const TRecord& r) {
    if (biff8_) {
      r.Need(5, "FORMAT");
      const std::size_t chars = Get16(r.Bytes() + 2);
      const std::size_t header = UnicodeHeader(r.Bytes() + 4, r.Size() - 4);
      if (header == 0 || 4 + header + chars * CharSize(r.Bytes()[4]) > r.Size()) Damaged("格式字符串越出记录。");
    } else {
      r.Need(3, "FORMAT");
      if (3 + std::size_t{r.Bytes()[2]} > r.Size()) Damaged("格式字符串越出记录。");
    }
  }

  void SharedStrings(std::size_t i) {
    if (sawSst_) Damaged("共享字符串表重复。");
    sawSst_ = true;
    std::vector<std::string_view> parts{records_[i].Body};
    for (std::size_t j = i + 1; j < records_.size() && records_[j].Type == kContinue; ++j)
      parts.push_back(records_[j].Body);
    TSharedStrings(std::move(parts)).Check();
  }

  // Cell records: row and column, then the value their type needs.
  void Cell(const TRecord& r) {
    std::size_t lastColumnAt = 2;
    switch (r.Type) {
      case kNumber: r.Need(14, "NUMBER"); break;
      case kBoolErr: r.Need(8, "BOOLERR"); break;
      case kRk: r.Need(10, "RK"); break;
      case kLabelSst: r.Need(10, "LABELSST"); break;
      case kMulRk:
        r.Need(12, "MULRK");
        if ((r.Size() - 6) % 6 != 0) Damaged("MULRK 记录长度错误。");
        lastColumnAt = r.Size() - 2;
        if (Get16(r.Bytes() + lastColumnAt) != Get16(r.Bytes() + 2) + (r.Size() - 6) / 6 - 1)
          Damaged("MULRK 记录的列数与长度不符。");
        break;
      case kLabel: Label(r); break;
      default: return;
    }
    const std::uint64_t row = Get16(r.Bytes());
    const std::uint64_t column = Get16(r.Bytes() + lastColumnAt);
    if (column >= kMaxColumns) Damaged("单元格列号超出限制。");
    TExtent& e = extents_.back();
    e.lastRow = std::max(e.lastRow, row + 1);
    e.lastColumn = std::max(e.lastColumn, column + 1);
  }

  void Label(const TRecord& r) {
    r.Need(8, "LABEL");
    const std::size_t chars = Get16(r.Bytes() + 6);
    if (!biff8_) {
      if (8 + chars > r.Size()) Damaged("LABEL 字符串越出记录。");
      return;
    }
    const std::size_t header = UnicodeHeader(r.Bytes() + 8, r.Size() - 8);
    if (header == 0 || 8 + header + chars * CharSize(r.Bytes()[8]) > r.Size()) Damaged("LABEL 字符串越出记录。");
  }

  std::vector<TRecord> records_;
  bool biff8_ = true;
  bool sawSst_ = false;
  std::size_t xfCount_ = 0;
  std::set<std::size_t> sheetStarts_;
  std::vector<std::uint32_t> sheetOffsets_;
  std::vector<TExtent> extents_;
};

}  // namespace

std::size_t CheckBiffStream(std::string_view stream) { return TBiffCheck(stream).Check(); }

}  // namespace workbook
