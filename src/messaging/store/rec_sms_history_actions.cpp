// The message store page's menus: folder operations, the message menu with
// reply, resend and forward through the compose page, moving, deleting and
// copying.
#include <algorithm>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/db/data_module.h"
#include "core/db/value_codes.h"
#include "core/params/params.h"
#include "core/sequence/sequence.h"
#include "core/store/message_store.h"
#include "core/store/schedule_text.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/actions.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/input_query.h"
#include "ui/seams/shell.h"

namespace messaging {

namespace {

using base::text::FromWide;
using base::text::ToWide;

constexpr wchar_t kReceivedType[] = L"接收";

std::wstring Trimmed(const std::wstring& s) {
  const auto first = s.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return s.substr(first, s.find_last_not_of(L" \t\r\n") - first + 1);
}

core::db::TADOConnection& Connection() { return *core::db::dmData->conData; }

}  // namespace

// A folder with a nonzero FolderType can be deleted and renamed, and any node that carries a
// folder can be emptied. The root, or a null node from a click on empty space, leaves only "new
// folder" enabled.
void TfrmRecSMSHistory::EnableFolderMenu(const ui::TTreeNode* node) {
  const TSMSFolder* folder = FolderOf(node);
  const bool userFolder = folder && folder->FolderType != 0;
  mnuNewFolder->SetEnabled(true);
  mnuDeleteFolder->SetEnabled(userFolder);
  mnuFolderRename->SetEnabled(userFolder);
  mnuClearFolder->SetEnabled(folder != nullptr);
}

// Only a right button opens the menu. Right-clicking another folder first makes it current and
// loads its messages, so the menu entries act on the folder that was clicked.
void TfrmRecSMSHistory::tvSMSMouseUp(base::TComponent*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
  if (Button != ui::TMouseButton::mbRight) return;
  ui::TTreeNode* node = tvSMS->GetNodeAt(X, Y);
  // The folder the menu is for is the one its entries act on.
  if (node && node != FCurrentNode) {
    SetCurrentNode(node);
    if (TSMSFolder* folder = FolderOf(node)) QueryFolderMessages(folder->FolderID);
  }
  // The node may be null when the click hits no node; the menu still opens, with only "new folder"
  // enabled.
  EnableFolderMenu(node);
  const POINT screen = tvSMS->ClientToScreen(POINT{X, Y});
  pmSMSFolder->Popup(screen.x, screen.y);
}

void TfrmRecSMSHistory::mnuNewFolderClick(base::TComponent*) {
  std::wstring name = L"新短信夹";
  if (!ui::AskText(L"新增短信文件夹", L"请输入文件夹名称", name)) return;
  name = Trimmed(name);
  if (name.empty()) {
    shared::ShowWarning(L"短信夹名称不能为空！");
    return;
  }
  // Ids stay clear of the built-in folders and of every id in the table.
  base::text::TIniFile config(shared::ProgramPath(core::kConfigFile));
  const int largest = std::max(core::LargestFolderId(Connection()), core::db::kFolderSpreadsheetWaiting);
  const int id = core::AllocateSequenceId(core::gParam, config, core::TSequenceKind::SmsFolder, largest);
  // The node and the move-menu entry are added only when the insert reports exactly one row; on
  // any other count the method returns without a message.
  if (core::InsertFolder(Connection(), id, FromWide(name)) != 1) return;
  AddFolderNode(TSMSFolder{id, name, core::db::kFolderTypeUser});
  AddMoveEntry(id, name);
}

void TfrmRecSMSHistory::mnuDeleteFolderClick(base::TComponent*) {
  const TSMSFolder* folder = CurrentFolder();
  if (!folder) return;
  // Any message in the folder keeps it, whatever the filter shows.
  if (core::CountMessagesInFolder(Connection(), folder->FolderID) > 0) {
    shared::ShowWarning(L"该短信夹下还有短信，不能删除短信夹！");
    return;
  }
  if (folder->FolderType != core::db::kFolderTypeUser) {
    shared::ShowWarning(L"该短信夹不是自定义短信夹，不能删除！");
    return;
  }
  // Any answer other than 6 cancels the deletion.
  if (shared::ShowConfirm(L"真的要删除这个短信夹吗？") != 6) return;
  // The id is copied here because `folder` points into FFolders, and that record is destroyed by
  // the erase further down.
  const int id = folder->FolderID;
  core::DeleteFolder(Connection(), id);
  if (ui::TMenuItem* entry = MoveEntry(id)) {
    mnuMoveFolder->Remove(entry);
    delete entry;
  }
  // The node's absolute position is taken before deletion. FCurrentNode is cleared before Delete
  // so it never points at a freed node. Afterwards the node just before it in tree order becomes
  // current; for example, deleting the node at index 3 selects the node at index 2.
  ui::TTreeNode* node = FCurrentNode;
  const int index = AbsoluteIndex(node);
  FCurrentNode = nullptr;
  node->Delete();
  std::erase_if(FFolders, [&](const std::unique_ptr<TSMSFolder>& f) { return f.get() == folder; });
  if (ui::TTreeNode* root = tvSMS->Items().GetFirstNode()) root->Expand();
  ui::TTreeNode* before = NodeAtAbsoluteIndex(index - 1);
  SetCurrentNode(before);
  if (TSMSFolder* shown = FolderOf(before)) QueryFolderMessages(shown->FolderID);
}

void TfrmRecSMSHistory::mnuFolderRenameClick(base::TComponent*) {
  if (FCurrentNode && FolderOf(FCurrentNode)) FCurrentNode->EditText();
}

// S is the text the node keeps after the edit. Setting S back to the stored name rejects the edit,
// both for the root and for a blank name. If RenameFolder throws, S is restored and the exception
// goes on. Only after a successful rename are the folder record and its move-menu caption updated.
void TfrmRecSMSHistory::tvSMSEdited(base::TComponent*, ui::TTreeNode* Node, std::wstring& S) {
  TSMSFolder* folder = FolderOf(Node);
  if (!folder) {
    S = Node ? Node->Text() : S;  // the root's name is not a folder's
    return;
  }
  const std::wstring name = Trimmed(S);
  if (name.empty()) {
    S = folder->FolderName;
    shared::ShowWarning(L"短信夹名称不能为空！");
    return;
  }
  try {
    core::RenameFolder(Connection(), folder->FolderID, FromWide(name));
  } catch (...) {
    S = folder->FolderName;
    throw;
  }
  S = name;
  folder->FolderName = name;
  if (ui::TMenuItem* entry = MoveEntry(folder->FolderID)) entry->SetCaption(name);
}

void TfrmRecSMSHistory::mnuClearFolderClick(base::TComponent*) {
  const TSMSFolder* folder = CurrentFolder();
  if (!folder) return;
  const int id = folder->FolderID;
  // Counting and clearing are both limited to the messages of gParam.LoginID. A folder with none
  // of them is left alone without asking.
  if (core::CountFolderMessages(Connection(), core::gParam.LoginID, id) == 0) return;
  if (shared::ShowConfirm(L"真的要清空这个短信夹吗？") != 6) return;
  core::ClearFolder(Connection(), core::gParam.LoginID, id);
  QueryFolderMessages(id);
}

void TfrmRecSMSHistory::pmSMSPopup(base::TComponent*) {
  const bool row = HasCurrentRow();
  // Every entry starts disabled when there is no current row. With a row, reply needs exactly one
  // received message, resend exactly one non-received message, and forward exactly one message of
  // either kind.
  for (int i = 0; i < pmSMS->Items()->Count(); ++i) pmSMS->Items()->Items(i)->SetEnabled(row);
  if (!row) return;
  const bool single = grdHistory->SelectedRows().Count() <= 1;
  const bool received = ToWide(qryHistory->FieldByName(u"smstype").AsString()) == kReceivedType;
  mnuReturn->SetEnabled(single && received);
  mnuReSend->SetEnabled(single && !received);
  mnuTransfer->SetEnabled(single);
  const TSMSFolder* current = CurrentFolder();
  // Each move entry's Tag holds its folder id, so the entry for the folder being shown is
  // disabled.
  for (int i = 0; i < mnuMoveFolder->Count(); ++i) {
    ui::TMenuItem* entry = mnuMoveFolder->Items(i);
    entry->SetEnabled(!current || entry->Tag != current->FolderID);
  }
}

TfrmSendSMS* TfrmRecSMSHistory::ComposePage() {
  // The page is hosted in the main window's client panel; its owner carries the send action.
  base::TComponent* host = Parent() ? Parent()->Owner() : nullptr;
  auto* action = host ? dynamic_cast<ui::TBasicAction*>(host->FindComponent(L"actSendSMS")) : nullptr;
  if (!action) return nullptr;
  action->Execute();
  if (frmSendSMSAll) frmSendSMSAll->pgSMSType->SetActivePageIndex(0);
  return frmSendSMS;
}

void TfrmRecSMSHistory::mnuReturnClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  const std::wstring sender = ToWide(qryHistory->FieldByName(u"sendlist").AsString());
  if (TfrmSendSMS* compose = ComposePage()) compose->AddMobileToList(sender);
}

