/*
 * Reads a BIFF8 or BIFF5 workbook stream into a TBiffBook, refusing damaged or encrypted input by
 * throwing EWorkbookDamage. TBookReader walks the records and tracks how deeply BOF/EOF pairs are
 * nested. Records directly inside the first substream go to GlobalsRecord, and those directly
 * inside later substreams go to SheetRecord. The globals' closing EOF runs FinishGlobals, which
 * decodes names and formats and creates one TBiffSheet per listed worksheet, keyed by its
 * BOUNDSHEET offset. A later substream whose BOF sits at such an offset receives cells through
 * Store. Once the stream ends, Finish sorts each sheet's cells and builds its row index and used
 * extent, which Find and TextOf rely on.
 */
#include "core/workbook/biff_book.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "core/db/stored_date.h"
#include "core/workbook/biff_records.h"
#include "core/workbook/cell_text.h"
#include "core/workbook/code_page.h"
#include "core/workbook/continued_text.h"
#include "core/workbook/number_format.h"
#include "core/workbook/workbook.h"
#include "core/workbook/workbook_damage.h"

namespace core::workbook {
namespace {

// Record type codes, compared with TBiffRecord::Type; CONTINUE records reach the switches below
// only to fall into their default cases.
enum RecordType : unsigned {
  kFormula = 0x0006, kEof = 0x000A, kDateMode = 0x0022, kFilePass = 0x002F, kContinue = 0x003C,
  kCodePage = 0x0042, kBoundSheet = 0x0085, kMulRk = 0x00BD, kRString = 0x00D6, kXf = 0x00E0, kSst = 0x00FC,
  kLabelSst = 0x00FD, kDimension = 0x0200, kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205,
  kString = 0x0207, kRk = 0x027E, kFormat = 0x041E, kBof = 0x0809,
};

constexpr unsigned kBiff8 = 0x0600;
constexpr unsigned kBiff5 = 0x0500;
// Read applies this length limit only when the BOF declares BIFF5.
constexpr std::size_t kBiff5MaxRecord = 2080;
constexpr unsigned kGlobals = 0x0005;
constexpr unsigned kWorksheet = 0x0010;
constexpr unsigned kMaxNesting = 8;
// One sheet holds no more cells than its rows and columns make.
constexpr std::uint64_t kMaxCells = std::uint64_t{kMaxRows} * kMaxColumns;

// Every structural failure goes through here, so each message carries the same damage prefix.
[[noreturn]] void Damaged(const std::string& what) { throw EWorkbookDamage("文件已损坏：" + what); }

// Joins two little-endian 32-bit halves, low half first, and copies the 64 bits into a double with
// memcpy rather than a pointer cast.
double LittleEndianDouble(const unsigned char* p) {
  const std::uint64_t bits = std::uint64_t{Get32(p)} | std::uint64_t{Get32(p + 4)} << 32;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// An RK value: a 30-bit integer or the top 30 bits of a double, either
// perhaps divided by 100.
double RkNumber(std::uint32_t rk) {
  // With bit 1 set, the upper 30 bits are a signed integer: 0x0A gives 2 and 0x0B gives 0.02, and
  // shifting the signed value keeps the sign, so 0xFFFFFFFE gives -1. Otherwise the masked bits
  // become the high word of a double whose low word is zero, so 0x3FF00000 gives 1.0.
  double value;
  if (rk & 0x02) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = std::uint64_t{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) ? value / 100 : value;
}

const char16_t* ErrorText(unsigned code) {
  switch (code) {
    case 0x00: return u"#NULL!";
    case 0x07: return u"#DIV/0!";
    case 0x0F: return u"#VALUE!";
    case 0x17: return u"#REF!";
    case 0x1D: return u"#NAME?";
    case 0x24: return u"#NUM!";
    // Any code not listed above yields #N/A.
    default: return u"#N/A";
  }
}

class TBookReader {
 public:
  explicit TBookReader(std::string_view stream) : records_(stream), streamSize_(stream.size()) {}

  TBiffBook Read() {
    TBiffRecord bof;
    // This only vets the first record. The loop below reads from records_ itself, so it meets this
    // BOF again at depth 0, and that is what opens the globals.
    if (!TBiffRecordReader(records_).Next(bof) || bof.Type != kBof) Damaged("数据流不以 BOF 记录开始。");
    bof.Need(4, "BOF");
    const unsigned version = Get16(bof.Bytes());
    if (version != kBiff8 && version != kBiff5) Damaged("不支持的工作簿版本。");
    biff8_ = version == kBiff8;
    bof.Need(biff8_ ? 16 : 8, "BOF");
    if (Get16(bof.Bytes() + 2) != kGlobals) Damaged("第一个子流不是工作簿全局数据。");
    // Only records at depth 1 are handled, which skips whatever a substream nests inside itself.
    unsigned depth = 0;
    bool inGlobals = false;
    bool globalsDone = false;
    TBiffRecord r;
    while (records_.Next(r)) {
      if (!biff8_ && r.Size() > kBiff5MaxRecord) Damaged("记录长度超出限制。");
      if (depth == 0 && r.Type != kBof) Damaged("子流不以 BOF 记录开始。");
      if (r.Type == kBof) {
        r.Need(biff8_ ? 16 : 8, "BOF");
        if (depth == 0) {
          // Only the first top-level substream counts as globals. Every later one is treated as a
          // sheet whatever its BOF says.
          inGlobals = !globalsDone;
          // Cells come from worksheets only: a chart's substream keeps its
          // series data in cell records of its own.
          sheet_ = inGlobals ? nullptr : SheetAt(r.Offset, Get16(r.Bytes() + 2) == kWorksheet);
          // The cell count restarts for each substream, including those whose cells are dropped
          // because sheet_ is null.
          sheetCells_ = 0;
          if (sheet_ != nullptr) ReserveCells(r.Offset);
          // A formula waiting for its STRING record never carries over into another substream.
          pendingFormula_.reset();
        }
        if (++depth > kMaxNesting) Damaged("子流嵌套过深。");
        continue;
      }
      if (r.Type == kEof) {
        // Only the EOF that closes the globals runs FinishGlobals. It must run before any sheet
        // BOF, because SheetAt looks up sheetsByOffset_.
        if (--depth == 0 && inGlobals) {
          FinishGlobals();
          globalsDone = true;
          inGlobals = false;
        }
        continue;
      }
      // Encryption is refused at any depth, since the bodies that follow cannot be read as plain
      // records.
      if (r.Type == kFilePass) throw EWorkbookDamage("文件已加密。");
      if (depth != 1) continue;  // charts and the like inside a sheet
      if (inGlobals)
        GlobalsRecord(r);
      else
        SheetRecord(r);
    }
    // Every BOUNDSHEET offset, listed kind or not, must have started some top-level substream.
    if (depth != 0) Damaged("子流没有 EOF 记录。");
    if (!globalsDone) Damaged("工作簿全局数据不完整。");
    for (std::uint32_t offset : sheetOffsets_)
      if (!seenSheets_.count(offset)) Damaged("工作表位置不指向 BOF 记录。");
    for (TBiffSheet& sheet : book_.Sheets) Finish(sheet);
    return std::move(book_);
  }

 private:
  // Name still views the raw stream bytes; FinishGlobals decodes it once the code page is known.
  struct TSheetEntry {
    std::uint32_t Offset;
    std::string_view Name;
    bool Wide;
  };
  // The kind of sheet in a BOUNDSHEET record: worksheets (dialog sheets
  // share the value) are listed; macro sheets, charts and modules are not.
  static constexpr unsigned kSheetKindWorksheet = 0;

  // ---- workbook globals

  void GlobalsRecord(const TBiffRecord& r) {
    switch (r.Type) {
      case kCodePage:
        r.Need(2, "CODEPAGE");
        // Stays 1252 until a CODEPAGE record sets it.
        codePage_ = Get16(r.Bytes());
        break;
      case kDateMode:
        r.Need(2, "DATEMODE");
        // Only the value 1 selects the 1904 date system; any other value keeps the 1900 system.
        book_.Date1904 = Get16(r.Bytes()) == 1;
        break;
      case kBoundSheet: BoundSheet(r); break;
      case kFormat: Format(r); break;
      case kXf:
        r.Need(biff8_ ? 20 : 16, "XF");
        // The position in xfFormats_ is the XF index that cell records refer to.
        xfFormats_.push_back(Get16(r.Bytes() + 2));
        break;
      case kSst: SharedStrings(r); break;
      default: break;
    }
  }

  // Layout: the offset at byte 0, the kind at byte 5, the character count at byte 6, and in BIFF8
  // a flags byte at 7. For example, a wide BIFF8 name of 3 characters needs 8 + 6 = 14 bytes.
  void BoundSheet(const TBiffRecord& r) {
    const std::size_t nameAt = biff8_ ? 8 : 7;
    r.Need(nameAt, "BOUNDSHEET");
    const std::size_t chars = r.Bytes()[6];
    const bool wide = biff8_ && (r.Bytes()[7] & 0x01);
    if (chars == 0) Damaged("工作表名称为空。");
    if (nameAt + chars * (wide ? 2 : 1) > r.Size()) Damaged("工作表名称越出记录。");
    const std::uint32_t offset = Get32(r.Bytes());
    // Duplicate offsets are refused before the kind filter, so sheets that are not listed are
    // checked too.
    if (!sheetOffsets_.insert(offset).second) Damaged("两个工作表指向同一位置。");
    if (r.Bytes()[5] != kSheetKindWorksheet) return;
    entries_.push_back({offset, r.Body.substr(nameAt, chars * (wide ? 2 : 1)), wide});
  }

  void Format(const TBiffRecord& r) {
    std::u16string text;
    if (biff8_) {
      r.Need(5, "FORMAT");
      const std::size_t chars = Get16(r.Bytes() + 2);
      const std::size_t at = StringStart(r, 4);
      const bool wide = r.Bytes()[4] & 0x01;
      // StringStart returns 0 when the string's header does not fit, and no real start is 0, so 0
      // doubles as failure.
      if (at == 0 || at + chars * (wide ? 2 : 1) > r.Size()) Damaged("格式字符串越出记录。");
      text = Chars(r.Body.substr(at, chars * (wide ? 2 : 1)), wide);
    } else {
      r.Need(3, "FORMAT");
      const std::size_t chars = r.Bytes()[2];
      if (3 + chars > r.Size()) Damaged("格式字符串越出记录。");
      // BIFF5 format text is kept raw until FinishGlobals, because the CODEPAGE record may come
      // after it.
      rawFormats_.emplace_back(Get16(r.Bytes()), r.Body.substr(3, chars));
      return;
    }
    formats_[Get16(r.Bytes())] = DateKindOfFormat(text);
  }

  // The record's body and those of the CONTINUE records after it.
  std::vector<std::string_view> WithContinues(const TBiffRecord& r) const {
    // Looks ahead on a separate reader, so records_ still visits the CONTINUE records later, where
    // they are ignored.
    std::vector<std::string_view> parts{r.Body};
    TBiffRecordReader ahead = records_;
    TBiffRecord next;
    while (ahead.Next(next) && next.Type == kContinue) parts.push_back(next.Body);
    return parts;
  }

  void SharedStrings(const TBiffRecord& r) {
    if (sawSst_) Damaged("共享字符串表重复。");
    sawSst_ = true;
    std::vector<std::string_view> parts = WithContinues(r);
    // The body needs 8 bytes: two 32-bit counts. Reading starts at offset 4, so count is the
    // second of them.
    if (parts[0].size() < 8) Damaged("共享字符串表记录过短。");
    TContinuedRecords in(std::move(parts), 4);
    const std::uint32_t count = in.Get32();
    // Each string takes three bytes at least: no more is reserved than the
    // records can hold, whatever the count says.
    const std::uint64_t room = in.Remaining();
    // Caps the string count at room / 3. For example, a count of 1,000,000 with 3,000 bytes of
    // room reserves 1,000 strings.
    book_.SharedStrings.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, room / 3)),
                                static_cast<std::size_t>(room));
    // Some writers count more strings than they write: the table ends with
    // its records. A string cut off by that end is damage.
    for (std::uint32_t n = 0; n < count && !in.AtEnd(); ++n) in.ReadRichString(book_.SharedStrings);
  }

