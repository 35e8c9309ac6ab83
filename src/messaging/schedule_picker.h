// The "send at" controls of the two send pages: a borderless panel holding a
// date picker, the hour ("00" .. "23") and the minute ("00", "05", .. "55").
#pragma once

#include <string>

#include "ui/child_control.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"

namespace messaging {

struct TSchedulePicker {
  ui::TPanel* Panel;
  ui::TDateTimePicker* Date;
  ui::TComboBox* Hour;
  ui::TComboBox* Minute;
};

// Makes pnlScheDule at `bounds` in `parent`, with datScheDate, cbbHour and
// cbbMin in it, all owned by `owner`; the first hour and minute are chosen.
TSchedulePicker NewSchedulePicker(ui::TWinControl* parent, ui::TBounds bounds, base::TComponent* owner);

}  // namespace messaging
