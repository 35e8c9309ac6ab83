// Which caption buttons a window shows: the two visibility codes of a button
// and its action against the window's state, with the codes as numbers the
// way a skin's ini gives them (named or not).
#include <gtest/gtest.h>

#include <vector>

#include "skin/engine/forms/caption_button_visibility.h"

namespace {

using skin::TBorderKind;
using skin::TCaptionState;

// A window with every box, active, normal, an ordinary frame.
TCaptionState Plain() {
  TCaptionState s;
  s.maximized = false;
  s.active = true;
  s.maximizeBox = true;
  s.minimizeBox = true;
  s.sysMenu = true;
  s.dialogClass = false;
  s.borderKind = TBorderKind::Sizable;
  s.mdiChildMaximizedWithMenuBar = false;
  return s;
}

struct TQuery {
  std::vector<int> asked;
  bool answer = false;
};

bool Ask(void* ctx, skin::TCaptionVisibility code) {
  auto* q = static_cast<TQuery*>(ctx);
  q->asked.push_back(skin::CodeNumber(code));
  return q->answer;
}

bool First(int code, const TCaptionState& s, TQuery* q = nullptr) {
  TQuery none;
  return skin::FirstVisibility(skin::ToCaptionVisibility(code), s, &Ask, q ? q : &none);
}

bool Second(int code, const TCaptionState& s, bool first) {
  return skin::SecondVisibility(skin::ToCaptionVisibility(code), s, first);
}

TEST(CaptionButtonVisibility, CodesCommonToBothValues) {
  TCaptionState maximized = Plain();
  maximized.maximized = true;
  TCaptionState inactive = Plain();
  inactive.active = false;
  TCaptionState noBoxes = Plain();
  noBoxes.maximizeBox = noBoxes.minimizeBox = false;
  TCaptionState noSysMenu = Plain();
  noSysMenu.sysMenu = false;
  TCaptionState dialogFrame = Plain();
  dialogFrame.borderKind = TBorderKind::DialogFrame;
  TCaptionState dialogClass = dialogFrame;
  dialogClass.dialogClass = true;
  const TCaptionState plain = Plain();
  struct TCase {
    int code;
    const TCaptionState& state;
    bool shown;
  } cases[] = {
      {0, noBoxes, true},    {1, maximized, true},     {1, plain, false},
      {2, maximized, false}, {2, plain, true},         {3, plain, true},
      {3, inactive, false},  {4, inactive, true},      {4, plain, false},
      {5, plain, false},     {6, plain, true},         {6, noSysMenu, false},
      {6, noBoxes, false},   {7, noBoxes, true},       {7, plain, false},
      {8, plain, true},      {8, noSysMenu, false},    {9, noBoxes, true},
      {9, plain, false},     {200, dialogFrame, true}, {200, dialogClass, false},
      {200, plain, false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(First(c.code, c.state), c.shown) << "first " << c.code;
    // The second value means the same; `first` plays no part.
    EXPECT_EQ(Second(c.code, c.state, !c.shown), c.shown) << "second " << c.code;
  }
}

TEST(CaptionButtonVisibility, RangesOfTheFirstCodeAndTheWindowQuery) {
  TCaptionState s = Plain();
  for (int code : {-1, -7, 10, 99, 101, 199, 2001, 50000}) EXPECT_FALSE(First(code, s)) << code;
  for (int code : {201, 500, 999}) EXPECT_TRUE(First(code, s)) << code;
  // 100: only while the MDI frame's active child is maximized with a menu line.
  EXPECT_FALSE(First(100, s));
  s.mdiChildMaximizedWithMenuBar = true;
  EXPECT_TRUE(First(100, s));
  // 1000 to 2000 ask the window, with the code itself.
  TQuery q;
  q.answer = true;
  EXPECT_TRUE(First(1000, s, &q));
  EXPECT_TRUE(First(2000, s, &q));
  q.answer = false;
  EXPECT_FALSE(First(1500, s, &q));
  EXPECT_EQ(q.asked, (std::vector<int>{1000, 2000, 1500}));
  // Codes outside the range never ask.
  TQuery untouched;
  First(999, s, &untouched);
  First(2001, s, &untouched);
  EXPECT_TRUE(untouched.asked.empty());
}

TEST(CaptionButtonVisibility, RangesOfTheSecondCode) {
  const TCaptionState s = Plain();
  for (int code : {-1, -7, 10, 99, 101, 199, 2001}) EXPECT_FALSE(Second(code, s, true)) << code;
  for (int code : {201, 999, 1000, 2000}) EXPECT_TRUE(Second(code, s, false)) << code;
  // 100 repeats the first code's answer.
  EXPECT_TRUE(Second(100, s, true));
  EXPECT_FALSE(Second(100, s, false));
}

TEST(CaptionButtonVisibility, ActionsThatNeedTheWindowsBoxes) {
  TCaptionState none = Plain();
  none.sysMenu = none.maximizeBox = none.minimizeBox = false;
  TCaptionState dialog = Plain();
  dialog.borderKind = TBorderKind::DialogFrame;
  struct TCase {
    int action;
    bool withBoxes, withoutBoxes, inDialogFrame;
  } cases[] = {
      {0, true, false, true},    // close: the system menu
      {1, true, false, true},    // maximize: the maximize box
      {2, true, false, true},    // minimize: the minimize box
      {3, true, true, false},    // the window icon and the system menu: no dialog frame
      {11, true, true, false},
      {12, true, true, false},
      {22, true, true, true},    // the second maximize code needs nothing
      {7, true, true, true},
      {-1, true, true, true},
      {77, true, true, true},    // a code of the application's
  };
  for (const TCase& c : cases) {
    const skin::TCaptionAction a = skin::ToCaptionAction(c.action);
    EXPECT_EQ(skin::ActionAllowed(a, Plain()), c.withBoxes) << c.action;
    EXPECT_EQ(skin::ActionAllowed(a, none), c.withoutBoxes) << c.action;
    EXPECT_EQ(skin::ActionAllowed(a, dialog), c.inDialogFrame) << c.action;
  }
}

}  // namespace
