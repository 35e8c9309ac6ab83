// The system date-time picker: a date (drop-down calendar or up-down) or a
// time of day, with an optional check box that says whether there is a value.
#pragma once

#include "base/text/datetime.h"
#include "ui/win_control.h"

namespace ui {

enum class TDateTimeKind { dtkDate, dtkTime };
enum class TDTDateMode { dmComboBox, dmUpDown };

class TDateTimePicker : public TWinControl {
  SMS_CLASS(TDateTimePicker, TWinControl)
 public:
  explicit TDateTimePicker(TComponent* owner);
  TDateTimeKind Kind() const { return kind_; }
  void SetKind(TDateTimeKind v);
  TDTDateMode DateMode() const { return dateMode_; }
  void SetDateMode(TDTDateMode v);
  bool ShowCheckbox() const { return showCheckbox_; }
  void SetShowCheckbox(bool v);
  // With the check box: whether it is ticked (no tick means "no value").
  bool Checked();
  void SetChecked(bool v);
  // The whole value; Date() is its day, Time() its time of day.
  base::text::TDateTime DateTime();
  void SetDateTime(base::text::TDateTime v);
  base::text::TDateTime Date();
  void SetDate(base::text::TDateTime v);
  base::text::TDateTime Time();
  void SetTime(base::text::TDateTime v);
  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;

 private:
  void ReadFromWindow();
  void WriteToWindow();
  TDateTimeKind kind_ = TDateTimeKind::dtkDate;
  TDTDateMode dateMode_ = TDTDateMode::dmComboBox;
  bool showCheckbox_ = false;
  bool checked_ = true;
  base::text::TDateTime value_;
};

}  // namespace ui
