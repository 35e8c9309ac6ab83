/*
 * Docks a picker's button panel along the dialog's bottom and centres each child vertically.
 */
#include "shared/pagelayout/picker_foot.h"

namespace shared {

void DockPickerButtons(ui::TForm& picker, ui::TPanel& buttons) {
  constexpr int kHeight = 62;
  buttons.SetParent(&picker);
  buttons.SetAlign(ui::TAlign::alBottom);
  buttons.SetLeft(0);
  buttons.SetHeight(kHeight);
  for (int i = 0; i < buttons.ControlCount(); ++i) {
    ui::TControl* c = buttons.Controls(i);
    // A 28-pixel button gets top (62 - 28) / 2 = 17.
    c->SetTop((kHeight - c->Height()) / 2);
  }
  buttons.Show();
}

}  // namespace shared
