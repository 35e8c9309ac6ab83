/*
 * Creates the phrase picker once as a second TfrmPhraseManage and runs it modally. PickPhrase
 * clears ModalResult before each run, so an earlier OK does not carry over, and reads
 * CurrentPhrase only after RunModal returns mrOk.
 */
#include "messaging/phrases/phrase_picker.h"

#include "messaging/phrases/phrase_manage.h"
#include "shared/pagelayout/picker_foot.h"
#include "ui/application.h"

namespace messaging {

TfrmPhraseManage& PhrasePicker() {
  if (!frmPhrasePicker) {
    // Later calls reuse this form, so its selected type and current row persist between picks.
    frmPhrasePicker = ui::Application->CreateForm<TfrmPhraseManage>();
    frmPhrasePicker->SetName(L"frmPhrasePicker");
    shared::DockPickerButtons(*frmPhrasePicker, *frmPhrasePicker->pnlShowModal);
    frmPhrasePicker->pnlButton1->Hide();
    frmPhrasePicker->pnlButton2->Hide();
    frmPhrasePicker->SetBorderStyle(ui::TFormBorderStyle::bsDialog);
    frmPhrasePicker->Position = ui::TPosition::poScreenCenter;
  }
  return *frmPhrasePicker;
}

std::optional<std::wstring> PickPhrase() {
  TfrmPhraseManage& picker = PhrasePicker();
  picker.ModalResult = ui::mrNone;
  if (picker.RunModal(picker) != ui::mrOk) return std::nullopt;
  return picker.CurrentPhrase();
}

}  // namespace messaging
