#include "serialport/comm_notices.h"

#include <gtest/gtest.h>

namespace {

using namespace serialport;

struct MaskCase {
  std::uint32_t mask;
  bool lineError;
  std::uint32_t modemEvent;
  bool unexpected;
};

// Ring and carrier changes cannot be produced on the test line (a pty has no
// modem lines), so the whole mapping is pinned here.
TEST(PortEventNotices, MaskBecomesNotices) {
  const MaskCase cases[] = {
      {0x000, false, 0, true},       // a wait ended for nothing
      {0x020, false, 8, false},      // carrier detect changed
      {0x100, false, 4, false},      // ring
      {0x120, false, 4 | 8, false},  // both: OR-ed into one notice
      {0x080, true, 0, false},       // line error only
      {0x1A0, true, 4 | 8, false},   // everything at once
      {0x001, false, 0, true},       // a received character is not ours to report
      {0x0A1, true, 8, false},       // unknown bits do not hide known ones
  };
  for (const MaskCase& c : cases) {
    const TPortEventNotices n = NoticesForPortEvents(c.mask);
    EXPECT_EQ(n.LineError, c.lineError) << std::hex << c.mask;
    EXPECT_EQ(n.ModemEvent, c.modemEvent) << std::hex << c.mask;
    EXPECT_EQ(n.Unexpected(), c.unexpected) << std::hex << c.mask;
  }
}

TEST(PortEventNotices, NoticeNumbersFollowTheFirstUserMessage) {
  EXPECT_EQ(kNoticeData, 1025u);
  EXPECT_EQ(kNoticeLineError, 1026u);
  EXPECT_EQ(kNoticeRequestHangup, 1027u);
  EXPECT_EQ(kNoticeModemState, 1028u);
  EXPECT_EQ(kNoticeSendEmpty, 1029u);
  EXPECT_EQ(kWatchedPortEvents, 0x1A0u);
}

}  // namespace
