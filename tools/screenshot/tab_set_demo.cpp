// A window with two tab sets under a page area, for the documentation's
// picture of skinned tab sets: a wide one whose tabs all fit and a narrow
// one that needs its scroller. With a skin file it paints from that skin:
//   sms_tab_set_demo X Y [SKIN.skn]
// X Y place the window. It prints where the script that drives it clicks.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/main_skin_data.h"
#include "skin/engine/skin_data.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tab_set.h"
#include "ui/forms.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const int x = argc > 2 ? _wtoi(argv[1]) : 40, y = argc > 2 ? _wtoi(argv[2]) : 40;
  const std::wstring skinFile = argc > 3 ? argv[3] : L"";
  LocalFree(argv);

  ui::TApplication application;
  skin::RegisterSkinManager();
  std::unique_ptr<skin::TSkinData> data;
  if (!skinFile.empty()) data.reset(skin::CreateMainSkinData(nullptr, std::filesystem::path(skinFile)));

  std::unique_ptr<ui::TForm> form(ui::CreateForm<ui::TForm>(nullptr));
  form->SetBounds(x, y, 300, 250);
  const std::wstring name = skinFile.empty() ? L"未换肤" : std::filesystem::path(skinFile).stem().wstring();
  form->SetCaption(L"标签集 - " + name);

  auto* page = new ui::TMemo(form.get());
  page->SetParent(form.get());
  page->SetBounds(10, 10, 270, 80);
  page->SetText(L"收件箱：共 12 条短信");

  auto* wide = new ui::TTabSet(form.get());
  wide->SetParent(form.get());
  wide->SetBounds(10, 90, 270, 24);
  wide->SetTabs({L"收件箱", L"发件箱", L"草稿箱", L"回收站"});
  wide->OnChange = [page, wide](base::TComponent*) {
    page->SetText(wide->Tabs()[static_cast<std::size_t>(wide->TabIndex())] + L"：共 12 条短信");
  };

  auto* label = new ui::TLabel(form.get());
  label->SetParent(form.get());
  label->SetBounds(10, 140, 270, 16);
  label->SetCaption(L"放不下时出现滚动箭头：");

  auto* narrow = new ui::TTabSet(form.get());
  narrow->SetParent(form.get());
  narrow->SetBounds(10, 160, 190, 24);
  narrow->SetTabs({L"一月", L"二月", L"三月", L"四月", L"五月", L"六月", L"七月"});

  application.SetMainForm(form.get());
  form->Show();
  if (data) {
    if (skin::TSkinManage* m = skin::TSkinManage::Instance(); m && !m->FindForm(form->Handle()))
      m->AddForm(form->Handle());
  }
  // Where to click, for the script that drives the window: the third tab of
  // the wide tab set and the scroller's right arrow, in screen pixels.
  application.ProcessMessages();
  const std::vector<ui::TTabSpan> spans = wide->VisibleTabs();
  if (spans.size() > 2) {
    POINT tab{(spans[2].Left + spans[2].Right) / 2, 10};
    ClientToScreen(wide->Handle(), &tab);
    RECT arrows{};
    GetWindowRect(narrow->Scroller()->Handle(), &arrows);
    std::printf("tab %ld %ld arrow %ld %ld\n", tab.x, tab.y, arrows.right - 4, (arrows.top + arrows.bottom) / 2);
    std::fflush(stdout);
  }
  application.Run();
  form.reset();
  data.reset();
  skin::FreeSkinManager();
  return 0;
}
