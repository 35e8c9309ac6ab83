// TfrmMainForm: the application's main window, created hidden at start-up
// and shown only after a login. Its creation brings up the shared services
// and loads the settings record; its destruction writes the settings back.
// This version carries only those duties; the pages, menus, tool bar and
// status bar come with the main window proper.
#pragma once

#include "ui/forms.h"

namespace mainwindow {

class TfrmMainForm : public ui::TForm {
  SMS_CLASS(TfrmMainForm, ui::TForm)
 public:
  explicit TfrmMainForm(base::TComponent* owner);

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormDestroy(base::TComponent* Sender);
};

extern TfrmMainForm* frmMainForm;

}  // namespace mainwindow
