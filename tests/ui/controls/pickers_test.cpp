// Date-time pickers, up-down controls and track bars.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "support/window/message_pump.h"
#include "support/window/real_click.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/up_down.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using PickersTest = testing::FrameworkTest;

// Sets a value before the window exists, then checks that the window reports it, that Date and
// SetTime each touch only their own half, and that an unticked check box outlives the re-creation
// a change of Kind causes.
TEST_F(PickersTest, DateTimePickerKeepsItsValueAndCheckBoxAcrossWindows) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* picker = new TDateTimePicker(form);
  picker->SetParent(form);
  const base::text::TDateTime value = base::text::EncodeDateTime({2009, 5, 17, 14, 30, 5, 0});
  // The form is shown only afterwards, so the picker has to carry this value into the window it
  // creates on Show.
  picker->SetDateTime(value);
  form->Show();

  SYSTEMTIME st{};
  // DTM_GETSYSTEMTIME answers GDT_VALID only while the control holds a time, which is what makes
  // the fields below meaningful.
  ASSERT_EQ(SendMessageW(picker->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
  EXPECT_EQ(st.wYear, 2009);
  EXPECT_EQ(st.wHour, 14);
  // Date drops the time of day, so 14:30:05 on 2009-05-17 reads back as that day at midnight.
  EXPECT_DOUBLE_EQ(picker->Date(), base::text::EncodeDateTime({2009, 5, 17}));
  // Only the time part of this value is taken: the date stays 2009-05-17 and the time becomes
  // 08:00, as the next check shows.
  picker->SetTime(base::text::EncodeDateTime({1899, 12, 30, 8, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(picker->DateTime(), base::text::EncodeDateTime({2009, 5, 17, 8, 0, 0, 0}));

  picker->SetShowCheckbox(true);
  EXPECT_TRUE(picker->Checked());
  picker->SetChecked(false);
  // With the box unticked the control itself reports GDT_NONE, not just the wrapper's Checked
  // flag.
  EXPECT_EQ(SendMessageW(picker->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_NONE);
  EXPECT_FALSE(picker->Checked());
  EXPECT_TRUE(SetPropByName(picker, "Kind", L"dtkTime"));  // re-creates the window
  // The DTS_TIMEFORMAT style shows that the new Kind reached the new window.
  EXPECT_TRUE(GetWindowLongW(picker->Handle(), GWL_STYLE) & DTS_TIMEFORMAT);
  EXPECT_FALSE(picker->Checked()) << "the unticked box survives the new window";
  picker->SetChecked(true);
  // Ticking the box again brings back the date and time held before the window was made again.
  EXPECT_DOUBLE_EQ(picker->DateTime(), base::text::EncodeDateTime({2009, 5, 17, 8, 0, 0, 0}));
  EXPECT_EQ(GetPropAsString(picker, "DateMode"), L"dmComboBox");
}

// Links an up-down to an edit with range 1 to 99 and checks the text, the clamping, typing back
// into the position, an arrow press and the clearing of Associate when the edit goes.
TEST_F(PickersTest, UpDownDrivesItsEditWithinTheRange) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 80, 22);
  auto* updown = new TUpDown(form);
  updown->SetParent(form);
  updown->SetMin(1);
  updown->SetMax(99);
  updown->SetPosition(1);
  updown->SetAssociate(edit);
  TUDBtnType pressed = TUDBtnType::btPrev;
  updown->OnClick = [&](TComponent*, TUDBtnType b) { pressed = b; };
  form->Show();

  EXPECT_EQ(edit->Text(), L"1");
  EXPECT_NEAR(updown->Left(), edit->Left() + edit->Width(), 2) << "the arrows sit at the edit's right edge";
  // 150 lies past Max, so the position clamps to 99 and the edit shows the clamped value.
  updown->SetPosition(150);
  EXPECT_EQ(updown->Position(), 99);
  EXPECT_EQ(edit->Text(), L"99");
  edit->SetText(L"42");
  EXPECT_EQ(updown->Position(), 42) << "the position follows what is typed";

  // A press on the lower arrow, as the control reports it.
  RECT r;
  GetClientRect(updown->Handle(), &r);
  // Messages sent straight to the control, 2 pixels above its bottom edge in the middle, hit the
  // lower arrow: 42 steps down to 41.
  SendMessageW(updown->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom - 2));
  SendMessageW(updown->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom - 2));
  EXPECT_EQ(updown->Position(), 41);
  EXPECT_EQ(edit->Text(), L"41");
  EXPECT_EQ(pressed, TUDBtnType::btPrev);
  // GetObjectProp reads Associate through the property system, not through the accessor.
  EXPECT_EQ(GetObjectProp(updown, "Associate").Component, edit);
  // Freeing the edit must clear the up-down's Associate, which the next line checks.
  delete edit;
  EXPECT_EQ(updown->Associate(), nullptr);
}

// Real presses on the arrows, with and without an edit beside them: the
// position read back is the one the arrows moved to, not the last one set.
TEST_F(PickersTest, UpDownPositionFollowsRealArrowPressesWithAndWithoutAnEdit) {
  // Runs once with an associated edit and once with the up-down alone, each on a fresh form freed
  // at the end of its pass.
  for (const bool withEdit : {true, false}) {
    SCOPED_TRACE(withEdit ? "with an edit" : "alone");
    auto* form = CreateForm<TForm>(nullptr);
    std::unique_ptr<TForm> owner(form);
    form->SetBounds(100, 100, 300, 200);
    auto* updown = new TUpDown(form);
    updown->SetParent(form);
    // 17 by 40 pixels leaves each arrow tall enough to hit 2 pixels in from the top or bottom.
    updown->SetBounds(120, 10, 17, 40);
    updown->SetMin(0);
    updown->SetMax(10);
    updown->SetPosition(5);
    if (withEdit) {
      auto* edit = new TEdit(form);
      edit->SetParent(form);
      edit->SetBounds(10, 10, 80, 22);
      updown->SetAssociate(edit);
    }
    int clicks = 0;
    updown->OnClick = [&](TComponent*, TUDBtnType) { ++clicks; };
    form->Show();
    // Real clicks go to whatever window is under the cursor, so the form is brought forward and
    // given time to show first.
    SetForegroundWindow(form->Handle());
    testing_window::PumpFor(100);
    RECT r{};
    GetClientRect(updown->Handle(), &r);
    auto press = [&](POINT p) { testing_window::RealLeftClick(updown->Handle(), p, 200); };
    // Both points are in the up-down's client coordinates, 2 pixels inside its top and bottom
    // edges.
    const POINT upper{r.right / 2, 2}, lower{r.right / 2, r.bottom - 2};
    press(upper);
    // From 5: upper to 6, upper to 7, lower back to 6.
    EXPECT_EQ(updown->Position(), 6);
    press(upper);
    EXPECT_EQ(updown->Position(), 7);
    press(lower);
    EXPECT_EQ(updown->Position(), 6);
    EXPECT_EQ(clicks, 3) << "every press reaches OnClick";
  }
}

TEST_F(PickersTest, TrackBarClampsAndReportsChanges) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* track = new TTrackBar(form);
  track->SetParent(form);
  track->SetMax(20);
  int changes = 0;
  track->OnChange = [&](TComponent*) { ++changes; };
  form->Show();
  // 25 lies past Max 20, so the position clamps to 20 and OnChange runs once.
  track->SetPosition(25);
  EXPECT_EQ(track->Position(), 20);
  EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETRANGEMAX, 0, 0), 20);
  EXPECT_EQ(changes, 1);
  // Home moves the bar to its minimum, 0, and counts as a second change.
  SendMessageW(track->Handle(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(track->Position(), 0);
  EXPECT_EQ(changes, 2);
  track->SetPosition(0);
  EXPECT_EQ(changes, 2) << "no change, no event";
}

}  // namespace
}  // namespace ui
