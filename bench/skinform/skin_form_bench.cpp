// skin_form_bench [ROUNDS]
// Times, on a skinned 1280x800 main window with a menu and two hosted
// pages: one WM_NCPAINT (the whole skinned frame), and one full skin switch
// (the new skin read, every window re-fitted, re-shaped and repainted).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/forms.h"
#include "ui/menus.h"

namespace {

using Clock = std::chrono::steady_clock;

// Dispatches every message already queued for this thread and returns as soon as the queue is
// empty, without waiting for more, so callers that need later work loop on it with Sleep.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Keeps the fraction as a double, so a total span divided by a count gives a mean in microseconds.
double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  // At least one round, so the per-round mean below never divides by zero.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skin_form_bench";
  std::filesystem::create_directories(folder);
  std::vector<std::wstring> skins;
  // One skin file per palette is written into the temporary folder; skins[0] is loaded first and
  // the switch loop cycles through the rest.
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    const std::filesystem::path path = folder / palette.fileName;
    const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    skins.push_back(path.wstring());
  }

  // The manager is registered before the application and forms exist, and freed only after the
  // block has deleted the skin data and form.
  skin::RegisterSkinManager();
  {
    ui::TApplication application;
    auto* form = ui::CreateForm<ui::TForm>(nullptr);
    form->SetCaption(L"短信客户端");
    form->SetBounds(0, 0, 1280, 800);
    auto* menu = new ui::TMainMenu(form);
    for (const wchar_t* caption : {L"系统", L"皮肤", L"短信", L"通讯录", L"帐户", L"关于"}) {
      auto* item = new ui::TMenuItem(form);
      item->SetCaption(caption);
      auto* sub = new ui::TMenuItem(form);
      sub->SetCaption(L"项目");
      item->Add(sub);
      menu->Items()->Add(item);
    }
    form->SetMenu(menu);
    auto* panel = new ui::TPanel(form);
    panel->SetParent(form);
    panel->SetAlign(ui::TAlign::alClient);
    for (int i = 0; i < 2; ++i) {
      auto* page = ui::CreateForm<ui::TForm>(form);
      page->SetBorderStyle(ui::TFormBorderStyle::bsNone);
      page->SetAlign(ui::TAlign::alClient);
      page->SetParent(panel);
      page->Show();
    }
    auto data = std::make_unique<skin::TSkinData>(form);
    data->BeginLoading();
    data->SetSkinFile(skins[0]);
    data->SetActive(true);
    data->EndLoading();
    form->Show();
    skin::TSkinManage* manager = skin::TSkinManage::Instance();
    // Polls up to 100 times, 20 ms apart (about two seconds), for the manager to list the form as
    // running, pumping messages between polls.
    for (int i = 0; i < 100 && !(manager->FindForm(form->Handle()) &&
                                 manager->FindForm(form->Handle())->State() == skin::kStateRunning);
         ++i) {
      Pump();
      Sleep(20);
    }
    skin::TSkinForm* skinned = manager->FindForm(form->Handle());
    if (!skinned || skinned->State() != skin::kStateRunning) {
      std::fprintf(stderr, "the window was not skinned\n");
      return 1;
    }
    RECT wr{};
    GetWindowRect(form->Handle(), &wr);
    manager->SetStartCounter(1);

    // Ten untimed frame paints first, so one-off work on the first paint stays out of the mean;
    // wParam 1 asks for the whole frame.
    for (int i = 0; i < 10; ++i) SendMessageW(form->Handle(), WM_NCPAINT, 1, 0);
    auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) SendMessageW(form->Handle(), WM_NCPAINT, 1, 0);
    // Flushes batched GDI calls so their drawing falls inside the timed span.
    GdiFlush();
    const double paint = Micros(Clock::now() - start) / rounds;

    // A tenth of the rounds, at least four: 200 rounds give 20 switches.
    const int switches = std::max(4, rounds / 10);
    start = Clock::now();
    for (int i = 0; i < switches; ++i) {
      // (i + 1) starts at skins[1], since skins[0] is already loaded; with two skins each switch
      // alternates them.
      data->SetSkinFile(skins[static_cast<std::size_t>((i + 1) % skins.size())]);
      manager->DoTimer();
      Pump();
    }
    const double change = Micros(Clock::now() - start) / switches;

    std::printf("window %ldx%ld\n", wr.right - wr.left, wr.bottom - wr.top);
    std::printf("WM_NCPAINT of the skinned frame: %.1f us (mean of %d)\n", paint, rounds);
    std::printf("full skin switch of the window and its pages: %.2f ms (mean of %d)\n",
                change / 1000.0, switches);
    // The skin data goes before the form it was made with.
    data.reset();
    delete form;
  }
  skin::FreeSkinManager();
  // The error_code overload keeps a failed cleanup from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
