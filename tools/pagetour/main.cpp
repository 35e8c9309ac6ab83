// pagetour OUTDIR
//   Opens the main window in this process (offline, on a fresh delivered
//   database beside its bin/ folder, filled with demo rows) and saves, for
//   each of the four skins N, OUTDIR/skinN-PAGE.bmp for every page the tool
//   bar and the menus host in the window (see kPageNames), each reached by
//   the window's own action, and OUTDIR/skinN-settings-TAB.bmp for the three
//   tabs of the settings dialog (系统设置), opened by its menu command.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/db/data_module.h"
#include "core/db/schema.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "demo_data.h"
#include "mainwindow/main_form.h"
#include "mainwindow/settings/system_config.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "messaging/store/rec_sms_history.h"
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

// The window as it shows on the screen (a maximised window reaches past the
// screen's edges).
void SaveOnScreen(HWND w, const std::wstring& path) {
  RECT r{};
  GetWindowRect(w, &r);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&r, &r, &screen);
  testing_window::SaveScreenRectBitmap(r, path);
}

// Picks the message folder with this id in the store page's tree, as a
// click on it does.
void ChooseFolder(int folderId) {
  messaging::TfrmRecSMSHistory* page = messaging::frmRecSMSHistory;
  if (!page) return;
  for (ui::TTreeNode* n = page->tvSMS->Items().GetFirstNode(); n; n = n->GetNext()) {
    const auto* folder = reinterpret_cast<const messaging::TSMSFolder*>(n->Data);
    if (folder && folder->FolderID == folderId) {
      page->tvSMS->SetSelected(n);
      page->tvSMSClick(page->tvSMS);
      return;
    }
  }
}

// The send page with the compose tab or the spreadsheet tab in front.
void ShowSendTab(mainwindow::TfrmMainForm& form, int tab) {
  form.actSendSMS->Execute();
  if (messaging::frmSendSMSAll) messaging::frmSendSMSAll->pgSMSType->SetActivePageIndex(tab);
}

// A message being written to a few numbers.
void FillCompose() {
  messaging::TfrmSendSMS* compose = messaging::frmSendSMS;
  if (!compose || compose->lstMobileList->Count() > 0) return;
  compose->AddMobilesToList({L"13800000001", L"13912345678", L"13698765432", L"15012349876", L"13556781234",
                             L"15987654321"});
  compose->memContent->SetText(L"尊敬的客户：本周末双人间八折，提前一天预订即可享受，欢迎来电咨询。");
}

struct TPage {
  const wchar_t* name;
  std::function<void(mainwindow::TfrmMainForm&)> open;
};

std::vector<TPage> Pages() {
  return {
      {L"compose",
       [](mainwindow::TfrmMainForm& f) {
         ShowSendTab(f, 0);
         FillCompose();
       }},
      {L"excelsms", [](mainwindow::TfrmMainForm& f) { ShowSendTab(f, 1); }},
      {L"received",
       [](mainwindow::TfrmMainForm& f) {
         f.actHistory->Execute();
         ChooseFolder(1);
       }},
      {L"sent",
       [](mainwindow::TfrmMainForm& f) {
         f.actHistory->Execute();
         ChooseFolder(2);
       }},
      {L"addressbook", [](mainwindow::TfrmMainForm& f) { f.actAddress->Execute(); }},
      {L"phrases", [](mainwindow::TfrmMainForm& f) { f.actPhrase->Execute(); }},
      {L"subaccounts", [](mainwindow::TfrmMainForm& f) { f.actAccountManage->Execute(); }},
      // The booking page of a regular guest, with today's calls on the right
      // as they show while caller ID is on.
      {L"booking",
       [](mainwindow::TfrmMainForm& f) {
         f.pnlRight->Show();
         f.OpenCallList();
         f.ShowCustomerBookings(pagetour::kRegularGuestId);
       }},
  };
}

// The settings dialog is modal: a timer started before its menu command
// photographs each of its tabs once it is up, then closes it.
std::wstring g_settingsBase;
bool g_settingsSeen = false;

