#include "mainwindow/main_form.h"

#include <memory>
#include <optional>

#include "core/log/log_mgr.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"
#include "base/text/ini_file.h"

namespace mainwindow {

TfrmMainForm* frmMainForm = nullptr;

namespace {

constexpr int kLogLevel = 10;
constexpr char16_t kLogFolder[] = u"..\\Log";
constexpr char16_t kVersionFile[] = u"version.dat";

}  // namespace

TfrmMainForm::TfrmMainForm(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmMainForm");
  SetBounds(0, 0, 800, 600);
  if (ui::Application) Icon = ui::Application->Icon().Handle();
  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
  OnDestroy = [this](base::TComponent* sender) { FormDestroy(sender); };
}

void TfrmMainForm::FormCreate(base::TComponent*) {
  // A failure is reported and the window is still made; what comes after the
  // failing step is missing, and without the settings loaded nothing is
  // written back at exit.
  try {
    SetWindowState(ui::TWindowState::wsMaximized);
    core::gLogMgr = std::make_unique<core::TLogMgr>(kLogLevel, core::ProgramPath(kLogFolder));
    const base::text::TIniFile config(core::ProgramPath(core::kConfigFile));
    core::LoadParams(core::gParam, config, core::gLogMgr.get());
  } catch (...) {
    ui::HandleEscapedException();
  }
}

void TfrmMainForm::FormShow(base::TComponent*) {
  const std::wstring softName =
      base::text::ToWide(core::IniReadString(core::ProgramPath(kVersionFile), u"version", u"softname"));
  if (ui::Application) ui::Application->SetTitle(softName);
  SetCaption(softName);
}

void TfrmMainForm::FormDestroy(base::TComponent*) {
  if (frmMainForm == this) frmMainForm = nullptr;
  base::text::TIniFile config(core::ProgramPath(core::kConfigFile));
  // The log goes with the window even when the settings cannot be written.
  const std::unique_ptr<core::TLogMgr> log = std::move(core::gLogMgr);
  core::WriteParamsBack(core::gParam, config, std::nullopt, log.get());
}

}  // namespace mainwindow
