// The compose page's recipient sources and list upkeep: every source hands
// its numbers to the recipient store in one bulk call, then the owner-data
// list learns the new count once.
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "core/addressbook/contact_store.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/log/log_mgr.h"
#include "core/messaging/compose_dialogs.h"
#include "core/messaging/compose_labels.h"
#include "core/messaging/number_import.h"
#include "core/messaging/number_ranges.h"
#include "core/params/params.h"
#include "core/store/number_file.h"
#include "core/messaging/prefix_table.h"
#include "core/workbook/xls_files.h"
#include "messaging/compose/mobile_lib_select.h"
#include "messaging/compose/select_file_name.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/clock.h"
#include "ui/seams/message_box.h"
#include "ui/seams/shell.h"

namespace messaging {

namespace cm = core::messaging;
using base::text::FromWide;
using base::text::ToWide;

namespace {

// Converts each wide number to the store's string type, keeping the order.
std::vector<std::u16string> ToU16(const std::vector<std::wstring>& numbers) {
  std::vector<std::u16string> out;
  out.reserve(numbers.size());
  for (const std::wstring& n : numbers) out.push_back(FromWide(n));
  return out;
}

}  // namespace

// Reject files go to the path ProgramPath resolves for ../sendlist/.
std::filesystem::path TfrmSendSMS::RejectFolder() { return shared::ProgramPath(u"../sendlist/"); }

// The list draws from the store by index, so only its count is set. The selection is cleared first
// because the old indexes may now name other rows or none.
void TfrmSendSMS::RefreshList() {
  lstMobileList->ClearSelection();
  lstMobileList->SetCount(FRecipients->Count());
  lstMobileList->Invalidate();
  RefreshCount();
}

void TfrmSendSMS::RefreshCount() {
  // LengthLimit is copied from the store at every refresh; deleting and filtering put their
  // earlier value back afterwards.
  LengthLimit = FRecipients->LengthLimit();
  lblMobileCount->SetCaption(ToWide(cm::CountLabelText(FRecipients->Count())));
}

void TfrmSendSMS::AddMobileToList(const std::wstring& Number) { AddMobilesToList({Number}); }

void TfrmSendSMS::AddMobilesToList(const std::vector<std::wstring>& Numbers) {
  // While a send is running the list is never changed.
  if (FSending) return;
  FRecipients->AddNumbers(ToU16(Numbers));
  RefreshList();
  memContentChange(this);
}

void TfrmSendSMS::ReplaceMobileList(std::vector<std::wstring> Numbers) {
  if (FSending) return;
  FRecipients->Clear();
  // The replacement goes through AddPlainNumbers, not AddNumbers as most sources here do.
  FRecipients->AddPlainNumbers(ToU16(Numbers));
  RefreshList();
  memContentChange(this);
}

std::vector<std::wstring> TfrmSendSMS::MobileList() const {
  std::vector<std::wstring> out;
  out.reserve(static_cast<std::size_t>(FRecipients->Count()));
  for (const cm::TRecipient& r : FRecipients->Entries()) out.push_back(ToWide(r.Number));
  return out;
}

void TfrmSendSMS::edtInputKeyPress(base::TComponent*, wchar_t& Key) {
  // Enter adds the typed number, and setting Key to 0 keeps the edit from receiving the key.
  if (Key == 13) {
    Key = 0;
    btnPhoneAddClick(this);
    return;
  }
  const bool digit = Key >= L'0' && Key <= L'9';
  // Besides digits, only backspace (8) and the control codes of Ctrl+C (3), Ctrl+V (22), Ctrl+X
  // (24) and Ctrl+Z (26) get through.
  if (!digit && Key != 8 && Key != 22 && Key != 26 && Key != 24 && Key != 3) Key = 0;
}

void TfrmSendSMS::btnPhoneAddClick(base::TComponent*) {
  const std::u16string text(base::text::TrimBlanks(FromWide(edtInput->Text())));
  // Only a number the service's IsValidPhoneNumber accepts is added, and nothing is added without
  // a service. The box is emptied in every case.
  if (shared::gWebInterFace && shared::gWebInterFace->IsValidPhoneNumber(ToWide(text))) AddMobileToList(ToWide(text));
  edtInput->SetText(L"");
}

void TfrmSendSMS::TakeImport(cm::TNumberImport& import) {
  const bool tookAny = !import.Accepted.empty();
  if (tookAny) {
    ui::TCursorScope hourglass;
    // The accepted numbers are moved into the store, so import.Accepted is empty afterwards.
    FRecipients->AddNumbers(std::move(import.Accepted));
    RefreshList();
    memContentChange(this);
  }
  if (import.Rejects.empty()) {
    // A file that could not be read is the log's (the reader's failure);
    // text with nothing in it is said so.
    if (!tookAny && import.Error.empty()) shared::ShowWarning(ToWide(cm::kNoNumberInTextText));
    return;
  }
  std::filesystem::path file;
  try {
    // WriteRejectFile may throw; the error text is shown and no notice follows.
    file = cm::WriteRejectFile(RejectFolder(), import.Rejects);
  } catch (const std::exception& e) {
    shared::ShowWarning(L"错误号码无法保存：" + ToWide(base::text::FromUtf8(e.what())));
    return;
  }
  // The notice differs when nothing at all was taken; both name the reject file.
  const std::u16string notice = tookAny ? cm::RejectNoticeText(file) : cm::NothingImportedNoticeText(file);
  const int answer = ui::ShowMessageBox(Handle(), ToWide(notice), L"提示", MB_OKCANCEL | MB_ICONWARNING);
  // Only OK opens the reject file in Notepad, with its path quoted so spaces survive.
  if (answer == IDOK) ui::ShellOpen(L"notePad", L"\"" + file.wstring() + L"\"", {}, true);
}

void TfrmSendSMS::ImportNumbersText(const std::u16string& text) {
  if (FSending) return;
  cm::TNumberImport import;
  {
    ui::TCursorScope hourglass;
    import = cm::ParseNumberText(text, FRecipients->Prefixes());
  }
  TakeImport(import);
}

void TfrmSendSMS::ImportNumbersFromTextFile(const std::wstring& FileName) {
  if (FSending) return;
  cm::TNumberImport import;
  {
    ui::TCursorScope hourglass;
    import = cm::ReadNumberFile(std::filesystem::path(FileName), FRecipients->Prefixes());
  }
  if (!import.Error.empty()) {
    // What was read stays; the failure goes to the log as the reader's.
    if (core::gLogMgr) core::gLogMgr->WriteLog(8, u"InputTextFile", import.Error);
  }
  TakeImport(import);
}

void TfrmSendSMS::btnTextfileInputClick(base::TComponent*) {
  ui::TOpenDialog dialog(nullptr);
  dialog.Title = L"请选择(文本每行一个手机号码)!";
  dialog.Filter = L"文本文件(*.txt)|*.txt|所有文件(*.*)|*.*";
  // The dialog never moves the program's current folder.
  dialog.Options = ui::ofHideReadOnly | ui::ofNoChangeDir | ui::ofFileMustExist;
  if (!dialog.Execute()) return;
  ImportNumbersFromTextFile(dialog.FileName);
}

void TfrmSendSMS::pmPastePopup(base::TComponent*) { niPaste->SetEnabled(!ui::ClipboardText().empty()); }

void TfrmSendSMS::niPasteClick(base::TComponent*) {
  // Parsed in memory: no temporary file in whatever folder is current.
  const std::wstring text = ui::ClipboardText();
  // An empty clipboard imports nothing.
  if (!text.empty()) ImportNumbersText(FromWide(text));
}

void TfrmSendSMS::GenerateSegmentNumbers(const std::wstring& Start, const std::wstring& End,
                                         const std::wstring& Tails) {
  cm::TSegmentResult result;
  {
    ui::TCursorScope hourglass;
    result = cm::GenerateSegmentNumbers(FromWide(Start), FromWide(End), FromWide(Tails));
  }
  if (!result.Error.empty()) {
    shared::ShowWarning(ToWide(result.Error));
    return;
  }
  // Reached only when no error came back; the generated numbers go in as one bulk add.
  FRecipients->AddNumbers(std::move(result.Numbers));
  RefreshList();
  memContentChange(this);
}

void TfrmSendSMS::SourcesChanged() {
  // Each source button is enabled only while its callback is set, so this must run again after
  // callbacks change.
  btnAddressInput->SetEnabled(static_cast<bool>(OnPickContacts));
  btnAddressGroupImport->SetEnabled(static_cast<bool>(OnPickGroupMobiles));
  btnInputParagraph->SetEnabled(static_cast<bool>(OnAskNumberRange));
  btnHistoryInput->SetEnabled(static_cast<bool>(OnPickHistory));
  // The phrase button may be absent, so it is checked before use.
  if (btnSelectPhrase) btnSelectPhrase->SetEnabled(static_cast<bool>(OnPickPhrase));
}

void TfrmSendSMS::btnInputParagraphClick(base::TComponent*) {
  if (FSending || !OnAskNumberRange) return;
  // An empty result means the range dialog was dismissed.
  if (const auto range = OnAskNumberRange()) GenerateSegmentNumbers(range->StartNum, range->EndNum, range->Tails);
}

void TfrmSendSMS::btnAddressInputClick(base::TComponent*) {
  if (FSending || !OnPickContacts) return;
  AddMobilesToList(OnPickContacts());
}

void TfrmSendSMS::btnAddressGroupImportClick(base::TComponent*) {
  if (FSending || !OnPickGroupMobiles) return;
  AddMobilesToList(OnPickGroupMobiles());
}

void TfrmSendSMS::btnHistoryInputClick(base::TComponent*) {
  if (FSending || !OnPickHistory) return;
  const auto picked = OnPickHistory();
  if (!picked) return;
  // One number is the row's own text; more are the lines of the number-list
  // file the row names. Numbers from the library were stored masked and
  // cannot be sent again.
  auto lines = core::SentRowNumbers(picked->ListCount, FromWide(picked->SendList));
  // No lines means the number file the row names could not be found.
  if (!lines) {
    shared::ShowWarning(L"找不到号码文件：" + picked->SendList);
    return;
  }
  std::vector<std::u16string> numbers = std::move(*lines);
  // A '*' in the row's list text or in any single number marks masked library numbers.
  const bool masked = picked->SendList.find(L'*') != std::wstring::npos ||
                      std::any_of(numbers.begin(), numbers.end(),
                                  [](const std::u16string& n) { return n.find(u'*') != std::u16string::npos; });
  if (masked) {
    shared::ShowWarning(ToWide(cm::kLibraryMaskedHistoryText));
    return;
  }
  FRecipients->AddPlainNumbers(std::move(numbers));
  RefreshList();
}

void TfrmSendSMS::AddLibraryNumbers(const std::wstring& GroupId, int Count) {
  if (!shared::gWebInterFace) return;
  std::vector<std::u16string> numbers;
  {
    ui::TCursorScope hourglass;
    const auto reply = shared::gWebInterFace->GetMobiles(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd),
                                                       GroupId, Count);
    std::vector<std::u16string> texts;
    texts.reserve(reply.size());
    for (const auto& element : reply) texts.push_back(FromWide(element));
    numbers = cm::ParseLibraryMobiles(texts);
  }
  FRecipients->AddLibraryNumbers(std::move(numbers));
  RefreshList();
}

