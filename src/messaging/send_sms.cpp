/*
 * Builds the SMS sending page in code: a column of number-source buttons, a virtual list of
 * recipients drawn from FRecipients, and the compose area with signature, length label, single or
 * multi mode and a schedule picker. Length rules, label texts and the signed content come from
 * core::messaging; this file feeds them the memo's length, LengthLimit and SignLength. Handlers
 * that change the signature or mode end with memContentChange, so the length label follows the
 * latest state. The signature, single mode and page-number choices are Boolean keys of the [SMS]
 * section of the config file, read at create and show and written on change or at destroy. On
 * resize the compose controls shift from their recorded design positions.
 */
#include "messaging/send_sms.h"

#include <algorithm>
#include <optional>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/messaging/compose_labels.h"
#include "core/params/bool_text.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "messaging/schedule_picker.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/child_control.h"
#include "ui/seams/input_query.h"

namespace messaging {

TfrmSendSMS* frmSendSMS = nullptr;

namespace cm = core::messaging;
using base::text::FromWide;
using base::text::ToWide;

namespace {

// The path is resolved on each call; nothing about the file is cached here.
std::filesystem::path Config() { return shared::ProgramPath(core::kConfigFile); }

// The Boolean keys of [SMS] under the one rule for boolean settings.
std::optional<bool> ReadBool(std::u16string_view ident) {
  // An empty result means the key is missing or not a recognised Boolean; each caller picks its
  // own default with value_or.
  return core::ReadSmsBool(base::text::TIniFile(Config()), ident);
}

void WriteBool(std::u16string_view ident, bool value) {
  core::IniWriteString(Config(), u"SMS", ident, core::BoolToText(value));
}

}  // namespace

TfrmSendSMS::TfrmSendSMS(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSendSMS");
  SetCaption(L"短信发送");
  SetBounds(0, 0, 880, 560);
  // The store exists before BuildControls attaches the virtual list's OnData, which reads it.
  FRecipients = std::make_unique<cm::TRecipientStore>(core::gParam);
  BuildControls();
  BuildSendControls();
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
  OnShow = [this](base::TComponent* s) { FormShow(s); };
  OnResize = [this](base::TComponent* s) { FormResize(s); };
  OnDestroy = [this](base::TComponent* s) { FormDestroy(s); };
}

TfrmSendSMS::~TfrmSendSMS() {
  DoDestroy();  // while this page's own members are alive
  if (frmSendSMS == this) frmSendSMS = nullptr;
}

void TfrmSendSMS::BuildControls() {
  using ui::NewChild;
  pnlLeft = NewChild<ui::TPanel>(this, L"pnlLeft");
  pnlLeft->SetAlign(ui::TAlign::alLeft);
  pnlLeft->SetWidth(120);
  pnlLeft->SetCaption(L"");
  lblInput = NewChild<ui::TLabel>(pnlLeft, L"lblInput", {8, 8, 100, 14}, L"手工输入：", this);
  edtInput = NewChild<ui::TEdit>(pnlLeft, L"edtInput", {8, 24, 104, 21}, {}, this);
  edtInput->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { edtInputKeyPress(s, k); };
  // The hint is wider than the column: it takes two lines, broken after its
  // comma (text without spaces is not broken by word wrapping everywhere).
  lblInputHint = NewChild<ui::TLabel>(pnlLeft, L"lblInputHint", {8, 48, 108, 28}, L"（输入号码，\n按回车添加）", this);
  lblInputHint->SetWordWrap(true);
  btnPhoneAdd = NewChild<ui::TButton>(pnlLeft, L"btnPhoneAdd", {8, 78, 104, 24}, L"添加", this);
  btnPhoneAdd->OnClick = [this](base::TComponent* s) { btnPhoneAddClick(s); };

  struct Source {
    ui::TButton** button;
    const wchar_t* name;
    const wchar_t* caption;
  };
  // Each entry binds a member to the button made for it, so the column is built in one loop and
  // every member is set before the OnClick handlers are attached below.
  const Source sources[] = {
      {&btnTextfileInput, L"btnTextfileInput", L"文本导入"},
      {&btnExcelImport, L"btnExcelImport", L"Excel导入"},
      {&btnAddressInput, L"btnAddressInput", L"通讯录导入"},
      {&btnAddressGroupImport, L"btnAddressGroupImport", L"通讯录组导入"},
      {&btnInputParagraph, L"btnInputParagraph", L"号段导入"},
      {&btnHistoryInput, L"btnHistoryInput", L"历史记录导入"},
      {&btnKUImport, L"btnKUImport", L"号码库导入"},
      {&btnDeleteMobile, L"btnDeleteMobile", L"删除号码"},
      {&btnClearMobileList, L"btnClearMobileList", L"清空号码"},
      {&btnFilterNumber, L"btnFilterNumber", L"过滤号码"},
      {&btnReCal, L"btnReCal", L"重算长度限制"},
  };
  // Close enough together that the column ends above the notice panel in
  // a 1024x768 window.
  int top = 110;
  // Buttons are 24 high on a 28 step, leaving 4 pixels between; the eleventh starts at 390 and
  // ends at 414.
  for (const Source& s : sources) {
    *s.button = NewChild<ui::TButton>(pnlLeft, s.name, {8, top, 104, 24}, s.caption, this);
    top += 28;
  }
  btnTextfileInput->OnClick = [this](base::TComponent* s) { btnTextfileInputClick(s); };
  btnExcelImport->OnClick = [this](base::TComponent* s) { btnExcelImportClick(s); };
  btnInputParagraph->OnClick = [this](base::TComponent* s) { btnInputParagraphClick(s); };
  btnKUImport->OnClick = [this](base::TComponent* s) { btnKUImportClick(s); };
  btnDeleteMobile->OnClick = [this](base::TComponent* s) { btnDeleteMobileClick(s); };
  btnClearMobileList->OnClick = [this](base::TComponent* s) { btnClearMobileListClick(s); };
  btnFilterNumber->OnClick = [this](base::TComponent* s) { btnFilterNumberClick(s); };
  btnReCal->OnClick = [this](base::TComponent* s) { btnReCalClick(s); };
  btnReCal->Hint = L"重新计算短信长度限制";
  btnReCal->ShowHint = true;
  btnAddressInput->OnClick = [this](base::TComponent* s) { btnAddressInputClick(s); };
  btnAddressGroupImport->OnClick = [this](base::TComponent* s) { btnAddressGroupImportClick(s); };
  btnHistoryInput->OnClick = [this](base::TComponent* s) { btnHistoryInputClick(s); };
  // The address book, its group list and range dialog, and the sent history
  // are pages of their own: their buttons follow what the main window fills.
  SourcesChanged();

  pnlList = NewChild<ui::TPanel>(this, L"pnlList");
  pnlList->SetAlign(ui::TAlign::alLeft);
  pnlList->SetWidth(200);
  pnlList->SetCaption(L"");
  lblListHeader = NewChild<ui::TLabel>(pnlList, L"lblListHeader", {4, 4, 192, 14}, L"Ctrl+V或点右键完成粘贴号码", this);
  lstMobileList = NewChild<ui::TListBox>(pnlList, L"lstMobileList", {4, 20, 192, 470}, {}, this);
  lstMobileList->SetStyle(ui::TListBoxStyle::lbVirtual);
  lstMobileList->MultiSelect = true;
  // The list keeps no strings and asks OnData for each index; an index at or past the store's
  // count gets an empty string, so a list count larger than the store shows blank rows.
  lstMobileList->OnData = [this](ui::TWinControl*, int index, std::wstring& data) {
    data = index < FRecipients->Count() ? ToWide(FRecipients->Shown(index)) : std::wstring();
  };
  lblMobileCountCaption = NewChild<ui::TLabel>(pnlList, L"lblMobileCountCaption", {4, 496, 90, 14}, L"手机号码个数：", this);
  lblMobileCount = NewChild<ui::TLabel>(pnlList, L"lblMobileCount", {96, 496, 100, 14}, {}, this);

  pmPaste = new ui::TPopupMenu(this);
  pmPaste->SetName(L"pmPaste");
  niPaste = new ui::TMenuItem(this);
  niPaste->SetName(L"niPaste");
  niPaste->SetCaption(L"粘贴号码");
  // Ctrl+V is the item's shortcut as well as the right-click path into niPasteClick.
  niPaste->SetShortCut(static_cast<WORD>(ui::scCtrl | 'V'));
  niPaste->OnClick = [this](base::TComponent* s) { niPasteClick(s); };
  pmPaste->Items()->Add(niPaste);
  pmPaste->OnPopup = [this](base::TComponent* s) { pmPastePopup(s); };
  lstMobileList->SetPopupMenu(pmPaste);
}

void TfrmSendSMS::BuildSendControls() {
  using ui::NewChild;
  pnlSMS = NewChild<ui::TPanel>(this, L"pnlSMS");
  pnlSMS->SetAlign(ui::TAlign::alClient);
  pnlSMS->SetCaption(L"");
  btnInputSign = NewChild<ui::TSpeedButton>(pnlSMS, L"btnInputSign", {16, 8, 200, 20}, L"短信签名(请点我修改签名)：", this);
  btnInputSign->SetFlat(true);
  btnInputSign->Hint = L"点击修改短信签名";
  btnInputSign->ShowHint = true;
  btnInputSign->OnClick = [this](base::TComponent* s) { btnInputSignClick(s); };
  lblSign = NewChild<ui::TLabel>(pnlSMS, L"lblSign", {220, 11, 250, 14}, {}, this);
  chkSign = NewChild<ui::TCheckBox>(pnlSMS, L"chkSign", {480, 8, 100, 20}, L"使用签名", this);
  chkSign->OnClick = [this](base::TComponent* s) { chkSignClick(s); };
  memContent = NewChild<ui::TMemo>(pnlSMS, L"memContent", {16, 32, 520, 200}, {}, this);
  memContent->OnChange = [this](base::TComponent* s) { memContentChange(s); };
  memContent->OnKeyPress = [this](base::TComponent* s, wchar_t& k) { memContentKeyPress(s, k); };
  // Key 65 selects the whole memo only when the shift state equals ssCtrl alone.
  memContent->OnKeyUp = [this](base::TComponent*, WORD& key, ui::TShiftState shift) {
    if (key == 65 && shift == ui::ssCtrl) memContent->SelectAll();
  };
  lblLength = NewChild<ui::TLabel>(pnlSMS, L"lblLength", {16, 238, 520, 14}, {}, this);
  lblLengthLimit = NewChild<ui::TLabel>(pnlSMS, L"lblLengthLimit", {16, 256, 520, 14}, {}, this);
  rbtnSingle = NewChild<ui::TRadioButton>(pnlSMS, L"rbtnSingle", {16, 278, 240, 20}, L"限制内容长度为一条短信", this);
  rbtnMuilt = NewChild<ui::TRadioButton>(pnlSMS, L"rbtnMuilt", {16, 300, 260, 20}, L"不限制内容长度，发送时自动拆分", this);
  rbtnSingle->SetChecked(true);
  // Both radio buttons share rbtnSingleClick, which re-checks the length whichever one was
  // clicked.
  rbtnSingle->OnClick = [this](base::TComponent* s) { rbtnSingleClick(s); };
  rbtnMuilt->OnClick = [this](base::TComponent* s) { rbtnSingleClick(s); };
  chkUePage = NewChild<ui::TCheckBox>(pnlSMS, L"chkUePage", {290, 300, 160, 20}, L"多条自动添加页码", this);
  // Toggling page numbers only relabels the length.
  chkUePage->OnClick = [this](base::TComponent* s) { memContentChange(s); };
  chkScheTime = NewChild<ui::TCheckBox>(pnlSMS, L"chkScheTime", {16, 328, 120, 20}, L"定时发送时间：", this);
  chkScheTime->OnClick = [this](base::TComponent* s) { chkScheTimeClick(s); };
  const TSchedulePicker schedule = NewSchedulePicker(pnlSMS, {140, 324, 260, 28}, this);
  pnlScheDule = schedule.Panel;
  datScheDate = schedule.Date;
  cbbHour = schedule.Hour;
  cbbMin = schedule.Minute;
  btnClearContent = NewChild<ui::TButton>(pnlSMS, L"btnClearContent", {16, 364, 100, 28}, L"清空内容", this);
  btnClearContent->OnClick = [this](base::TComponent* s) { btnClearContentClick(s); };
  btnSelectPhrase = NewChild<ui::TButton>(pnlSMS, L"btnSelectPhrase", {124, 364, 100, 28}, L"选择短语", this);
  btnSelectPhrase->OnClick = [this](base::TComponent* s) { btnSelectPhraseClick(s); };
  // The phrase picker is a page of its own too.
  btnSelectPhrase->SetEnabled(static_cast<bool>(OnPickPhrase));
  btnPreviewContent = NewChild<ui::TButton>(pnlSMS, L"btnPreviewContent", {232, 364, 100, 28}, L"预览拆分内容", this);
  btnPreviewContent->OnClick = [this](base::TComponent* s) { btnPreviewContentClick(s); };
  btnSendSMS = NewChild<ui::TButton>(pnlSMS, L"btnSendSMS", {436, 364, 100, 28}, L"发送短信", this);
  btnSendSMS->OnClick = [this](base::TComponent* s) { btnSendSMSClick(s); };

  Timer1 = new ui::TTimer(this);
  Timer1->SetName(L"Timer1");
  // Fires every 2000 ms; FormCreate enables it after the rest of the page is set up.
  Timer1->SetInterval(2000);
  Timer1->SetOnTimer([this](base::TComponent* s) { Timer1Timer(s); });
}

void TfrmSendSMS::FormCreate(base::TComponent*) {
  lblMobileCount->SetCaption(L"");
  lblLength->SetCaption(L"");
  lblSign->SetCaption(L"");
  // The schedule starts at the current local time, and its panel follows chkScheTime's initial
  // check.
  datScheDate->SetDate(base::text::NowLocal());
  pnlScheDule->SetEnabled(chkScheTime->Checked());
  // The signature loads before the first length label, since SignLength feeds it; LengthLimit
  // takes the entry at index 1 of the per-operator limits.
  LoadSignSettings();
  LengthLimit = core::gParam.SMSLengthLimit[1];
  memContentChange(this);
  // Each compose control's left is recorded against the reference width 661, from which FormResize
  // shifts.
  FRememberedWidth = 661;
  FDesignLefts.clear();
  for (int i = 0; i < pnlSMS->ControlCount(); ++i)
    FDesignLefts.emplace_back(pnlSMS->Controls(i), pnlSMS->Controls(i)->Left());
  // Every operator's limit is copied into a fixed array for the one label that lists them all.
  std::array<int, cm::kOperatorCount> limits{};
  for (int op = 0; op < cm::kOperatorCount; ++op) limits[static_cast<std::size_t>(op)] = core::gParam.SMSLengthLimit[op];
  lblLengthLimit->SetCaption(ToWide(cm::LengthLimitLabelText(limits)));
  Timer1->SetEnabled(true);
}

void TfrmSendSMS::SetFootRoom(SIZE room) {
  // Kept for FitList and MinClientSize, which both reserve it below the list column.
  FFootRoom = room;
  FitList();
}

void TfrmSendSMS::FitList() {
  // The list and its count end the foot room above the page's bottom; the
  // list takes the height between.
  const int countTop = std::max(pnlList->ClientHeight() - static_cast<int>(FFootRoom.cy) - kListMargin - kCountHeight,
                                kListTop + kLeastList + kCountGap);
  lstMobileList->SetHeight(countTop - kCountGap - kListTop);
  lblMobileCountCaption->SetTop(countTop);
  lblMobileCount->SetTop(countTop);
}

void TfrmSendSMS::FormResize(base::TComponent*) {
  FitList();
  const int width = pnlSMS->Width();
  // Nothing moves unless the compose panel's width changed since the last resize.
  if (width == FRememberedWidth) return;
  FRememberedWidth = width;
  // Shifts start from the design lefts rather than accumulating, so resizes never drift: at width
  // 861 each control sits 100 right of its design spot, at 561 50 left, at 662 unchanged because
  // integer division truncates.
  for (auto& [control, left] : FDesignLefts) control->SetLeft(left + (width - 661) / 2);
}

SIZE TfrmSendSMS::MinClientSize() {
  constexpr int kMargin = kListMargin;
  auto lowest = [](const ui::TWinControl& panel) {
    int bottom = 0;
    for (int i = 0; i < panel.ControlCount(); ++i)
      if (panel.Controls(i)->Visible()) bottom = std::max(bottom, panel.Controls(i)->Top() + panel.Controls(i)->Height());
    return bottom;
  };
  // The two left panels are wider than the room together; the list needs
  // only a few rows above its count.
  const int listColumn = kListTop + kLeastList + kCountGap + kCountHeight;
  // With every source button visible the left column's lowest edge is 414 (the last button at 390,
  // 24 high), and the compose panel's is 392 (the bottom row at 364, 28 high); only the left
  // column reserves the foot room.
  const int column = std::max(lowest(*pnlLeft), listColumn) + kMargin + FFootRoom.cy;
  return SIZE{pnlLeft->Width() + pnlList->Width() + 661, std::max(column, lowest(*pnlSMS) + kMargin)};
}

void TfrmSendSMS::FormShow(base::TComponent*) {
  // A missing or unreadable LimitSingle keeps single mode (the design's).
  const bool single = ReadBool(u"LimitSingle").value_or(true);
  if (single) {
    rbtnSingle->SetChecked(true);
  } else {
    rbtnMuilt->SetChecked(true);
    // UsePage is read only in multi mode; in single mode chkUePage keeps its check and
    // rbtnSingleClick disables it.
    chkUePage->SetChecked(ReadBool(u"UsePage").value_or(false));
  }
  // Applying the mode may fall back to multi when the loaded content is already too long, and sets
  // the preview and page-number controls.
  rbtnSingleClick(this);
}

void TfrmSendSMS::FormDestroy(base::TComponent*) {
  try {
    // Both values are saved whatever the mode, so UsePage keeps the box's state even while single
    // mode disables it.
    WriteBool(u"LimitSingle", rbtnSingle->Checked());
    WriteBool(u"UsePage", chkUePage->Checked());
  } catch (const std::exception&) {
    // The page goes either way; the settings file keeps its old values.
  }
}

void TfrmSendSMS::RecomputeSignLength() {
  // The signature counts by its wide-string length, and only while chkSign is checked: a
  // 6-character signature adds 6 when checked, 0 otherwise.
  SignLength = chkSign->Checked() ? static_cast<int>(lblSign->Caption().size()) : 0;
}

void TfrmSendSMS::LoadSignSettings() {
  lblSign->SetCaption(ToWide(core::IniReadString(Config(), u"SMS", u"SMSSIGN")));
  const std::optional<bool> use = ReadBool(u"UseSMSSIGN");
  // A missing or unrecognised UseSMSSIGN leaves the signature off.
  chkSign->SetChecked(use.value_or(false));
  RecomputeSignLength();
}

void TfrmSendSMS::chkSignClick(base::TComponent*) {
  RecomputeSignLength();
  // Saved at once, whereas LimitSingle and UsePage are written only at destroy.
  WriteBool(u"UseSMSSIGN", chkSign->Checked());
  memContentChange(this);
}

void TfrmSendSMS::btnInputSignClick(base::TComponent*) {
  // Cancelled, the box leaves the signature as it was.
  std::wstring sign = lblSign->Caption();
  ui::AskText(L"修改短信签名", L"请输入签名", sign);
  lblSign->SetCaption(sign);
  core::IniWriteString(Config(), u"SMS", u"SMSSIGN", FromWide(sign));
  // SignLength is refreshed before the label, so the new signature's length counts.
  RecomputeSignLength();
  memContentChange(this);
}

void TfrmSendSMS::memContentChange(base::TComponent*) {
  // The count is the memo's wide-character length, line-break characters included.
  const int n = static_cast<int>(memContent->Text().size());
  lblLength->SetCaption(ToWide(cm::LengthLabelText(n, SingleMode(), LengthLimit, SignLength)));
}

void TfrmSendSMS::memContentKeyPress(base::TComponent*, wchar_t& Key) {
  // Only single mode restricts typing, and character code 8 always passes.
  if (!SingleMode() || Key == 8) return;
  const int n = static_cast<int>(memContent->Text().size());
  // Setting Key to 0 swallows the keystroke once CanTypeInSingleMode says nothing more fits.
  if (!cm::CanTypeInSingleMode(n, LengthLimit, SignLength)) Key = 0;
}

void TfrmSendSMS::rbtnSingleClick(base::TComponent*) {
  const int n = static_cast<int>(memContent->Text().size());
  // Choosing single mode with content that no longer fits is refused: the warning shows, multi
  // mode is checked instead, and the controls below follow that final state.
  if (rbtnSingle->Checked() && !cm::FitsSingleMode(n, LengthLimit, SignLength)) {
    shared::ShowWarning(ToWide(cm::kTooLongForSingleText));
    rbtnMuilt->SetChecked(true);
  }
  const bool multi = rbtnMuilt->Checked();
  btnPreviewContent->SetEnabled(multi);
  chkUePage->SetEnabled(multi);
  memContentChange(this);
}

void TfrmSendSMS::chkScheTimeClick(base::TComponent*) { pnlScheDule->SetEnabled(chkScheTime->Checked()); }

void TfrmSendSMS::btnClearContentClick(base::TComponent*) { memContent->SetText(L""); }

void TfrmSendSMS::btnSelectPhraseClick(base::TComponent*) {
  // Ignored while a send runs or when no picker is hooked up; a picker that returns no phrase
  // leaves the memo as it was.
  if (FSending || !OnPickPhrase) return;
  if (const auto phrase = OnPickPhrase()) memContent->SetText(*phrase);
}

std::u16string TfrmSendSMS::ComposeContentWithSign() const {
  // The checkbox state is passed along, and ComposeContentWithSign decides whether the signature
  // is added.
  return cm::ComposeContentWithSign(FromWide(memContent->Text()), FromWide(lblSign->Caption()), chkSign->Checked());
}

}  // namespace messaging
