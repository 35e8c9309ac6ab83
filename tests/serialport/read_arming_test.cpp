// The reader's read loop against a scripted port: a quiet line whose reads
// return at once must not be read again and again without a pause.
#include "serialport/read_arming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace serialport {
namespace {

using TKind = TReadOutcome::TKind;

// Answers reads from a script, then the last answer for ever; reports
// closing after a bound so that a reader that never stops by itself ends.
struct TScriptedPort {
  std::vector<TReadOutcome> script;
  int reads = 0;
  std::vector<std::uint32_t> handedOver;
  bool handOverFails = false;
  int closeAfterReads = 1000;

  bool Closing() const { return reads >= closeAfterReads; }
  TReadOutcome StartRead() {
    const std::size_t i = static_cast<std::size_t>(reads++);
    return script[i < script.size() ? i : script.size() - 1];
  }
  bool HandOver(std::uint32_t count) {
    handedOver.push_back(count);
    return !handOverFails;
  }
};

TReadOutcome Done(std::uint32_t count) { return {TKind::Done, count}; }

TEST(ReadArming, AQuietLineIdlesAfterOneEmptyRead) {
  struct Case {
    const char* name;
    std::vector<TReadOutcome> script;
    TReadStart result;
    int reads;
    std::vector<std::uint32_t> handedOver;
  } cases[] = {
      {"empty at once", {Done(0)}, TReadStart::Idle, 1, {}},
      {"bytes, then empty", {Done(5), Done(2048), Done(0)}, TReadStart::Idle, 3, {5, 2048}},
      {"bytes, then pending", {Done(7), {TKind::Pending, 0}}, TReadStart::Pending, 2, {7}},
      {"pending at once", {{TKind::Pending, 0}}, TReadStart::Pending, 1, {}},
      {"failure", {Done(3), {TKind::Failed, 0}}, TReadStart::Stop, 2, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TScriptedPort port{c.script};
    EXPECT_EQ(StartReads(port), c.result);
    EXPECT_EQ(port.reads, c.reads);
    EXPECT_EQ(port.handedOver, c.handedOver);
  }
}

TEST(ReadArming, StopsBeforeReadingWhenClosingOrWhenTheBytesCannotBeDelivered) {
  TScriptedPort closing{{Done(4)}};
  closing.closeAfterReads = 0;
  EXPECT_EQ(StartReads(closing), TReadStart::Stop);
  EXPECT_EQ(closing.reads, 0);

  TScriptedPort undeliverable{{Done(4)}};
  undeliverable.handOverFails = true;
  EXPECT_EQ(StartReads(undeliverable), TReadStart::Stop);
  EXPECT_EQ(undeliverable.reads, 1);
}

}  // namespace
}  // namespace serialport
