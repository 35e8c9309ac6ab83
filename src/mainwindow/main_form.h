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
  explicit TfrmMainForm(ui::TComponent* owner);

  void FormCreate(ui::TComponent* Sender);
  void FormShow(ui::TComponent* Sender);
  void FormDestroy(ui::TComponent* Sender);
};

extern TfrmMainForm* frmMainForm;

}  // namespace mainwindow
