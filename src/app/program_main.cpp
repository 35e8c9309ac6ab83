#include "app/program_main.h"

#include <windows.h>

#include "app/app_resources.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "mainwindow/login.h"
#include "mainwindow/main_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "ui/application.h"
#include "ui/graphics/canvas.h"
#include "ui/seams/message_box.h"
#include "base/text/encoding.h"

namespace app {

std::wstring gSoftName;

namespace {

constexpr char16_t kVersionFile[] = u"version.dat";
constexpr char16_t kIconFile[] = u"sms.ico";
constexpr int kLoginWidth = 305;
constexpr int kLoginHeight = 160;

// sms.ico beside the program, or the copy built into it: a missing or broken
// file never stops the program.
void LoadApplicationIcon(ui::TApplication& application) {
  const std::wstring file = shared::ProgramPath(kIconFile).wstring();
  HANDLE icon = LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
  if (!icon) icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, 0, 0,
                               LR_DEFAULTSIZE);
  if (icon) application.SetIcon(static_cast<HICON>(icon));
}

// The mutex lives, unclosed, as long as the process; true when another
// process holds one of the same name.
bool AnotherInstanceRuns(const std::wstring& name) {
  CreateMutexW(nullptr, FALSE, name.c_str());
  return GetLastError() == ERROR_ALREADY_EXISTS;
}

bool RunLogin(ui::TApplication& application) {
  using mainwindow::frmLogin;
  frmLogin = ui::CreateForm<mainwindow::TfrmLogin>(&application);
  frmLogin->edtLoginID->SetText(base::text::ToWide(core::gParam.LoginID));
  const std::u16string savePassword =
      core::IniReadString(shared::ProgramPath(core::kConfigFile), u"Account", u"SaveAccountPwd");
  if (savePassword == u"1")
    frmLogin->edtPwd->SetText(base::text::ToWide(core::gParam.AccountPwd));
  else
    frmLogin->edtPwd->Clear();
  frmLogin->SetBounds(frmLogin->Left(), frmLogin->Top(), kLoginWidth, kLoginHeight);

  frmLogin->ShowModal();
  const bool loginOK = frmLogin->LoginOK();
  frmLogin->Hide();
  frmLogin->Close();
  delete frmLogin;
  frmLogin = nullptr;
  return loginOK;
}

}  // namespace

int ProgramMain() {
  // The skin manager outlives the application: its hooks come off last.
  skin::RegisterSkinManager();
  struct TSkinManagerEnd {
    ~TSkinManagerEnd() { skin::FreeSkinManager(); }
  } skinManagerEnd;
  ui::TApplication application;
  gSoftName = base::text::ToWide(core::IniReadString(shared::ProgramPath(kVersionFile), u"version", u"softname"));
  application.SetTitle(L"");

  if (AnotherInstanceRuns(gSoftName)) {
    ui::ShowMessageBox(application.Handle(), gSoftName + L"已经运行！", L"提示", MB_ICONINFORMATION | MB_OK);
    return 0;
  }
  LoadApplicationIcon(application);

  mainwindow::frmMainForm = application.CreateForm<mainwindow::TfrmMainForm>();
  application.ShowMainForm = false;

  if (RunLogin(application)) {
    application.ShowMainForm = true;
    application.Run();
  }
  // The main window goes first, before the data module its creation made:
  // what it writes at its end (the call list's layout among it) still reads
  // through the open database. The rest goes with the application.
  delete mainwindow::frmMainForm;
  return 0;
}

}  // namespace app
