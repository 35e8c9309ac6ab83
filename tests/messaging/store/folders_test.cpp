// Folders of the message store page: the tree, the remembered folder, the
// folder menu's entries by node, creating, renaming, deleting and clearing.
#include "store_fixture.h"  // winsock2 before windows.h

#include <commctrl.h>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/params/params.h"
#include "ui/seams/input_query.h"
#include "ui/seams/popup_menu.h"

namespace testing_store {
namespace {

// Texts of the two refusal boxes. The delete test shows the first for folders that still hold rows
// and the second for the empty built-in folder 4.
const std::wstring kFolderHasMessages = L"该短信夹下还有短信，不能删除短信夹！";
const std::wstring kNotUserFolder = L"该短信夹不是自定义短信夹，不能删除！";

// With no rows seeded, the tree shows the four folders already in the database. They are ids 1 to
// 4, all of type 0, under an expanded root. With no CurrentFolder in the config, the first folder
// is selected.
TEST_F(StoreTest, TheTreeListsTheFoldersUnderTheRootAndTheFirstFolderOnAFirstStart) {
  Open();
  ui::TTreeNode* root = page_->tvSMS->Items().GetFirstNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), L"短信文件夹");
  // FolderNode and the listing tests tell the root apart by this zero.
  EXPECT_EQ(root->Data, 0) << "the root carries no folder";
  ASSERT_EQ(root->Count(), 4);
  EXPECT_TRUE(root->Expanded());
  for (int i = 0; i < 4; ++i) {
    // Each child's Data holds a TSMSFolder pointer. The loop requires ids 1..4 in tree order and
    // node text equal to the folder name.
    const auto* folder = reinterpret_cast<const messaging::TSMSFolder*>(root->Item(i)->Data);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->FolderID, i + 1);
    EXPECT_EQ(folder->FolderType, 0);
    EXPECT_EQ(root->Item(i)->Text(), folder->FolderName);
  }
  EXPECT_EQ(page_->CurrentFolderNode(), root->Item(0)) << "no CurrentFolder: the first folder";
  EXPECT_EQ(page_->tvSMS->Selected(), root->Item(0));
  // One move entry per folder, in tree order, its Tag the folder id.
  ASSERT_EQ(page_->mnuMoveFolder->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page_->mnuMoveFolder->Items(i)->Tag, i + 1);
    EXPECT_EQ(page_->mnuMoveFolder->Items(i)->Caption(), root->Item(i)->Text());
  }
  EXPECT_EQ(page_->Caption(), L"接收短信");
  EXPECT_EQ(page_->lblMobiles->Caption(), L"号码列表");
}

// Each case writes one CurrentFolder value before Open. Values 3 and 4 are restored. 0, 5 (no such
// folder), a negative number and a non-number all fall back to folder 1.
TEST_F(StoreTest, TheRememberedFolderIsRestoredAndWrittenBack) {
  struct Case {
    const char16_t* stored;
    int shownFolder;
  };
  const Case cases[] = {{u"CurrentFolder=3", 3}, {u"CurrentFolder=4", 4}, {u"CurrentFolder=0", 1},
                        {u"CurrentFolder=5", 1}, {u"CurrentFolder=-2", 1}, {u"CurrentFolder=abc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.stored));
    // Written before Open so the new page reads it when it starts.
    WriteConfig(u"[SMS]\r\n" + std::u16string(c.stored) + u"\r\n");
    Open();
    const auto* folder = reinterpret_cast<const messaging::TSMSFolder*>(page_->CurrentFolderNode()->Data);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->FolderID, c.shownFolder);
    // Another folder chosen, then the page goes: its index is written.
    Choose(FolderNode(2));
    delete page_;
    EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
    EXPECT_NE(ReadConfig().find(u"CurrentFolder=2"), std::u16string::npos);
  }
}

