/*
 * Collects a start segment, an end segment and optional tails, and checks them with
 * core::addressbook::CheckNumberRange against Cap. On success it leaves the checked values in
 * StartNum, EndNum and Tails and closes with mrOk. The key handlers only filter typing. btnOkClick
 * is the one place where the values are checked and the dialog is accepted, reached from 生成号码 or
 * from Enter in the tails edit.
 */
#include "addressbook/create_number.h"

#include "addressbook/new_customer.h"
#include "base/text/encoding.h"
#include "core/addressbook/number_range_input.h"
#include "core/messaging/number_ranges.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace addressbook {

using base::text::FromWide;
using base::text::ToWide;

// Cap starts at kSegmentNumberCap and is public, so a caller may change it before ShowModal; it is
// read only when OK is pressed.
TfrmCreateNumber::TfrmCreateNumber(base::TComponent* owner)
    : ui::TForm(owner), Cap(core::messaging::kSegmentNumberCap) {
  SetName(L"frmCreateNumber");
  SetCaption(L"按号段生成号码");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  // KeyPreview routes every key press through FormKeyPress, which is how Enter moves between the
  // edits.
  KeyPreview = true;
  SetBounds(0, 0, 330, 230);
  ui::NewChild<ui::TLabel>(this, L"lblStart", {20, 22, 80, 16}, L"开始号段：");
  edtStart = ui::NewChild<ui::TEdit>(this, L"edtStart", {100, 18, 190, 22});
  ui::NewChild<ui::TLabel>(this, L"lblEnd", {20, 56, 80, 16}, L"结束号段：");
  edtEnd = ui::NewChild<ui::TEdit>(this, L"edtEnd", {100, 52, 190, 22});
  ui::NewChild<ui::TLabel>(this, L"lblEndOf", {20, 90, 80, 16}, L"指定尾数：");
  edtEndOf = ui::NewChild<ui::TEdit>(this, L"edtEndOf", {100, 86, 190, 22});
  lblNote = ui::NewChild<ui::TLabel>(this, L"lblNote", {20, 118, 290, 32},
                                     L"尾数可以是1位也可是多位，多个尾数用“，”分割！");
  lblNote->SetWordWrap(true);
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {120, 156, 80, 26}, L"取消");
  btnCancel->ModalResult = ui::mrCancel;
  // btnOk has no ModalResult, so the dialog closes with mrOk only when btnOkClick's checks pass.
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {210, 156, 80, 26}, L"生成号码");
  edtStart->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtStartKeyPress(s, k); };
  // The end edit shares the start edit's filter: digits and the control keys NumberKeyKept lets
  // through.
  edtEnd->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtStartKeyPress(s, k); };
  edtEndOf->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtEndOfKeyPress(s, k); };
  OnKeyPress = [this](base::TComponent* s, wchar_t& k) { FormKeyPress(s, k); };
  btnOk->OnClick = [this](base::TComponent* s) { btnOkClick(s); };
}

void TfrmCreateNumber::edtStartKeyPress(base::TComponent*, wchar_t& Key) {
  if (!NumberKeyKept(Key)) Key = 0;
}

void TfrmCreateNumber::edtEndOfKeyPress(base::TComponent*, wchar_t& Key) {
  // The tails also accept ASCII and full-width commas as separators, so text like 8,88，6 stays
  // typeable.
  if (!NumberKeyKept(Key) && Key != L',' && Key != L'，') Key = 0;
}

void TfrmCreateNumber::FormKeyPress(base::TComponent*, wchar_t& Key) {
  if (Key != 13) return;
  ui::TWinControl* active = ActiveControl();
  if (active && active->InheritsFrom("TCustomMemo")) return;
  Key = 0;
  // The tails are the last input: there Enter generates the numbers.
  if (active == edtEndOf) {
    btnOkClick(this);
    return;
  }
  // Elsewhere Enter moves focus forward to the next control.
  SelectNext(active, true);
}

void TfrmCreateNumber::btnOkClick(base::TComponent*) {
  // Pasted text is not filtered by the keys: the checks see what is there.
  const core::addressbook::TNumberRangeInput r = core::addressbook::CheckNumberRange(
      FromWide(edtStart->Text()), FromWide(edtEnd->Text()), FromWide(edtEndOf->Text()), Cap);
  // On any error the message is shown and the dialog stays open with the input as it was.
  if (!r.Error.empty()) {
    shared::ShowWarning(ToWide(r.Error));
    return;
  }
  // The values kept are those returned by the check, which need not equal the typed text.
  StartNum = ToWide(r.StartNum);
  EndNum = ToWide(r.EndNum);
  Tails = ToWide(r.Tails);
  ModalResult = ui::mrOk;
}

}  // namespace addressbook
