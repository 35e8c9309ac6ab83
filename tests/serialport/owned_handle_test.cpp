// TOwnedHandle on real kernel handles: files opened without sharing, so a
// second opening tells whether the first handle is still open.
#include "serialport/owned_handle.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using serialport::TOwnedHandle;

// There are two files so one test can hold both and check that replacing a handle closes only the
// old file. TearDown deletes both after every test.
constexpr const wchar_t* kFileA = L"owned_handle_test_a.txt";
constexpr const wchar_t* kFileB = L"owned_handle_test_b.txt";

// Share mode 0 makes any other open of the file fail while this handle lives. OPEN_ALWAYS creates
// the file if it is missing.
HANDLE OpenUnshared(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
}

// Whether a handle to the file is still open somewhere in this process.
bool Held(const wchar_t* path) {
  HANDLE probe = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Only a sharing violation counts as held. Any other failure, such as the file being absent,
  // reads as not held.
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  // The probe is closed at once, or its own handle would make the next Held call report true.
  CloseHandle(probe);
  return false;
}

class OwnedHandleTest : public testing::Test {
 protected:
  void TearDown() override {
    DeleteFileW(kFileA);
    DeleteFileW(kFileB);
  }
};

TEST_F(OwnedHandleTest, ClosesAtTheEndOfItsScopeAndNotBefore) {
  {
    TOwnedHandle owner(OpenUnshared(kFileA));
    ASSERT_TRUE(owner);
    EXPECT_TRUE(Held(kFileA));
  }
  EXPECT_FALSE(Held(kFileA));
}

TEST_F(OwnedHandleTest, MovingHandsTheHandleOverAndReplacingClosesTheOldOne) {
  TOwnedHandle first(OpenUnshared(kFileA));
  const HANDLE raw = first.Get();
  {
    TOwnedHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), raw);
    TOwnedHandle third;
    third = std::move(second);
    EXPECT_EQ(third.Get(), raw);
    // Move construction and move assignment both keep the same raw handle, and the file stays
    // locked throughout.
    EXPECT_TRUE(Held(kFileA)) << "a move closes nothing";

    // Assigning a temporary over an owner closes the handle the owner held. The new one stays
    // open.
    third = TOwnedHandle(OpenUnshared(kFileB));
    EXPECT_FALSE(Held(kFileA)) << "the replaced handle is closed";
    EXPECT_TRUE(Held(kFileB));
    third.Reset(OpenUnshared(kFileA));
    EXPECT_FALSE(Held(kFileB)) << "Reset closes the handle it replaces";
    EXPECT_TRUE(Held(kFileA));
  }
  EXPECT_FALSE(Held(kFileA));
}

TEST_F(OwnedHandleTest, ReleaseGivesTheHandleUpAndFailuresReadAsNone) {
  HANDLE raw = nullptr;
  {
    TOwnedHandle owner(OpenUnshared(kFileA));
    // After Release the owner no longer closes the handle. The test closes it at the end,
    // otherwise the file stays locked and TearDown's DeleteFileW fails.
    raw = owner.Release();
    EXPECT_FALSE(owner);
  }
  EXPECT_TRUE(Held(kFileA)) << "a released handle stays open";
  CloseHandle(raw);

  // What a failed CreateFile or CreateEvent returns holds nothing.
  const HANDLE failures[] = {INVALID_HANDLE_VALUE, nullptr};
  // Both failure values read as empty, Get normalizes them to nullptr, and Reset with either one
  // leaves the owner empty.
  for (HANDLE failure : failures) {
    TOwnedHandle owner(failure);
    EXPECT_FALSE(owner);
    EXPECT_EQ(owner.Get(), nullptr);
    owner.Reset(failure);
    EXPECT_EQ(owner.Get(), nullptr);
  }
}

}  // namespace
