#include "core/workbook/biff8_stream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/workbook/bytes_out.h"
#include "core/workbook/workbook.h"

namespace core::workbook {
namespace {

enum : unsigned {
  kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kFont = 0x0031, kXf = 0x00E0,
  kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF,
  kDefColWidth = 0x0055, kColInfo = 0x007D, kDimensions = 0x0200, kLabelSst = 0x00FD, kNumber = 0x0203,
  kWindow2 = 0x023E,
};
constexpr std::size_t kMaxRecordData = 8224;
constexpr unsigned kCellXf = 15;  // the default cell format
constexpr unsigned kTextXf = 16;  // the same with the text number format "@"
constexpr unsigned kTextFormat = 49;
constexpr int kMaxTextLength = 32767;
constexpr int kDefaultWidth = 2340;  // 8.43 characters

void Record(std::string& out, unsigned id, std::string_view data) {
  Put16(out, id);
  Put16(out, static_cast<unsigned>(data.size()));
  out += data;
}

std::string Bof(unsigned type) {
  std::string d;
  Put16(d, 0x0600);  // BIFF8
  Put16(d, type);    // 0x0005 globals, 0x0010 worksheet
  Put16(d, 0x0DBB);  // build
  Put16(d, 0x07CC);  // year
  Put32(d, 0);
  Put32(d, 0x00000006);  // lowest version that can read it: BIFF8
  return d;
}

bool Fits8Bit(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x100; });
}

// A string with a one-byte length: font and sheet names.
void PutShortString(std::string& out, std::u16string_view s) {
  Put8(out, static_cast<unsigned>(s.size()));
  const bool narrow = Fits8Bit(s);
  Put8(out, narrow ? 0 : 1);
  for (char16_t c : s) narrow ? Put8(out, c) : Put16(out, c);
}

std::string Font() {
  std::string d;
  Put16(d, 200);     // 10 points, in twentieths
  Put16(d, 0);       // no attributes
  Put16(d, 0x7FFF);  // automatic colour
  Put16(d, 400);     // normal weight
  Put16(d, 0);
  Put8(d, 0);
  Put8(d, 0);
  Put8(d, 134);  // GB2312 character set
  Put8(d, 0);
  PutShortString(d, u"宋体");
  return d;
}

std::string Xf(unsigned font, unsigned format, bool style, unsigned attributes) {
  std::string d;
  Put16(d, font);
  Put16(d, format);
  Put16(d, style ? 0xFFF5 : 0x0001);  // style: locked, parent 0xFFF; cell: locked, parent style 0
  Put8(d, 0x20);                       // bottom-aligned
  Put8(d, 0);
  Put8(d, 0);
  Put8(d, attributes);
  Put32(d, 0);
  Put32(d, 0);
  Put16(d, 0x20C0);  // automatic pattern colours
  return d;
}

// The shared string table, split into CONTINUE records as the format asks: a
// string's header never splits, and each continued part of a string starts
// with its own one-byte character-size flag.
class SstWriter {
 public:
  SstWriter(std::string& stream, std::uint32_t total, std::uint32_t unique) : stream_(stream) {
    Put32(rec_, total);
    Put32(rec_, unique);
    bucket_ = std::max<std::uint32_t>(8, (unique + 127) / 128);
    Put16(ext_, bucket_);
  }

  void Add(std::u16string_view s) {
    const bool narrow = Fits8Bit(s);
    const std::size_t unit = narrow ? 1 : 2;
    if (rec_.size() + 3 + unit > kMaxRecordData) Flush();
    if (count_++ % bucket_ == 0) {
      Put32(ext_, static_cast<std::uint32_t>(stream_.size() + 4 + rec_.size()));
      Put16(ext_, static_cast<unsigned>(4 + rec_.size()));
      Put16(ext_, 0);
    }
    Put16(rec_, static_cast<unsigned>(s.size()));
    Put8(rec_, narrow ? 0 : 1);
    std::size_t i = 0;
    while (i < s.size()) {
      std::size_t room = (kMaxRecordData - rec_.size()) / unit;
      if (room == 0) {
        Flush();
        Put8(rec_, narrow ? 0 : 1);
        continue;
      }
      const std::size_t n = std::min(s.size() - i, room);
      const std::size_t at = rec_.size();
      rec_.resize(at + n * unit);
      char* p = rec_.data() + at;
      for (const std::size_t end = i + n; i < end; ++i) {
        *p++ = static_cast<char>(s[i] & 0xFF);
        if (!narrow) *p++ = static_cast<char>(s[i] >> 8);
      }
    }
  }

  void Finish() {
    Flush();
    Record(stream_, kExtSst, ext_);
  }

 private:
  void Flush() {
    Record(stream_, id_, rec_);
    rec_.clear();
    id_ = kContinue;
  }

  std::string& stream_;
  std::string rec_;
  std::string ext_;
  unsigned id_ = kSst;
  std::uint32_t bucket_ = 8;
  std::uint32_t count_ = 0;
};

