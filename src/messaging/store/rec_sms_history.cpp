// The message store page: layout, folder tree, listing and the number list.
#include "messaging/store/rec_sms_history.h"

#include <algorithm>
#include <commctrl.h>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "core/store/message_store.h"
#include "core/store/number_file.h"
#include "messaging/filter_strip.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/child_control.h"

namespace messaging {

TfrmRecSMSHistory* frmRecSMSHistory = nullptr;

namespace {

ui::TMenuItem* Item(base::TComponent* owner, ui::TMenuItem* parent, const wchar_t* name, const wchar_t* caption) {
  auto* item = new ui::TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

}  // namespace

// The order matters: BuildMenus attaches popup menus to grdHistory and lstMobiles, and WatchTree
// wraps tvSMS's window procedure, so both need BuildControls to have made those controls first.
TfrmRecSMSHistory::TfrmRecSMSHistory(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmRecSMSHistory");
  SetCaption(L"接收短信");
  SetBounds(0, 0, 900, 560);
  BuildControls();
  BuildMenus();
  WatchTree();
  OnCreate = [this](base::TComponent* sender) { FormCreate(sender); };
  OnShow = [this](base::TComponent* sender) { FormShow(sender); };
  OnDestroy = [this](base::TComponent* sender) { FormDestroy(sender); };
}

// After the destroy handler has run, the timer is stopped and AfterScroll is unhooked, so a late
// tick or a dataset scroll during teardown cannot call back into members that are being freed.
TfrmRecSMSHistory::~TfrmRecSMSHistory() {
  DoDestroy();  // while this page's own members are alive
  Timer1->SetEnabled(false);
  qryHistory->AfterScroll = nullptr;
  if (frmRecSMSHistory == this) frmRecSMSHistory = nullptr;
}

void TfrmRecSMSHistory::BuildControls() {
  tvSMS = ui::NewChild<ui::TTreeView>(this, L"tvSMS");
  tvSMS->SetAlign(ui::TAlign::alLeft);
  tvSMS->SetWidth(180);
  tvSMS->SetHideSelection(false);
  tvSMS->OnEdited = [this](base::TComponent* s, ui::TTreeNode* node, std::wstring& text) {
    tvSMSEdited(s, node, text);
  };
  // Keyboard moves in the tree choose a folder as a click does.
  tvSMS->OnChange = [this](base::TComponent* s, ui::TTreeNode*) { tvSMSClick(s); };
  // With alLeft alignment, left 181 places the splitter just right of the 180-wide tree rather
  // than before it.
  Splitter1 = ui::NewChild<ui::TSplitter>(this, L"Splitter1");
  Splitter1->SetAlign(ui::TAlign::alLeft);
  Splitter1->SetLeft(181);
  Splitter1->SetWidth(3);

  pnlRight = ui::NewChild<ui::TPanel>(this, L"pnlRight");
  pnlRight->SetAlign(ui::TAlign::alClient);
  pnlRight->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlRight->SetCaption(L"");

  // The strip has to exist before the next line, because that line sets btnQuery's click handler.
  BuildFilterStrip(*this, pnlRight);
  btnQuery->OnClick = [this](base::TComponent* s) { btnQueryClick(s); };

  // The number panel is aligned right before the grid is added as alClient, so the grid gets
  // whatever width is left.
  pnlMobiles = ui::NewChild<ui::TPanel>(pnlRight, L"pnlMobiles", this);
  pnlMobiles->SetAlign(ui::TAlign::alRight);
  pnlMobiles->SetWidth(130);
  pnlMobiles->SetBevelOuter(ui::TBevelCut::bvNone);
  pnlMobiles->SetCaption(L"");
  lblMobiles = ui::NewChild<ui::TLabel>(pnlMobiles, L"lblMobiles", this);
  lblMobiles->SetAlign(ui::TAlign::alTop);
  lblMobiles->SetCaption(L"号码列表");
  lstMobiles = ui::NewChild<ui::TListBox>(pnlMobiles, L"lstMobiles", this);
  // In virtual style the list holds no items. OnData fetches each visible row from FNumbers by
  // index. SetNumbers keeps the list's count equal to FNumbers' size, so the at() call stays in
  // range.
  lstMobiles->SetStyle(ui::TListBoxStyle::lbVirtual);
  lstMobiles->SetAlign(ui::TAlign::alClient);
  lstMobiles->OnData = [this](ui::TWinControl*, int index, std::wstring& data) {
    data = FNumbers.at(static_cast<size_t>(index));
  };

  // The query is connected only when the data module exists; FormShow also returns early without
  // it, so no query is ever opened unconnected.
  qryHistory = new core::db::TADOQuery(this);
  qryHistory->SetName(L"qryHistory");
  if (core::db::dmData) qryHistory->SetConnection(core::db::dmData->conData);
  qryHistory->AfterScroll = [this](core::db::TADOQuery& q) { qryHistoryAfterScroll(q); };
  dsHistory = new core::db::TDataSource(this);
  dsHistory->SetName(L"dsHistory");
  dsHistory->SetDataSet(qryHistory);

  grdHistory = ui::NewChild<ui::TDBGrid>(pnlRight, L"grdHistory", this);
  grdHistory->SetAlign(ui::TAlign::alClient);
  grdHistory->SetReadOnly(true);
  // With multi-select on, the grid keeps bookmarks of the chosen rows, so QueryFolderMessages
  // clears SelectedRows before it reopens the query.
  grdHistory->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColLines | ui::dgRowLines | ui::dgRowSelect |
                         ui::dgAlwaysShowSelection | ui::dgMultiSelect | ui::dgConfirmDelete | ui::dgCancelOnExit);
  // Each field name has to match a column that the folder query returns. Widths are in pixels, and
  // every title is centred.
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"smstype", u"收发类型", 62}, {u"committime", u"发送时间", 121}, {u"schetime", u"定时时间", 107},
                 {u"sendtext", u"短信内容", 383}, {u"listcount", u"号码个数", 53},  {u"sendlist", u"发送号码", 120}};
  for (const auto& c : columns) grdHistory->Columns().Add(c.field, c.title, c.width).Title.Alignment = gridlayout::TAlignment::taCenter;
  grdHistory->SetDataSource(dsHistory);
  grdHistory->OnDrawColumnCell = [this](base::TComponent* s, const RECT& r, int col, ui::TColumn& column,
                                        ui::TGridDrawState state) { grdHistoryDrawColumnCell(s, r, col, column, state); };
  grdHistory->OnDblClick = [this](base::TComponent* s) { grdHistoryDblClick(s); };
  grdHistory->OnKeyDown = [this](base::TComponent* s, WORD& key, ui::TShiftState shift) {
    grdHistoryKeyDown(s, key, shift);
  };

  // The timer starts disabled. AfterScroll switches it on for an unread row, so a row is marked
  // read once it has stayed current for 5000 ms.
  Timer1 = new ui::TTimer(this);
  Timer1->SetName(L"Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(5000);
  Timer1->SetOnTimer([this](base::TComponent* s) { Timer1Timer(s); });
}