// Four prompts: a name with apostrophes, a padded name, a Cancel and a whitespace-only name. Only
// the first two create rows, the padded one stored trimmed. The blank one raises one box, and
// Cancel is silent.
TEST_F(StoreTest, FoldersMadeWithTheCounterAtZeroGetDistinctFreeIdsAndApostrophesWork) {
  Open();
  // Answers the input prompts in order while it is alive; std::nullopt stands for Cancel.
  ui::TAskTextScript answers({L"O'Brien's 文件夹", L"  第二个  ", std::nullopt, L"   "});
  page_->mnuNewFolderClick(nullptr);
  page_->mnuNewFolderClick(nullptr);
  page_->mnuNewFolderClick(nullptr);  // cancelled
  page_->mnuNewFolderClick(nullptr);  // blank
  ASSERT_EQ(answers.Calls().size(), 4u);
  EXPECT_EQ(answers.Calls()[0].Caption, L"新增短信文件夹");
  EXPECT_EQ(answers.Calls()[0].Prompt, L"请输入文件夹名称");
  EXPECT_EQ(answers.Calls()[0].Default, L"新短信夹");
  ASSERT_EQ(boxes_->Calls().size(), 1u) << "the blank name is refused with a message";

  // Rows above id 4 are the new folders, ordered by id so they follow creation order.
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select * from smsfolder where smsfolderid > 4 order by smsfolderid");
  q->Open();
  ASSERT_EQ(q->RecordCount(), 2) << "nothing for Cancel or a blank name";
  const int first = q->FieldByName(u"smsfolderid").AsInteger();
  EXPECT_EQ(q->FieldByName(u"smsfoldername").AsString(), u"O'Brien's 文件夹");
  // New folders get type 1, the type the other tests insert for the user folder 10, against 0 on
  // the four built-in ones.
  EXPECT_EQ(q->FieldByName(u"smsfoldertype").AsInteger(), 1);
  q->Next();
  const int second = q->FieldByName(u"smsfolderid").AsInteger();
  EXPECT_EQ(q->FieldByName(u"smsfoldername").AsString(), u"第二个");
  EXPECT_NE(first, second);
  EXPECT_GT(first, 4) << "clear of the built-in folders";
  EXPECT_GT(second, 4);

  // Both new folders are appended to the tree and to the move menu, at positions 4 and 5. Each
  // menu Tag is the new id.
  ui::TTreeNode* root = page_->tvSMS->Items().GetFirstNode();
  ASSERT_EQ(root->Count(), 6);
  EXPECT_EQ(root->Item(4)->Text(), L"O'Brien's 文件夹");
  EXPECT_EQ(root->Item(5)->Text(), L"第二个");
  ASSERT_EQ(page_->mnuMoveFolder->Count(), 6);
  EXPECT_EQ(page_->mnuMoveFolder->Items(5)->Tag, second);
  // The test requires gParam.psmsfoldersequence to end above the second id handed out.
  EXPECT_GT(core::gParam.psmsfoldersequence, second) << "the counter moved past the ids handed out";
}

// Folder 10 is inserted before Open, so it is the fifth node and the fifth move entry (index 4).
TEST_F(StoreTest, RenamingStoresTheNameBoundAndABlankNameKeepsTheOld) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, 'mine', 1)");
  Open();
  ui::TTreeNode* node = FolderNode(10);
  ASSERT_NE(node, nullptr);
  // The name holds quotes and SQL text. It must be stored unchanged, reach the menu caption, and
  // be left as given in the in/out argument.
  std::wstring text = L"Bob's '); drop table smsfolder; --";
  page_->tvSMSEdited(page_->tvSMS, node, text);
  EXPECT_EQ(text, L"Bob's '); drop table smsfolder; --");
  EXPECT_EQ(page_->mnuMoveFolder->Items(4)->Caption(), text);
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select smsfoldername from smsfolder where smsfolderid = 10");
  q->Open();
  EXPECT_EQ(q->Fields(0).AsString(), u"Bob's '); drop table smsfolder; --");

  // A whitespace-only name is refused. tvSMSEdited writes the old name back into the argument and
  // shows one box.
  std::wstring blank = L"  ";
  page_->tvSMSEdited(page_->tvSMS, node, blank);
  EXPECT_EQ(blank, L"Bob's '); drop table smsfolder; --") << "the old name stays";
  EXPECT_EQ(boxes_->Calls().size(), 1u);
}