  // Sheet names and formats in the workbook's code page, which may be named
  // after them; the date kind of every cell format.
  void FinishGlobals() {
    // The last FORMAT for an index wins, because both paths assign into formats_.
    for (const auto& [index, raw] : rawFormats_) formats_[index] = DateKindOfFormat(FromCodePage(raw, codePage_));
    for (unsigned format : xfFormats_) {
      const auto own = formats_.find(format);
      // An XF whose format index has no FORMAT record takes the date kind of the built-in format
      // with that index.
      xfKinds_.push_back(own != formats_.end() ? own->second : DateKindOfBuiltInFormat(format));
    }
    for (const TSheetEntry& e : entries_) {
      TBiffSheet sheet;
      // BIFF8 names are Unicode with their own flags, while BIFF5 names are bytes in the code
      // page.
      sheet.Name = biff8_ ? Chars(e.Name, e.Wide) : FromCodePage(e.Name, codePage_);
      sheetsByOffset_.emplace(e.Offset, book_.Sheets.size());
      book_.Sheets.push_back(std::move(sheet));
    }
  }

  // ---- sheets

  // Room for the cells a sheet's substream can hold, up to the next sheet's:
  // most cell records take 14 bytes or more.
  void ReserveCells(std::size_t offset) {
    // The substream ends at the next BOUNDSHEET offset above this one, or at the stream's end. For
    // example, 1,400 bytes reserve 1400 / 14 + 16 = 116 cells.
    const auto next = sheetOffsets_.upper_bound(offset);
    const std::size_t end = next == sheetOffsets_.end() ? streamSize_ : std::min<std::size_t>(*next, streamSize_);
    if (end > offset) sheet_->Cells.reserve(std::min<std::size_t>((end - offset) / 14 + 16, kMaxCells));
  }