// Each distinct text once, numbered in order of first use: an open-addressing
// table over views into the sheet (no copies of the texts), doubled whenever
// it is half full. A slot keeps the
// upper half of its text's hash beside the number, so that a probe compares
// texts only when their hashes agree.
class StringNumbers {
 public:
  explicit StringNumbers(std::size_t expected) {
    std::size_t size = 1024;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, 0);
    strings_.reserve(expected);
    hashes_.reserve(expected);
  }
  static std::uint64_t Hash(std::u16string_view s) { return std::hash<std::u16string_view>()(s); }
  // The table is far larger than the caches: a caller hashes a few texts
  // ahead and has their slots fetched while it numbers the earlier ones.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
  std::uint32_t Number(std::u16string_view s, std::uint64_t hash) {
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) {
        strings_.push_back(s);
        hashes_.push_back(hash);
        slots_[i] = Tag(hash) | strings_.size();
        if (strings_.size() * 2 > slots_.size()) Grow();
        return static_cast<std::uint32_t>(strings_.size() - 1);
      }
      const auto number = static_cast<std::uint32_t>(slot) - 1;
      if ((slot >> 32 << 32) == Tag(hash) && strings_[number] == s) return number;
    }
  }
  const std::vector<std::u16string_view>& Strings() const { return strings_; }

 private:
  static std::uint64_t Tag(std::uint64_t hash) { return hash >> 32 << 32; }
  std::size_t Mask() const { return slots_.size() - 1; }
  // Twice the slots, at most half of them used.
  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (std::size_t n = 0; n < strings_.size(); ++n) {
      std::size_t i = hashes_[n] & Mask();
      while (slots_[i] != 0) i = (i + 1) & Mask();
      slots_[i] = Tag(hashes_[n]) | (n + 1);
    }
  }

  std::vector<std::uint64_t> slots_;  // 0 empty, else hash tag | (string number + 1)
  std::vector<std::u16string_view> strings_;
  std::vector<std::uint64_t> hashes_;
};

// Text cells on their way to a string number: hashed and their slots fetched
// a few cells ahead, numbered in cell order (so numbers still follow first
// use), the number then written into the cell's record.
class PendingTexts {
 public:
  PendingTexts(StringNumbers& index, std::string& records) : index_(index), records_(records) {}
  void Add(std::u16string_view s, std::size_t numberAt) {
    if (count_ == kAhead) NumberOldest();
    const std::uint64_t hash = StringNumbers::Hash(s);
    index_.Prefetch(hash);
    ring_[(head_ + count_) % kAhead] = {s, hash, numberAt};
    ++count_;
  }
  void Finish() {
    while (count_ > 0) NumberOldest();
  }
  std::uint32_t Total() const { return total_; }

 private:
  static constexpr std::size_t kAhead = 16;
  struct Item {
    std::u16string_view text;
    std::uint64_t hash;
    std::size_t numberAt;
  };
  void NumberOldest() {
    const Item& item = ring_[head_];
    Set32(records_, item.numberAt, index_.Number(item.text, item.hash));
    head_ = (head_ + 1) % kAhead;
    --count_;
    ++total_;
  }
  StringNumbers& index_;
  std::string& records_;
  std::array<Item, kAhead> ring_{};
  std::size_t head_ = 0, count_ = 0;
  std::uint32_t total_ = 0;
};

}  // namespace