// Adds a right-click helper that works from a node's real position, so the page does its own hit
// test.
class FolderMenuTest : public StoreTest {
 protected:
  // Right-clicks the middle of a node's label.
  void RightClick(ui::TTreeNode* node) {
    RECT r{};
    // With TRUE, the rectangle covers the label only. Its centre is passed as client coordinates
    // to the mouse-up handler.
    ASSERT_TRUE(TreeView_GetItemRect(page_->tvSMS->Handle(), node->ItemId(), &r, TRUE));
    page_->tvSMSMouseUp(page_->tvSMS, ui::TMouseButton::mbRight, 0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

// Cases cover the root, built-in folder 2 and user folder 10. New is always on. Delete and Rename
// are on only for the user folder. Clear is on for any folder but not for the root.
TEST_F(FolderMenuTest, EntriesFollowTheNodeUnderThePointer) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, 'mine', 1)");
  Open();
  struct Case {
    const char* what;
    ui::TTreeNode* node;
    bool del, rename, clear;
  };
  const Case cases[] = {
      {"root", page_->tvSMS->Items().GetFirstNode(), false, false, false},
      {"built-in", FolderNode(2), false, false, true},
      {"user folder", FolderNode(10), true, true, true},
  };
  // Records each popup shown while alive, with each entry's enabled state looked up by entry name.
  ui::TPopupScript menus;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RightClick(c.node);
    ASSERT_FALSE(menus.Calls().empty());
    EXPECT_EQ(menus.Calls().back().Menu, page_->pmSMSFolder);
    EXPECT_TRUE(menus.WasEnabled(L"mnuNewFolder"));
    EXPECT_EQ(menus.WasEnabled(L"mnuDeleteFolder"), c.del);
    EXPECT_EQ(menus.WasEnabled(L"mnuFolderRename"), c.rename);
    EXPECT_EQ(menus.WasEnabled(L"mnuClearFolder"), c.clear);
  }
  // Below the last node: no node, as for the root.
  page_->tvSMSMouseUp(page_->tvSMS, ui::TMouseButton::mbRight, 0, 5, page_->tvSMS->ClientHeight() - 3);
  EXPECT_TRUE(menus.WasEnabled(L"mnuNewFolder"));
  EXPECT_FALSE(menus.WasEnabled(L"mnuClearFolder"));
}

// Goes through the tree control itself. NM_RCLICK carries no coordinates, so the real cursor is
// first moved over folder 3's label.
TEST_F(FolderMenuTest, TheTreeControlsRightClickReachesThePageAtTheCursor) {
  Seed({{u"demo", 3, u"failed one", u"2026-03-09 10:00:00"}});
  Open();
  ui::TTreeNode* failed = FolderNode(3);
  RECT r{};
  ASSERT_TRUE(TreeView_GetItemRect(page_->tvSMS->Handle(), failed->ItemId(), &r, TRUE));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The label rectangle is in tree client coordinates, while SetCursorPos takes screen
  // coordinates.
  ClientToScreen(page_->tvSMS->Handle(), &p);
  SetCursorPos(p.x, p.y);
  ui::TPopupScript menus;
  NMHDR rclick{page_->tvSMS->Handle(), 0, static_cast<UINT>(NM_RCLICK)};
  // A nonzero NM_RCLICK result tells the control the click was handled, so it does no default
  // processing.
  EXPECT_EQ(page_->tvSMS->Perform(ui::CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&rclick)), 1)
      << "the control shows no menu of its own";
  ASSERT_EQ(menus.Calls().size(), 1u);
  EXPECT_EQ(menus.Calls()[0].Menu, page_->pmSMSFolder);
  // The right-click also makes folder 3 current and reloads the list, showing its one seeded row.
  EXPECT_EQ(page_->CurrentFolderNode(), failed);
  EXPECT_EQ(page_->qryHistory->RecordCount(), 1);
}

