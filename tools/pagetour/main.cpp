// pagetour OUTDIR
//   Opens the main window in this process (offline, on a fresh delivered
//   database beside its bin/ folder) and saves, for each of the four skins,
//   OUTDIR/skinN-compose.bmp, -addressbook.bmp and -received.bmp: the window
//   with the compose page, the address book and the received messages.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/db/schema.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/main_skin_data.h"
#include "skin/engine/skin_data.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "support/window/screen.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

void Pump(int ms) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  } while (GetTickCount() - start < static_cast<DWORD>(ms));
}

bool Skinned(HWND w) {
  skin::TSkinManage* m = skin::TSkinManage::Instance();
  skin::TSkinForm* f = m ? m->FindForm(w) : nullptr;
  return f && f->State() == skin::kStateRunning;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pagetour OUTDIR\n");
    return 2;
  }
  const std::wstring out = argv[1];
  const std::filesystem::path bin(shared::ProgramDir());
  const std::filesystem::path root = bin / "..";
  std::error_code ignored;
  std::filesystem::remove_all(root / "ini", ignored);
  std::filesystem::remove_all(root / "database", ignored);
  std::filesystem::create_directories(root / "ini");
  std::filesystem::create_directories(root / "database");
  core::db::CreateDeliveredDatabase((root / "database" / "data.mdb").u16string());
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
    std::ofstream(bin / palette.fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  int rc = 0;
  {
    ui::TMessageBoxScript boxes;
    skin::RegisterSkinManager();
    ui::TApplication app;
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = false;
    auto* form = mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
    form->SetBounds(0, 0, 1024, 768);
    form->Show();
    const HWND w = form->Handle();
    SetForegroundWindow(w);
    Pump(500);
    if (!Skinned(w) && skin::TSkinManage::Instance()) skin::TSkinManage::Instance()->AddForm(w);
    Pump(500);
    struct TPage {
      ui::TAction* action;
      const wchar_t* name;
    } pages[] = {{form->actSendSMS, L"-compose.bmp"},
                 {form->actAddress, L"-addressbook.bmp"},
                 {form->actHistory, L"-received.bmp"}};
    for (int i = 0; i < 4; ++i) {
      skin::TSkinManage::Instance()->SetStartCounter(1);
      skin::ApplySkinFace(*form->SkinData, skin::SkinFaceFile(bin, i));
      Pump(1000);
      if (!Skinned(w)) {
        std::fprintf(stderr, "skin %d did not take the window\n", i);
        rc = 1;
      }
      for (const TPage& page : pages) {
        page.action->Execute();
        Pump(1500);
        // The window as it shows on the screen (a maximised window reaches
        // past the screen's edges).
        RECT r{};
        GetWindowRect(w, &r);
        const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        IntersectRect(&r, &r, &screen);
        testing_window::SaveScreenRectBitmap(r, out + L"\\skin" + std::to_wstring(i) + page.name);
      }
    }
    delete form;
    skin::FreeSkinManager();
  }
  std::filesystem::remove_all(root / "ini", ignored);
  std::filesystem::remove_all(root / "database", ignored);
  return rc;
}