void TfrmSendSMS::btnDeleteMobileClick(base::TComponent*) {
  if (FSending) return;
  // The indexes and the limit are taken before Delete, since RefreshList clears the selection and
  // recomputes the limit.
  const std::vector<int> selected = lstMobileList->SelectedIndexes();
  const int limit = FRecipients->LengthLimit();
  FRecipients->Delete(selected);
  RefreshList();
  // Deleting keeps the limit the list had.
  LengthLimit = limit;
}

void TfrmSendSMS::btnClearMobileListClick(base::TComponent*) {
  if (FSending) return;
  FRecipients->Clear();
  RefreshList();
  memContentChange(this);
}

void TfrmSendSMS::btnFilterNumberClick(base::TComponent*) {
  // An empty list only brings an information message.
  if (FRecipients->Empty()) {
    shared::ShowInfo(ToWide(cm::kNoNumbersText));
    return;
  }
  const int limit = LengthLimit;
  FRecipients->FilterDuplicates();
  RefreshList();
  LengthLimit = limit;
}

void TfrmSendSMS::btnReCalClick(base::TComponent*) {
  FRecipients->RecalcLengthLimit();
  LengthLimit = FRecipients->LengthLimit();
  memContentChange(this);
}

void TfrmSendSMS::btnExcelImportClick(base::TComponent*) {
  if (FSending) return;
  ui::TOpenDialog dialog(nullptr);
  dialog.Filter = L"Excel文件(*.xls)|*.xls|所有文件(*.*)|*.*";
  dialog.Options = ui::ofHideReadOnly | ui::ofNoChangeDir | ui::ofFileMustExist;
  if (!dialog.Execute()) return;
  // An injected WorkbookFiles is used as given. Otherwise a form-owned TXlsWorkbookFiles is made
  // once and reused.
  if (!WorkbookFiles) {
    if (!FXlsFiles) FXlsFiles = std::make_unique<core::workbook::TXlsWorkbookFiles>();
    WorkbookFiles = FXlsFiles.get();
  }
  // The picker is made for this use and freed on every way out; a file that
  // does not open ends here, before the picker is shown.
  auto picker = std::make_unique<TfrmSelectFileName>(this, *WorkbookFiles);
  if (!picker->OpenWorkbook(dialog.FileName)) return;
  // These controls are hidden for a number import; only the column and title choices stay.
  for (ui::TControl* c : std::initializer_list<ui::TControl*>{picker->lbl_2, picker->cbb_2, picker->chk_settime,
                                                              picker->cbb_3})
    c->SetVisible(false);
  if (picker->ShowModal() != ui::mrOk) return;
  ImportFromPicker(*picker);
}

