// The guard that keeps one window taking input: which of the thread's
// windows it disables, and that it gives back exactly those.
#include "ui/other_windows_disabled.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

struct TRawWindow {
  HWND handle;
  TRawWindow(bool visible, bool enabled)
      : handle(CreateWindowExW(0, L"STATIC", L"", WS_POPUP | (visible ? WS_VISIBLE : 0) | (enabled ? 0 : WS_DISABLED),
                               20, 20, 60, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~TRawWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
  bool Enabled() const { return IsWindowEnabled(handle) != FALSE; }
};

struct OtherWindowsDisabledTest : ::testing::Test {
  TRawWindow keep{true, true};
  TRawWindow first{true, true};
  TRawWindow second{true, true};
  TRawWindow alreadyDisabled{true, false};
  TRawWindow hidden{false, true};
};

TEST_F(OtherWindowsDisabledTest, DisablesTheOtherWindowsThatTakeInputAndGivesBackOnlyThose) {
  {
    TOtherWindowsDisabled guard(keep.handle);
    EXPECT_TRUE(keep.Enabled());
    EXPECT_FALSE(first.Enabled());
    EXPECT_FALSE(second.Enabled());
    EXPECT_FALSE(alreadyDisabled.Enabled());
    EXPECT_TRUE(hidden.Enabled()) << "a hidden window is left alone";
  }
  EXPECT_TRUE(keep.Enabled());
  EXPECT_TRUE(first.Enabled());
  EXPECT_TRUE(second.Enabled());
  EXPECT_FALSE(alreadyDisabled.Enabled()) << "a window disabled before stays disabled";
  EXPECT_TRUE(hidden.Enabled());
}

TEST_F(OtherWindowsDisabledTest, RestoreGivesBackAtOnceAndTheEndOfTheScopeDoesNotAgain) {
  {
    TOtherWindowsDisabled guard(keep.handle);
    DestroyWindow(second.handle);  // gone while disabled: skipped
    guard.Restore();
    EXPECT_TRUE(first.Enabled());
    // Disabled by somebody else after the restore: not the guard's any more.
    EnableWindow(first.handle, FALSE);
  }
  EXPECT_FALSE(first.Enabled());
}

}  // namespace
}  // namespace ui::testing