  TBiffSheet* SheetAt(std::size_t offset, bool worksheet) {
    // Every top-level BOF is marked as seen, even a chart's or an unlisted one, so the offset
    // check in Read accepts it.
    seenSheets_.insert(offset);
    const auto it = sheetsByOffset_.find(offset);
    if (it == sheetsByOffset_.end() || !worksheet) return nullptr;
    return &book_.Sheets[it->second];
  }

  void SheetRecord(const TBiffRecord& r) {
    switch (r.Type) {
      case kDimension: {
        r.Need(biff8_ ? 14 : 10, "DIMENSION");
        // DIMENSION is only checked against the limits here; the extent comes from the cells in
        // Finish.
        const std::uint64_t rows = biff8_ ? Get32(r.Bytes() + 4) : Get16(r.Bytes() + 2);
        const std::uint64_t columns = Get16(r.Bytes() + (biff8_ ? 10 : 6));
        if (rows > kMaxRows || columns > kMaxColumns) Damaged("工作表范围超出限制。");
        return;
      }
      case kNumber:
        // In NUMBER, the XF index sits at byte 4 and the double at byte 6, after the row and
        // column.
        r.Need(14, "NUMBER");
        AddNumber(r, LittleEndianDouble(r.Bytes() + 6));
        return;
      case kRk:
        r.Need(10, "RK");
        AddNumber(r, RkNumber(Get32(r.Bytes() + 6)));
        return;
      case kMulRk: MulRk(r); return;
      case kLabelSst:
        r.Need(10, "LABELSST");
        Add(r, TCellKind::SharedText, Get32(r.Bytes() + 6), 0);
        return;
      case kLabel:
      case kRString: Label(r); return;
      case kBoolErr: {
        r.Need(8, "BOOLERR");
        const unsigned value = r.Bytes()[6];
        // A nonzero byte 7 marks an error code; otherwise byte 6 is the boolean.
        const char16_t* text = r.Bytes()[7] ? ErrorText(value) : (value ? u"TRUE" : u"FALSE");
        Add(r, TCellKind::Text, book_.Texts.Add(text), 0);
        return;
      }
      case kFormula: Formula(r); return;
      case kString: FormulaString(r); return;
      default: return;
    }
  }

