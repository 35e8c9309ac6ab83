// The send pages' tests start from the main window made and shown with the
// stand-in's demo account signed in and online, a balance of 100 and the
// message length limits 70, 70, 70 and 56.
#pragma once

#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "ui/application.h"

namespace testing_pages {

inline void ShowMainFormSignedIn(ui::TApplication& app) {
  mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
  core::gParam.LoginID = u"demo";
  core::gParam.AccountPwd = u"demo123";
  core::gParam.Online = true;
  core::gParam.Balance = 100;
  core::gParam.SMSLengthLimit = {70, 70, 70, 56};
  mainwindow::frmMainForm->Show();
}

}  // namespace testing_pages
