/*
 * Runs a two-step import dialog over one opened workbook. OpenWorkbook fills the sheet list and
 * previews sheet 1. A click on the sheet list or on the title-row box redraws the preview from the
 * chosen sheet. Next swaps the sheet panel for the column panel and fills its three combos. Every
 * step reads cells through FWorkbook, which the form owns: Cancel, or any close without mrOk,
 * releases it, while Finish sets mrOk and leaves it for the caller.
 */
#include "messaging/compose/select_file_name.h"

#include <windows.h>

#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"
#include "ui/seams/message_box.h"

namespace messaging {

using base::text::ToWide;

namespace {
// Highest sheet row the preview reads. With a title row it shows rows 2 to 6, five rows; without
// one it shows rows 1 to 6.
constexpr int kPreviewLastRow = 6;
}

TfrmSelectFileName::TfrmSelectFileName(base::TComponent* owner, core::workbook::IWorkbookFiles& files)
    : ui::TForm(owner), FFiles(files) {
  SetName(L"frmSelectFileName");
  SetCaption(L"导入文件");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poMainFormCenter;
  SetBounds(0, 0, 560, 420);
  Label2 = ui::NewChild<ui::TLabel>(this, L"Label2", {12, 10, 300, 16}, L"Excel 的文件格式");
  Label2->Font().SetColor(RGB(0, 0, 255));

  // Panel5 and Panel7 share the same bounds, so only one step is ever visible; Panel7 starts
  // hidden and the Next and Back handlers swap them.
  Panel5 = ui::NewChild<ui::TPanel>(this, L"Panel5", {8, 32, 536, 110}, L"");
  Label1 = ui::NewChild<ui::TLabel>(Panel5, L"Label1", {8, 6, 200, 16}, L"选择要导入的表单：", this);
  ChkListBox_1 = ui::NewChild<ui::TListBox>(Panel5, L"ChkListBox_1", {8, 24, 300, 80}, {}, this);
  ChkListBox_1->OnClick = [this](base::TComponent* s) { ChkListBox_11Click(s); };
  chk_titleset = ui::NewChild<ui::TCheckBox>(Panel5, L"chk_titleset", {320, 24, 200, 20}, L"设定第一行为标题行", this);
  chk_titleset->OnClick = [this](base::TComponent* s) { chk_titlesetClick(s); };

  Panel7 = ui::NewChild<ui::TPanel>(this, L"Panel7", {8, 32, 536, 110}, L"");
  lbl_1 = ui::NewChild<ui::TLabel>(Panel7, L"lbl_1", {8, 10, 140, 16}, L"手机（小灵通）号码：", this);
  cbb_1 = ui::NewChild<ui::TComboBox>(Panel7, L"cbb_1", {150, 6, 160, 22}, {}, this);
  lbl_2 = ui::NewChild<ui::TLabel>(Panel7, L"lbl_2", {8, 42, 140, 16}, L"短信内容：", this);
  cbb_2 = ui::NewChild<ui::TComboBox>(Panel7, L"cbb_2", {150, 38, 160, 22}, {}, this);
  chk_settime = ui::NewChild<ui::TCheckBox>(Panel7, L"chk_settime", {8, 74, 140, 20}, L"导入定时时间：", this);
  chk_settime->OnClick = [this](base::TComponent* s) { chk_settimeClick(s); };
  cbb_3 = ui::NewChild<ui::TComboBox>(Panel7, L"cbb_3", {150, 72, 160, 22}, {}, this);
  // The schedule column stays disabled until chk_settime is checked; chk_settimeClick mirrors the
  // check state.
  cbb_3->SetEnabled(false);
  // A drop-down list style lets the user pick only the column names FillColumnCombos adds.
  for (ui::TComboBox* c : {cbb_1, cbb_2, cbb_3}) c->SetStyle(ui::TComboBoxStyle::csDropDownList);
  Panel7->SetVisible(false);

  Panel6 = ui::NewChild<ui::TPanel>(this, L"Panel6", {8, 148, 536, 190}, L"");
  lv_1 = ui::NewChild<ui::TListView>(Panel6, L"lv_1", {4, 4, 528, 182}, {}, this);
  lv_1->SetViewStyle(ui::TViewStyle::vsReport);

  Button2 = ui::NewChild<ui::TButton>(this, L"Button2", {256, 350, 88, 26}, L"上一步(&B)");
  Button2->SetEnabled(false);
  Button2->OnClick = [this](base::TComponent* s) { Button2Click(s); };
  Button3 = ui::NewChild<ui::TButton>(this, L"Button3", {352, 350, 88, 26}, L"下一步(&N)");
  Button3->OnClick = [this](base::TComponent* s) { Button3Click(s); };
  Button4 = ui::NewChild<ui::TButton>(this, L"Button4", {448, 350, 88, 26}, L"取消(&C)");
  // ModalResult alone would close the dialog; Button4Click also releases the workbook before
  // closing.
  Button4->ModalResult = ui::mrCancel;
  Button4->OnClick = [this](base::TComponent* s) { Button4Click(s); };
  // Closing with the system menu is a cancel: the workbook goes too.
  OnClose = [this](base::TComponent*, ui::TCloseAction&) {
    // On mrOk the workbook is kept open so the caller can read it through Workbook(); any other
    // result frees it here.
    if (ModalResult != ui::mrOk) ReleaseWorkbook();
  };
}

TfrmSelectFileName::~TfrmSelectFileName() = default;

bool TfrmSelectFileName::OpenWorkbook(const std::wstring& FileName) {
  try {
    FWorkbook = FFiles.Open(std::filesystem::path(FileName));
  } catch (const core::workbook::EWorkbookError& e) {
    FWorkbook.reset();
    // "打开文件失败！", the file and why (a newer .xlsx, a .csv, damage).
    std::wstring text = base::text::WideFromUtf8(e.what());
    // rfind at position 0 is a starts-with test: the failure heading is added only when the error
    // text does not already begin with it. Only EWorkbookError is caught, so other exceptions
    // leave this method.
    if (text.rfind(L"打开文件失败！", 0) != 0) text = L"打开文件失败！\n" + text;
    ui::ShowMessageBox(Handle(), text, L"错误", 0x40010);
    return false;
  }
  ChkListBox_1->Clear();
  // Sheets are 1-based in the workbook and 0-based in the list box; SelectedSheet converts between
  // the two.
  for (int i = 1; i <= FWorkbook->SheetCount(); ++i) ChkListBox_1->Add(ToWide(FWorkbook->SheetName(i)));
  // The preview is drawn for sheet 1 before the list selection is set.
  ShowSheetPreview(1);
  if (ChkListBox_1->Count() > 0) ChkListBox_1->SetItemIndex(0);
  return true;
}

int TfrmSelectFileName::SelectedSheet() {
  const int index = ChkListBox_1->ItemIndex();
  // With nothing selected (index -1) sheet 1 is used; otherwise list index 0 maps to sheet 1,
  // index 1 to sheet 2, and so on.
  return index < 0 ? 1 : index + 1;
}

void TfrmSelectFileName::ClearPreview() {
  lv_1->ClearItems();
  lv_1->ClearColumns();
}

void TfrmSelectFileName::ShowSheetPreview(int SheetIndex) {
  // An index outside 1..SheetCount, or no workbook, leaves the preview as it was.
  if (!FWorkbook || SheetIndex < 1 || SheetIndex > FWorkbook->SheetCount()) return;
  FWorkbook->ActivateSheet(SheetIndex);
  const int lastRow = FWorkbook->LastRow(), lastColumn = FWorkbook->LastColumn();
  const bool titles = chk_titleset->Checked();
  ClearPreview();
  for (int c = 1; c <= lastColumn; ++c)
    lv_1->AddColumn(titles ? ToWide(FWorkbook->CellText(1, c)) : L"A" + std::to_wstring(c), 100);
  for (int r = titles ? 2 : 1; r <= kPreviewLastRow && r <= lastRow; ++r) {
    std::vector<std::wstring> sub;
    // Column 1 becomes the item caption and columns 2 to lastColumn become its sub-items, so each
    // preview row lines up with the headers.
    for (int c = 2; c <= lastColumn; ++c) sub.push_back(ToWide(FWorkbook->CellText(r, c)));
    lv_1->AddItem(ToWide(FWorkbook->CellText(r, 1)), std::move(sub));
  }
}

void TfrmSelectFileName::FillColumnCombos(int ColCount) {
  const bool titles = chk_titleset->Checked();
  for (ui::TComboBox* combo : {cbb_1, cbb_2, cbb_3}) {
    combo->Clear();
    for (int c = 1; c <= ColCount; ++c)
      combo->Add(titles && FWorkbook ? ToWide(FWorkbook->CellText(1, c)) : L"A" + std::to_wstring(c));
    // Each combo starts on the first column; a ColCount of 0 leaves all three empty with no
    // selection.
    if (combo->Count() > 0) combo->SetItemIndex(0);
  }
}

void TfrmSelectFileName::ChkListBox_11Click(base::TComponent*) {
  ui::TCursorScope hourglass;
  ClearPreview();
  ShowSheetPreview(SelectedSheet());
}

void TfrmSelectFileName::chk_titlesetClick(base::TComponent*) {
  ui::TCursorScope hourglass;
  ClearPreview();
  ShowSheetPreview(SelectedSheet());
  // The combos are refilled so that their names switch between titles and A-numbers together with
  // the preview.
  FillColumnCombos(FWorkbook ? FWorkbook->LastColumn() : 0);
}

void TfrmSelectFileName::chk_settimeClick(base::TComponent*) { cbb_3->SetEnabled(chk_settime->Checked()); }

void TfrmSelectFileName::Button3Click(base::TComponent*) {
  // The step counter rises before the caption test, so a click on Finish briefly makes it 2 before
  // it is reset to 0.
  ++WizardStep;
  if (Button3->Caption() == L"完成(&F)") {
    WizardStep = 0;
    // Setting mrOk ends the modal dialog, and the OnClose handler then keeps the workbook.
    ModalResult = ui::mrOk;
    return;
  }
  if (WizardStep == 1) {
    Panel5->SetVisible(false);
    Panel7->SetVisible(true);
    Button2->SetEnabled(true);
    FillColumnCombos(FWorkbook ? FWorkbook->LastColumn() : 0);
    Button3->SetCaption(L"完成(&F)");
  }
}

void TfrmSelectFileName::Button2Click(base::TComponent*) {
  --WizardStep;
  // Back is disabled on step 0, so the counter only comes down from 1 to 0 here.
  if (WizardStep == 0) {
    Panel5->SetVisible(true);
    Panel7->SetVisible(false);
    Button2->SetEnabled(false);
    Button3->SetCaption(L"下一步(&N)");
  }
}

void TfrmSelectFileName::Button4Click(base::TComponent*) {
  ReleaseWorkbook();
  ModalResult = ui::mrCancel;
}

}  // namespace messaging