// mnuMoveFolder gets no click handler of its own: AddMoveEntry fills it with one entry per folder,
// and each entry carries its own handler.
void TfrmRecSMSHistory::BuildMenus() {
  pmSMSFolder = new ui::TPopupMenu(this);
  pmSMSFolder->SetName(L"pmSMSFolder");
  mnuNewFolder = Item(this, pmSMSFolder->Items(), L"mnuNewFolder", L"新建短信夹");
  mnuDeleteFolder = Item(this, pmSMSFolder->Items(), L"mnuDeleteFolder", L"删除短信夹");
  mnuFolderRename = Item(this, pmSMSFolder->Items(), L"mnuFolderRename", L"重命名");
  mnuClearFolder = Item(this, pmSMSFolder->Items(), L"mnuClearFolder", L"清空短信夹");
  mnuNewFolder->OnClick = [this](base::TComponent* s) { mnuNewFolderClick(s); };
  mnuDeleteFolder->OnClick = [this](base::TComponent* s) { mnuDeleteFolderClick(s); };
  mnuFolderRename->OnClick = [this](base::TComponent* s) { mnuFolderRenameClick(s); };
  mnuClearFolder->OnClick = [this](base::TComponent* s) { mnuClearFolderClick(s); };

  pmSMS = new ui::TPopupMenu(this);
  pmSMS->SetName(L"pmSMS");
  mnuReturn = Item(this, pmSMS->Items(), L"mnuReturn", L"回复短信");
  mnuReSend = Item(this, pmSMS->Items(), L"mnuReSend", L"重新发送");
  mnuTransfer = Item(this, pmSMS->Items(), L"mnuTransfer", L"转发短信");
  mnuMoveFolder = Item(this, pmSMS->Items(), L"mnuMoveFolder", L"转移短信夹");
  mnuDeleteSMS = Item(this, pmSMS->Items(), L"mnuDeleteSMS", L"删除短信");
  mnuCopyContent = Item(this, pmSMS->Items(), L"mnuCopyContent", L"复制内容");
  mnuReturn->OnClick = [this](base::TComponent* s) { mnuReturnClick(s); };
  mnuReSend->OnClick = [this](base::TComponent* s) { mnuReSendClick(s); };
  mnuTransfer->OnClick = [this](base::TComponent* s) { mnuTransferClick(s); };
  mnuDeleteSMS->OnClick = [this](base::TComponent* s) { mnuDeleteSMSClick(s); };
  mnuCopyContent->OnClick = [this](base::TComponent* s) { mnuCopyContentClick(s); };
  pmSMS->OnPopup = [this](base::TComponent* s) { pmSMSPopup(s); };
  grdHistory->SetPopupMenu(pmSMS);

  pmMobiles = new ui::TPopupMenu(this);
  pmMobiles->SetName(L"pmMobiles");
  mnucopyNumber = Item(this, pmMobiles->Items(), L"mnucopyNumber", L"复制号码");
  mnucopyNumber->OnClick = [this](base::TComponent* s) { mnucopyNumberClick(s); };
  lstMobiles->SetPopupMenu(pmMobiles);
}

