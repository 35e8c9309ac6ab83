// The group tree: adding with quotes, renaming one of two groups of one
// name, deleting only groups without members.
#include "address_book_fixture.h"

#include <windows.h>
#include <commctrl.h>

#include "base/text/encoding.h"
#include "addressbook/compose_roads.h"
#include "support/window/screen.h"
#include "ui/seams/popup_menu.h"

namespace testing_addressbook {
namespace {

// Captions walks only the menu's direct items, in menu order, and keeps the caption of each item
// whose Tag equals the group id; an empty result means the group has no entry, and a duplicate
// entry would show up as a repeated caption, so comparing with a one-element vector checks for
// exactly one entry.
std::vector<std::wstring> Captions(ui::TMenuItem* menu, int tag) {
  std::vector<std::wstring> out;
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Items(i)->Tag == tag) out.push_back(menu->Items(i)->Caption());
  return out;
}

// The typed name mixes single quotes, double quotes and non-ASCII text, so comparing the stored
// value verbatim shows the name went into the table unchanged, and the menus are then checked
// against the id read back from that row.
TEST_F(AddressBookTest, GroupNameWithQuotesIsStoredAsTyped) {
  auto& page = Page();
  answers_ = {L"O'Brien's \"朋友\""};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup"), u"O'Brien's \"朋友\"");
  // Scalar returns UTF-16 text, which is turned into UTF-8 first so std::stoi can parse the id.
  const int id = std::stoi(base::text::ToUtf8(Scalar(u"select customergroupid from customergroup")));
  EXPECT_EQ(Captions(page.mnuMove, id), std::vector<std::wstring>{L"O'Brien's \"朋友\""});
  EXPECT_EQ(Captions(page.mnuCopy, id), std::vector<std::wstring>{L"O'Brien's \"朋友\""});
  // The next group gets the next id, and the counter is in the file.
  answers_ = {L"同事"};
  page.btnAddGroupClick(nullptr);
  // Counting distinct ids rather than rows shows that the second group did not reuse the first
  // group's id.
  EXPECT_EQ(Count(u"select count(distinct customergroupid) from customergroup"), 2);
}

TEST_F(AddressBookTest, GroupIdsNeverCollideWithIdsInUse) {
  // An old counter (1) while the table already holds group 5.
  Exec(u"insert into customergroup values (5, '旧组')");
  auto& page = Page();
  answers_ = {L"新组"};
  page.btnAddGroupClick(nullptr);
  // Group 5 is already in use, so the new group must get 6, one past the largest id in the table,
  // and not a value taken from the stale counter.
  EXPECT_EQ(Scalar(u"select customergroupid from customergroup where customergroupname = '新组'"), u"6");
}

TEST_F(AddressBookTest, BlankGroupNameAddsNothing) {
  auto& page = Page();
  answers_ = {L"   "};
  page.btnAddGroupClick(nullptr);
  // The answer holds only spaces and the table stays empty, so a blank name is rejected rather
  // than stored.
  EXPECT_EQ(Count(u"select count(*) from customergroup"), 0);
}

// Both groups are named 朋友, so a rename that went by name would change both; here group 1 is
// renamed by id, while group 2 keeps its row, its tree node and its move and copy entries.
TEST_F(AddressBookTest, RenamingOneOfTwoSameNamedGroupsLeavesTheOther) {
  Exec(u"insert into customergroup values (1, '朋友'); insert into customergroup values (2, '朋友');");
  auto& page = Page();
  SelectGroup(1);
  answers_ = {L"同学"};
  page.mniRenameClick(nullptr);
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup where customergroupid = 1"), u"同学");
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup where customergroupid = 2"), u"朋友");
  EXPECT_EQ(page.treAddressGroup->Selected()->Text(), L"同学");
  EXPECT_EQ(Captions(page.mnuMove, 1), std::vector<std::wstring>{L"同学"});
  EXPECT_EQ(Captions(page.mnuMove, 2), std::vector<std::wstring>{L"朋友"});
  EXPECT_EQ(Captions(page.mnuCopy, 2), std::vector<std::wstring>{L"朋友"});
}

