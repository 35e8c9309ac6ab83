// The scroll-bar control: its published properties reach the system
// control and come back through the property system, and the user's keys
// move it by SmallChange, LargeChange or to its ends, each move offered to
// OnScroll and reported once by OnChange.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/properties/properties.h"
#include "ui/controls/scroll_bar.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using ScrollBarTest = testing::FrameworkTest;

SCROLLINFO Info(HWND bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &si);
  return si;
}

TEST_F(ScrollBarTest, PublishedPropertiesRoundTripAndReachTheControl) {
  std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
  auto* bar = new TScrollBar(form.get());
  bar->SetParent(form.get());
  form->Show();
  EXPECT_EQ(GetPropAsString(bar, "Kind"), L"sbHorizontal") << "a new bar lies across";
  EXPECT_FALSE(GetWindowLongW(bar->Handle(), GWL_STYLE) & SBS_VERT);
  struct TCase {
    const char* name;
    const wchar_t* value;
  };
  const TCase cases[] = {
      {"Kind", L"sbVertical"}, {"Min", L"10"},        {"Max", L"500"},        {"PageSize", L"40"},
      {"Position", L"120"},    {"SmallChange", L"3"}, {"LargeChange", L"25"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SetPropByName(bar, c.name, c.value));
    EXPECT_EQ(GetPropAsString(bar, c.name), c.value);
  }
  EXPECT_TRUE(GetWindowLongW(bar->Handle(), GWL_STYLE) & SBS_VERT) << "the window was made again upright";
  EXPECT_GT(bar->Height(), bar->Width()) << "turned upright, it is taller than wide";
  const SCROLLINFO si = Info(bar->Handle());
  EXPECT_EQ(si.nMin, 10);
  EXPECT_EQ(si.nMax, 500);
  EXPECT_EQ(si.nPage, 40u);
  EXPECT_EQ(si.nPos, 120);
  // A position past the last page stops where the last page shows.
  EXPECT_TRUE(SetPropByName(bar, "Position", L"999"));
  EXPECT_EQ(bar->Position(), 461);
  EXPECT_EQ(Info(bar->Handle()).nPos, 461);
}

TEST_F(ScrollBarTest, KeysMoveTheBarThroughOnScrollAndEachChangeIsReportedOnce) {
  std::unique_ptr<TForm> form(CreateForm<TForm>(nullptr));
  auto* bar = new TScrollBar(form.get());
  bar->SetParent(form.get());
  bar->SetKind(TScrollBarKind::sbVertical);
  bar->SetParams(50, 0, 200);
  bar->SetPageSize(20);
  bar->SetSmallChange(2);
  bar->SetLargeChange(15);
  form->Show();
  std::vector<TScrollCode> codes;
  int changes = 0;
  bar->OnScroll = [&](TComponent*, TScrollCode code, int&) { codes.push_back(code); };
  bar->OnChange = [&](TComponent*) { ++changes; };
  struct TCase {
    const char* name;
    WORD key;
    TScrollCode code;
    int position;
  };
  const TCase cases[] = {
      {"down", VK_DOWN, TScrollCode::scLineDown, 52},
      {"page down", VK_NEXT, TScrollCode::scPageDown, 67},
      {"up", VK_UP, TScrollCode::scLineUp, 65},
      {"page up", VK_PRIOR, TScrollCode::scPageUp, 50},
      {"end", VK_END, TScrollCode::scBottom, 181},  // 200 - 20 + 1, the last page
      {"home", VK_HOME, TScrollCode::scTop, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    codes.clear();
    changes = 0;
    SendMessageW(bar->Handle(), WM_KEYDOWN, c.key, 0);
    Pump();
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(Info(bar->Handle()).nPos, c.position) << "the control shows it";
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), c.code);
    EXPECT_EQ(changes, 1);
  }
  // At the top already: offered, but no change to report.
  codes.clear();
  changes = 0;
  SendMessageW(bar->Handle(), WM_KEYDOWN, VK_UP, 0);
  Pump();
  EXPECT_FALSE(codes.empty());
  EXPECT_EQ(changes, 0);
  // OnScroll may set another position.
  bar->OnScroll = [](TComponent*, TScrollCode code, int& pos) {
    if (code == TScrollCode::scLineDown) pos = 100;
  };
  SendMessageW(bar->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(bar->Position(), 100);
  // From code: once for a change, not at all for the same position.
  changes = 0;
  bar->SetPosition(30);
  bar->SetPosition(30);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace ui