void TfrmSendSMS::ImportFromPicker(TfrmSelectFileName& picker) {
  core::workbook::IWorkbook* book = picker.Workbook();
  if (!book) return;
  std::vector<std::u16string> numbers;
  {
    ui::TCursorScope hourglass;
    // ItemIndex is 0-based and columns 1-based. No selection (-1) gives column 0, and the loop's
    // column >= 1 test then reads no rows.
    const int column = picker.cbb_1->ItemIndex() + 1;
    const int last = book->LastRow();
    const cm::TPrefixTable& prefixes = FRecipients->Prefixes();
    // Row 1 is skipped when the sheet's first row holds titles.
    for (int row = picker.chk_titleset->Checked() ? 2 : 1; column >= 1 && row <= last; ++row) {
      std::u16string text(base::text::TrimBlanks(book->CellText(row, column)));
      // Each cell is trimmed, and only text the prefix table accepts is kept.
      if (prefixes.IsValid(text)) numbers.push_back(std::move(text));
    }
  }
  // The workbook is released after reading, whether or not any number was found.
  picker.ReleaseWorkbook();
  if (numbers.empty()) return;
  FRecipients->AddNumbers(std::move(numbers));
  RefreshList();
  memContentChange(this);
}

TfrmsmsMobileLibSelect* TfrmSendSMS::PrepareLibraryPicker() {
  if (!shared::gWebInterFace) return nullptr;
  std::vector<std::wstring> reply;
  {
    ui::TCursorScope hourglass;
    reply = shared::gWebInterFace->GetMobileGroups(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd));
  }
  // Element 0 is a header, so fewer than two elements means there are no groups and no picker.
  if (reply.size() < 2) return nullptr;
  // The tree is built once; later uses show it as it was.
  if (!frmsmsMobileLibSelect) {
    // The picker is owned by this form.
    frmsmsMobileLibSelect = new TfrmsmsMobileLibSelect(this);
    frmsmsMobileLibSelect->BuildTree(reply);
  }
  return frmsmsMobileLibSelect;
}

