/*
 * Builds the split-message preview: an operator radio group, eight read-only memos in two rows of
 * four, a red hint label and two buttons. ShowContentPreview creates the single form on first use
 * and resets its texts. It points PartLists at the caller's lists and shows the selected
 * operator's parts modally. Each radio click reruns ShowParts over those same lists, so they must
 * stay alive while the dialog is up.
 */
#include "messaging/compose/content_preview.h"

#include "base/text/encoding.h"
#include "core/messaging/compose_dialogs.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace messaging {

TfrmContentPreview* frmContentPreview = nullptr;

TfrmContentPreview::TfrmContentPreview(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmContentPreview");
  SetCaption(L"预览拆分短信内容");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 720, 430);
  rdgMobileType = ui::NewChild<ui::TRadioGroup>(this, L"rdgMobileType", {8, 8, 696, 44}, L"号码类型");
  rdgMobileType->SetColumns(4);
  rdgMobileType->SetItems({L"中国移动手机", L"中国联通手机", L"中国电信手机", L"小灵通"});
  rdgMobileType->SetItemIndex(0);
  rdgMobileType->OnClick = [this](base::TComponent* s) { rdgMobileTypeClick(s); };
  for (int i = 0; i < 8; ++i) {
    // Memo i sits in column i % 4 and row i / 4. For i = 5 that is left 8 + 1 * 174 = 182 and top
    // 60 + 150 = 210.
    const int left = 8 + (i % 4) * 174, top = 60 + (i / 4) * 150;
    auto* memo = ui::NewChild<ui::TMemo>(this, L"Memo" + std::to_wstring(i + 1), {left, top, 168, 144});
    memo->SetReadOnly(true);
    Memos[static_cast<std::size_t>(i)] = memo;
  }
  Memo1 = Memos[0], Memo2 = Memos[1], Memo3 = Memos[2], Memo4 = Memos[3];
  Memo5 = Memos[4], Memo6 = Memos[5], Memo7 = Memos[6], Memo8 = Memos[7];
  lblHint = ui::NewChild<ui::TLabel>(this, L"lblHint", {8, 366, 440, 16});
  lblHint->Font().SetColor(RGB(255, 0, 0));
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {500, 362, 96, 26}, L"继续发送");
  btnOk->SetDefault(true);
  btnOk->ModalResult = ui::mrOk;
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {604, 362, 96, 26}, L"取消发送");
  btnCancel->ModalResult = ui::mrCancel;
}

TfrmContentPreview::~TfrmContentPreview() {
  if (frmContentPreview == this) frmContentPreview = nullptr;
}

void TfrmContentPreview::rdgMobileTypeClick(base::TComponent*) { ShowParts(); }

void TfrmContentPreview::ShowParts() {
  namespace cm = core::messaging;
  // With no radio item selected, the first operator is shown.
  const int item = rdgMobileType->ItemIndex() < 0 ? 0 : rdgMobileType->ItemIndex();
  // PreviewOperator maps the radio index to a list slot. A slot never filled holds null and
  // previews as an empty list.
  const cm::TPartList* list = PartLists[static_cast<std::size_t>(cm::PreviewOperator(item))];
  const cm::TPreviewPage page = cm::PreviewParts(list ? *list : cm::TPartList{});
  for (int i = 0; i < 8; ++i)
    Memos[static_cast<std::size_t>(i)]->SetText(base::text::ToWide(page.Memos[static_cast<std::size_t>(i)]));
  lblHint->SetCaption(base::text::ToWide(page.Hint));
}

int ShowContentPreview(const core::messaging::TPartLists& lists) {
  if (!frmContentPreview) frmContentPreview = new TfrmContentPreview(ui::Application);
  TfrmContentPreview* preview = frmContentPreview;
  for (ui::TMemo* memo : preview->Memos) memo->SetText(L"");
  preview->lblHint->SetCaption(L"");
  // For this viewer the OK caption becomes 确定 and the cancel button is hidden, leaving one way
  // out.
  preview->btnOk->SetCaption(L"确定");
  preview->btnCancel->SetVisible(false);
  // Only the first lists.size() slots are set, and they point into the caller's array rather than
  // copies.
  for (std::size_t op = 0; op < lists.size(); ++op) preview->PartLists[op] = &lists[op];
  preview->ShowParts();
  return preview->ShowModal();
}

}  // namespace messaging
