// Caller-ID reports out of the modem's bytes: the layouts modems print, where
// one report ends and the next begins, a report split anywhere across reads,
// and line noise kept bounded and counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/callerid/callerid_reader.h"

namespace {

using core::TCallerIdReader;
using core::TCallerIdReport;
using Reports = std::vector<TCallerIdReport>;

// The report of the common layout: DATE, TIME and NMBR lines, each ended
// by CR LF.
const std::string kChunk = "DATE=1206\r\nTIME=1432\r\nNMBR=13800138000\r\n";

Reports FeedAll(const std::vector<std::string>& chunks) {
  TCallerIdReader reader;
  Reports all;
  for (const std::string& chunk : chunks) {
    const Reports got = reader.Feed(chunk);
    all.insert(all.end(), got.begin(), got.end());
  }
  return all;
}

}  // namespace

namespace core {
void PrintTo(const TCallerIdReport& r, std::ostream* os) { *os << "{\"" << r.Number << "\", \"" << r.Time << "\"}"; }
}  // namespace core

namespace {

TEST(CallerIdReader, LayoutsGiveTheNumberAndTheTime) {
  struct Case {
    const char* name;
    std::string bytes;
    Reports expected;
  };
  const Case cases[] = {
      {"date, time, number", kChunk, {{"13800138000", "1432"}}},
      {"blanks around the equals sign",
       "DATE = 1206\r\nTIME = 1432\r\nNMBR = 13800138000\r\n", {{"13800138000", "1432"}}},
      {"ring lines and blank lines around it",
       "\r\nRING\r\n\r\nDATE=1206\r\nTIME=1432\r\nNMBR=13800138000\r\n\r\nRING\r\n", {{"13800138000", "1432"}}},
      {"name and message after the number",
       "DATE = 1206\r\nTIME = 1432\r\nNMBR = 13800138000\r\nNAME = ZHANG SAN\r\nMESG = 0102\r\n",
       {{"13800138000", "1432"}}},
      {"name before the number",
       "DATE=1206\r\nTIME=1432\r\nNAME=ZHANG\r\nNMBR=13800138000\r\n", {{"13800138000", "1432"}}},
      {"number before the time", "NMBR=13800138000\r\nTIME=1432\r\n", {{"13800138000", "1432"}}},
      {"lines ended by LF alone", "DATE=1206\nTIME=1432\nNMBR=13800138000\n", {{"13800138000", "1432"}}},
      {"lines ended by CR alone", "DATE=1206\rTIME=1432\rNMBR=13800138000\r", {{"13800138000", "1432"}}},
      {"blanks inside the number are dropped", "TIME=1432\r\nNMBR=138 0013 8000\r\n", {{"13800138000", "1432"}}},
      {"a tab around the number is trimmed", "TIME=1432\r\nNMBR=\t0571888\t\r\n", {{"0571888", "1432"}}},
      {"the number as printed, not only digits", "TIME=0905\r\nNMBR=P\r\n", {{"P", "0905"}}},
      {"an empty number still ends its line", "TIME=0905\r\nNMBR=\r\n", {{"", "0905"}}},
      {"two reports in one chunk",
       "DATE=1206\r\nTIME=1432\r\nNMBR=13800138000\r\n\r\nRING\r\nDATE=1206\r\nTIME=1432\r\nNMBR=13900139000\r\n",
       {{"13800138000", "1432"}, {"13900139000", "1432"}}},
      // A time not in four digits still makes the call a report.
      {"a time with a colon", "DATE=1206\r\nTIME=09:34\r\nNMBR=13800138000\r\n", {{"13800138000", "09:34"}}},
      {"a time of fewer than four digits", "TIME=143\r\nNMBR=13800138000\r\n", {{"13800138000", "143"}}},
      {"a time that is no digits", "TIME=ab:c\r\nNMBR=13800138000\r\n", {{"13800138000", "ab:c"}}},
      {"an empty time", "TIME=\r\nNMBR=13800138000\r\n", {{"13800138000", ""}}},
      // Tags in lower case.
      {"lower-case tags", "date=1206\r\ntime=1432\r\nnmbr=13800138000\r\n", {{"13800138000", "1432"}}},
      {"mixed-case tags", "Time = 1432\r\nNmbr = 13800138000\r\nName = ZHANG\r\n\r\nRing\r\n",
       {{"13800138000", "1432"}}},
      // Nothing to hand back (yet).
      {"no number line", "DATE=1206\r\nTIME=1432\r\nNAME=ZHANG\r\n\r\n", {}},
      {"the number line not yet ended", "DATE=1206\r\nTIME=1432\r\nNMBR=13800138000", {}},
      {"a number whose report has not ended: its time may follow",
       "DATE=1206\r\nNMBR=13800138000\r\nNAME=ZHANG\r\n", {}},
      {"plain modem talk", "ATZ\r\nOK\r\nRING\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FeedAll({c.bytes}), c.expected);
  }
}

// A report never takes a value from another one: a blank line, a RING or
// DATE line or a second NMBR line ends the report being read. A report that
// ended with a number but no time is a call without a time; one that ended
// with a time but no number is no call.
TEST(CallerIdReader, AReportEndsAtABlankLineARingADateOrASecondNumber) {
  struct Case {
    const char* name;
    std::string bytes;
    Reports expected;
  };
  const Case cases[] = {
      // A number alone, then reports whose TIME comes first: each call keeps
      // its own number.
      {"a number alone, then two reports with the time first",
       "NMBR=13800000050\r\n\r\nTIME=0950\r\nNMBR=13800000051\r\nTIME=0951\r\nNMBR=13800000052\r\n",
       {{"13800000050", ""}, {"13800000051", "0950"}, {"13800000052", "0951"}}},
      {"the same with blank lines between the reports",
       "NMBR=13800000050\r\n\r\nTIME=0950\r\nNMBR=13800000051\r\n\r\nTIME=0951\r\nNMBR=13800000052\r\n\r\n",
       {{"13800000050", ""}, {"13800000051", "0950"}, {"13800000052", "0951"}}},
      {"a number alone ended by LF LF", "NMBR=13800000050\n\nTIME=0950\nNMBR=13800000051\n",
       {{"13800000050", ""}, {"13800000051", "0950"}}},
      {"a number alone ended by CR CR", "NMBR=13800000050\r\rTIME=0950\rNMBR=13800000051\r",
       {{"13800000050", ""}, {"13800000051", "0950"}}},
      {"a blank line of blanks", "NMBR=13800000050\r\n  \r\nTIME=0950\r\nNMBR=13800000051\r\n",
       {{"13800000050", ""}, {"13800000051", "0950"}}},
      {"a number alone ended by a ring", "NMBR=13800138000\r\nRING\r\nTIME=1433\r\nNMBR=13900139000\r\n",
       {{"13800138000", ""}, {"13900139000", "1433"}}},
      {"a number alone ended by the next report's date",
       "DATE=1206\r\nNMBR=13800138000\r\nDATE=1206\r\nTIME=1433\r\nNMBR=13900139000\r\n",
       {{"13800138000", ""}, {"13900139000", "1433"}}},
      {"a number alone ended by a second number",
       "NMBR=13800138000\r\nNMBR=13900139000\r\nTIME=1433\r\n",
       {{"13800138000", ""}, {"13900139000", "1433"}}},
      {"a number alone, name and message, then a blank line",
       "DATE=1206\r\nNMBR=13800138000\r\nNAME=ZHANG\r\nMESG=0102\r\n\r\n", {{"13800138000", ""}}},
      {"a number alone in lower case", "nmbr=13800138000\r\n\r\n", {{"13800138000", ""}}},
      // A time alone is no call and is not lent to the next number.
      {"a time alone, then a number alone", "TIME=0950\r\n\r\nNMBR=13800000051\r\n\r\n",
       {{"13800000051", ""}}},
      {"a time alone ended by a ring", "TIME=0950\r\nRING\r\nNMBR=13800000051\r\nRING\r\n",
       {{"13800000051", ""}}},
      {"a time alone ended by a date", "TIME=0950\r\nDATE=1206\r\nNMBR=13800000051\r\n\r\n",
       {{"13800000051", ""}}},
      // Once a report is whole, the next TIME or NMBR begins the next one.
      {"whole reports without anything between them",
       "TIME=1432\r\nNMBR=13800138000\r\nTIME=1433\r\nNMBR=13900139000\r\n",
       {{"13800138000", "1432"}, {"13900139000", "1433"}}},
      {"whole reports number first without anything between them",
       "NMBR=13800138000\r\nTIME=1432\r\nNMBR=13900139000\r\nTIME=1433\r\n",
       {{"13800138000", "1432"}, {"13900139000", "1433"}}},
      {"a blank line inside a report parts it",
       "DATE=1206\r\nTIME=1432\r\n\r\nNMBR=13800138000\r\n\r\n", {{"13800138000", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FeedAll({c.bytes}), c.expected);
  }
}

TEST(CallerIdReader, LaterLinesNeverBecomePartOfTheNumber) {
  // Also when the later lines arrive in the same read as the number.
  const Reports got = FeedAll({"TIME = 1432\r\nNMBR = 13800138000\r\nNAME = NMBR TIME\r\nMESG = 1234\r\n"});
  EXPECT_EQ(got, (Reports{{"13800138000", "1432"}}));
}

TEST(CallerIdReader, AReportSplitAtEveryPositionIsReportedOnce) {
  const struct {
    std::string bytes;
    Reports expected;
  } layouts[] = {
      {kChunk, {{"13800138000", "1432"}}},
      {"\r\nRING\r\n\r\nDATE = 1206\r\nTIME = 1432\r\nNMBR = 13800138000\r\nNAME = ZHANG SAN\r\n\r\n",
       {{"13800138000", "1432"}}},
      // A line end cut between its CR and its LF is no blank line.
      {"NMBR=13800000050\r\n\r\nTIME=0950\r\nNMBR=13800000051\r\nNMBR=13800000052\r\nTIME=0951\r\n",
       {{"13800000050", ""}, {"13800000051", "0950"}, {"13800000052", "0951"}}},
  };
  for (const auto& layout : layouts) {
    for (std::size_t at = 0; at <= layout.bytes.size(); ++at) {
      SCOPED_TRACE(testing::Message() << "split at " << at << " of " << layout.bytes);
      EXPECT_EQ(FeedAll({layout.bytes.substr(0, at), layout.bytes.substr(at)}), layout.expected);
    }
  }
}

TEST(CallerIdReader, AReportOneByteAtATime) {
  std::vector<std::string> bytes;
  for (const char c : kChunk) bytes.emplace_back(1, c);
  EXPECT_EQ(FeedAll(bytes), (Reports{{"13800138000", "1432"}}));
}

TEST(CallerIdReader, TheReportIsHandedBackWhenItsLastLineEnds) {
  TCallerIdReader reader;
  EXPECT_TRUE(reader.Feed("DATE=1206\r\nTIME=1432\r\nNMBR=13800138000").empty());
  EXPECT_EQ(reader.Feed("\r\n"), (Reports{{"13800138000", "1432"}}));
  // Handed back once: more lines do not repeat it.
  EXPECT_TRUE(reader.Feed("NAME=ZHANG\r\n\r\n").empty());
}

TEST(CallerIdReader, LineNoiseIsCappedAndTheNextReportStillRead) {
  TCallerIdReader reader;
  const std::string noise(4096, 'x');
  for (int i = 0; i < 256; ++i) {  // 1 MiB without a line end
    EXPECT_TRUE(reader.Feed(noise).empty());
    ASSERT_LE(reader.Kept(), TCallerIdReader::MaxLineLength);
  }
  // The end of the over-long line is noise too, though it looks like a field.
  EXPECT_TRUE(reader.Feed("NMBR=13700137000\r\nTIME=1431\r\n").empty());
  EXPECT_EQ(reader.Feed("NMBR=13800138000\r\n"), (Reports{{"13800138000", "1431"}}));
}

TEST(CallerIdReader, TheEndOfAnOverlongLineIsNoiseWhateverItsLength) {
  // Wherever the noise is cut, what follows it on its line is never read.
  for (std::size_t length = 1000; length < 1600; ++length) {
    SCOPED_TRACE(testing::Message() << length << " bytes of noise");
    TCallerIdReader reader;
    const Reports got = reader.Feed(std::string(length, '7') + "NMBR=13700137000\r\nTIME=1431\r\nNMBR=13800138000\r\n");
    ASSERT_EQ(got, (Reports{{"13800138000", "1431"}}));
  }
}

// Noise is what no report uses: lines of no report tag and over-long lines,
// counted byte for byte without their line ends; reports, their NAME and
// MESG lines and empty lines are no noise.
TEST(CallerIdReader, NoiseIsCountedWhereverTheChunksAreCut) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t noise;
  } cases[] = {
      {"reports only", kChunk + "NAME = ZHANG\r\nMESG=01\r\n\r\nRING\r\n", 0},
      {"the modem's answer", "AT+VCID=1\r\nOK\r\n", 11},
      {"bytes of no line", "\xff\xfe x\r\n" + kChunk, 4},
      {"an over-long line", std::string(300, 'z') + "\r\n" + kChunk, 300},
      {"an over-long line never ended", std::string(5000, 'z'), 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t at = 0; at <= c.bytes.size(); at += 7) {
      TCallerIdReader reader;
      reader.Feed(c.bytes.substr(0, at));
      reader.Feed(c.bytes.substr(at));
      ASSERT_EQ(reader.NoiseBytes(), c.noise) << "split at " << at;
    }
  }
}

TEST(CallerIdReader, NoiseIsNotedAtEachDoublingFromOneKibibyte) {
  const struct {
    std::size_t before, after;
    bool due;
  } cases[] = {
      {0, 1023, false}, {0, 1024, true},     {1023, 1024, true},  {1024, 2047, false},
      {1024, 2048, true}, {2000, 5000, true}, {4096, 8191, false}, {0, 0, false},
      {1 << 20, (1 << 20) + 1, false},       {(1 << 21) - 1, 1 << 21, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::NoiseNoteDue(c.before, c.after), c.due) << c.before << " -> " << c.after;

  // 1.5 MB of noise in lines of 1000 bytes: one note at each of the eleven
  // marks from 1 KiB to 1 MiB, not one per line.
  TCallerIdReader reader;
  int notes = 0;
  for (int i = 0; i < 1536; ++i) {
    const std::size_t before = reader.NoiseBytes();
    reader.Feed(std::string(1000, '~') + "\r\n");
    if (core::NoiseNoteDue(before, reader.NoiseBytes())) ++notes;
  }
  EXPECT_EQ(reader.NoiseBytes(), 1536000u);
  EXPECT_EQ(notes, 11);
}

TEST(CallerIdReader, BytesOutsideAsciiDoNotHarm) {
  std::string bytes = "\xff\xfe\x80\r\n";
  bytes += std::string(1, '\0') + "\x01TIME=1432\x7f\r\n";
  bytes += "NMBR=\xe6\x9d\xa5""138\r\n";
  EXPECT_EQ(FeedAll({bytes}), (Reports{{"\xe6\x9d\xa5""138", "1432"}}));
}

}  // namespace
