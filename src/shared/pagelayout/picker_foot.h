// The foot of a page shown as a modal picker: its picker buttons (OK,
// cancel) on a strip along the dialog's whole bottom edge.
#pragma once

#include "ui/controls/ext_ctrls.h"
#include "ui/forms.h"

namespace shared {

// Moves `buttons` out of wherever the page keeps it to the foot of `picker`,
// 62 pixels high, its buttons centred in that height, and shows it. There
// no other panel disables it (a page disables its contact area while no
// group is chosen), and it is as wide as the dialog.
void DockPickerButtons(ui::TForm& picker, ui::TPanel& buttons);

}  // namespace shared
