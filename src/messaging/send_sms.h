// TfrmSendSMS: the compose page, hosted on the send page's first tab. This
// form stands in for it until the compose page itself is built: it carries
// the name, the global and the hosting, and nothing else.
#pragma once

#include <string>
#include <vector>

#include "ui/forms.h"

namespace messaging {

class TfrmSendSMS : public ui::TForm {
  SMS_CLASS(TfrmSendSMS, ui::TForm)
 public:
  explicit TfrmSendSMS(base::TComponent* owner);
  ~TfrmSendSMS() override;

  // The recipient list's entry points other pages use (address book,
  // number ranges, groups): the numbers are listed in the order given.
  void AddMobileToList(const std::wstring& Number);
  void AddMobilesToList(const std::vector<std::wstring>& Numbers);
  // The numbers listed, in list order.
  std::vector<std::wstring> MobileList() const { return FMobiles; }

 private:
  std::vector<std::wstring> FMobiles;
};

// The one compose page; reset when it goes.
extern TfrmSendSMS* frmSendSMS;

}  // namespace messaging