void TfrmSendSMS::btnKUImportClick(base::TComponent*) {
  if (FSending) return;
  TfrmsmsMobileLibSelect* picker = PrepareLibraryPicker();
  if (!picker) return;
  if (picker->ShowModal() != ui::mrOk) return;
  AddLibraryNumbers(picker->GroupId, picker->Count);
}

void TfrmSendSMS::Timer1Timer(base::TComponent*) {
  // The timer is switched off first, so the birthday check runs once.
  Timer1->SetEnabled(false);
  // Without the database there are no birthdays to look up; start-up said why.
  if (core::db::TADOConnection* const database = shared::Database()) {
    try {
      // Only today's month and day are used for the lookup.
      const ui::TClockTime today = ui::Now();
      const std::vector<std::u16string> birthdays =
          core::addressbook::BirthdayMobiles(*database, today.Month, today.Day);
      if (!birthdays.empty()) {
        const std::wstring question = L"今天您的联系人中有" + std::to_wstring(birthdays.size()) +
                                      L"个人过生日，您是否要给他们发送生日祝福？";
        if (shared::ShowConfirm(question) == IDYES) {
          std::vector<std::u16string> numbers;
          // An empty mobile is no recipient.
          for (const std::u16string& n : birthdays)
            if (!base::text::TrimBlanks(n).empty()) numbers.push_back(n);
          FRecipients->AddNumbers(std::move(numbers));
          RefreshList();
          memContentChange(this);
          shared::ShowInfo(L"系统已经将今天过生日的联系人手机号自动添加到发送列表中了，您可以编写内容后，直接发送！");
        }
      }
    } catch (const std::exception& e) {
      // A failed lookup is only logged, at level 1; no message is shown.
      if (core::gLogMgr)
        core::gLogMgr->WriteLog(1, u"birthday query error", base::text::FromUtf8(e.what()));
    }
  }
  // In single mode, paging and content preview are switched off once this first tick has run.
  if (SingleMode()) {
    chkUePage->SetEnabled(false);
    btnPreviewContent->SetEnabled(false);
  }
}

}  // namespace messaging
