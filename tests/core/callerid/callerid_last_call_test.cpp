// Repeats of a call: only a report with both the number and the hhmm time of
// the last recorded call is a repeat.
#include <gtest/gtest.h>

#include "core/callerid/callerid_last_call.h"
#include "core/callerid/callerid_reader.h"

namespace {

using core::TCallerIdLastCall;
using core::TCallerIdReader;
using core::TCallerIdReport;

TEST(CallerIdLastCall, ARepeatNeedsTheSameNumberAndTime) {
  struct Case {
    const char* name;
    TCallerIdReport next;
    bool repeat;
  };
  const TCallerIdReport last{"13800138000", "1432"};
  const Case cases[] = {
      {"same number, same minute", {"13800138000", "1432"}, true},
      {"same number, next minute", {"13800138000", "1433"}, false},
      {"another caller in the same minute", {"13900139000", "1432"}, false},
      {"another caller, another minute", {"13900139000", "1433"}, false},
      {"same minute, no number", {"", "1432"}, false},
      {"the same minute written with a colon", {"13800138000", "14:32"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCallerIdLastCall lastCall;
    lastCall.Remember(last);
    EXPECT_EQ(lastCall.IsRepeat(c.next), c.repeat);
  }
}

TEST(CallerIdLastCall, ACallWithoutATimeIsNeverARepeat) {
  TCallerIdLastCall lastCall;
  const TCallerIdReport call{"13800138000", ""};
  lastCall.Remember(call);
  EXPECT_FALSE(lastCall.IsRepeat(call));
  const TCallerIdReport colon{"13800138000", "09:34"};
  lastCall.Remember(colon);
  EXPECT_TRUE(lastCall.IsRepeat(colon));
}

TEST(CallerIdLastCall, TheFirstCallIsNeverARepeat) {
  const TCallerIdLastCall lastCall;
  EXPECT_FALSE(lastCall.IsRepeat({"13800138000", "1432"}));
  EXPECT_FALSE(lastCall.IsRepeat({"", ""}));
}

TEST(CallerIdLastCall, OnlyARememberedCallMakesRepeats) {
  // A call whose recording failed is not remembered: it stays new.
  TCallerIdLastCall lastCall;
  const TCallerIdReport call{"13800138000", "1432"};
  EXPECT_FALSE(lastCall.IsRepeat(call));
  EXPECT_FALSE(lastCall.IsRepeat(call));
  lastCall.Remember(call);
  EXPECT_TRUE(lastCall.IsRepeat(call));
  // The last call counts, not any earlier one.
  lastCall.Remember({"13900139000", "1432"});
  EXPECT_FALSE(lastCall.IsRepeat(call));
}

// The modem's chunk through the reader and the repeat rule, as the window
// records calls: the chunk once, the same chunk again ignored, the next
// minute recorded, a second caller in that minute recorded.
TEST(CallerIdLastCall, ChunksOfTheModemRecordedOnce) {
  TCallerIdReader reader;
  TCallerIdLastCall lastCall;
  std::vector<TCallerIdReport> recorded;
  auto receive = [&](const std::string& bytes) {
    for (const TCallerIdReport& report : reader.Feed(bytes)) {
      if (lastCall.IsRepeat(report)) continue;
      recorded.push_back(report);
      lastCall.Remember(report);
    }
  };
  const std::string chunk = "DATE=1206\r\nTIME=1432\r\nNMBR=13800138000\r\n";
  receive(chunk);
  receive(chunk);
  receive("DATE=1206\r\nTIME=1433\r\nNMBR=13800138000\r\n");
  receive("DATE=1206\r\nTIME=1433\r\nNMBR=13900139000\r\n");
  const std::vector<TCallerIdReport> expected{
      {"13800138000", "1432"}, {"13800138000", "1433"}, {"13900139000", "1433"}};
  EXPECT_EQ(recorded, expected);
}

}  // namespace
