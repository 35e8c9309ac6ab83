// TfrmSendSMS: the compose page, hosted on the send page's first tab. This
// form stands in for it until the compose page itself is built: it carries
// the name, the global and the hosting, and the controls and the one routine
// that other pages hand numbers and a message to.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace messaging {

class TfrmSendSMS : public ui::TForm {
  SMS_CLASS(TfrmSendSMS, ui::TForm)
 public:
  explicit TfrmSendSMS(base::TComponent* owner);
  ~TfrmSendSMS() override;

  // What other pages fill (the message store's reply, resend and forward;
  // the address book). The recipient list is an owner-data list over
  // MobileList(), so a resend of a large number file copies no items.
  ui::TListBox* lstMobileList;
  ui::TLabel* lblMobileCount;
  ui::TMemo* memContent;
  ui::TCheckBox* chkSign;
  ui::TCheckBox* chkScheTime;
  ui::TPanel* pnlScheDule;
  ui::TDateTimePicker* datScheDate;
  ui::TComboBox* cbbHour;  // "00" .. "23"
  ui::TComboBox* cbbMin;   // "00", "05", .. "55"

  // Adds one number to the recipient list.
  void AddMobileToList(const std::wstring& Number);
  // Adds many numbers at once, in the order given.
  void AddMobilesToList(const std::vector<std::wstring>& Numbers);
  // Replaces the recipient list and shows its new count.
  void ReplaceMobileList(std::vector<std::wstring> Numbers);
  const std::vector<std::wstring>& MobileList() const { return FMobiles; }

 private:
  void MobileListChanged();
  std::vector<std::wstring> FMobiles;
};

// The one compose page; reset when it goes.
extern TfrmSendSMS* frmSendSMS;

}  // namespace messaging
