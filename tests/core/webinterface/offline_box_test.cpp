// The auto-receive timer keeps firing while the offline box is up (its
// modal loop dispatches the timer); those refusals must not open more boxes.
// Real message boxes on the test display.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/params/params.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"

namespace {

struct Watch {
  int ticks = 0;
  int refusedInside = 0;
  int mostBoxes = 0;
};
Watch* gWatch = nullptr;

BOOL CALLBACK CollectOfflineBox(HWND window, LPARAM boxes) {
  wchar_t caption[16] = {};
  if (IsWindowVisible(window) && GetWindowTextW(window, caption, 16) > 0 && std::wstring(caption) == L"信息")
    reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
  return TRUE;
}

std::vector<HWND> OfflineBoxes() {
  std::vector<HWND> boxes;
  EnumThreadWindows(GetCurrentThreadId(), CollectOfflineBox, reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// Stands in for the auto-receive timer handler.
void CALLBACK AutoReceiveTick(HWND, UINT, UINT_PTR timer, DWORD) {
  Watch& watch = *gWatch;
  ++watch.ticks;
  if (watch.ticks <= 5) {
    if (shared::gWebInterFace->RecvSMS(L"u", L"p") == core::ArrayOfString{L""}) ++watch.refusedInside;
  }
  const std::vector<HWND> boxes = OfflineBoxes();
  watch.mostBoxes = std::max(watch.mostBoxes, static_cast<int>(boxes.size()));
  if (watch.ticks >= 8) {
    KillTimer(nullptr, timer);
    for (HWND box : boxes) PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
}

TEST(OfflineBox, TimerRefusalsInsideTheOpenBoxDoNotStackBoxes) {
  ui::TApplication app;
  const std::filesystem::path config = std::filesystem::temp_directory_path() / "sms-offline-box-none.ini";
  shared::gWebInterFace = std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{}, config);
  core::gParam = core::TgParams{};
  core::gParam.Online = false;

  Watch watch;
  gWatch = &watch;
  SetTimer(nullptr, 0, 50, AutoReceiveTick);
  // The first refusal opens the box; the ticks run inside its modal loop.
  EXPECT_EQ(shared::gWebInterFace->RecvSMS(L"u", L"p"), core::ArrayOfString{L""});

  EXPECT_GE(watch.ticks, 8) << "the box stayed up while the timer fired";
  EXPECT_EQ(watch.refusedInside, 5) << "each tick's call was refused";
  EXPECT_EQ(watch.mostBoxes, 1) << "never more than the one box";
  EXPECT_EQ(shared::gWebInterFace->GetLastMsg(), shared::kOfflineText);

  // Once it is closed, the next refusal shows its box again.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    gWatch->mostBoxes = static_cast<int>(OfflineBoxes().size());
    for (HWND box : OfflineBoxes()) PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  watch.mostBoxes = 0;
  shared::gWebInterFace->SendSMS(L"u", L"p", L"13800000001", L"x", L"", L"s");
  EXPECT_EQ(watch.mostBoxes, 1);

  gWatch = nullptr;
  shared::gWebInterFace.reset();
  core::gParam = core::TgParams{};
}

}  // namespace
