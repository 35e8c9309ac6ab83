// The window tests' message recorder: what it keeps, how it compares a
// recorded sequence with an expected table, and that a failure shows both
// sequences by name.
#include "support/window/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/control.h"

namespace {

using namespace testing_window;

// Builds a recorder with the default constructor, which keeps every message, and feeds it each
// message with its wParam and lParam in order, so expected tables can be checked against one fixed
// sequence.
TMessageRecorder Recorded(std::vector<TRecordedMessage> messages) {
  TMessageRecorder recorder;
  for (const TRecordedMessage& m : messages) recorder.Record(m.message, m.wParam, m.lParam);
  return recorder;
}

// Three filters over the same four messages: the listed one keeps only WM_PAINT and WM_CLOSE, so
// three are kept and two of them are paints; the ranged one keeps messages at or above WM_USER, so
// only 0x0400; the default one keeps all four, and Clear empties it.
TEST(MessageRecorder, KeepsWhatItIsAskedToKeep) {
  TMessageRecorder listed{WM_PAINT, WM_CLOSE};
  TMessageRecorder ranged([](UINT m) { return m >= WM_USER; });
  TMessageRecorder all;
  for (UINT m : {0x000Fu, 0x0010u, 0x0400u, 0x000Fu}) {  // WM_PAINT, WM_CLOSE, WM_USER, WM_PAINT
    listed.Record(m);
    ranged.Record(m);
    all.Record(m);
  }
  EXPECT_EQ(listed.Messages().size(), 3u);
  EXPECT_EQ(listed.Count(0x000F), 2u);
  EXPECT_EQ(ranged.Messages().size(), 1u);
  EXPECT_EQ(all.Messages().size(), 4u);
  all.Clear();
  EXPECT_TRUE(all.Messages().empty());
}

TEST(MessageRecorder, ComparesWithTheExpectedTable) {
  const TMessageRecorder shown = Recorded({{WM_SHOWWINDOW, 1, 0}, {WM_ACTIVATE, 1, 0}, {WM_PAINT, 0, 0}});
  // exact is what MessagesAre must return and included what MessagesInclude must return. From the
  // table, an entry marked kOptional may be absent, a kWParam entry also compares wParam,
  // MessagesInclude passes when the expected entries appear in order with other messages in
  // between, and an empty table is included but not exact.
  struct Case {
    const char* what;
    std::vector<TExpectedMessage> expected;
    bool exact;      // MessagesAre
    bool included;   // MessagesInclude
  } cases[] = {
      {"the same sequence", {{WM_SHOWWINDOW}, {WM_ACTIVATE}, {WM_PAINT}}, true, true},
      {"an optional entry that came", {{WM_SHOWWINDOW}, {WM_ACTIVATE, kOptional}, {WM_PAINT}}, true, true},
      {"an optional entry that did not", {{WM_SHOWWINDOW}, {WM_NCPAINT, kOptional}, {WM_ACTIVATE}, {WM_PAINT}},
       true, true},
      {"a trailing optional entry", {{WM_SHOWWINDOW}, {WM_ACTIVATE}, {WM_PAINT}, {WM_ERASEBKGND, kOptional}},
       true, true},
      {"a matching WParam", {{WM_SHOWWINDOW, kWParam, 1}, {WM_ACTIVATE, kWParam, 1}, {WM_PAINT}}, true, true},
      {"a different WParam", {{WM_SHOWWINDOW, kWParam, 0}, {WM_ACTIVATE}, {WM_PAINT}}, false, false},
      {"another order", {{WM_ACTIVATE}, {WM_SHOWWINDOW}, {WM_PAINT}}, false, false},
      {"a message missing from the table", {{WM_SHOWWINDOW}, {WM_PAINT}}, false, true},
      {"a message never recorded", {{WM_SHOWWINDOW}, {WM_ACTIVATE}, {WM_PAINT}, {WM_CLOSE}}, false, false},
      {"nothing expected", {}, false, true},
  };
  // The results are cast to bool so EXPECT_EQ can compare them with the case's flags; the case
  // name is printed on a mismatch.
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<bool>(MessagesAre(shown, c.expected)), c.exact) << c.what;
    EXPECT_EQ(static_cast<bool>(MessagesInclude(shown, c.expected)), c.included) << c.what;
  }
  // An empty recording still matches a table whose only entry is optional.
  EXPECT_TRUE(MessagesAre(TMessageRecorder{}, {{WM_PAINT, kOptional}}));
}

TEST(MessageRecorder, AFailureShowsBothSequencesByName) {
  const TMessageRecorder recorded = Recorded({{ui::CM_MOUSELEAVE, 0, 0}, {ui::CM_VISIBLECHANGED, 1, 0}});
  // The recording starts with CM_MOUSELEAVE, so the first expected entry, CM_MOUSEENTER, fails at
  // position 1, counted from one. The message lists optional entries in brackets and
  // wParam-checked entries with their value in hex, and shows the recorded CM_VISIBLECHANGED with
  // its 0x1 beside it.
  const std::string exact = MessagesAre(recorded, {{ui::CM_MOUSEENTER},
                                                   {ui::CM_MOUSELEAVE, kOptional},
                                                   {ui::CM_VISIBLECHANGED, kWParam, 0}})
                                .message();
  EXPECT_NE(exact.find("expected: CM_MOUSEENTER, [CM_MOUSELEAVE], CM_VISIBLECHANGED(0x0)"), std::string::npos)
      << exact;
  EXPECT_NE(exact.find("recorded: CM_MOUSELEAVE, CM_VISIBLECHANGED(0x1)"), std::string::npos) << exact;
  EXPECT_NE(exact.find("expected CM_MOUSEENTER at position 1, found CM_MOUSELEAVE"), std::string::npos) << exact;

  // CM_VISIBLECHANGED is found at position 2 and CM_MOUSELEAVE only comes before it, so nothing
  // after position 2 matches; with no wParam-checked entry, the recorded names are shown bare.
  const std::string included = MessagesInclude(recorded, {{ui::CM_VISIBLECHANGED}, {ui::CM_MOUSELEAVE}}).message();
  EXPECT_NE(included.find("CM_MOUSELEAVE not recorded after position 2"), std::string::npos) << included;
  EXPECT_NE(included.find("recorded: CM_MOUSELEAVE, CM_VISIBLECHANGED\n"), std::string::npos) << included;
}

// The tap lives only inside the braces: the first two messages are recorded and still passed on to
// WindowProc, while the third, sent after the tap is destroyed, reaches the control alone, so
// reached is 3 but the recorder holds two.
TEST(MessageRecorder, ATapRecordsWhatReachesAControlUntilRemoved) {
  ui::TControl control(nullptr);
  int reached = 0;
  control.WindowProc = [&](ui::TMessage&) { ++reached; };
  TMessageRecorder recorder;
  {
    TWindowProcTap tap(control, recorder);
    control.Perform(WM_USER + 1, 7, 0);
    control.Perform(WM_USER + 2);
  }
  control.Perform(WM_USER + 3);
  EXPECT_TRUE(MessagesAre(recorder, {{WM_USER + 1, kWParam, 7}, {WM_USER + 2}}));
  EXPECT_EQ(reached, 3) << "the control still gets every message";
}

}  // namespace