TEST_F(AddressBookTest, GroupWithMembersIsKeptWhateverTheSearchShows) {
  // The contact's group field, '(3)(1)', includes group 1, so group 1 has a member even though
  // that member is not listed below.
  Exec(u"insert into customergroup values (1, '朋友'); insert into customergroup values (2, '空组');"
       u"insert into customer (customergroupid, name, mobile) values ('(3)(1)', '张三', '13800000001');");
  auto& page = Page();
  SelectGroup(1);
  page.cbbQueryField->SetItemIndex(0);  // 手机号
  page.cbbQueryType->SetItemIndex(0);   // 等于
  page.edtQuery->SetText(L"00000000000");
  // The search is for a mobile number no contact has, so the grid shows zero rows; the delete must
  // still be refused, which shows the member check reads the table and not the visible list.
  page.btnGroupQueryClick(nullptr);
  ASSERT_EQ(page.qryAddress->RecordCount(), 0);
  // IDYES is queued so any confirmation would be accepted; the group surviving must therefore come
  // from the member check.
  boxes_->Answer(IDYES);
  page.btnDeletegroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from customergroup where customergroupid = 1"), 1);
  ASSERT_FALSE(boxes_->Calls().empty());
  EXPECT_EQ(boxes_->Calls().back().Text, L"“朋友”组下有联系人，不能删除该组！");
  EXPECT_EQ(boxes_->Calls().back().Caption, L"警示");

  // An empty group goes after the confirmation, with its menu entries.
  SelectGroup(2);
  boxes_->Answer(IDYES);
  page.btnDeletegroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from customergroup where customergroupid = 2"), 0);
  EXPECT_EQ(BoxTexts().back(), L"联系人组已经删除！");
  EXPECT_TRUE(Captions(page.mnuMove, 2).empty());
  EXPECT_TRUE(Captions(page.mnuCopy, 2).empty());
  // Only group 1 remains under the root.
  EXPECT_EQ(page.treAddressGroup->Items().GetFirstNode()->Count(), 1);
}

TEST_F(AddressBookTest, TreeLoadsGroupsInTableOrderAndSelectsTheLast) {
  // Group 4 is inserted before group 2, so a tree sorted by id would put 乙 first; 甲 first means
  // the tree follows table order, and the last node loaded, 乙 with id 2, ends up selected.
  Exec(u"insert into customergroup values (4, '甲'); insert into customergroup values (2, '乙');");
  auto& page = Page();
  ui::TTreeNode* root = page.treAddressGroup->Items().GetFirstNode();
  EXPECT_EQ(root->Text(), L"联系人组");
  ASSERT_EQ(root->Count(), 2);
  EXPECT_EQ(root->Item(0)->Text(), L"甲");
  EXPECT_EQ(page.treAddressGroup->Selected(), root->Item(1));
  EXPECT_EQ(page.SelectedGroupId(), 2);
  EXPECT_EQ(page.mnuMove->Count(), 2);
  EXPECT_EQ(page.mnuCopy->Count(), 2);
}

// On a fresh database the root is the only node: import and export cannot act
// there, and show it.
TEST_F(AddressBookTest, ImportAndExportShowDisabledWhileTheRootIsSelected) {
  auto& page = Page();
  ui::TTreeNode* root = page.treAddressGroup->Items().GetFirstNode();
  ASSERT_EQ(page.treAddressGroup->Selected(), root);
  for (ui::TButton* b : {page.btnEmport, page.btnExport}) EXPECT_FALSE(IsWindowEnabled(b->Handle())) << b->Caption();
  Exec(u"insert into customergroup values (3, '同事');");
  // The group is inserted straight into the table, so the tree is reloaded to give SelectGroup a
  // node for id 3.
  page.LoadGroupTree();
  SelectGroup(3);
  for (ui::TButton* b : {page.btnEmport, page.btnExport}) EXPECT_TRUE(IsWindowEnabled(b->Handle())) << b->Caption();
  page.treAddressGroup->SetSelected(root);
  // The click handler is called after SetSelected so the button enabling runs for the root, as it
  // would after a user's click.
  page.treAddressGroupClick(page.treAddressGroup);
  for (ui::TButton* b : {page.btnEmport, page.btnExport}) EXPECT_FALSE(IsWindowEnabled(b->Handle())) << b->Caption();
}

}  // namespace
}  // namespace testing_addressbook

namespace testing_addressbook {
namespace {

// These tests drive the tree with real mouse input instead of calling handlers, so the pop-up's
// own choice of node is what gets tested.
class TreePopupTest : public AddressBookTest {
 protected:
  // RightClick takes the centre of the node's label rectangle, converts it to screen coordinates
  // and moves the cursor there; it pumps messages so the move is handled, sends the right button
  // down and up as one SendInput batch, then pumps again so the pop-up and its handler can run.
  void RightClick(ui::TTreeNode* node) {
    RECT r{};
    ASSERT_TRUE(TreeView_GetItemRect(page_->treAddressGroup->Handle(), node->ItemId(), &r, TRUE));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(page_->treAddressGroup->Handle(), &p);
    SetCursorPos(p.x, p.y);
    Pump(100);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(400);
  }
  // Pump dispatches queued messages for at least ms milliseconds, sleeping 10 ms between passes;
  // the unsigned subtraction keeps the elapsed time right even when GetTickCount wraps.
  void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(10);
    }
  }
  // Entry returns the first entry whose text matches exactly, or nullptr when none does.
  static const ui::TPopupEntry* Entry(const ui::TPopupCall& call, const wchar_t* text) {
    for (const ui::TPopupEntry& e : call.Entries)
      if (e.Text == text) return &e;
    return nullptr;
  }
};

