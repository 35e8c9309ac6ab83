/*
 * Wraps the system date-time picker control. value_ and checked_ mirror the control: each getter
 * and setter first reads the window back through ReadFromWindow, so edits made in the control are
 * not lost. Setters then write both back with WriteToWindow. Style changes recreate the window;
 * DestroyWnd saves the state before the window goes and CreateHandleDone puts it into the new one.
 * Date and Time split the class library's floating day count into whole days and the fraction of a
 * day.
 */
#include "ui/controls/date_time_picker.h"

#include <commctrl.h>

#include <cmath>

namespace ui {

namespace {

SYSTEMTIME ToSystemTime(base::text::TDateTime t) {
  const base::text::DateTimeParts p = base::text::DecodeDateTime(t);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(p.year);
  st.wMonth = static_cast<WORD>(p.month);
  st.wDay = static_cast<WORD>(p.day);
  st.wHour = static_cast<WORD>(p.hour);
  st.wMinute = static_cast<WORD>(p.minute);
  st.wSecond = static_cast<WORD>(p.second);
  st.wMilliseconds = static_cast<WORD>(p.millisecond);
  return st;
}

base::text::TDateTime FromSystemTime(const SYSTEMTIME& st) {
  return base::text::EncodeDateTime({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

// Days and time of day of the class library's date-time, also before 1899.
double DayPart(base::text::TDateTime t) { return std::trunc(t); }
// Example: for -1.25 DayPart gives -1 and TimePart 0.25, and Combine(-1, 0.25) subtracts the time
// for a negative day and returns -1.25 again.
double TimePart(base::text::TDateTime t) { return std::fabs(t - std::trunc(t)); }
base::text::TDateTime Combine(double day, double time) { return day >= 0 ? day + time : day - time; }

}  // namespace

// The value starts as the current local time.
TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), value_(base::text::NowLocal()) {
  SetBounds(0, 0, 186, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TDateTimePicker::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = DATETIMEPICK_CLASSW;
  // The time format takes precedence over the date mode; DTS_UPDOWN is added only for dates.
  if (kind_ == TDateTimeKind::dtkTime) p.Style |= DTS_TIMEFORMAT;
  else if (dateMode_ == TDTDateMode::dmUpDown) p.Style |= DTS_UPDOWN;
  if (showCheckbox_) p.Style |= DTS_SHOWNONE;
}

void TDateTimePicker::CreateHandleDone() { WriteToWindow(); }

void TDateTimePicker::DestroyWnd() {
  ReadFromWindow();
  TWinControl::DestroyWnd();
}

void TDateTimePicker::ReadFromWindow() {
  if (!HandleAllocated()) return;
  SYSTEMTIME st{};
  const LRESULT r = SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  // Without the check box checked_ is left as it is; with it, any result but GDT_VALID clears it
  // and leaves value_ unchanged.
  if (showCheckbox_) checked_ = r == GDT_VALID;
  if (r == GDT_VALID) value_ = FromSystemTime(st);
}

void TDateTimePicker::WriteToWindow() {
  if (!HandleAllocated()) return;
  SYSTEMTIME st = ToSystemTime(value_);
  // The value always goes in first; an unticked box is then set to no value by the second message.
  SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  // Some implementations want a time even with GDT_NONE.
  if (showCheckbox_ && !checked_) SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_NONE, reinterpret_cast<LPARAM>(&st));
}

void TDateTimePicker::SetKind(TDateTimeKind v) {
  kind_ = v;
  RecreateWnd();
}
void TDateTimePicker::SetDateMode(TDTDateMode v) {
  dateMode_ = v;
  RecreateWnd();
}
void TDateTimePicker::SetShowCheckbox(bool v) {
  // The window is read before it is recreated, so a value or tick the user changed survives;
  // without the box there is always a value, hence checked_ true.
  ReadFromWindow();
  showCheckbox_ = v;
  if (!v) checked_ = true;
  RecreateWnd();
}

bool TDateTimePicker::Checked() {
  ReadFromWindow();
  return checked_;
}

void TDateTimePicker::SetChecked(bool v) {
  ReadFromWindow();
  // Without the check box the tick cannot be cleared, so checked_ stays true.
  if (showCheckbox_) checked_ = v;
  WriteToWindow();
}

base::text::TDateTime TDateTimePicker::DateTime() {
  ReadFromWindow();
  return value_;
}

void TDateTimePicker::SetDateTime(base::text::TDateTime v) {
  ReadFromWindow();
  value_ = v;
  WriteToWindow();
}

base::text::TDateTime TDateTimePicker::Date() { return DayPart(DateTime()); }
// Keeps the current time of day and replaces only the day; SetTime below does the reverse.
void TDateTimePicker::SetDate(base::text::TDateTime v) { SetDateTime(Combine(DayPart(v), TimePart(DateTime()))); }
base::text::TDateTime TDateTimePicker::Time() { return TimePart(DateTime()); }
void TDateTimePicker::SetTime(base::text::TDateTime v) { SetDateTime(Combine(DayPart(DateTime()), TimePart(v))); }

void TDateTimePicker::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
    // The changed value is pulled into value_ before OnChange runs, so a handler reads the new
    // one; the message does not go on to the base class.
    if (hdr->code == static_cast<UINT>(DTN_DATETIMECHANGE)) {
      ReadFromWindow();
      if (OnChange) OnChange(this);
      return;
    }
  }
  TWinControl::WndProc(m);
}

void TDateTimePicker::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Enumeration("Kind", {L"dtkDate", L"dtkTime"}, &TDateTimePicker::Kind, &TDateTimePicker::SetKind);
  list.Enumeration("DateMode", {L"dmComboBox", L"dmUpDown"}, &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode);
  list.Boolean("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox);
  // Checked reads the window and is not const, hence the cast in the getter.
  list.Boolean<TDateTimePicker>("Checked", [](const TDateTimePicker& d) { return const_cast<TDateTimePicker&>(d).Checked(); },
                                [](TDateTimePicker& d, bool v) { d.SetChecked(v); });
}

}  // namespace ui