void TfrmRecSMSHistory::mnuReSendClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  // Without the number file, FNumbers holds only the missing-file line, so a resend is refused.
  if (FNumberFileMissing) {
    shared::ShowWarning(L"找不到号码文件，不能重新发送！");
    return;
  }
  const std::u16string schedule = qryHistory->FieldByName(u"schetime").AsString();
  // An empty schedule means an immediate send. A schedule that cannot be parsed also leaves
  // scheduling off, and the warning at the end reports it once the compose page is filled.
  const std::optional<core::TScheduleParts> when =
      schedule.empty() ? std::nullopt : core::ParseScheduleText(schedule);
  const std::wstring text = ToWide(qryHistory->FieldByName(u"sendtext").AsString());
  std::vector<std::wstring> numbers = FNumbers;
  TfrmSendSMS* compose = ComposePage();
  if (!compose) return;
  compose->ReplaceMobileList(std::move(numbers));
  compose->chkScheTime->SetChecked(when.has_value());
  compose->pnlScheDule->SetEnabled(when.has_value());
  if (when) {
    compose->datScheDate->SetDate(base::text::EncodeDateTime({when->Year, when->Month, when->Day, 0, 0, 0, 0}));
    compose->cbbHour->SetItemIndex(when->Hour);
    compose->cbbMin->SetItemIndex(core::MinuteItemIndex(when->Minute));
  }
  // The signature box is always cleared for a resend, and the original text is placed as it is.
  compose->chkSign->SetChecked(false);
  compose->memContent->SetText(text);
  compose->Invalidate();
  if (!schedule.empty() && !when)
    shared::ShowWarning(L"定时时间“" + ToWide(schedule) + L"”无法识别，未设置定时发送。");
}