  void MulRk(const TBiffRecord& r) {
    r.Need(12, "MULRK");
    // After the row and first column come 6-byte entries (a 2-byte XF and a 4-byte RK), and the
    // last 2 bytes hold the last column. A size of 18 gives 2 entries, so the last column must be
    // first + 1.
    if ((r.Size() - 6) % 6 != 0) Damaged("MULRK 记录长度错误。");
    const std::size_t count = (r.Size() - 6) / 6;
    const unsigned first = Get16(r.Bytes() + 2);
    if (Get16(r.Bytes() + r.Size() - 2) != first + count - 1) Damaged("MULRK 记录的列数与长度不符。");
    for (std::size_t k = 0; k < count; ++k) {
      const unsigned char* value = r.Bytes() + 4 + 6 * k;
      // Each entry calls Store directly, because its column differs from the one at the record's
      // start.
      Store(Get16(r.Bytes()), first + k, NumberKind(Get16(value)), 0, RkNumber(Get32(value + 2)));
    }
  }

  void Label(const TBiffRecord& r) {
    r.Need(8, "LABEL");
    // The character count sits at byte 6. BIFF5 bytes begin at 8, while BIFF8 has a flags byte at
    // 8. For RSTRING, the formatting runs after the characters are ignored.
    const std::size_t chars = Get16(r.Bytes() + 6);
    std::size_t at = 8;
    bool wide = false;
    if (biff8_) {
      at = StringStart(r, 8);
      wide = at != 0 && (r.Bytes()[8] & 0x01);
    }
    if (at == 0 || at + chars * (wide ? 2 : 1) > r.Size()) Damaged("LABEL 字符串越出记录。");
    const std::string_view bytes = r.Body.substr(at, chars * (wide ? 2 : 1));
    const std::uint32_t text = biff8_ ? AddChars(bytes, wide) : book_.Texts.Add(FromCodePage(bytes, codePage_));
    Add(r, TCellKind::Text, text, 0);
  }

