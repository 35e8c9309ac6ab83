// What the reader makes of records our writer never writes but other
// programs do: date and time formats, formula results, booleans and errors,
// the 1904 date system, 8-bit text in the workbook's code page, RK numbers,
// cells out of order or written twice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/text/encoding.h"
#include "biff_builder.h"
#include "core/workbook/biff_book.h"
#include "core/workbook/number_format.h"
#include "core/workbook/workbook_damage.h"

namespace core::workbook {
namespace {

using test::Bof;
using test::Record;
using test::U16;
using test::U32;

constexpr unsigned kEof = 0x000A, kBoundSheet = 0x0085, kXf = 0x00E0, kFormat = 0x041E, kNumber = 0x0203,
                   kRk = 0x027E, kMulRk = 0x00BD, kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205,
                   kDateMode = 0x0022, kCodePage = 0x0042, kLabel = 0x0204;

std::string Double(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}

std::string Cell(unsigned row, unsigned column, unsigned xf) { return U16(row) + U16(column) + U16(xf); }
std::string Number(unsigned row, unsigned column, unsigned xf, double v) {
  return Record(kNumber, Cell(row, column, xf) + Double(v));
}
// A BIFF8 XF record whose format is `format` (the rest of its 20 bytes zero).
std::string Xf(unsigned format) { return Record(kXf, U16(0) + U16(format) + std::string(16, '\0')); }
std::string Format(unsigned index, const std::string& ascii) {
  return Record(kFormat, U16(index) + U16(unsigned(ascii.size())) + '\0' + ascii);
}

// One BIFF8 sheet named "S" after the given globals records.
std::string Biff8Book(const std::string& globals, const std::string& cells) {
  auto head = [&](std::uint32_t offset) {
    return Bof(0x0005) + globals + Record(kBoundSheet, U32(offset) + U16(0) + '\1' + '\0' + "S") + Record(kEof, "");
  };
  const auto offset = static_cast<std::uint32_t>(head(0).size());
  return head(offset) + Bof(0x0010) + cells + Record(kEof, "");
}

std::u16string Text(const TBiffBook& book, int row, int column) {
  const TBiffCell* cell = book.Sheets.at(0).Find(row, column);
  return cell ? book.TextOf(*cell) : u"(empty)";
}

TEST(NumberFormats, DatesAndTimesAreToldFromOtherNumbers) {
  const struct {
    const char16_t* format;
    TDateKind kind;
  } cases[] = {
      {u"yyyy-mm-dd", TDateKind::Date},
      {u"m/d/yy h:mm", TDateKind::DateTime},
      {u"h:mm AM/PM", TDateKind::Time},
      {u"mm:ss", TDateKind::Time},
      {u"[h]:mm:ss", TDateKind::Duration},
      {u"[mm]:ss", TDateKind::Duration},
      {u"[$-804]yyyy\"年\"m\"月\"d\"日\"", TDateKind::Date},
      {u"yyyy/m/d;@", TDateKind::Date},
      {u"mmm-yy", TDateKind::Date},
      {u"General", TDateKind::None},
      {u"0.00_);[Red](0.00)", TDateKind::None},
      {u"#,##0;[Red]-#,##0", TDateKind::None},
      {u"\"days\" 0", TDateKind::None},
      {u"0\\d", TDateKind::None},
      {u"@", TDateKind::None},
      {u"0.00;\"yyyy\"", TDateKind::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.format));
    EXPECT_EQ(DateKindOfFormat(c.format), c.kind);
  }
  EXPECT_EQ(DateKindOfBuiltInFormat(0), TDateKind::None);
  EXPECT_EQ(DateKindOfBuiltInFormat(14), TDateKind::Date);
  EXPECT_EQ(DateKindOfBuiltInFormat(20), TDateKind::Time);
  EXPECT_EQ(DateKindOfBuiltInFormat(22), TDateKind::DateTime);
  EXPECT_EQ(DateKindOfBuiltInFormat(31), TDateKind::Date);  // yyyy"年"m"月"d"日" in Chinese versions
  EXPECT_EQ(DateKindOfBuiltInFormat(46), TDateKind::Duration);  // [h]:mm:ss
  EXPECT_EQ(DateKindOfBuiltInFormat(55), TDateKind::Time);      // 上午/下午h"时"mm"分"
  EXPECT_EQ(DateKindOfBuiltInFormat(57), TDateKind::Date);
  EXPECT_EQ(DateKindOfBuiltInFormat(49), TDateKind::None);  // text
}

TEST(BiffBook, NumbersShowAsTheirCellFormatSays) {
  const double mayDayAfternoon = 45413 + 13.0 / 24 + 45.0 / 1440;  // 2024-05-01 13:45
  const std::string globals = Format(164, "yyyy\"\xC4\xEA\"m") + Format(165, "0.00") + Xf(0) + Xf(14) + Xf(22) +
                              Xf(21) + Xf(164) + Xf(165) + Xf(46);
  std::string cells;
  for (unsigned xf = 0; xf <= 6; ++xf) cells += Number(0, xf, xf, mayDayAfternoon);
  cells += Number(1, 0, 1, 1) + Number(1, 1, 1, 61) + Number(1, 2, 3, 0.999999999) + Number(1, 3, 99, 5) +
           Number(2, 0, 6, 1.25) + Number(2, 1, 2, 0.5);
  const TBiffBook book = ReadBiffBook(Biff8Book(globals, cells));
  EXPECT_EQ(Text(book, 0, 0), u"45413.5729166667");
  EXPECT_EQ(Text(book, 0, 1), u"2024-05-01 00:00:00");
  EXPECT_EQ(Text(book, 0, 2), u"2024-05-01 13:45:00");
  EXPECT_EQ(Text(book, 0, 3), u"1899-12-30 13:45:00");
  EXPECT_EQ(Text(book, 0, 4), u"2024-05-01 00:00:00");
  EXPECT_EQ(Text(book, 0, 5), u"45413.5729166667");
  EXPECT_EQ(Text(book, 0, 6), u"2024-05-01 13:45:00");  // a duration keeps its days
  // Day 1 is 1 January 1900; day 61, after the leap day 1900 never had, 1 March.
  EXPECT_EQ(Text(book, 1, 0), u"1900-01-01 00:00:00");
  EXPECT_EQ(Text(book, 1, 1), u"1900-03-01 00:00:00");
  EXPECT_EQ(Text(book, 1, 2), u"1899-12-30 00:00:00");  // a time that rounds to midnight
  EXPECT_EQ(Text(book, 1, 3), u"5");                    // a format number no XF has
  EXPECT_EQ(Text(book, 2, 0), u"1899-12-31 06:00:00");  // 30 hours
  EXPECT_EQ(Text(book, 2, 1), u"1899-12-30 12:00:00");  // day 0 is the same in every kind
}

TEST(BiffBook, The1904DateSystemCountsFromItsOwnStart) {
  const std::string globals = Record(kDateMode, U16(1)) + Xf(0) + Xf(14);
  const TBiffBook book = ReadBiffBook(Biff8Book(globals, Number(0, 0, 1, 43951)));
  EXPECT_EQ(Text(book, 0, 0), u"2024-05-01 00:00:00");
}

TEST(BiffBook, FormulasShowTheValueTheyHadWhenSaved) {
  const std::string noFormula = U16(0) + U32(0) + U16(0);  // options, chain, empty token list
  auto special = [](unsigned kind, unsigned value) {
    return std::string(1, char(kind)) + '\0' + char(value) + std::string(3, '\0') + U16(0xFFFF);
  };
  const std::string cells =
      Record(kFormula, Cell(0, 0, 1) + Double(45413) + noFormula) +
      Record(kFormula, Cell(0, 1, 0) + special(0, 0) + noFormula) +
      Record(kString, U16(3) + '\1' + U16(0x60A8) + U16(0x597D) + U16('!')) +
      Record(kFormula, Cell(0, 2, 0) + special(1, 1) + noFormula) +
      Record(kFormula, Cell(0, 3, 0) + special(2, 0x07) + noFormula) +
      Number(0, 4, 0, 1) + Record(kFormula, Cell(0, 4, 0) + special(3, 0) + noFormula) +
      Record(kBoolErr, Cell(1, 0, 0) + '\0' + '\0') + Record(kBoolErr, Cell(1, 1, 0) + '\x2A' + '\1');
  const TBiffBook book = ReadBiffBook(Biff8Book(Xf(0) + Xf(14), cells));
  EXPECT_EQ(Text(book, 0, 0), u"2024-05-01 00:00:00");
  EXPECT_EQ(Text(book, 0, 1), u"您好!");
  EXPECT_EQ(Text(book, 0, 2), u"TRUE");
  EXPECT_EQ(Text(book, 0, 3), u"#DIV/0!");
  EXPECT_EQ(Text(book, 0, 4), u"");  // the empty result replaces the number before it
  EXPECT_EQ(Text(book, 1, 0), u"FALSE");
  EXPECT_EQ(Text(book, 1, 1), u"#N/A");
}

TEST(BiffBook, RkNumbersAndCellsOutOfOrderOrWrittenTwice) {
  auto rk = [](std::uint32_t v) { return U32(v); };
  const std::string cells =
      Record(kRk, Cell(3, 0, 0) + rk(13812345 << 2 | 2)) +            // an integer
      Record(kRk, Cell(3, 1, 0) + rk(static_cast<std::uint32_t>(-250) << 2 | 3)) +  // an integer / 100
      Record(kMulRk, Cell(0, 1, 0) + rk(7 << 2 | 2) + U16(0) + rk(0x3FF80000) + U16(0) + rk(0x3FF80001) + U16(3)) +
      Number(0, 0, 0, 1) + Number(0, 0, 0, 2) +                       // written twice: the later holds
      Record(kLabel, Cell(5, 7, 0) + U16(0) + '\0');                   // an empty text
  const TBiffBook book = ReadBiffBook(Biff8Book(Xf(0), cells));
  EXPECT_EQ(Text(book, 3, 0), u"13812345");
  EXPECT_EQ(Text(book, 3, 1), u"-2.5");
  EXPECT_EQ(Text(book, 0, 1), u"7");
  EXPECT_EQ(Text(book, 0, 2), u"1.5");
  EXPECT_EQ(Text(book, 0, 3), u"0.015");
  EXPECT_EQ(Text(book, 0, 0), u"2");
  EXPECT_EQ(Text(book, 2, 0), u"(empty)");
  // The empty text at row 6, column 8 is no used cell.
  EXPECT_EQ(book.Sheets[0].UsedRows, 4);
  EXPECT_EQ(book.Sheets[0].UsedColumns, 4);
}

// BIFF5: 8-bit sheet names and texts in the workbook's code page.
TEST(BiffBook, Biff5TextIsReadInTheWorkbooksCodePage) {
  auto bof5 = [](unsigned kind) { return Record(0x0809, U16(0x0500) + U16(kind) + std::string(4, '\0')); };
  auto book5 = [&](unsigned codePage, const std::string& name, const std::string& text) {
    auto head = [&](std::uint32_t offset) {
      return bof5(0x0005) + Record(kCodePage, U16(codePage)) + Record(kXf, std::string(16, '\0')) +
             Record(kBoundSheet, U32(offset) + U16(0) + char(name.size()) + name) + Record(kEof, "");
    };
    const auto offset = static_cast<std::uint32_t>(head(0).size());
    return head(offset) + bof5(0x0010) + Record(kLabel, Cell(0, 0, 0) + U16(unsigned(text.size())) + text) +
           Record(kEof, "");
  };
  const TBiffBook gbk = ReadBiffBook(book5(936, base::text::ToGbk(u"号码"), base::text::ToGbk(u"您好，明天开会")));
  EXPECT_EQ(gbk.Sheets.at(0).Name, u"号码");
  EXPECT_EQ(Text(gbk, 0, 0), u"您好，明天开会");
  const TBiffBook western = ReadBiffBook(book5(1252, "Caf\xE9", "\x80 5 \x93ok\x94"));
  EXPECT_EQ(western.Sheets.at(0).Name, u"Café");
  EXPECT_EQ(Text(western, 0, 0), u"€ 5 “ok”");
}

// A chart sheet is no worksheet: it is not listed, and the series data its
// substream keeps in cell records are no cells of any sheet.
TEST(BiffBook, OnlyWorksheetsAreListed) {
  auto sheetEntry = [](std::uint32_t offset, char kind, const std::string& name) {
    return Record(kBoundSheet, U32(offset) + '\0' + kind + char(name.size()) + '\0' + name);
  };
  auto head = [&](std::uint32_t chart, std::uint32_t sheet) {
    return Bof(0x0005) + Xf(0) + sheetEntry(chart, 2, "Chart1") + sheetEntry(sheet, 0, "Data") + Record(kEof, "");
  };
  const auto chartAt = static_cast<std::uint32_t>(head(0, 0).size());
  const std::string chart = Bof(0x0020) + Number(0, 0, 0, 111) + Record(kEof, "");
  const auto sheetAt = static_cast<std::uint32_t>(chartAt + chart.size());
  const TBiffBook book =
      ReadBiffBook(head(chartAt, sheetAt) + chart + Bof(0x0010) + Number(1, 1, 0, 7) + Record(kEof, ""));
  ASSERT_EQ(book.Sheets.size(), 1u);
  EXPECT_EQ(book.Sheets[0].Name, u"Data");
  ASSERT_EQ(book.Sheets[0].Cells.size(), 1u);
  EXPECT_EQ(Text(book, 1, 1), u"7");
  // Two entries on one substream are damage.
  EXPECT_THROW(ReadBiffBook(head(sheetAt, sheetAt) + chart + Bof(0x0010) + Record(kEof, "")), EWorkbookDamage);
}

TEST(BiffBook, AMissingGlobalsEndOrAColumnPastTheSheetIsRefused) {
  EXPECT_THROW(ReadBiffBook(Bof(0x0005) + Xf(0)), EWorkbookDamage);
  EXPECT_THROW(ReadBiffBook(Biff8Book(Xf(0), Record(kNumber, Cell(0, 300, 0) + Double(1)))), EWorkbookDamage);
}

}  // namespace
}  // namespace core::workbook
