// TfrmRecSMSHistory ("接收短信"): the message store page. A folder tree on
// the left, on the right a filter bar, the message grid and the number list
// of the current message. Messages can be answered, sent again or
// forwarded through the compose page, moved, deleted and copied; folders
// can be created, renamed, deleted and emptied. A message counts as read
// once it has stayed the current row for five seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/splitter.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"
#include "ui/menus.h"
#include "ui/timer.h"

namespace messaging {

// The record of each folder node (the root carries none).
struct TSMSFolder {
  int FolderID = 0;
  std::wstring FolderName;
  int FolderType = 0;
};

class TfrmRecSMSHistory : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmRecSMSHistory, ui::TForm)
 public:
  explicit TfrmRecSMSHistory(base::TComponent* owner);
  ~TfrmRecSMSHistory() override;

  ui::TTreeView* tvSMS;
  ui::TSplitter* Splitter1;
  ui::TPanel* pnlRight;
  ui::TPanel* pnlFilter;
  ui::TLabel* lblStart;
  ui::TDateTimePicker* datStartTime;
  ui::TLabel* lblEnd;
  ui::TDateTimePicker* datEndTime;
  ui::TLabel* lblContent;
  ui::TEdit* edtContent;
  ui::TButton* btnQuery;
  ui::TPanel* pnlMobiles;
  ui::TLabel* lblMobiles;
  ui::TListBox* lstMobiles;  // owner data over the number list
  ui::TDBGrid* grdHistory;
  core::db::TADOQuery* qryHistory;
  core::db::TDataSource* dsHistory;
  ui::TTimer* Timer1;

  ui::TPopupMenu* pmSMSFolder;
  ui::TMenuItem* mnuNewFolder;
  ui::TMenuItem* mnuDeleteFolder;
  ui::TMenuItem* mnuFolderRename;
  ui::TMenuItem* mnuClearFolder;
  ui::TPopupMenu* pmSMS;
  ui::TMenuItem* mnuReturn;
  ui::TMenuItem* mnuReSend;
  ui::TMenuItem* mnuTransfer;
  ui::TMenuItem* mnuMoveFolder;
  ui::TMenuItem* mnuDeleteSMS;
  ui::TMenuItem* mnuCopyContent;
  ui::TPopupMenu* pmMobiles;
  ui::TMenuItem* mnucopyNumber;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void FormDestroy(base::TComponent* Sender);

  void QueryFolderMessages(int FolderID);
  void ShowNumberList(int ListCount, const std::wstring& SendList);
  void MoveMessageToFolder(base::TComponent* Sender);

  void tvSMSClick(base::TComponent* Sender);
  // The folder menu for the node at (X, Y) of the tree.
  void tvSMSMouseUp(base::TComponent* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
  void tvSMSEdited(base::TComponent* Sender, ui::TTreeNode* Node, std::wstring& S);
  void btnQueryClick(base::TComponent* Sender);
  void qryHistoryAfterScroll(core::db::TADOQuery& DataSet);
  void Timer1Timer(base::TComponent* Sender);
  void grdHistoryDrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, ui::TColumn& Column,
                                ui::TGridDrawState State);
  void grdHistoryDblClick(base::TComponent* Sender);
  void grdHistoryKeyDown(base::TComponent* Sender, WORD& Key, ui::TShiftState Shift);
  void pmSMSPopup(base::TComponent* Sender);
  void mnuNewFolderClick(base::TComponent* Sender);
  void mnuDeleteFolderClick(base::TComponent* Sender);
  void mnuFolderRenameClick(base::TComponent* Sender);
  void mnuClearFolderClick(base::TComponent* Sender);
  void mnuReturnClick(base::TComponent* Sender);
  void mnuReSendClick(base::TComponent* Sender);
  void mnuTransferClick(base::TComponent* Sender);
  void mnuDeleteSMSClick(base::TComponent* Sender);
  void mnuCopyContentClick(base::TComponent* Sender);
  void mnucopyNumberClick(base::TComponent* Sender);

  // The node whose messages the grid shows (the root carries no folder).
  ui::TTreeNode* CurrentFolderNode() const { return FCurrentNode; }
  const std::vector<std::wstring>& NumberList() const { return FNumbers; }

  // Hosted in the main window: the folder tree end the foot room above the
  // page's bottom.
  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  ui::TFootRoom footRoom_;
  void BuildControls();
  void BuildMenus();
  void WatchTree();
  void ClearTree();
  ui::TTreeNode* AddFolderNode(const TSMSFolder& folder);
  void AddMoveEntry(int id, const std::wstring& name);
  ui::TMenuItem* MoveEntry(int id) const;
  static TSMSFolder* FolderOf(const ui::TTreeNode* node);
  TSMSFolder* CurrentFolder() const { return FolderOf(FCurrentNode); }
  void SetCurrentNode(ui::TTreeNode* node);
  void EnableFolderMenu(const ui::TTreeNode* node);
  bool HasCurrentRow() const;
  void RequeryAfterBulkChange();
  // The keys of the marked rows, or of the current row when none is marked.
  std::vector<std::int64_t> ChosenKeys() const;
  // Brings the compose page to the front; nullptr when this page is not hosted.
  class TfrmSendSMS* ComposePage();
  void SetNumbers(std::vector<std::wstring> numbers);
  int AbsoluteIndex(const ui::TTreeNode* node) const;
  ui::TTreeNode* NodeAtAbsoluteIndex(int index) const;
  // Holds off the after-scroll work (number list, read timer) during bulk work.
  struct TScrollHold {
    explicit TScrollHold(TfrmRecSMSHistory& f) : form(f) {
      ++form.FScrollHold;
      form.qryHistory->DisableControls();
    }
    ~TScrollHold() {
      form.qryHistory->EnableControls();
      --form.FScrollHold;
    }
    TScrollHold(const TScrollHold&) = delete;
    TScrollHold& operator=(const TScrollHold&) = delete;
    TfrmRecSMSHistory& form;
  };

  ui::TTreeNode* FCurrentNode = nullptr;
  std::vector<std::unique_ptr<TSMSFolder>> FFolders;
  std::vector<std::wstring> FNumbers;
  bool FNumberFileMissing = false;  // the number list shows the missing-file line
  int FScrollHold = 0;
  ui::TWndMethod FTreeWindowProc;
};

// The one message store page; reset when it goes.
extern TfrmRecSMSHistory* frmRecSMSHistory;

}  // namespace messaging