void TfrmRecSMSHistory::mnuTransferClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  const std::wstring text = ToWide(qryHistory->FieldByName(u"sendtext").AsString());
  if (TfrmSendSMS* compose = ComposePage()) compose->memContent->SetText(text);
}

std::vector<std::int64_t> TfrmRecSMSHistory::ChosenKeys() const {
  // When rows are marked, their keys are taken from the marks. Otherwise the current row's "编号"
  // field is the single key, and an empty grid gives an empty list.
  if (grdHistory->SelectedRows().Count() > 0)
    return core::MarkedKeys(*qryHistory, grdHistory->SelectedRows().All());
  if (!HasCurrentRow()) return {};
  return {qryHistory->FieldByName(u"编号").AsLargeInt()};
}

void TfrmRecSMSHistory::RequeryAfterBulkChange() {
  {
    TScrollHold hold(*this);
    grdHistory->SelectedRows().Clear();
    qryHistory->Requery();
  }
  if (qryHistory->IsEmpty()) {
    Timer1->SetEnabled(false);
    SetNumbers({});
    return;
  }
  qryHistoryAfterScroll(*qryHistory);
}

void TfrmRecSMSHistory::MoveMessageToFolder(base::TComponent* Sender) {
  const auto* entry = dynamic_cast<ui::TMenuItem*>(Sender);
  if (!entry || !HasCurrentRow()) return;
  // The Tag of the clicked entry is the target folder id; every marked row, or the current row,
  // moves there.
  core::MoveMessages(Connection(), ChosenKeys(), static_cast<int>(entry->Tag));
  RequeryAfterBulkChange();
}

void TfrmRecSMSHistory::mnuDeleteSMSClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  if (shared::ShowConfirm(L"真的要删除吗？") != 6) return;
  core::DeleteMessages(Connection(), ChosenKeys());
  RequeryAfterBulkChange();
}

void TfrmRecSMSHistory::grdHistoryKeyDown(base::TComponent*, WORD& Key, ui::TShiftState Shift) {
  // Only Ctrl alone with A triggers select-all. The hold keeps SelectAll from running the
  // after-scroll work for each row it passes.
  if (Shift != ui::ssCtrl || (Key != 'A' && Key != 'a')) return;
  if (!qryHistory->Active()) return;
  TScrollHold hold(*this);
  grdHistory->SelectedRows().SelectAll();
}

void TfrmRecSMSHistory::grdHistoryDblClick(base::TComponent*) {
  if (!qryHistory->Active() || qryHistory->Eof()) return;
  // Only a number-list file is opened; a single number is no file.
  if (qryHistory->FieldByName(u"listcount").AsInteger() == 1) return;
  const std::wstring file = ToWide(qryHistory->FieldByName(u"sendlist").AsString());
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(std::filesystem::path(FromWide(file)), ec)) {
    shared::ShowWarning(L"找不到号码文件！");
    return;
  }
  // The path is quoted so that a path containing spaces reaches Notepad as one argument.
  ui::ShellOpen(L"notePad", L"\"" + file + L"\"", {}, true);
}

void TfrmRecSMSHistory::mnuCopyContentClick(base::TComponent*) {
  if (!HasCurrentRow()) return;
  ui::SetClipboardText(ToWide(qryHistory->FieldByName(u"sendtext").AsString()));
}

void TfrmRecSMSHistory::mnucopyNumberClick(base::TComponent*) {
  std::wstring text;
  // The numbers are joined with CRLF and no separator after the last one, so an empty list copies
  // empty text.
  for (size_t i = 0; i < FNumbers.size(); ++i) {
    if (i > 0) text += L"\r\n";
    text += FNumbers[i];
  }
  ui::SetClipboardText(text);
}

}  // namespace messaging
