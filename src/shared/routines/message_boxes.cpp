/*
 * Shows the four standard message boxes, each with its own caption, icon and buttons, through one
 * helper.
 */
#include "shared/routines/message_boxes.h"

#include <windows.h>

#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace shared {

namespace {

int Show(const std::wstring& text, const wchar_t* caption, UINT flags) {
  // Uses the application's box when an application object exists; otherwise the seam is called
  // with no owner window.
  if (ui::Application) return ui::Application->MessageBox(text, caption, flags);
  return ui::ShowMessageBox(nullptr, text, caption, flags);
}

}  // namespace

void ShowWarning(const std::wstring& text) { Show(text, L"警示", MB_ICONWARNING | MB_OK); }
void ShowInfo(const std::wstring& text) { Show(text, L"信息", MB_ICONINFORMATION | MB_OK); }
void ShowError(const std::wstring& text) { Show(text, L"错误", MB_ICONERROR | MB_OK); }
int ShowConfirm(const std::wstring& text) { return Show(text, L"确认", MB_ICONQUESTION | MB_YESNO); }

}  // namespace shared