  // The value the formula had when the file was saved: a number, or in the
  // last two bytes 0xFFFF and the kind of value in the first.
  void Formula(const TBiffRecord& r) {
    r.Need(14, "FORMULA");
    // Resetting here means a STRING record can only belong to the formula directly before it.
    pendingFormula_.reset();
    const unsigned char* result = r.Bytes() + 6;
    // The value is a number unless bytes 6 and 7 of the 8-byte result are 0xFFFF.
    if (Get16(result + 6) != 0xFFFF) {
      AddNumber(r, LittleEndianDouble(result));
      return;
    }
    switch (result[0]) {
      case 0:  // a string, in the STRING record that follows
        // Only the cell's position is kept. If no STRING record follows, the formula leaves no
        // cell.
        pendingFormula_ = TPending{Get16(r.Bytes()), Get16(r.Bytes() + 2)};
        return;
      case 1: Add(r, TCellKind::Text, book_.Texts.Add(result[2] ? u"TRUE" : u"FALSE"), 0); return;
      case 2: Add(r, TCellKind::Text, book_.Texts.Add(ErrorText(result[2])), 0); return;
      default: Add(r, TCellKind::Text, book_.Texts.Add(u""), 0); return;  // an empty string
    }
  }

  void FormulaString(const TBiffRecord& r) {
    // A STRING record with no formula waiting is ignored.
    if (!pendingFormula_) return;
    const TPending cell = *pendingFormula_;
    pendingFormula_.reset();
    std::uint32_t text;
    if (biff8_) {
      TContinuedRecords in(WithContinues(r));
      in.ReadRichString(book_.Texts);
      // ReadRichString appends one text, so the text just read is the pool's last one.
      text = static_cast<std::uint32_t>(book_.Texts.Count() - 1);
    } else {
      r.Need(2, "STRING");
      const std::size_t chars = Get16(r.Bytes());
      if (2 + chars > r.Size()) Damaged("STRING 字符串越出记录。");
      text = book_.Texts.Add(FromCodePage(r.Body.substr(2, chars), codePage_));
    }
    Store(cell.Row, cell.Column, TCellKind::Text, text, 0);
  }

  // ---- cells

  TCellKind NumberKind(unsigned xf) const {
    // An XF index beyond the table, or an absent table, gives a plain number.
    if (xf >= xfKinds_.size()) return TCellKind::Number;
    switch (xfKinds_[xf]) {
      case TDateKind::Date: return TCellKind::Date;
      case TDateKind::Time: return TCellKind::Time;
      case TDateKind::DateTime: return TCellKind::DateTime;
      case TDateKind::Duration: return TCellKind::Duration;
      default: return TCellKind::Number;
    }
  }

