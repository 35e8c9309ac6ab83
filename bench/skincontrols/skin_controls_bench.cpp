// skin_controls_bench [SWITCHES] [REPAINTS] [plumbing]
// A 1280x800 skinned main window hosting five pages of sixty controls each
// (buttons, check boxes, radio buttons, edits, group boxes, panels), every
// page placed with AddNestedForm. Times a live switch between two skins
// (the new skin read, every control skin told, everything repainted) and a
// full repaint of the front page, against the same window whose controls
// have no control skins (the anchor: frame and form only). GDI objects are
// counted by probing the handle table with GetObjectType, not from the
// engine's own books: they must stand where they started. With "plumbing"
// the stand-in family draws nothing, which leaves the cost of the hooks,
// the window DCs and the repaint requests alone.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport/timing.h"
#include "benchsupport/window_pump.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/dib.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;
using bench_support::LiveGdiObjects;
using bench_support::Pump;
using bench_support::Skinned;

bool g_plumbingOnly = false;

// Where no family of the program paints a control yet, a control is drawn
// as the skin's button frame over its parent's colour, off-screen, and
// copied to the window in one piece, as the families draw.
class TBenchFamily : public skin::TSkinControl {
  SMS_CLASS(TBenchFamily, TSkinControl)
 public:
  using skin::TSkinControl::TSkinControl;
  void DrawControl(HDC dc, const RECT& rect) override {
    if (g_plumbingOnly) return;
    if (!SkinData || !SkinData->Buttons()) return;
    const ui::TOwnedBitmap offScreen = skin::CreateDib24(rect.right, rect.bottom);
    const ui::TMemoryDC off = skin::BitmapDC(offScreen.get(), dc);
    if (!off.Valid()) return;
    FillParentColor(off.Handle(), rect);
    DrawElementFrame(off.Handle(), rect, 5, 1, SkinData->Buttons());
    BitBlt(dc, 0, 0, rect.right, rect.bottom, off.Handle(), 0, 0, SRCCOPY);
  }
};

ui::TForm* MakePage(ui::TForm* host, ui::TWinControl* area) {
  auto* page = ui::CreateForm<ui::TForm>(host);
  page->SetBorderStyle(ui::TFormBorderStyle::bsNone);
  page->SetAlign(ui::TAlign::alClient);
  page->SetParent(area);
  for (int i = 0; i < 60; ++i) {
    ui::TWinControl* parent = page;
    const int x = 10 + (i % 6) * 150;
    const int y = 10 + (i / 6) * 40;
    ui::TControl* c = nullptr;
    switch (i % 6) {
      case 0: c = new ui::TButton(page); break;
      case 1: c = new ui::TCheckBox(page); break;
      case 2: c = new ui::TRadioButton(page); break;
      case 3: c = new ui::TEdit(page); break;
      case 4: c = new ui::TGroupBox(page); break;
      default: c = new ui::TPanel(page); break;
    }
    c->SetParent(parent);
    c->SetBounds(x, y, 140, 32);
    c->SetCaption(L"控件 " + std::to_wstring(i));
  }
  page->Show();
  return page;
}

struct TFigures {
  double switchMedian = 0, switchMax = 0, repaintMedian = 0;
  int gdiStart = 0, gdiAfterSwitches = 0, gdiAfterRepaints = 0;
  std::size_t controlSkins = 0;
};

