// Shows three stacked pop-up notices and keeps them up (their time-outs
// stopped) until the process is ended, for the documentation's screenshot:
//   sms_popup_demo
#include <windows.h>

#include <memory>

#include "shared/popup/popup_mgr.h"
#include "ui/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::TApplication application;
  shared::gPopupBoxMgr = std::make_unique<shared::TPopupBoxMgr>();
  const struct {
    const wchar_t* text;
    const wchar_t* number;
  } calls[] = {{L"张三  13800138000\r\n来电时间：09:12", L"13800138000"},
               {L"李四  13911112222\r\n来电时间：09:13", L"13911112222"},
               {L"未知号码  010-62345678\r\n来电时间：09:15", L"01062345678"}};
  for (const auto& call : calls) {
    shared::TPopupBox* box =
        shared::gPopupBoxMgr->Popup(L"新来电", call.text, 0, ui::clBlue, [](std::int32_t) {}, call.number);
    box->Timer->SetEnabled(false);
  }
  application.ShowMainForm = false;
  application.Run();
  shared::gPopupBoxMgr.reset();
  return 0;
}
