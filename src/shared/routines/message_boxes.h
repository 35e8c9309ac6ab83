// The four standard message boxes every window uses. They go through the
// message-box seam, owned by the active window so that they are modal to the
// application; the text is shown as given, line breaks included.
#pragma once

#include <string>

namespace shared {

void ShowWarning(const std::wstring& text);  // "警示", warning icon, OK
void ShowInfo(const std::wstring& text);     // "信息", information icon, OK
void ShowError(const std::wstring& text);    // "错误", error icon, OK
// "确认", question icon, Yes and No: 6 for Yes, 7 for No.
int ShowConfirm(const std::wstring& text);

}  // namespace shared