TEST_F(TreePopupTest, PopupActsOnTheRightClickedNodeAndRefusesTheRoot) {
  Exec(u"insert into customergroup values (1, '甲'); insert into customergroup values (2, '乙');");
  auto& page = Page();
  page.SetBounds(20, 20, 900, 600);
  // SendInput goes to whatever window is under the cursor, so the page is placed and brought to
  // the front before any click.
  SetForegroundWindow(page.Handle());
  Pump(200);
  ui::TTreeNode* root = page.treAddressGroup->Items().GetFirstNode();
  ASSERT_EQ(page.SelectedGroupId(), 2);

  {
    // Each TPopupScript records the pop-up calls made while it exists; the scope ends this script
    // before the next one is made.
    ui::TPopupScript script({0});
    RightClick(root);
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(page.treAddressGroup->Selected(), root);
    ASSERT_NE(Entry(script.Calls()[0], L"删除组"), nullptr);
    EXPECT_FALSE(Entry(script.Calls()[0], L"删除组")->Enabled);
    EXPECT_FALSE(Entry(script.Calls()[0], L"重命名")->Enabled);
    EXPECT_TRUE(Entry(script.Calls()[0], L"添加组")->Enabled);
  }
  // Deleting from the pop-up of group 甲 deletes 甲, not the group shown before.
  SelectGroup(2);
  boxes_->Answer(IDYES);
  ui::TPopupScript script({page.mniDeleteGroup->Command()});
  RightClick(root->Item(0));
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_TRUE(Entry(script.Calls()[0], L"删除组")->Enabled);
  EXPECT_EQ(Count(u"select count(*) from customergroup where customergroupid = 1"), 0);
  EXPECT_EQ(Count(u"select count(*) from customergroup where customergroupid = 2"), 1);
}

}  // namespace
}  // namespace testing_addressbook

namespace testing_addressbook {
namespace {

// The pixels of the node's label that show the highlight colour.
int HighlightedPixels(ui::TTreeView& tree, ui::TTreeNode* node) {
  // HighlightedPixels returns -1 when the node's label rectangle cannot be obtained; otherwise it
  // counts the label pixels, read through ScreenPixel, that match the system highlight colour.
  RECT r{};
  if (!TreeView_GetItemRect(tree.Handle(), node->ItemId(), &r, TRUE)) return -1;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (testing_window::ScreenPixel(tree.Handle(), x, y) == highlight) ++n;
  return n;
}

TEST_F(AddressBookTest, TheListedGroupIsHighlightedInThePageAndInThePicker) {
  Exec(u"insert into customergroup values (1, '家人'); insert into customergroup values (2, '朋友');");
  auto& page = Page();
  page.SetBounds(10, 10, 700, 400);
  addressbook::TfrmAddressManage& picker = addressbook::AddressPicker();
  // poDesigned makes the picker keep the bounds set next, so it sits below the page and neither
  // window covers the other.
  picker.Position = ui::TPosition::poDesigned;
  picker.SetBounds(10, 420, 700, 400);
  picker.Show();
  for (addressbook::TfrmAddressManage* form : {&page, &picker}) {
    SCOPED_TRACE(form == &page ? "page" : "picker");
    ui::TTreeNode* family = form->treAddressGroup->Items().GetFirstNode()->Item(0);
    form->treAddressGroup->SetSelected(family);
    form->treAddressGroupClick(form->treAddressGroup);
    ASSERT_EQ(form->SelectedGroupId(), 1);
    // The contacts are looked at: the grid has the focus, not the tree.
    form->grdAddress->SetFocus();
    RedrawWindow(form->treAddressGroup->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_GT(HighlightedPixels(*form->treAddressGroup, family), 0);
    // The sibling 朋友 must show no highlight, so only the listed group is marked.
    EXPECT_EQ(HighlightedPixels(*form->treAddressGroup, family->GetNextSibling()), 0);
  }
  delete &picker;
}

}  // namespace
}  // namespace testing_addressbook
