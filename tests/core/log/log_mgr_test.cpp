/*
 * Exercises TLogMgr, a leveled logger that writes each accepted line to one file per day, named
 * from the date, in a given folder and with an injected clock. The fixture builds every logger
 * over a temporary folder and a clock that returns now_. Tests move time by assigning now_ between
 * writes, and todayFile_ is the file that the default now_ selects. The checks cover the exact
 * bytes of a line, level filtering, the change of day, folder creation, failures that are
 * swallowed but reported by the boolean result, and whole lines from concurrent writers.
 */
#include "core/log/log_mgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "base/text/encoding.h"
#include "support/temp_folder.h"

namespace core {
namespace {

using base::text::EncodeDateTime;
using base::text::TDateTime;

// Reads the file as raw bytes so that CRLF endings and GBK bytes are compared exactly as written.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LogMgrTest : public ::testing::Test {
 protected:
  // The clock lambda captures this, so it reads now_ at each write rather than at construction.
  // Assigning now_ later moves the logger's time.
  TLogMgr MakeLog(int level) {
    return TLogMgr(level, logFolder_, [this] { return now_; });
  }

  testing_support::TempFolder folder_;
  std::filesystem::path logFolder_ = folder_ / "Log";
  // The 120 milliseconds appear in each line as ".120", and this date gives the file
  // corvex_20260105.log.
  TDateTime now_ = EncodeDateTime({2026, 1, 5, 9, 3, 4, 120});
  std::filesystem::path todayFile_ = logFolder_ / "corvex_20260105.log";
};

// A line is the bracketed timestamp, two spaces, the bracketed level, the module, a colon, the
// message and CRLF. Non-ASCII module text is expected in GBK.
TEST_F(LogMgrTest, WritesTheExactLineInGbkToTheDaysFile) {
  TLogMgr log = MakeLog(10);
  log.WriteLog(10, u"Login", u"start");
  log.WriteLog(1, u"COMMset 打开来电显示", u"-1");
  EXPECT_EQ(ReadFile(todayFile_), "[2026-01-05 09:03:04.120]  [10] Login:start\r\n"
                                  "[2026-01-05 09:03:04.120]  [1] COMMset " +
                                      base::text::ToGbk(u"打开来电显示") + ":-1\r\n");
}

// Only the message's ends are trimmed of blanks and control characters (the leading " \t\r\n " and
// the trailing " \x01\r\n"). The inner CRLF stays, and the module " M " keeps its spaces.
TEST_F(LogMgrTest, TrimsTheMessageButKeepsInnerLineBreaks) {
  TLogMgr log = MakeLog(10);
  log.WriteLog(10, u" M ", u" \t\r\n first\r\nsecond \x01\r\n");
  EXPECT_EQ(ReadFile(todayFile_), "[2026-01-05 09:03:04.120]  [10]  M :first\r\nsecond\r\n");
}

// A line is written only when its level is at most Level. The first dropped line does not even
// create the file, and Level can be changed on a live logger.
TEST_F(LogMgrTest, DropsLinesAboveTheLevel) {
  TLogMgr log = MakeLog(10);
  log.WriteLog(11, u"M", u"dropped");
  EXPECT_FALSE(std::filesystem::exists(todayFile_));
  log.WriteLog(10, u"M", u"kept");
  log.Level = 9;
  log.WriteLog(10, u"M", u"dropped too");
  EXPECT_EQ(ReadFile(todayFile_), "[2026-01-05 09:03:04.120]  [10] M:kept\r\n");
}

// The file is chosen from each line's own time, so 23:59:59.999 and 00:00:00.000 land in two
// different files.
TEST_F(LogMgrTest, LinesEitherSideOfMidnightGoToTwoFiles) {
  TLogMgr log = MakeLog(10);
  now_ = EncodeDateTime({2025, 12, 31, 23, 59, 59, 999});
  log.WriteLog(1, u"M", u"old year");
  now_ = EncodeDateTime({2026, 1, 1, 0, 0, 0, 0});
  log.WriteLog(1, u"M", u"new year");
  EXPECT_EQ(ReadFile(logFolder_ / "corvex_20251231.log"), "[2025-12-31 23:59:59.999]  [1] M:old year\r\n");
  EXPECT_EQ(ReadFile(logFolder_ / "corvex_20260101.log"), "[2026-01-01 00:00:00.000]  [1] M:new year\r\n");
}

// Only the last folder level is made. A logger whose parent folder is missing writes nothing, does
// not throw, and leaves the parent absent.
TEST_F(LogMgrTest, MakesTheMissingFolderButNotItsParents) {
  EXPECT_FALSE(std::filesystem::exists(logFolder_));
  MakeLog(10).WriteLog(1, u"M", u"x");
  EXPECT_TRUE(std::filesystem::exists(todayFile_));

  const auto deep = folder_ / "missing" / "Log";
  TLogMgr lost(10, deep, [this] { return now_; });
  EXPECT_NO_THROW(lost.WriteLog(1, u"M", u"lost"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

// A directory at the file's path makes the open fail. A throwing clock is swallowed too, so
// neither error escapes WriteLog.
TEST_F(LogMgrTest, AFileThatCannotBeOpenedLosesTheLineSilently) {
  std::filesystem::create_directories(todayFile_);  // a folder where the file should be
  TLogMgr log = MakeLog(10);
  EXPECT_NO_THROW(log.WriteLog(1, u"M", u"lost"));
  TLogMgr broken(10, logFolder_, []() -> TDateTime { throw std::runtime_error("clock"); });
  EXPECT_NO_THROW(broken.WriteLog(1, u"M", u"lost"));
}

// A caller whose text is kept nowhere else (a received message the
// database refused) must know whether the line is in the file.
TEST_F(LogMgrTest, TellsWhetherTheLineIsInTheFile) {
  // Only a line actually written returns true. A drop by level, a missing folder, an unopenable
  // file and a throwing clock all return false.
  TLogMgr log = MakeLog(10);
  EXPECT_TRUE(log.WriteLog(1, u"M", u"kept"));
  EXPECT_FALSE(log.WriteLog(11, u"M", u"dropped by its level"));
  TLogMgr lost(10, folder_ / "missing" / "Log", [this] { return now_; });
  EXPECT_FALSE(lost.WriteLog(1, u"M", u"no folder"));
  std::filesystem::remove(todayFile_);
  std::filesystem::create_directories(todayFile_);  // a folder where the file should be
  EXPECT_FALSE(log.WriteLog(1, u"M", u"cannot open"));
  TLogMgr broken(10, logFolder_, []() -> TDateTime { throw std::runtime_error("clock"); });
  EXPECT_FALSE(broken.WriteLog(1, u"M", u"no clock"));
}

// Each thread writes 50 lines of 200 copies of its own letter. Every line read back must be the
// prefix followed by a single repeated letter, so any mixing within a line fails the test.
TEST_F(LogMgrTest, LinesFromSeveralThreadsNeverInterleave) {
  TLogMgr log = MakeLog(10);
  constexpr int kThreads = 4, kLines = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&log, t] {
      const std::u16string msg(200, static_cast<char16_t>(u'a' + t));
      for (int i = 0; i < kLines; ++i) log.WriteLog(1, u"T", msg);
    });
  }
  for (auto& thread : threads) thread.join();
  std::ifstream in(todayFile_, std::ios::binary);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ++count;
    const std::string prefix = "[2026-01-05 09:03:04.120]  [1] T:";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    const std::string body = line.substr(prefix.size());
    // getline splits at "\n", which leaves the "\r" of each CRLF at the end of body.
    ASSERT_EQ(body, std::string(200, body[0]) + "\r");
  }
  EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
}  // namespace core