  void AddNumber(const TBiffRecord& r, double value) {
    Add(r, NumberKind(Get16(r.Bytes() + 4)), 0, value);
  }

  // A cell record's row and column open its body.
  void Add(const TBiffRecord& r, TCellKind kind, std::uint32_t text, double number) {
    Store(Get16(r.Bytes()), Get16(r.Bytes() + 2), kind, text, number);
  }

  void Store(std::size_t row, std::size_t column, TCellKind kind, std::uint32_t text, double number) {
    if (column >= kMaxColumns) Damaged("单元格列号超出限制。");
    // The count rises before the null check, so the cells of substreams that are not kept are
    // bounded too.
    if (++sheetCells_ > kMaxCells) Damaged("工作表的单元格过多。");
    if (sheet_ == nullptr) return;
    // The row goes above the low 8 bits, which hold the column; Finish and Find decode it with >>
    // 8 and & 0xFF.
    sheet_->Cells.push_back({static_cast<std::uint32_t>(row << 8 | column), kind, text, number});
  }

  void Finish(TBiffSheet& sheet) {
    auto& cells = sheet.Cells;
    const auto byKey = [](const TBiffCell& a, const TBiffCell& b) { return a.Key < b.Key; };
    // A stable sort keeps two records at one place in the order they were read, so the later one
    // ends up last.
    if (!std::is_sorted(cells.begin(), cells.end(), byKey)) std::stable_sort(cells.begin(), cells.end(), byKey);
    const std::size_t rows = cells.empty() ? 0 : (cells.back().Key >> 8) + 1;
    sheet.RowStarts.assign(rows + 1, 0);
    // Walks backwards to fill RowStarts. Keys in rows 0, 0 and 2 give rows = 3 and RowStarts = {0,
    // 2, 2, 3}, so the empty row 1 starts and ends at 2.
    for (std::size_t k = cells.size(), row = rows; k-- > 0;)
      while (row > (cells[k].Key >> 8)) sheet.RowStarts[row--] = static_cast<std::uint32_t>(k + 1);
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const TBiffCell& c = cells[k];
      // Only the last cell at a key counts towards the used extent.
      if (k + 1 < cells.size() && cells[k + 1].Key == c.Key) continue;  // written over
      // Empty texts do not widen UsedRows or UsedColumns; any number does.
      const bool filled = c.Kind == TCellKind::SharedText ? !book_.SharedStrings[c.Text].empty()
                          : c.Kind == TCellKind::Text    ? !book_.Texts[c.Text].empty()
                                                         : true;
      if (!filled) continue;
      sheet.UsedRows = std::max(sheet.UsedRows, static_cast<int>(c.Key >> 8) + 1);
      sheet.UsedColumns = std::max(sheet.UsedColumns, static_cast<int>(c.Key & 0xFF) + 1);
    }
  }

  // ---- strings

  // Where the characters of an XLUnicodeString whose flags byte is at `flags`
  // begin (after the run count and extra size the flags announce); 0 when
  // the header does not fit.
  static std::size_t StringStart(const TBiffRecord& r, std::size_t flags) {
    if (r.Size() <= flags) return 0;
    const unsigned f = r.Bytes()[flags];
    // Flag 0x08 adds a 2-byte run count and flag 0x04 a 4-byte extra size. For example, flags at 8
    // with the value 0x09 start the characters at 11.
    const std::size_t start = flags + 1 + ((f & 0x08) ? 2 : 0) + ((f & 0x04) ? 4 : 0);
    return start <= r.Size() ? start : 0;
  }

  static std::u16string Chars(std::string_view bytes, bool wide) {
    TTextPool pool;
    // The character count is the byte length divided by the character size; a temporary pool does
    // the decoding.
    pool.AppendBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() / (wide ? 2 : 1), wide);
    pool.Close();
    return std::u16string(pool[0]);
  }

  std::uint32_t AddChars(std::string_view bytes, bool wide) {
    book_.Texts.AppendBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() / (wide ? 2 : 1),
                            wide);
    // Close ends the appended text and returns its index in book_.Texts.
    return book_.Texts.Close();
  }

  struct TPending {
    unsigned Row, Column;
  };

  TBiffRecordReader records_;
  std::size_t streamSize_;
  TBiffBook book_;
  bool biff8_ = true;
  unsigned codePage_ = 1252;
  bool sawSst_ = false;
  std::vector<TSheetEntry> entries_;
  std::vector<std::pair<unsigned, std::string_view>> rawFormats_;
  std::map<unsigned, TDateKind> formats_;
  std::vector<unsigned> xfFormats_;
  std::vector<TDateKind> xfKinds_;
  std::map<std::size_t, std::size_t> sheetsByOffset_;
  std::set<std::size_t> sheetOffsets_;  // of every BOUNDSHEET, listed or not
  std::set<std::size_t> seenSheets_;
  // Points into book_.Sheets, which FinishGlobals fills once and which then does not grow.
  TBiffSheet* sheet_ = nullptr;
  std::optional<TPending> pendingFormula_;
  // Bounded by kMaxCells in Store.
  std::uint64_t sheetCells_ = 0;  // cell records of the current substream
};

