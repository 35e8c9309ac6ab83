// TfrmCallHistoryQuery ("显示更多来电记录"): the day range the call list shows,
// from datStart's day to datEnd's. The main window presets the range and
// shows it modally.
#pragma once

#include "ui/controls/date_time_picker.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace mainwindow {

class TfrmCallHistoryQuery : public ui::TForm {
  SMS_CLASS(TfrmCallHistoryQuery, ui::TForm)
 public:
  explicit TfrmCallHistoryQuery(base::TComponent* owner);
  ~TfrmCallHistoryQuery() override;

  ui::TLabel* lblStart;
  ui::TDateTimePicker* datStart;
  ui::TLabel* lblEnd;
  ui::TDateTimePicker* datEnd;
  ui::TButton* btnOk;
  ui::TButton* btnCancel;
};

// Created once, owned by the main window.
extern TfrmCallHistoryQuery* frmCallHistoryQuery;

}  // namespace mainwindow
