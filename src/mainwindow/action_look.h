// Binding a tool button or menu item to an action while it keeps its own
// caption and its own visibility: only Enabled (and a menu item's Checked)
// follow the action, and a click runs it. The main window's table gives some
// controls a caption of their own ("短信管理" for the history action) and
// keeps some hidden whatever their action says.
#pragma once

#include <string>

#include "ui/actions.h"
#include "ui/control.h"
#include "ui/menus.h"

namespace mainwindow {

void BindKeepingLook(ui::TAction* action, ui::TControl* control, const std::wstring& caption, bool visible);
void BindKeepingLook(ui::TAction* action, ui::TMenuItem* item, const std::wstring& caption, bool visible);

}  // namespace mainwindow
