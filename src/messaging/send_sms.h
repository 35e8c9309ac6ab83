// TfrmSendSMS: the compose page, hosted on the send page's first tab. This
// form stands in for it until the compose page itself is built: it carries
// the name, the global and the hosting, and nothing else.
#pragma once

#include "ui/forms.h"

namespace messaging {

class TfrmSendSMS : public ui::TForm {
  SMS_CLASS(TfrmSendSMS, ui::TForm)
 public:
  explicit TfrmSendSMS(base::TComponent* owner);
  ~TfrmSendSMS() override;
};

// The one compose page; reset when it goes.
extern TfrmSendSMS* frmSendSMS;

}  // namespace messaging