// Day numbers count from 1899-12-30, except that the 1900 date system takes
// 1900 for a leap year (its day 60 is 29 February 1900): its days 1 to 59
// are one behind. The 1904 system counts from 1904-01-01. Durations ([h]
// formats) count from day 0, 1899-12-30, in either system.
std::optional<std::u16string> DateText(double serial, TCellKind kind, bool date1904) {
  double days = serial;
  // Serials 1 to 59 in the 1900 system move one day on. For example, serial 59 becomes day 60
  // counted from 1899-12-30, which is 28 February 1900.
  if (date1904) days += 1462;
  else if (serial >= 1 && serial < 60) days += 1;
  std::optional<core::db::TStoredDate> date;
  switch (kind) {
    case TCellKind::Duration: date = core::db::StoredDateFromDayNumber(serial); break;
    case TCellKind::Date: date = core::db::StoredDateFromDayNumber(std::floor(days)); break;
    case TCellKind::Time: {
      // A time of day alone, on day 0; a fraction that rounds to a whole day
      // is midnight.
      const long long seconds = std::llround((serial - std::floor(serial)) * 86400.0) % 86400;
      date = core::db::StoredDateFromDayNumber(static_cast<double>(seconds) / 86400.0);
      break;
    }
    // DateTime keeps both the adjusted day and the fraction.
    default: date = core::db::StoredDateFromDayNumber(days); break;
  }
  // When the day number gives no stored date, TextOf falls back to the number.
  if (!date) return std::nullopt;
  return core::db::FormatStoredDate(*date);
}

}  // namespace

const TBiffCell* TBiffSheet::Find(int row, int column) const {
  if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns) return nullptr;
  // A row past the last row holding cells has no RowStarts pair.
  if (static_cast<std::size_t>(row) + 1 >= RowStarts.size()) return nullptr;
  const std::uint32_t key = static_cast<std::uint32_t>(row) << 8 | static_cast<std::uint32_t>(column);
  const auto first = Cells.begin() + RowStarts[row];
  const auto last = Cells.begin() + RowStarts[row + 1];
  // The cells in front of upper_bound include every duplicate of the key, so the one returned is
  // the last, from the later record.
  const auto after =
      std::upper_bound(first, last, key, [](std::uint32_t k, const TBiffCell& c) { return k < c.Key; });
  if (after == first || std::prev(after)->Key != key) return nullptr;
  return &*std::prev(after);
}

std::u16string TBiffBook::TextOf(const TBiffCell& cell) const {
  switch (cell.Kind) {
    case TCellKind::SharedText: return std::u16string(SharedStrings[cell.Text]);
    case TCellKind::Text: return std::u16string(Texts[cell.Text]);
    case TCellKind::Number: return NumberText(cell.Number);
    default:
      // A non-finite value in a date kind is shown as a number, since it has no day.
      if (!std::isfinite(cell.Number)) return NumberText(cell.Number);
      if (auto text = DateText(cell.Number, cell.Kind, Date1904)) return *text;
      return NumberText(cell.Number);
  }
}

// Each call uses a fresh reader, because the reader's state is one pass over one stream.
TBiffBook ReadBiffBook(std::string_view stream) { return TBookReader(stream).Read(); }

}  // namespace core::workbook
