#include "mainwindow/settings/about_box.h"

#include <filesystem>
#include <system_error>

#include "base/text/encoding.h"
#include "core/log/log_mgr.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"
#include "ui/exception.h"

namespace mainwindow {

namespace {

using base::text::ToWide;

constexpr char16_t kPictureFile[] = u"about.jpg";
constexpr char16_t kVersionFile[] = u"version.dat";
// Both sides of the square picture: the image control's bounds, and the bitmap size and icon scale
// in DrawProgramIcon.
constexpr int kPictureSize = 96;

}  // namespace

TAboutBox::TAboutBox(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"AboutBox");
  SetCaption(L"关于...");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 380, 250);

  using ui::NewChild;
  Panel1 = NewChild<ui::TPanel>(this, L"Panel1", {8, 8, 358, 170});
  Panel1->SetBevelOuter(ui::TBevelCut::bvLowered);
  Panel1->SetCaption(L"");
  ProgramIcon = NewChild<ui::TImage>(Panel1, L"ProgramIcon", {12, 12, kPictureSize, kPictureSize}, L"", this);
  ProgramIcon->Stretch = true;
  ProductName = NewChild<ui::TLabel>(Panel1, L"ProductName", {124, 16, 220, 16}, L"", this);
  Version = NewChild<ui::TLabel>(Panel1, L"Version", {124, 44, 220, 13}, L"", this);
  Copyright = NewChild<ui::TLabel>(Panel1, L"Copyright", {12, 120, 334, 13}, L"", this);
  Phone = NewChild<ui::TLabel>(Panel1, L"Phone", {12, 142, 334, 13}, L"", this);
  for (ui::TLabel* label : {ProductName, Version, Copyright, Phone}) label->SetAutoSize(false);

  OKButton = NewChild<ui::TButton>(this, L"OKButton", {152, 188, 75, 25}, L"OK");
  OKButton->SetDefault(true);
  OKButton->ModalResult = ui::mrOk;
  // OK closes with mrOk and, as the Cancel button, also answers Escape.
  OKButton->Cancel = true;
  OKButton->SetTabStop(true);

  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
}

// With no application object or no icon handle, the image is left untouched.
void TAboutBox::DrawProgramIcon() {
  HICON icon = ui::Application ? ui::Application->Icon().Handle() : nullptr;
  if (!icon) return;
  ui::TBitmap& picture = ProgramIcon->Picture();
  picture.SetSize(kPictureSize, kPictureSize);
  DrawIconEx(picture.Canvas().Handle(), 0, 0, icon, kPictureSize, kPictureSize, 0, nullptr, DI_NORMAL);
  ProgramIcon->Invalidate();
}

void TAboutBox::FormCreate(base::TComponent*) {
  DrawProgramIcon();
  const std::filesystem::path file = shared::ProgramPath(kPictureFile);
  std::error_code error;
  // A missing file, or a failed status check whose error is only collected, keeps the drawn icon
  // and writes nothing to the log.
  if (!std::filesystem::is_regular_file(file, error)) return;
  try {
    ProgramIcon->LoadFromFile(file.wstring());
    pictureFromFile_ = true;
  } catch (const ui::Exception& e) {
    // A picture that cannot be read leaves the program's own; the log says why.
    DrawProgramIcon();
    if (core::gLogMgr)
      core::gLogMgr->WriteLog(1, u"AboutBox", file.u16string() + u": " + base::text::FromWide(e.Message()));
  }
}

// Runs on every show, so changes to version.dat or to the version parameter appear the next time
// the box opens.
void TAboutBox::FormShow(base::TComponent*) {
  const std::filesystem::path versionFile = shared::ProgramPath(kVersionFile);
  Version->SetCaption(L"V" + ToWide(core::gParam.Version));
  ProductName->SetCaption(ui::Application ? ui::Application->Title() : L"");
  Copyright->SetCaption(ToWide(core::IniReadString(versionFile, u"version", u"CopyRight")));
  Phone->SetCaption(ToWide(core::IniReadString(versionFile, u"version", u"Phone")));
}

}  // namespace mainwindow
