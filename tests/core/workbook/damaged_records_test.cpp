// Damage inside the workbook stream and its container: every field that would
// lead the reader past its record is refused with "打开文件失败！", while the
// same workbook in its sound form (strings split over CONTINUE records
// included) still reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/file_bytes.h"
#include "biff_builder.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/xls_files.h"
#include "support/temp_folder.h"

namespace core::workbook {
namespace {

// BIFF record type codes used to assemble and damage the test streams; 0x0862 further down stays
// unnamed and serves only as filler of a chosen size.
constexpr unsigned kEof = 0x000A, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                   kDimension = 0x0200, kLabelSst = 0x00FD, kNumber = 0x0203, kLabel = 0x0204, kFormat = 0x041E,
                   kMulRk = 0x00BD, kFilePass = 0x002F;

using test::Bof;
using test::Record;
using test::U16;
using test::U32;

// The parts of a one-sheet BIFF8 workbook, each replaceable by a case.
struct TBook {
  std::string sheetName = "Numbers";
  // Two strings in both the total and the unique count, each with a 16-bit character count and a
  // flags byte of 0 for 8-bit characters, so "Hello" is index 0 and "abc" is index 1.
  std::vector<std::string> sst = {Record(kSst, U32(2) + U32(2) + U16(5) + '\0' + "Hello" + U16(3) + '\0' + "abc")};
  std::string globalsExtra;
  // Record rows and columns count from 0 while Open reads from 1: A1 holds shared string 0, B1
  // holds the number, and A2 holds shared string 1. The number's eight value bytes are what
  // TheSoundBookReads expects to see as "2.5".
  std::string cells = Record(kDimension, U32(0) + U32(2) + U16(0) + U16(2) + U16(0)) +
                      Record(kLabelSst, U16(0) + U16(0) + U16(15) + U32(0)) +
                      Record(kNumber, U16(0) + U16(1) + U16(15) + std::string("\0\0\0\0\0\0\x04\x40", 8)) +
                      Record(kLabelSst, U16(1) + U16(0) + U16(15) + U32(1));
  // Cleared only by the "sheet without its EOF" case.
  bool sheetEof = true;
  // Added to the true sheet offset in BOUNDSHEET, so a nonzero shift points it inside the sheet's
  // BOF instead of at its start.
  std::int64_t sheetOffsetShift = 0;