void CALLBACK ShootSettings(HWND, UINT, UINT_PTR id, DWORD) {
  mainwindow::TfrmSystemConfig* dialog = mainwindow::frmSystemConfig;
  if (!dialog || !dialog->HandleAllocated() || !IsWindowVisible(dialog->Handle())) return;
  KillTimer(nullptr, id);
  g_settingsSeen = true;
  const wchar_t* tabs[] = {L"-settings-basic.bmp", L"-settings-roomtypes.bmp", L"-settings-texts.bmp"};
  Pump(1000);
  for (int i = 0; i < 3; ++i) {
    dialog->PageControl1->SetActivePageIndex(i);
    Pump(800);
    RECT r{};
    GetWindowRect(dialog->Handle(), &r);
    testing_window::SaveScreenRectBitmap(r, g_settingsBase + tabs[i]);
  }
  dialog->Close();
}

void ShootSettingsDialog(mainwindow::TfrmMainForm& form, const std::wstring& base) {
  g_settingsBase = base;
  g_settingsSeen = false;
  SetTimer(nullptr, 0, 300, ShootSettings);
  form.N16Click(nullptr);
  if (!g_settingsSeen) std::fprintf(stderr, "the settings dialog did not come up\n");
  // Made afresh in the next skin, with its first tab in front as a first
  // opening has it.
  delete mainwindow::frmSystemConfig;
}

// What the settings dialog shows: a proxy, the modem's port and the two
// booking texts.
void WriteDemoSettings(const std::filesystem::path& config) {
  core::IniWriteString(config, u"Proxy", u"ProxyIP", u"192.168.1.10");
  core::IniWriteString(config, u"Proxy", u"ProxyPort", u"8080");
  core::IniWriteString(config, u"Proxy", u"ProxyUser", u"office");
  core::IniWriteString(config, u"Proxy", u"ProxyPwd", u"secret");
  core::IniWriteString(config, u"SMS", u"SuccRecMessage", u"尊敬的客户：您预订的房间已确认，欢迎光临！");
  core::IniWriteString(config, u"SMS", u"FailRecMessage", u"很抱歉，您预订的日期已满房，欢迎改期再订。");
  core::gParam.UseProxy = 1;
  core::gParam.AutoRecSMS = 1;
  core::gParam.AutoRecInterval = 60;
  core::gParam.ModemCom = u"COM3";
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
    // The program's icon and name, when its version.dat and sms.ico were
    // laid beside this tool as beside the program.
    const std::wstring icon = (bin / "sms.ico").wstring();
    if (HANDLE h = LoadImageW(nullptr, icon.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE))
      app.SetIcon(static_cast<HICON>(h));
    auto* form = mainwindow::frmMainForm = app.CreateForm<mainwindow::TfrmMainForm>();
    // The account as an offline login leaves it (the window's creation
    // reads the settings afresh).
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = false;
    core::gParam.LoginField4 = 1;
    core::gParam.SMSLengthLimit = {70, 70, 70, 56};
    if (core::db::dmData) pagetour::SeedDemoData(*core::db::dmData->conData);
    WriteDemoSettings(shared::ProgramPath(core::kConfigFile));
    form->SetBounds(0, 0, 1024, 768);
    form->Show();
    const HWND w = form->Handle();
    SetForegroundWindow(w);
    Pump(500);
    if (!Skinned(w) && skin::TSkinManage::Instance()) skin::TSkinManage::Instance()->AddForm(w);
    Pump(500);
    const std::vector<TPage> pages = Pages();
    for (int i = 0; i < 4; ++i) {
      const std::wstring base = out + L"\\skin" + std::to_wstring(i);
      skin::TSkinManage::Instance()->SetStartCounter(1);
      skin::ApplySkinFace(*form->SkinData, skin::SkinFaceFile(bin, i));
      Pump(1000);
      if (!Skinned(w)) {
        std::fprintf(stderr, "skin %d did not take the window\n", i);
        rc = 1;
      }
      for (const TPage& page : pages) {
        page.open(*form);
        Pump(1500);
        SaveOnScreen(w, base + L"-" + page.name + L".bmp");
        if (form->pnlRight->Visible()) form->pnlRight->Hide();
      }
      // The dialog's second and third tabs show while caller ID is on.
      core::gParam.RecPhone = 1;
      ShootSettingsDialog(*form, base);
      core::gParam.RecPhone = 0;
      Pump(500);
    }
    delete form;
    skin::FreeSkinManager();
  }
  std::filesystem::remove_all(root / "ini", ignored);
  std::filesystem::remove_all(root / "database", ignored);
  return rc;
}