// Folder 2 holds two demo rows, one dated outside the default range, plus another account's row.
// Folder 1 is current. Right-click plus Clear must switch to folder 2 and delete all of demo's
// rows there, whatever their date.
TEST_F(FolderMenuTest, ClearingAfterARightClickOnAnotherFolderEmptiesThatFolderOnly) {
  Seed({{u"demo", 1, u"inbox", u"2026-03-09 10:00:00"},
        {u"demo", 2, u"sent in range", u"2026-03-09 10:00:00", u"发送"},
        {u"demo", 2, u"sent long ago", u"2025-01-01 10:00:00", u"发送"},
        {u"other", 2, u"other account", u"2026-03-09 10:00:00", u"发送"}});
  Open();
  ASSERT_EQ(page_->CurrentFolderNode(), FolderNode(1));
  ui::TPopupScript menus;
  // The Yes is queued for the confirmation box, and the Clear command for the popup to return as
  // if clicked.
  boxes_->Answer(IDYES);
  menus.Choose(page_->mnuClearFolder->Command());
  RightClick(FolderNode(2));
  // A nonzero Chosen shows the popup returned the scripted command.
  ASSERT_NE(menus.Calls().back().Chosen, 0u);
  EXPECT_EQ(page_->CurrentFolderNode(), FolderNode(2)) << "the right-clicked folder became the current one";
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"真的要清空这个短信夹吗？");
  EXPECT_EQ(Texts(u"smsfolder = 2"), std::vector<std::u16string>{u"other account"})
      << "the account's rows go, also outside the date range; another account's stay";
  EXPECT_EQ(Texts(u"smsfolder = 1"), std::vector<std::u16string>{u"inbox"});
  EXPECT_EQ(page_->qryHistory->RecordCount(), 0);
}

// A folder holding any row is refused, even a row hidden by the date filter. The empty built-in
// folder 4 gets the not-user-folder box. Only an empty user folder goes, after a Yes.
TEST_F(StoreTest, AFolderIsDeletedOnlyWhenNoMessageIsInItWhateverTheFilter) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, 'mine', 1)");
  Seed({{u"demo", 10, u"old one", u"2025-01-01 10:00:00"}, {u"demo", 3, u"failed", u"2026-03-09 10:00:00"}});
  Open();
  Choose(FolderNode(10));
  // Folder 10's only row is dated outside the default range, so the list is empty, yet delete
  // still counts the row.
  EXPECT_EQ(page_->qryHistory->RecordCount(), 0) << "its message lies outside the dates";
  page_->mnuDeleteFolderClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, kFolderHasMessages);
  EXPECT_NE(FolderNode(10), nullptr);

  // Built-in folders stay, full or empty.
  Choose(FolderNode(3));
  page_->mnuDeleteFolderClick(nullptr);
  Choose(FolderNode(4));
  page_->mnuDeleteFolderClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 3u);
  EXPECT_EQ(boxes_->Calls()[1].Text, kFolderHasMessages);
  EXPECT_EQ(boxes_->Calls()[2].Text, kNotUserFolder);
  EXPECT_NE(FolderNode(4), nullptr);

  // Emptied, it goes after one confirmation; the node before it is shown.
  Exec(u"delete from smssendlist where smsfolder = 10");
  Choose(FolderNode(10));
  // Each box takes one queued answer. There are five boxes in all: three refusals, the No and the
  // Yes.
  boxes_->Answer(IDNO);
  page_->mnuDeleteFolderClick(nullptr);
  EXPECT_NE(FolderNode(10), nullptr) << "No keeps it";
  boxes_->Answer(IDYES);
  page_->mnuDeleteFolderClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 5u);
  EXPECT_EQ(boxes_->Calls()[4].Text, L"真的要删除这个短信夹吗？");
  EXPECT_EQ(FolderNode(10), nullptr);
  EXPECT_EQ(page_->mnuMoveFolder->Count(), 4);
  // Folder 4, the node before the deleted one, becomes current, and the move menu is back to four
  // entries.
  EXPECT_EQ(page_->CurrentFolderNode(), FolderNode(4));
  // Only folder 3's seeded row is left in smssendlist.
  EXPECT_EQ(Count(u"1=1"), 1);
  auto q = std::make_unique<core::db::TADOQuery>(nullptr);
  q->SetConnection(core::db::dmData->conData);
  q->SetSQL(u"select count(*) from smsfolder where smsfolderid = 10");
  q->Open();
  EXPECT_EQ(q->Fields(0).AsInteger(), 0);
}

}  // namespace
}  // namespace testing_store