  // Builds the globals twice. The offset field has a fixed width, so the globals built with offset
  // 0 are exactly as long as the final ones. That length is therefore where the sheet's BOF
  // begins.
  std::string Stream() const {
    auto globals = [&](std::uint32_t offset) {
      // The BOUNDSHEET body is a 4-byte offset, 2 flag bytes, a one-byte character count and a
      // flags byte, then the name. Names longer than 255 characters would wrap the count.
      std::string g = Bof(0x0005) + globalsExtra +
                      Record(kBoundSheet, U32(offset) + U16(0) + char(sheetName.size()) + '\0' + sheetName);
      for (const auto& r : sst) g += r;
      return g + Record(kEof, "");
    };
    // With an empty globalsExtra and the default sst, this is the number that the "first record no
    // BOF" and "sheet name past its record" cases cut at or patch.
    const std::uint32_t offset = static_cast<std::uint32_t>(globals(0).size());
    return globals(static_cast<std::uint32_t>(offset + sheetOffsetShift)) + Bof(0x0010) + cells +
           (sheetEof ? Record(kEof, "") : "");
  }
};

struct TOpenResult {
  bool opened = false;
  std::string error;
  std::u16string a1, b1, a2;
};

// Refusal is recorded only for EWorkbookOpenError. Any other exception escapes and fails the test,
// so it is never taken for a refusal. The cell texts stay empty when the book has no sheet.
TOpenResult Open(const std::string& fileBytes) {
  testing_support::TempFolder dir;
  const auto file = dir / "book.xls";
  base::text::WriteFileBytes(file, fileBytes);
  TXlsWorkbookFiles files;
  TOpenResult result;
  try {
    auto book = files.Open(file);
    result.opened = true;
    if (book->SheetCount() >= 1) {
      // Sheets and cells are numbered from 1 here.
      book->ActivateSheet(1);
      result.a1 = book->CellText(1, 1);
      result.b1 = book->CellText(1, 2);
      result.a2 = book->CellText(2, 1);
    }
  } catch (const EWorkbookOpenError& e) {
    result.error = e.what();
  }
  return result;
}

// Wraps the BIFF stream as a compound file's "Workbook" stream, so each case also goes through the
// container reader.
TOpenResult OpenStream(const std::string& stream) { return Open(BuildCompoundFile(u"Workbook", stream)); }

TEST(DamagedRecords, TheSoundBookReads) {
  const auto r = OpenStream(TBook().Stream());
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(r.a1, u"Hello");
  EXPECT_EQ(r.b1, u"2.5");
  EXPECT_EQ(r.a2, u"abc");
}

// Shared strings may go on in CONTINUE records: a string's characters after
// a flags byte of their own (which may switch to 16-bit characters), a
// string's rich-text runs, or a whole next string.
TEST(DamagedRecords, SharedStringsSplitOverContinueRecordsRead) {
  struct Case {
    const char* name;
    std::vector<std::string> sst;
    const char16_t* a1;
    const char16_t* a2;
  };
  // Both counts stay 2, so every case must still supply "abc" as the second string for A2.
  const std::string head = U32(2) + U32(2);
  const std::vector<Case> cases = {
      {"characters split, 8-bit on",
       {Record(kSst, head + U16(5) + '\0' + "He"), Record(kContinue, std::string(1, '\0') + "llo" + U16(3) + '\0' + "abc")},
       u"Hello", u"abc"},
      {"characters split, 16-bit after",
       {Record(kSst, head + U16(5) + '\0' + "He"),
        Record(kContinue, std::string(1, '\x01') + U16('l') + U16('l') + U16(0x4F60) + U16(3) + '\0' + "abc")},
       u"Hell你", u"abc"},
      {"next string in the next record",
       {Record(kSst, head + U16(5) + '\0' + "Hello"), Record(kContinue, U16(3) + '\0' + "abc")}, u"Hello", u"abc"},
      {"rich-text runs carried into the next record",
       {Record(kSst, head + U16(5) + '\x08' + U16(2) + "Hello" + U32(0)),
        Record(kContinue, U32(0) + U16(3) + '\0' + "abc")},
       u"Hello", u"abc"},
      {"characters over three records",
       {Record(kSst, head + U16(9) + '\0' + "He"), Record(kContinue, std::string(1, '\0') + "ll"),
        Record(kContinue, std::string(1, '\0') + "o, wo" + U16(3) + '\0' + "abc")},
       u"Hello, wo", u"abc"},
      {"rich-text runs over two further records",
       {Record(kSst, head + U16(5) + '\x08' + U16(3) + "Hello" + U32(0)), Record(kContinue, U32(0)),
        Record(kContinue, U32(0) + U16(3) + '\0' + "abc")},
       u"Hello", u"abc"},
  };
  // Only the table is replaced. The cells keep pointing at indices 0 and 1, so A1 and A2 show how
  // each split was joined. In the rich-text cases, the 4-byte runs carry on without a flags byte:
  // 2 runs are 8 bytes split 4 and 4, and 3 runs are 12 bytes split 4, 4 and 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TBook book;
    book.sst = c.sst;
    const auto r = OpenStream(book.Stream());
    ASSERT_TRUE(r.opened) << r.error;
    EXPECT_EQ(r.a1, c.a1);
    EXPECT_EQ(r.a2, c.a2);
  }
}

TEST(DamagedRecords, AreRefused) {
  struct Case {
    const char* name;
    std::string stream;
  };
  std::vector<Case> cases;
  // Each case starts from a fresh sound book and changes one part, so the refusal comes from that
  // single change.
  auto add = [&cases](const char* name, auto change) {
    TBook book;
    change(book);
    cases.push_back({name, book.Stream()});
  };
  const std::string head = U32(2) + U32(2);
  {
    // The BOUNDSHEET's character count (after the BOF's 4 + 16 bytes, its own
    // 4-byte header and 6 bytes of offset and flags) claims 200 characters.
    std::string s = TBook().Stream();
    // Offset 30 holds the sheet name's character count. Claiming 200 characters runs far past
    // "Numbers"'s 7 characters and the end of the record.
    s[20 + 4 + 6] = static_cast<char>(200);
    cases.push_back({"sheet name past its record", s});
  }
  // A shift of 4 lands on the BOF's body instead of its header.
  add("sheet offset not on a BOF record", [](TBook& b) { b.sheetOffsetShift = 4; });
  // The second string declares 3 characters, but the record ends after "a" and no CONTINUE
  // follows.
  add("a shared string cut off by the table's end", [&](TBook& b) {
    b.sst = {Record(kSst, U32(2) + U32(2) + U16(5) + '\0' + "Hello" + U16(3) + '\0' + "a")};
  });
  add("shared string past its record", [&](TBook& b) { b.sst = {Record(kSst, head + U16(500) + '\0' + "Hello")}; });
  // The count is there, but the flags byte is missing.
  add("shared string header past its record", [&](TBook& b) { b.sst = {Record(kSst, head + U16(5))}; });
  // The string declares 9 characters, but both records together hold only 4.
  add("shared string past the last continuation", [&](TBook& b) {
    b.sst = {Record(kSst, head + U16(9) + '\0' + "He"), Record(kContinue, std::string(1, '\0') + "ll")};
  });
  // Two 16-bit characters are declared, but the first record ends after one byte of the first
  // character.
  add("16-bit characters cut in half", [&](TBook& b) {
    b.sst = {Record(kSst, head + U16(2) + '\x01' + "H"), Record(kContinue, std::string(1, '\x01') + std::string("\0i\0", 3) + U16(3) + '\0' + "abc")};
  });
  // 400 runs of 4 bytes ask for 1600 bytes, while the next record holds 4 before the next string.
  add("rich-text runs past the next record", [&](TBook& b) {
    b.sst = {Record(kSst, head + U16(5) + '\x08' + U16(400) + "Hello"), Record(kContinue, U32(0) + U16(3) + '\0' + "abc")};
  });
  // The 0x04 flag is followed by a 4-byte count of 64 extra bytes, but after "llo" only 6 bytes
  // remain.
  add("extra data of a split string past its record", [&](TBook& b) {
    b.sst = {Record(kSst, head + U16(5) + '\x04' + U32(64) + "He"),
             Record(kContinue, std::string(1, '\0') + "llo" + U16(3) + '\0' + "abc")};
  });
  // Adds a second SST record identical to the first.
  add("a second shared-string table", [&](TBook& b) { b.sst.push_back(b.sst[0]); });
  add("label text past its record", [](TBook& b) { b.cells += Record(kLabel, U16(2) + U16(0) + U16(15) + U16(300) + '\0' + "abc"); });
  // The FORMAT text claims 9000 16-bit characters but holds 2 bytes.
  add("format text past its record", [](TBook& b) { b.globalsExtra = Record(kFormat, U16(164) + U16(9000) + '\x01' + "0\0"); });
  // The value has 7 bytes; the sound book's NUMBER has 8.
  add("number record too short", [](TBook& b) { b.cells += Record(kNumber, U16(2) + U16(0) + U16(15) + "1234567"); });
  // There are 7 bytes between the first-column field and the trailing last-column field.
  add("MULRK length not whole values", [](TBook& b) { b.cells += Record(kMulRk, U16(2) + U16(0) + std::string(7, '\0') + U16(0)); });
  // Put in front of the sheet's own DIMENSION record, so the first dimension read declares 300
  // columns.
  add("more columns than a sheet holds", [](TBook& b) { b.cells = Record(kDimension, U32(0) + U32(2) + U16(0) + U16(300) + U16(0)) + b.cells; });
  add("sheet without its EOF", [](TBook& b) { b.sheetEof = false; });
  // Any FILEPASS record in the globals is enough for this case.
  add("encrypted", [](TBook& b) { b.globalsExtra = Record(kFilePass, std::string(54, '\0')); });
  {
    std::string s = TBook().Stream();
    // Dropping the first 20 bytes removes the globals BOF, so the stream starts at BOUNDSHEET.
    cases.push_back({"first record no BOF", s.substr(20)});
    // Cutting the last byte leaves the sheet's EOF header one byte short.
    cases.push_back({"record past the stream end", s.substr(0, s.size() - 1)});
  }
  // A body of 8225 bytes is one more than the 8224 accepted below.
  add("record over the size limit", [](TBook& b) { b.globalsExtra = Record(0x0862, std::string(8225, '\0')); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = OpenStream(c.stream);
    EXPECT_FALSE(r.opened);
    // rfind at position 0 checks that the message starts with the phrase, so further detail may
    // follow it.
    EXPECT_EQ(r.error.rfind("打开文件失败！", 0), 0u) << r.error;
  }
  // The record size limit itself is allowed.
  TBook atLimit;
  atLimit.globalsExtra = Record(0x0862, std::string(8224, '\0'));
  const auto r = OpenStream(atLimit.Stream());
  EXPECT_TRUE(r.opened) << r.error;
  // A2 still reads, which shows the reader stepped over the full-size record to reach the table
  // and the cells.
  EXPECT_EQ(r.a2, u"abc");
}

// Some writers count more shared strings than they write: the table ends
// with its records, and a cell naming a string past its end is empty.
TEST(DamagedRecords, AnOverstatedSharedStringCountReads) {
  TBook book;
  // Both counts say 3, but only index 0 exists. A2 names index 1 and must come out empty rather
  // than refused.
  book.sst = {Record(kSst, U32(3) + U32(3) + U16(5) + '\0' + "Hello")};
  const auto r = OpenStream(book.Stream());
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(r.a1, u"Hello");
  EXPECT_EQ(r.a2, u"");
}

// Zero bytes after the last substream pad the stream, in short and in
// ordinary streams alike.
TEST(DamagedRecords, AStreamPaddedWithZerosReads) {
  // 6000 bytes of padding alone pushes the stream beyond the 4096-byte limit, whatever the book's
  // own size.
  for (std::size_t padding : {3u, 200u, 6000u}) {
    SCOPED_TRACE(padding);
    const auto r = OpenStream(TBook().Stream() + std::string(padding, '\0'));
    ASSERT_TRUE(r.opened) << r.error;
    EXPECT_EQ(r.a1, u"Hello");
  }
}

// A stream of exactly the short-stream limit lives in ordinary sectors.
TEST(DamagedRecords, AStreamOfTheShortStreamLimitReads) {
  TBook book;
  // The right-hand side is evaluated before globalsExtra changes, so the filler body is 4096 minus
  // its 4-byte header minus the sound stream. For a 300-byte stream, the body is 3792 and the
  // total is 300 + 4 + 3792 = 4096.
  book.globalsExtra = Record(0x0862, std::string(4096 - 4 - book.Stream().size(), '\0'));
  ASSERT_EQ(book.Stream().size(), 4096u);
  const auto r = OpenStream(book.Stream());
  ASSERT_TRUE(r.opened) << r.error;
  EXPECT_EQ(r.a1, u"Hello");
  EXPECT_EQ(r.a2, u"abc");
}

// Files that once led an earlier reader past its buffers.
TEST(DamagedRecords, FilesWithFieldsPastTheirRecordsAreRefused) {
  for (const char* name : {"format_text_past_record_a.xls", "format_text_past_record_b.xls",
                           "biff5_label_past_record.xls"}) {
    SCOPED_TRACE(name);
    // These files are complete containers, so they go to Open without BuildCompoundFile.
    const auto bytes = base::text::ReadFileBytes(std::filesystem::path(SMS_TEST_DATA_DIR) / "damaged" / name);
    ASSERT_TRUE(bytes);
    const auto r = Open(*bytes);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.error.rfind("打开文件失败！", 0), 0u) << r.error;
  }
}

}  // namespace
}  // namespace core::workbook
