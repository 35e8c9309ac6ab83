/*
 * Builds the carrier prefix dialog and checks what is typed into it. The constructor lays out
 * three labelled memos from one table, then a save button and an exit button. ShowLists fills the
 * memos before the dialog is shown. On save, core::settings::CheckPrefixLists judges all three
 * lists together. A warning keeps the dialog open; a clean check stores the lists for CheckedLists
 * and ends the modal loop with mrOk.
 */
#include "mainwindow/settings/number_domain.h"

#include "base/text/encoding.h"
#include "shared/routines/message_boxes.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace mainwindow {

TfrmNumberDomain* frmNumberDomain = nullptr;

namespace {
using base::text::FromWide;
using base::text::ToWide;
}  // namespace

TfrmNumberDomain::TfrmNumberDomain(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmNumberDomain");
  SetCaption(L"号段归属设置");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poOwnerFormCenter;
  SetBounds(0, 0, 420, 330);

  using ui::NewChild;
  const struct {
    ui::TLabel** label;
    ui::TMemo** memo;
    const wchar_t* labelName;
    const wchar_t* memoName;
    const wchar_t* caption;
  } rows[] = {{&lblChinaMobile, &memChinaMobile, L"lblChinaMobile", L"memChinaMobile", L"中国移动号码前缀："},
              {&lblChinaUnicom, &memChinaUnicom, L"lblChinaUnicom", L"memChinaUnicom", L"中国联通号码前缀："},
              {&lblChinaTelecom, &memChinaTelecom, L"lblChinaTelecom", L"memChinaTelecom", L"中国电信号码前缀："}};
  // Each row takes 84 pixels: the label at top and the 56-pixel memo 18 below it. After the three
  // rows top is 10 + 3 * 84 = 262, so the buttons sit at 264.
  int top = 10;
  for (const auto& row : rows) {
    *row.label = NewChild<ui::TLabel>(this, row.labelName, {12, top, 130, 13}, row.caption);
    *row.memo = NewChild<ui::TMemo>(this, row.memoName, {12, top + 18, 390, 56});
    (*row.memo)->ScrollBars = ui::TScrollStyle::ssVertical;
    (*row.memo)->SetTabStop(true);
    top += 84;
  }
  btnOk = NewChild<ui::TButton>(this, L"btnOk", {226, top + 2, 80, 25}, L"保存配置");
  btnOk->SetDefault(true);
  btnOk->SetTabStop(true);
  btnOk->OnClick = [this](base::TComponent* sender) { btnOkClick(sender); };
  btnCancel = NewChild<ui::TButton>(this, L"btnCancel", {322, top + 2, 80, 25}, L"退    出");
  btnCancel->ModalResult = ui::mrCancel;
  btnCancel->Cancel = true;
  btnCancel->SetTabStop(true);
}

TfrmNumberDomain::~TfrmNumberDomain() {
  // The global is cleared only when it points at this form, so destroying any other instance
  // leaves it as it was.
  if (frmNumberDomain == this) frmNumberDomain = nullptr;
}

void TfrmNumberDomain::ShowLists(const core::settings::TPrefixLists& lists) {
  memChinaMobile->SetText(ToWide(lists.ChinaMobile));
  memChinaUnicom->SetText(ToWide(lists.ChinaUnicom));
  memChinaTelecom->SetText(ToWide(lists.ChinaTelecom));
}

void TfrmNumberDomain::btnOkClick(base::TComponent*) {
  const core::settings::TPrefixCheck check = core::settings::CheckPrefixLists(
      {FromWide(memChinaMobile->Text()), FromWide(memChinaUnicom->Text()), FromWide(memChinaTelecom->Text())});
  if (!check.Warning.empty()) {
    // The dialog stays with what was typed, so it can be put right.
    shared::ShowWarning(ToWide(check.Warning));
    return;
  }
  // checked_ is written only on a passing check and before ModalResult, so after ShowModal returns
  // mrOk the caller reads the lists as CheckedLists gives them, not the raw memo text.
  checked_ = check.Lists;
  ModalResult = ui::mrOk;
}

}  // namespace mainwindow
