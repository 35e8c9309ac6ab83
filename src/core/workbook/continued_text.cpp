/*
 * Reads little-endian fields and rich strings across a record and its CONTINUE records, kept as
 * byte views with a forward-only cursor (part_, at_). Plain fields and skipped bytes cross record
 * boundaries freely. A rich string's header must lie within one record, and its characters may
 * switch between 8 and 16 bits at each boundary. A read past the last record throws
 * EWorkbookDamage.
 */
#include "core/workbook/continued_text.h"

#include <algorithm>

#include "core/workbook/workbook_damage.h"

namespace core::workbook {
namespace {

[[noreturn]] void Damaged(const char* what) { throw EWorkbookDamage(std::string("文件已损坏：") + what); }

}  // namespace

void TContinuedRecords::NextPartIfAtEnd() {
  // A loop rather than a single step, so empty CONTINUE records in between are passed over.
  while (Room() == 0) {
    if (part_ + 1 >= parts_.size()) Damaged("字符串越出记录。");
    ++part_;
    at_ = 0;
  }
}

void TContinuedRecords::NeedInThisRecord(std::size_t bytes) {
  NextPartIfAtEnd();
  if (Room() < bytes) Damaged("字符串的头部越出记录。");
}

unsigned TContinuedRecords::Get8() {
  NeedInThisRecord(1);
  return parts_[part_][at_++] & 0xFFu;
}

unsigned TContinuedRecords::Get16() {
  NeedInThisRecord(2);
  const unsigned v = core::workbook::Get16(Here());
  at_ += 2;
  return v;
}

std::uint32_t TContinuedRecords::Get32() {
  NeedInThisRecord(4);
  const std::uint32_t v = core::workbook::Get32(Here());
  at_ += 4;
  return v;
}

void TContinuedRecords::Skip(std::uint64_t bytes) {
  while (bytes > 0) {
    NextPartIfAtEnd();
    const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, Room()));
    at_ += step;
    bytes -= step;
  }
}

std::uint64_t TContinuedRecords::Remaining() const {
  std::uint64_t left = parts_[part_].size() - at_;
  for (std::size_t p = part_ + 1; p < parts_.size(); ++p) left += parts_[p].size();
  return left;
}

bool TContinuedRecords::AtEnd() const {
  if (at_ < parts_[part_].size()) return false;
  for (std::size_t p = part_ + 1; p < parts_.size(); ++p)
    if (!parts_[p].empty()) return false;
  return true;
}

void TContinuedRecords::ReadRichString(TTextPool& pool) {
  // The character count and the flags byte must both fit in this record before either is read.
  NeedInThisRecord(3);
  std::size_t chars = Get16();
  const unsigned flags = Get8();
  const unsigned runs = (flags & 0x08) ? Get16() : 0;
  const std::uint32_t extra = (flags & 0x04) ? Get32() : 0;
  bool wide = (flags & 0x01) != 0;
  while (chars > 0) {
    if (Room() == 0) {
      // The characters go on in the next record, after a flags byte.
      if (part_ + 1 >= parts_.size()) Damaged("字符串越出记录。");
      ++part_;
      at_ = 0;
      if (Room() == 0) Damaged("字符串的续接记录为空。");
      wide = (Get8() & 0x01) != 0;
    }
    const std::size_t size = wide ? 2 : 1;
    // Example: 5 sixteen-bit characters left with 7 bytes of room takes 3 characters (6 bytes).
    // That leaves one byte, so the next pass finds take zero and throws.
    const std::size_t take = std::min(chars, Room() / size);
    if (take == 0) Damaged("字符串在字符中间断开。");
    pool.AppendBytes(Here(), take, wide);
    at_ += take * size;
    chars -= take;
  }
  pool.Close();
  // Formatting runs take 4 bytes each; they and the extra data are passed over, across records if
  // need be.
  Skip(std::uint64_t{runs} * 4 + extra);
}

}  // namespace core::workbook
