/*
 * Builds the schedule panel and its date, hour and minute controls as children of the given
 * parent, all owned by the given owner, and returns pointers to them in a TSchedulePicker.
 */
#include "messaging/schedule_picker.h"

#include "base/text/decimal.h"
#include "base/text/encoding.h"

namespace messaging {

namespace {

// Pads to two digits, so 5 gives "05".
std::wstring TwoDigits(int n) { return base::text::ToWide(base::text::Padded(n, 2)); }

}  // namespace

TSchedulePicker NewSchedulePicker(ui::TWinControl* parent, ui::TBounds bounds, base::TComponent* owner) {
  using ui::NewChild;
  TSchedulePicker picker{};
  picker.Panel = NewChild<ui::TPanel>(parent, L"pnlScheDule", bounds, L"", owner);
  picker.Panel->SetBevelOuter(ui::TBevelCut::bvNone);
  picker.Date = NewChild<ui::TDateTimePicker>(picker.Panel, L"datScheDate", {2, 3, 120, 22}, {}, owner);
  picker.Hour = NewChild<ui::TComboBox>(picker.Panel, L"cbbHour", {128, 3, 50, 22}, {}, owner);
  picker.Hour->SetStyle(ui::TComboBoxStyle::csDropDownList);
  // Twenty-four items whose index equals the hour.
  for (int h = 0; h < 24; ++h) picker.Hour->Add(TwoDigits(h));
  picker.Hour->SetItemIndex(0);
  picker.Minute = NewChild<ui::TComboBox>(picker.Panel, L"cbbMin", {184, 3, 50, 22}, {}, owner);
  picker.Minute->SetStyle(ui::TComboBoxStyle::csDropDownList);
  // Minutes step by 5, giving twelve items; item i stands for minute 5*i, so index 7 is "35". Only
  // these values can be chosen, since the list is drop-down only.
  for (int m = 0; m < 60; m += 5) picker.Minute->Add(TwoDigits(m));
  picker.Minute->SetItemIndex(0);
  return picker;
}

}  // namespace messaging
