/*
 * Builds the one modal input form in code and runs it in two modes: InputNumber shows the
 * single-line edit and InputText shows the memo, which lies at the same place, with the other
 * control hidden. Every call replaces the form held in frmInput with a new one, fills in caption,
 * hint, default and MaxLength, and then shows it modally. Both controls send their key presses to
 * edtInputKeyPress, which asks TypedKeyAccepted whether to keep the key. Only the memo reports its
 * length, through memInputChange.
 */
#include "shared/routines/input_dialog.h"

#include <windows.h>

#include "shared/routines/input_rules.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"

namespace shared {

// Points at the latest form until the next call replaces it or its destructor resets it; it is
// null before the first call.
TfrmInput* frmInput = nullptr;

namespace {

// Typing limit for number mode: ten characters.
constexpr int kNumberDigits = 10;

TfrmInput* NewDialog() {
  // Deleting null does nothing, so the first call goes straight to creation; on later calls the
  // destructor has already set frmInput to null before it is assigned again.
  delete frmInput;  // the destructor clears frmInput
  frmInput = ui::CreateForm<TfrmInput>(ui::Application);
  return frmInput;
}

}  // namespace

TfrmInput::TfrmInput(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmInput");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 348, 181);
  Font().SetName(L"宋体");
  Font().SetCharset(GB2312_CHARSET);
  Font().SetHeight(-12);

  using ui::NewChild;
  lblHint = NewChild<ui::TLabel>(this, L"lblHint", {12, 10, 320, 12});

  edtInput = NewChild<ui::TEdit>(this, L"edtInput", {12, 30, 318, 20});
  edtInput->SetTabStop(true);
  edtInput->OnKeyPress = [this](base::TComponent* sender, wchar_t& key) { edtInputKeyPress(sender, key); };

  // Same left and top as the edit; each mode hides one of the two, so they are never visible
  // together.
  memInput = NewChild<ui::TMemo>(this, L"memInput", {12, 30, 318, 66});
  memInput->ScrollBars = ui::TScrollStyle::ssVertical;
  memInput->SetTabStop(true);
  memInput->OnKeyPress = [this](base::TComponent* sender, wchar_t& key) { edtInputKeyPress(sender, key); };
  memInput->OnChange = [this](base::TComponent* sender) { memInputChange(sender); };

  lblLength = NewChild<ui::TLabel>(this, L"lblLength", {12, 102, 200, 12});
  lblLength->SetCaption(L"");

  btnOk = NewChild<ui::TButton>(this, L"btnOk", {170, 118, 75, 25}, L"确定");
  // Setting ModalResult makes a click end ShowModal with mrOk, the only result the input functions
  // accept.
  btnOk->ModalResult = ui::mrOk;
  btnOk->SetDefault(true);
  btnOk->SetTabStop(true);

  btnCancel = NewChild<ui::TButton>(this, L"btnCancel", {255, 118, 75, 25}, L"取消");
  btnCancel->ModalResult = ui::mrCancel;
  // Cancel ties Escape to this button, so Escape ends the dialog as mrCancel.
  btnCancel->Cancel = true;
  btnCancel->SetTabStop(true);
}

TfrmInput::~TfrmInput() {
  // Clears the global only while it still names this form, so destroying another instance leaves
  // the current one reachable.
  if (frmInput == this) frmInput = nullptr;
}

void TfrmInput::edtInputKeyPress(base::TComponent* Sender, wchar_t& Key) {
  // Serves both the edit and the memo; a sender that is not an edit-like control leaves the key as
  // typed.
  auto* typedIn = base::As<ui::TCustomEdit>(Sender);
  if (typedIn == nullptr) return;
  // Setting Key to 0 drops the character. The length counted is the text before this key: with
  // MaxLength 10, a tenth digit is accepted and an eleventh refused.
  if (!TypedKeyAccepted(typedIn->Text().size(), MaxLength, static_cast<char16_t>(Key))) Key = 0;
}

void TfrmInput::memInputChange(base::TComponent*) {
  // Recounted on every change, whether typed or pasted, so the label follows the memo's current
  // UTF-16 length.
  lblLength->SetCaption(base::text::ToWide(TypedLengthText(memInput->Text().size())));
}

int InputNumber(const std::wstring& caption, const std::wstring& hint, int defaultValue) {
  TfrmInput* dialog = NewDialog();
  dialog->edtInput->SetText(std::to_wstring(defaultValue));
  dialog->edtInput->Show();
  dialog->memInput->Hide();
  dialog->lblHint->SetCaption(hint);
  dialog->SetCaption(caption);
  dialog->MaxLength = kNumberDigits;
  dialog->SetActiveControl(dialog->edtInput);
  // Any result other than OK, including closing the window, gives 0, the same value as an entered
  // zero.
  if (dialog->ShowModal() != ui::mrOk) return 0;
  // May throw EConvertError out of InputNumber when the text is not an integer; the form stays in
  // frmInput.
  return InputNumberValue(base::text::FromWide(dialog->edtInput->Text()));
}

std::wstring InputText(const std::wstring& caption, const std::wstring& hint, const std::wstring& defaultText,
                       int maxLen) {
  TfrmInput* dialog = NewDialog();
  dialog->edtInput->Hide();
  dialog->memInput->SetText(defaultText);
  dialog->memInput->Show();
  dialog->lblHint->SetCaption(hint);
  // Applies only to keys typed from now on; a default text longer than maxLen is kept whole.
  dialog->MaxLength = maxLen;
  dialog->SetCaption(caption);
  dialog->SetActiveControl(dialog->memInput);
  if (dialog->ShowModal() != ui::mrOk) return L"";
  return dialog->memInput->Text();
}

}  // namespace shared