TBiff8Pieces BuildBiff8Pieces(const TSheetModel& sheet) {
  if (sheet.Rows.size() > static_cast<std::size_t>(kMaxRows))
    throw EWorkbookError("超过 Excel 文件的行数上限 " + std::to_string(kMaxRows) + "。");
  std::size_t columns = std::max(sheet.TextColumns.size(), sheet.ColumnWidths.size());
  for (const auto& row : sheet.Rows) columns = std::max(columns, row.size());
  if (columns > static_cast<std::size_t>(kMaxColumns))
    throw EWorkbookError("超过 Excel 文件的列数上限 " + std::to_string(kMaxColumns) + "。");

  auto isText = [&sheet](std::size_t c) { return c < sheet.TextColumns.size() && sheet.TextColumns[c]; };

  // One pass over the cells: their records (header, row, column, format,
  // value), the string table (each distinct text once, in order of first
  // use) and the used range for the DIMENSIONS record.
  std::size_t cellCount = 0;
  for (const auto& row : sheet.Rows) cellCount += row.size();
  StringNumbers index(std::min<std::size_t>(sheet.TextsWritten, cellCount));
  std::string cells;
  cells.reserve(cellCount * 18);
  PendingTexts texts(index, cells);
  std::uint32_t firstRow = 0, lastRow = 0;
  unsigned firstCol = 0, lastCol = 0;
  bool any = false;
  for (std::size_t r = 0; r < sheet.Rows.size(); ++r) {
    const auto& row = sheet.Rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto* t = std::get_if<std::u16string>(&row[c]);
      const auto* n = std::get_if<double>(&row[c]);
      if ((!t || t->empty()) && !n) continue;
      if (t && t->size() > static_cast<std::size_t>(kMaxTextLength))
        throw EWorkbookError("单元格文本超过 " + std::to_string(kMaxTextLength) + " 个字符。");
      if (!any) firstRow = static_cast<std::uint32_t>(r), firstCol = static_cast<unsigned>(c);
      any = true;
      lastRow = static_cast<std::uint32_t>(r) + 1;
      firstCol = std::min(firstCol, static_cast<unsigned>(c));
      lastCol = std::max(lastCol, static_cast<unsigned>(c) + 1);
      unsigned char rec[18];
      auto at16 = [&rec](int at, unsigned v) {
        rec[at] = static_cast<unsigned char>(v & 0xFF);
        rec[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
      };
      at16(0, t ? kLabelSst : kNumber);
      at16(2, t ? 10 : 14);
      at16(4, static_cast<unsigned>(r));
      at16(6, static_cast<unsigned>(c));
      at16(8, isText(c) ? kTextXf : kCellXf);
      std::uint64_t value = 0;  // a text's string number is filled in when known
      if (n) std::memcpy(&value, n, sizeof value);
      for (int i = 0; i < 8; ++i) rec[10 + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
      if (t) texts.Add(*t, cells.size() + 10);
      cells.append(reinterpret_cast<const char*>(rec), t ? 14 : 18);
    }
  }
  texts.Finish();
  const std::uint32_t textCells = texts.Total();

  std::string out;
  // Room for everything before the cells at once: the globals, the string
  // table (its texts at two bytes a character at most, with a record header
  // per 8 KiB and its index) and the column formats.
  std::size_t sstBytes = 16;
  for (std::u16string_view text : index.Strings()) sstBytes += 3 + 2 * text.size();
  out.reserve(2048 + sstBytes + sstBytes / kMaxRecordData * 5 + index.Strings().size() / 8 * 8 + columns * 16);
  Record(out, kBof, Bof(0x0005));
  {
    std::string d;
    Put16(d, 1200);  // UTF-16 text
    Record(out, kCodePage, d);
  }
  {
    std::string d;
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 0x3A5C);
    Put16(d, 0x2328);
    Put16(d, 0x0038);
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 1);
    Put16(d, 0x0258);
    Record(out, kWindow1, d);
  }
  for (int i = 0; i < 5; ++i) Record(out, kFont, Font());
  Record(out, kXf, Xf(0, 0, true, 0));
  for (int i = 1; i < 15; ++i) Record(out, kXf, Xf(0, 0, true, 0xF4));
  Record(out, kXf, Xf(0, 0, false, 0));
  Record(out, kXf, Xf(0, kTextFormat, false, 0x04));
  {
    std::string d;
    Put16(d, 0x8000);  // built-in style "Normal" of format 0
    Put8(d, 0);
    Put8(d, 0xFF);
    Record(out, kStyle, d);
  }
  const std::size_t sheetOffsetAt = out.size() + 4;
  {
    std::string d;
    Put32(d, 0);  // patched below
    Put8(d, 0);   // visible
    Put8(d, 0);   // worksheet
    PutShortString(d, sheet.Name.substr(0, 31));
    Record(out, kBoundSheet, d);
  }
  {
    SstWriter sst(out, textCells, static_cast<std::uint32_t>(index.Strings().size()));
    for (std::u16string_view s : index.Strings()) sst.Add(s);
    sst.Finish();
  }
  Record(out, kEof, {});

  Set32(out, sheetOffsetAt, static_cast<std::uint32_t>(out.size()));
  Record(out, kBof, Bof(0x0010));
  {
    std::string d;
    Put16(d, 8);
    Record(out, kDefColWidth, d);
  }
  for (std::size_t c = 0; c < columns; ++c) {
    const int width = c < sheet.ColumnWidths.size() ? sheet.ColumnWidths[c] : 0;
    if (width <= 0 && !isText(c)) continue;
    std::string d;
    Put16(d, static_cast<unsigned>(c));
    Put16(d, static_cast<unsigned>(c));
    Put16(d, static_cast<unsigned>(width > 0 ? std::min(width, 255 * 256) : kDefaultWidth));
    Put16(d, isText(c) ? kTextXf : kCellXf);
    Put16(d, width > 0 ? 0x0002 : 0);  // width set by the writer
    Put16(d, 0);
    Record(out, kColInfo, d);
  }
  {
    std::string d;
    Put32(d, firstRow);
    Put32(d, lastRow);
    Put16(d, firstCol);
    Put16(d, lastCol);
    Put16(d, 0);
    Record(out, kDimensions, d);
  }
  std::string end;
  {
    std::string d;
    Put16(d, 0x06B6);  // grid lines, headings, zeros, selected, default header colour
    Put16(d, 0);
    Put16(d, 0);
    Put32(d, 0x40);
    Put16(d, 0);
    Put16(d, 0);
    Put32(d, 0);
    Record(end, kWindow2, d);
  }
  Record(end, kEof, {});
  return {std::move(out), std::move(cells), std::move(end)};
}

std::string BuildBiff8Stream(const TSheetModel& sheet) {
  TBiff8Pieces pieces = BuildBiff8Pieces(sheet);
  return pieces.Head + pieces.Cells + pieces.Tail;
}

}  // namespace core::workbook