void TfrmRecSMSHistory::WatchTree() {
  // The tree control reports clicks to its parent; they reach the page here.
  FTreeWindowProc = tvSMS->WindowProc;
  tvSMS->WindowProc = [this](ui::TMessage& m) {
    if (m.Msg == ui::CN_NOTIFY) {
      const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
      // The default procedure runs first so the node under the cursor is already selected when
      // tvSMSClick reads tvSMS->Selected().
      if (hdr->code == NM_CLICK) {
        FTreeWindowProc(m);
        tvSMSClick(tvSMS);
        return;
      }
      if (hdr->code == NM_RCLICK) {
        // The notification carries no point, so the cursor's screen position is read and mapped to
        // the tree's client coordinates. The shift state is passed as 0.
        POINT p{};
        GetCursorPos(&p);
        const POINT local = tvSMS->ScreenToClient(p);
        tvSMSMouseUp(tvSMS, ui::TMouseButton::mbRight, 0, local.x, local.y);
        m.Result = 1;  // no second menu from the control
        return;
      }
    }
    FTreeWindowProc(m);
  };
}

void TfrmRecSMSHistory::FormCreate(base::TComponent*) {
  // The default filter spans seven days back through today; for example, a today of day N gives a
  // start of day N-7.
  const base::text::TDateTime today = Today();
  datStartTime->SetDate(today - 7);
  datEndTime->SetDate(today);
}

// Nodes made by AddFolderNode carry a pointer into FFolders. The code treats any node without one,
// such as the root, as having no folder.
TSMSFolder* TfrmRecSMSHistory::FolderOf(const ui::TTreeNode* node) {
  return node ? reinterpret_cast<TSMSFolder*>(node->Data) : nullptr;
}

// The steps run in this order on purpose. FCurrentNode is cleared before its node is freed. The
// tree is emptied before FFolders releases the folder objects its nodes point to. The move menu is
// emptied so it matches the empty tree.
void TfrmRecSMSHistory::ClearTree() {
  FCurrentNode = nullptr;
  tvSMS->Items().Clear();
  FFolders.clear();
  mnuMoveFolder->Clear();
}

// Each folder sits in its own heap object, so the pointer stored in the node stays valid when
// FFolders reallocates. Every folder is added under the first node, the root.
ui::TTreeNode* TfrmRecSMSHistory::AddFolderNode(const TSMSFolder& folder) {
  FFolders.push_back(std::make_unique<TSMSFolder>(folder));
  ui::TTreeNode* root = tvSMS->Items().GetFirstNode();
  ui::TTreeNode* node = tvSMS->Items().AddChildObject(root, folder.FolderName,
                                                      reinterpret_cast<std::intptr_t>(FFolders.back().get()));
  node->SetImageIndex(1);
  node->SetSelectedIndex(2);
  return node;
}

// The entry's Tag holds the folder id, which MoveEntry searches by and which the move handler
// receives through its sender.
void TfrmRecSMSHistory::AddMoveEntry(int id, const std::wstring& name) {
  auto* entry = new ui::TMenuItem(this);
  entry->SetCaption(name);
  entry->Tag = id;
  entry->OnClick = [this](base::TComponent* s) { MoveMessageToFolder(s); };
  mnuMoveFolder->Add(entry);
}

// Searches linearly by Tag and returns nullptr when no entry has that folder id.
ui::TMenuItem* TfrmRecSMSHistory::MoveEntry(int id) const {
  for (int i = 0; i < mnuMoveFolder->Count(); ++i)
    if (mnuMoveFolder->Items(i)->Tag == id) return mnuMoveFolder->Items(i);
  return nullptr;
}

