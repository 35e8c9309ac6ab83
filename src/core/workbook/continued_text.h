// Texts of a record that goes on in CONTINUE records: the shared-string
// table and a formula's string result. Where characters go on in the next
// record, that record opens with a flags byte of its own saying whether they
// go on in 8 or 16 bits; other fields simply go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/workbook/text_pool.h"

namespace core::workbook {

class TContinuedRecords {
 public:
  // The first record's body and those of the CONTINUE records after it.
  explicit TContinuedRecords(std::vector<std::string_view> parts, std::size_t start = 0)
      : parts_(std::move(parts)), at_(start) {}

  unsigned Get16();
  std::uint32_t Get32();
  unsigned Get8();
  void Skip(std::uint64_t bytes);
  // An XLUnicodeRichExtendedString (count, flags, run count and extra size as
  // the flags announce them, characters, runs, extra data) added to pool.
  void ReadRichString(TTextPool& pool);
  // Bytes left in this record and all after it.
  std::uint64_t Remaining() const;
  // No byte left in this record nor in any after it.
  bool AtEnd() const;

 private:
  const unsigned char* Here() const { return reinterpret_cast<const unsigned char*>(parts_[part_].data()) + at_; }
  std::size_t Room() const { return parts_[part_].size() - at_; }
  // Moves into the next record when this one is used up.
  void NextPartIfAtEnd();
  // Header fields lie within one record.
  void NeedInThisRecord(std::size_t bytes);

  std::vector<std::string_view> parts_;
  std::size_t part_ = 0;
  std::size_t at_ = 0;
};

}  // namespace core::workbook
