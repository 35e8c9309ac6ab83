// Start-up of the bench programs that run the program's main window: the
// four skins written beside the program, as the laid-out folder has them;
// the demo account; the shown main window waited for until its skin runs;
// and the skin turned off or on, waited for likewise.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "benchsupport/window_pump.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/skin_data.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"

namespace bench_support {

inline void WriteProgramSkins() {
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
    std::ofstream(std::filesystem::path(shared::ProgramDir()) / palette.fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

// The stand-in service's demo account, offline.
inline void UseDemoAccount() {
  core::gParam.LoginID = u"demo";
  core::gParam.AccountPwd = u"demo123";
  core::gParam.Online = false;
}

// Brings the shown window `w` to the front and waits until its skin runs;
// throws (after saying why on stderr) when it does not.
inline skin::TSkinForm* WaitSkinned(HWND w, const skin::TSkinData* data) {
  SetForegroundWindow(w);
  for (int i = 0; i < 200 && !Skinned(w); ++i) Pump(10);
  // A window shown before the manager first saw an activation is taken now.
  if (!Skinned(w) && skin::TSkinManage::Instance()) skin::TSkinManage::Instance()->AddForm(w);
  for (int i = 0; i < 200 && !Skinned(w); ++i) Pump(10);
  skin::TSkinForm* skinned = Skinned(w);
  if (!skinned) {
    skin::TSkinManage* m = skin::TSkinManage::Instance();
    std::fprintf(stderr, "skin data %s, active %d, missing %d; manager %s, form %s\n", data ? "yes" : "no",
                 data && data->Active(), data && data->SkinMissing(), m ? "yes" : "no",
                 m && m->FindForm(w) ? "listed" : "not listed");
    throw std::runtime_error("the main window was not skinned");
  }
  return skinned;
}

// Turns the skin off or on and waits until `w` has given it up or runs it.
inline void SetSkinActive(skin::TSkinData& data, HWND w, bool on) {
  data.SetActive(on);
  for (int i = 0; i < 400 && (Skinned(w) != nullptr) != on; ++i) Pump(5);
  Pump(100);
}

}  // namespace bench_support