// Returns the node's pre-order position as reached by GetNext: the root is 0 and the first folder
// is 1. A node not in the tree gives -1. The remembered folder is stored as this position, not as
// a folder id.
int TfrmRecSMSHistory::AbsoluteIndex(const ui::TTreeNode* node) const {
  int index = 0;
  for (ui::TTreeNode* n = tvSMS->Items().GetFirstNode(); n; n = n->GetNext(), ++index)
    if (n == node) return index;
  return -1;
}

// An index past the last node gives nullptr.
ui::TTreeNode* TfrmRecSMSHistory::NodeAtAbsoluteIndex(int index) const {
  ui::TTreeNode* n = tvSMS->Items().GetFirstNode();
  for (int i = 0; n && i < index; ++i) n = n->GetNext();
  return n;
}

// FCurrentNode is set before the selection changes, so the OnChange call to tvSMSClick sees the
// same node and returns without querying again; the caller runs the query itself.
void TfrmRecSMSHistory::SetCurrentNode(ui::TTreeNode* node) {
  FCurrentNode = node;
  if (node && tvSMS->Selected() != node) tvSMS->SetSelected(node);
}

void TfrmRecSMSHistory::FormShow(base::TComponent*) {
  if (!core::db::dmData) return;
  // The folders are read before ClearTree, and the whole tree is rebuilt on every show.
  const std::vector<core::TFolderRow> folders = core::ReadFolders(*core::db::dmData->conData);
  ClearTree();
  ui::TTreeNode* root = tvSMS->Items().AddChild(nullptr, L"短信文件夹");
  root->SetImageIndex(0);
  root->SetSelectedIndex(0);
  for (const core::TFolderRow& row : folders) {
    const TSMSFolder folder{row.Id, base::text::ToWide(row.Name), row.Type};
    AddFolderNode(folder);
    AddMoveEntry(folder.FolderID, folder.FolderName);
  }
  root->Expand();

  const int nodes = tvSMS->Items().Count();
  int n = core::IniReadInteger(shared::ProgramPath(core::kConfigFile), u"SMS", u"CurrentFolder");
  // The node count includes the root, so valid folder positions are 1 through nodes-1. With 4
  // folders (nodes = 5), a stored 7 or 0 becomes 1. With no folders (nodes = 1), n becomes 0, the
  // root, which has no folder and so triggers no query.
  if (n < 1 || n > nodes - 1) n = nodes > 1 ? 1 : 0;
  ui::TTreeNode* node = NodeAtAbsoluteIndex(n);
  SetCurrentNode(node);
  if (TSMSFolder* folder = FolderOf(node)) QueryFolderMessages(folder->FolderID);
  shared::SetupDBGrid(*grdHistory);
}

void TfrmRecSMSHistory::FormDestroy(base::TComponent*) {
  // Nothing to remember when the tree was never built.
  if (!FCurrentNode) return;
  core::IniWriteInteger(shared::ProgramPath(core::kConfigFile), u"SMS", u"CurrentFolder", AbsoluteIndex(FCurrentNode));
}

// Stopping the timer first cancels any pending read-mark for the previous row.
void TfrmRecSMSHistory::QueryFolderMessages(int FolderID) {
  Timer1->SetEnabled(false);
  {
    // AfterScroll returns at once while FScrollHold is above zero. The reopen happens inside this
    // scope, and the new current row is then handled once by the explicit call at the end.
    TScrollHold hold(*this);
    // The filter combines the login id, the folder, the date range and the content text, converted
    // to UTF-16.
    const core::TFolderFilter filter{core::gParam.LoginID, FolderID, datStartTime->Date(), datEndTime->Date(),
                                     base::text::FromWide(edtContent->Text())};
    grdHistory->SelectedRows().Clear();
    core::OpenFolderMessages(*qryHistory, filter);
  }
  shared::SetupDBGrid(*grdHistory);
  // An empty result clears the number list and leaves the timer off.
  if (qryHistory->IsEmpty()) {
    SetNumbers({});
    return;
  }
  qryHistoryAfterScroll(*qryHistory);
}

// The vector is replaced before the count is set, so any OnData call triggered by SetCount already
// reads the new numbers.
void TfrmRecSMSHistory::SetNumbers(std::vector<std::wstring> numbers) {
  FNumbers = std::move(numbers);
  lstMobiles->SetCount(static_cast<int>(FNumbers.size()));
}

