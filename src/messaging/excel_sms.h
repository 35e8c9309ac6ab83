// TfrmExcelSMS: the spreadsheet-message page, hosted on the send page's
// second tab. This form stands in for it until the page itself is built: it
// carries the name, the global and the hosting, and nothing else.
#pragma once

#include "ui/forms.h"

namespace messaging {

class TfrmExcelSMS : public ui::TForm {
  SMS_CLASS(TfrmExcelSMS, ui::TForm)
 public:
  explicit TfrmExcelSMS(base::TComponent* owner);
  ~TfrmExcelSMS() override;
};

// The one spreadsheet-message page; reset when it goes.
extern TfrmExcelSMS* frmExcelSMS;

}  // namespace messaging
