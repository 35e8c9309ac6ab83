// TfrmSendSMSAll: the send page the main window shows for its send action. A
// page control with the tabs at the bottom: the compose page on the first,
// the spreadsheet-message page on the second. Both are created once, kept in
// their globals and docked on creation.
#pragma once

#include "ui/controls/ext_ctrls.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"

namespace messaging {

class TfrmSendSMSAll : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmSendSMSAll, ui::TForm)
 public:
  explicit TfrmSendSMSAll(base::TComponent* owner);
  ~TfrmSendSMSAll() override;

  ui::TPageControl* pgSMSType;
  ui::TTabSheet* TabSheet1;
  ui::TPanel* pnlSendSMS;
  ui::TTabSheet* TabSheet2;
  ui::TPanel* pnlSendExcel;

  void FormCreate(base::TComponent* Sender);

  // The compose page's needs, with the tab control's frame and strip
  // around it.
  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 private:
  struct TFrame {
    SIZE Whole;       // all the frame and the strip take
    SIZE LeftBottom;  // left of the docked pages, and below them
  };
  TFrame Frame();
};

// The one send page, made by the main window on first use; reset when it goes.
extern TfrmSendSMSAll* frmSendSMSAll;

// Docks a page form in a host panel: fills it, no border, shown.
void DockInPanel(ui::TForm& form, ui::TPanel& host);

}  // namespace messaging