// When SentRowNumbers returns no lines, the list shows a single placeholder entry and
// FNumberFileMissing is set, so other code can tell the placeholder from a real number.
void TfrmRecSMSHistory::ShowNumberList(int ListCount, const std::wstring& SendList) {
  FNumberFileMissing = false;
  if (auto lines = core::SentRowNumbers(ListCount, base::text::FromWide(SendList))) {
    std::vector<std::wstring> numbers;
    numbers.reserve(lines->size());
    for (const std::u16string& line : *lines) numbers.push_back(base::text::ToWide(line));
    SetNumbers(std::move(numbers));
    return;
  }
  FNumberFileMissing = true;
  SetNumbers({L"找不到号码文件"});
}

bool TfrmRecSMSHistory::HasCurrentRow() const {
  // Eof is checked as well, because after scrolling past the last row there is no current record
  // to read or edit.
  return qryHistory->Active() && !qryHistory->IsEmpty() && !qryHistory->Eof();
}

void TfrmRecSMSHistory::qryHistoryAfterScroll(core::db::TADOQuery&) {
  if (FScrollHold > 0) return;
  Timer1->SetEnabled(false);
  if (!HasCurrentRow()) return;
  ShowNumberList(qryHistory->FieldByName(u"listcount").AsInteger(),
                 base::text::ToWide(qryHistory->FieldByName(u"sendlist").AsString()));
  const core::db::TField& read = qryHistory->FieldByName(u"read");
  // Only a non-null read value of 0 starts the timer; 1 or null leaves it off.
  Timer1->SetEnabled(!read.IsNull() && read.AsInteger() == 0);
}

void TfrmRecSMSHistory::Timer1Timer(base::TComponent*) {
  // One mark per row: the next scroll decides again.
  Timer1->SetEnabled(false);
  if (!HasCurrentRow()) return;
  // Edit and Post write read = 1 on the current row. The timer has already been switched off, so
  // the row is marked only once.
  qryHistory->Edit();
  qryHistory->FieldByName(u"read").SetAsInteger(1);
  qryHistory->Post();
}

void TfrmRecSMSHistory::tvSMSClick(base::TComponent*) {
  ui::TTreeNode* node = tvSMS->Selected();
  // Both NM_CLICK and OnChange call this method, and the guard keeps one selection from running
  // the query twice.
  if (!node || node == FCurrentNode) return;
  FCurrentNode = node;
  if (TSMSFolder* folder = FolderOf(node)) QueryFolderMessages(folder->FolderID);
}

void TfrmRecSMSHistory::btnQueryClick(base::TComponent*) {
  // Requeries the current folder with whatever dates and content text the filter strip now holds.
  if (TSMSFolder* folder = CurrentFolder()) QueryFolderMessages(folder->FolderID);
}

void TfrmRecSMSHistory::grdHistoryDrawColumnCell(base::TComponent*, const RECT& Rect, int, ui::TColumn& Column,
                                                 ui::TGridDrawState) {
  ui::TCanvas& canvas = grdHistory->Canvas();
  // The cell is filled first to erase the old text. A transparent background then lets that fill
  // show behind the text. DT_WORDBREAK wraps long message text within the row, and DT_NOPREFIX
  // shows '&' literally.
  canvas.FillRect(Rect);
  RECT box = Rect;
  SetBkMode(canvas.Handle(), TRANSPARENT);
  canvas.DrawText(box, grdHistory->RowText(Column.FieldName), DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace messaging

namespace messaging {

void TfrmRecSMSHistory::SetFootRoom(SIZE room) { footRoom_.Apply(*this, room); }

void TfrmRecSMSHistory::AlignControls(RECT& rect) {
  // The base alignment runs through footRoom_, which lays the controls out beside the tree.
  footRoom_.AlignBeside(*this, *tvSMS, [&] { ui::TForm::AlignControls(rect); });
}

SIZE TfrmRecSMSHistory::MinClientSize() {
  // The filter bar whole beside the tree; some folders and some rows.
  constexpr int kMargin = 8, kLeast = 120;
  // The needed width is the tree, plus the splitter, plus the filter bar up to btnQuery's right
  // edge and a margin. For example, 180 + 3 + (500 + 75 + 8) gives 766. The needed height is the
  // larger of the foot room plus 120 and the filter strip plus 120.
  const int filter = btnQuery->Left() + btnQuery->Width() + kMargin;
  return SIZE{tvSMS->Width() + Splitter1->Width() + filter, std::max(static_cast<int>(footRoom_.Room().cy) + kLeast, pnlFilter->Height() + kLeast)};
}

}  // namespace messaging
