// The window tests' record of message order. A recorder keeps the messages
// that reached a window (all of them, or the ones a test cares about); a
// test compares them with a table of expected entries written with the
// messages' names:
//
//   EXPECT_TRUE(MessagesAre(recorder, {{CM_VISIBLECHANGED, kWParam, 0},
//                                      {CM_ENABLEDCHANGED},
//                                      {WM_NCPAINT, kOptional}}));
//
// Each entry matches one recorded message by number, and by WParam too with
// kWParam; a kOptional entry may be missing. A failure prints the expected
// and the recorded sequences by name and where they part.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/message_names.h"
#include "ui/messages.h"

namespace testing_window {

// How an expected entry matches.
enum TMessageFlag : unsigned {
  kWParam = 1,    // the WParam must be the one given
  kOptional = 2,  // the message may be missing
};

struct TExpectedMessage {
  UINT message;
  unsigned flags = 0;
  WPARAM wParam = 0;
};

struct TRecordedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class TMessageRecorder {
 public:
  // Keeps every message.
  TMessageRecorder() = default;
  // Keeps the messages `keep` admits.
  explicit TMessageRecorder(std::function<bool(UINT)> keep) : keep_(std::move(keep)) {}
  // Keeps only the messages listed.
  TMessageRecorder(std::initializer_list<UINT> only)
      : keep_([list = std::vector<UINT>(only)](UINT message) {
          for (UINT m : list)
            if (m == message) return true;
          return false;
        }) {}

  void Record(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    if (!keep_ || keep_(message)) messages_.push_back({message, wParam, lParam});
  }
  void Clear() { messages_.clear(); }
  const std::vector<TRecordedMessage>& Messages() const { return messages_; }
  std::size_t Count(UINT message) const {
    std::size_t n = 0;
    for (const TRecordedMessage& m : messages_) n += m.message == message ? 1 : 0;
    return n;
  }

 private:
  std::function<bool(UINT)> keep_;
  std::vector<TRecordedMessage> messages_;
};

// Records what reaches a framework control's WindowProc (before the control
// handles it) while the tap lives, or until Remove.
class TWindowProcTap {
 public:
  TWindowProcTap(ui::TControl& control, TMessageRecorder& recorder)
      : control_(&control), previous_(control.WindowProc) {
    control.WindowProc = [this, &recorder](ui::TMessage& m) {
      recorder.Record(m.Msg, m.WParam, m.LParam);
      previous_(m);
    };
  }
  ~TWindowProcTap() { Remove(); }
  TWindowProcTap(const TWindowProcTap&) = delete;
  TWindowProcTap& operator=(const TWindowProcTap&) = delete;

  // Puts the control's previous WindowProc back.
  void Remove() {
    if (control_) control_->WindowProc = previous_;
    control_ = nullptr;
  }

 private:
  ui::TControl* control_;
  ui::TWndMethod previous_;
};

namespace detail {

inline std::string Hex(WPARAM value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

inline bool Matches(const TExpectedMessage& e, const TRecordedMessage& r) {
  return e.message == r.message && (!(e.flags & kWParam) || e.wParam == r.wParam);
}

inline std::string Describe(const TExpectedMessage& e) {
  std::string text = ui::MessageName(e.message);
  if (e.flags & kWParam) text += "(" + Hex(e.wParam) + ")";
  if (e.flags & kOptional) text = "[" + text + "]";
  return text;
}

// A recorded message shows its WParam when an expected entry of the same
// number compares it.
inline std::string Describe(const TRecordedMessage& r, const std::vector<TExpectedMessage>& expected) {
  std::string text = ui::MessageName(r.message);
  for (const TExpectedMessage& e : expected)
    if (e.message == r.message && (e.flags & kWParam)) return text + "(" + Hex(r.wParam) + ")";
  return text;
}

inline ::testing::AssertionResult Failure(const char* how, const std::string& where,
                                          const std::vector<TExpectedMessage>& expected,
                                          const std::vector<TRecordedMessage>& recorded) {
  std::string want, got;
  for (const TExpectedMessage& e : expected) want += (want.empty() ? "" : ", ") + Describe(e);
  for (const TRecordedMessage& r : recorded) got += (got.empty() ? "" : ", ") + Describe(r, expected);
  return ::testing::AssertionFailure() << "messages " << how << ": " << where << "\n  expected: " << want
                                       << "\n  recorded: " << got
                                       << "\n  ([name] is optional, name(0x..) compares WParam)";
}

}  // namespace detail

// The recorded messages are the expected ones, in order, with nothing else
// between or after them.
inline ::testing::AssertionResult MessagesAre(const TMessageRecorder& recorder,
                                              std::vector<TExpectedMessage> expected) {
  const std::vector<TRecordedMessage>& recorded = recorder.Messages();
  std::size_t r = 0;
  for (std::size_t e = 0; e < expected.size(); ++e) {
    if (r < recorded.size() && detail::Matches(expected[e], recorded[r])) {
      ++r;
      continue;
    }
    if (expected[e].flags & kOptional) continue;
    const std::string found =
        r < recorded.size() ? "found " + detail::Describe(recorded[r], expected) : std::string("found nothing more");
    return detail::Failure("differ", "expected " + detail::Describe(expected[e]) + " at position " +
                                         std::to_string(r + 1) + ", " + found,
                           expected, recorded);
  }
  if (r < recorded.size())
    return detail::Failure("differ", "more than expected from position " + std::to_string(r + 1) + ", " +
                                         detail::Describe(recorded[r], expected),
                           expected, recorded);
  return ::testing::AssertionSuccess();
}

// The expected messages were recorded in this order; other messages may
// come between them (for windows whose whole traffic the system decides).
inline ::testing::AssertionResult MessagesInclude(const TMessageRecorder& recorder,
                                                  std::vector<TExpectedMessage> expected) {
  const std::vector<TRecordedMessage>& recorded = recorder.Messages();
  std::size_t r = 0;
  for (const TExpectedMessage& e : expected) {
    std::size_t at = r;
    while (at < recorded.size() && !detail::Matches(e, recorded[at])) ++at;
    if (at < recorded.size()) {
      r = at + 1;
      continue;
    }
    if (e.flags & kOptional) continue;
    return detail::Failure("missing", detail::Describe(e) + " not recorded after position " + std::to_string(r),
                           expected, recorded);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_window