bool Run(const std::vector<std::wstring>& skins, bool withControls, int switches, int repaints, TFigures& f) {
  std::vector<std::pair<std::string, skin::TFamilyCreator>> registered;
  if (withControls)
    for (const char* name : {"TSkinButton", "TSkinCheckBox", "TSkinRadioButton", "TSkinEdit", "TSkinGroupBox",
                             "TSkinBox"})
      if (!skin::HasControlFamily(name))
        registered.emplace_back(name, skin::RegisterControlFamily(name, skin::StandardCreator<TBenchFamily>()));
  bool ok = true;
  {
    ui::TApplication application;
    auto* form = ui::CreateForm<ui::TForm>(nullptr);
    form->SetCaption(L"短信客户端");
    form->SetBounds(0, 0, 1280, 800);
    auto* area = new ui::TPanel(form);
    area->SetParent(form);
    area->SetAlign(ui::TAlign::alClient);
    auto data = std::make_unique<skin::TSkinData>(form);
    data->BeginLoading();
    data->SetSkinFile(skins[0]);
    data->SetActive(true);
    data->EndLoading();
    form->Show();
    skin::TSkinManage* manager = skin::TSkinManage::Instance();
    for (int i = 0; i < 200 && !Skinned(form->Handle()); ++i) {
      Pump();
      Sleep(10);
    }
    skin::TSkinForm* skinned = Skinned(form->Handle());
    if (!skinned) {
      std::fprintf(stderr, "the window was not skinned\n");
      return false;
    }
    manager->SetStartCounter(1);
    std::vector<ui::TForm*> pages;
    for (int p = 0; p < 5; ++p) {
      pages.push_back(MakePage(form, area));
      data->AddNestedForm(form, pages.back());
    }
    pages.front()->BringToFront();
    Pump();
    f.controlSkins = skinned->SkinControlList().size();
    // One round of each first, so that lazily made objects are counted in
    // the starting figure.
    for (int i = 0; i < 2; ++i) {
      data->SetSkinFile(skins[static_cast<std::size_t>((i + 1) % 2)]);
      manager->DoTimer();
      Pump();
    }
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    f.gdiStart = LiveGdiObjects();

    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
      const auto start = Clock::now();
      data->SetSkinFile(skins[static_cast<std::size_t>((i + 1) % 2)]);
      manager->DoTimer();
      Pump();
      GdiFlush();
      times.push_back(Ms(Clock::now() - start));
    }
    f.switchMedian = Median(times);
    f.switchMax = *std::max_element(times.begin(), times.end());
    f.gdiAfterSwitches = LiveGdiObjects();

    times.clear();
    for (int i = 0; i < repaints; ++i) {
      const auto start = Clock::now();
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      GdiFlush();
      times.push_back(Ms(Clock::now() - start));
    }
    f.repaintMedian = Median(times);
    f.gdiAfterRepaints = LiveGdiObjects();
    ok = f.controlSkins > 0 || !withControls;
    data.reset();
    delete form;
  }
  skin::FreeSkinManager();
  for (auto& [name, creator] : registered) skin::RegisterControlFamily(name, creator);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int switches = argc > 1 ? std::max(4, std::atoi(argv[1])) : 100;
  const int repaints = argc > 2 ? std::max(4, std::atoi(argv[2])) : 1000;
  g_plumbingOnly = argc > 3 && std::string(argv[3]) == "plumbing";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skin_controls_bench";
  std::filesystem::create_directories(folder);
  std::vector<std::wstring> skins;
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    const std::filesystem::path path = folder / palette.fileName;
    const std::vector<std::uint8_t> bytes = skingen::BuildSkinFile(palette);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    skins.push_back(path.wstring());
  }
  skin::RegisterSkinManager();
  TFigures anchor, skinned;
  if (!Run(skins, false, switches, repaints, anchor)) return 1;
  skin::RegisterSkinManager();
  if (!Run(skins, true, switches, repaints, skinned)) return 1;
  std::printf("five hosted pages of 60 controls; %zu control skins listed\n", skinned.controlSkins);
  std::printf("live skin switch: %.2f ms median, %.2f ms worst of %d (anchor without control skins %.2f ms; ratio %.2f)\n",
              skinned.switchMedian, skinned.switchMax, switches, anchor.switchMedian,
              skinned.switchMedian / anchor.switchMedian);
  std::printf("full repaint of the main window and front page: %.2f ms median of %d (anchor %.2f ms; ratio %.2f)\n",
              skinned.repaintMedian, repaints, anchor.repaintMedian, skinned.repaintMedian / anchor.repaintMedian);
  std::printf("GDI objects (probed): %d at start, %d after %d switches, %d after %d repaints\n", skinned.gdiStart,
              skinned.gdiAfterSwitches, switches, skinned.gdiAfterRepaints, repaints);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  const bool level = skinned.gdiAfterSwitches == skinned.gdiStart && skinned.gdiAfterRepaints == skinned.gdiStart;
  return level ? 0 : 2;
}
