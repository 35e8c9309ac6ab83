// The main window's skin choice: the skin of [SKINFACE] iFaceIndex at
// start-up, and the four skin items switching the skin of every window.
#include <string>

#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/main_skin_data.h"

namespace mainwindow {

namespace {

std::filesystem::path ProgramFolder() { return std::filesystem::path(shared::ProgramDir()); }

}  // namespace

void TfrmMainForm::LoadSkinFromConfig() {
  const int index = skin::ReadSkinFaceIndex(shared::ProgramPath(core::kConfigFile));
  ui::TMenuItem* faces[] = {N5, N6, N7, N8};
  // An index outside 0..3 checks none, the design-time choice included.
  for (int i = 0; i < 4; ++i) faces[i]->SetChecked(i == index);
  skin::ApplySkinFace(*SkinData, skin::SkinFaceFile(ProgramFolder(), index));
}

void TfrmMainForm::SelectFace(base::TComponent* Sender) {
  auto* item = base::As<ui::TMenuItem>(Sender);
  if (!item || item->Tag < 0 || item->Tag > 3) return;
  const int index = static_cast<int>(item->Tag);
  skin::ApplySkinFace(*SkinData, skin::SkinFaceFile(ProgramFolder(), index));
  core::IniWriteInteger(shared::ProgramPath(core::kConfigFile), u"SKINFACE", u"iFaceIndex", index);
}

}  // namespace mainwindow
