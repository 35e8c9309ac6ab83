// The group tree: adding with quotes, renaming one of two groups of one
// name, deleting only groups without members.
#include "address_book_fixture.h"

#include "base/text/encoding.h"

namespace testing_addressbook {
namespace {

std::vector<std::wstring> Captions(ui::TMenuItem* menu, int tag) {
  std::vector<std::wstring> out;
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Items(i)->Tag == tag) out.push_back(menu->Items(i)->Caption());
  return out;
}

TEST_F(AddressBookTest, GroupNameWithQuotesIsStoredAsTyped) {
  auto& page = Page();
  answers_ = {L"O'Brien's \"朋友\""};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup"), u"O'Brien's \"朋友\"");
  const int id = std::stoi(base::text::ToUtf8(Scalar(u"select customergroupid from customergroup")));
  EXPECT_EQ(Captions(page.mnuMove, id), std::vector<std::wstring>{L"O'Brien's \"朋友\""});
  EXPECT_EQ(Captions(page.mnuCopy, id), std::vector<std::wstring>{L"O'Brien's \"朋友\""});
  // The next group gets the next id, and the counter is in the file.
  answers_ = {L"同事"};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(distinct customergroupid) from customergroup"), 2);
}

TEST_F(AddressBookTest, GroupIdsNeverCollideWithIdsInUse) {
  // An old counter (1) while the table already holds group 5.
  Exec(u"insert into customergroup values (5, '旧组')");
  auto& page = Page();
  answers_ = {L"新组"};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Scalar(u"select customergroupid from customergroup where customergroupname = '新组'"), u"6");
}

TEST_F(AddressBookTest, BlankGroupNameAddsNothing) {
  auto& page = Page();
  answers_ = {L"   "};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from customergroup"), 0);
}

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
  Exec(u"insert into customergroup values (1, '朋友'); insert into customergroup values (2, '空组');"
       u"insert into customer (customergroupid, name, mobile) values ('(3)(1)', '张三', '13800000001');");
  auto& page = Page();
  SelectGroup(1);
  page.cbbQueryField->SetItemIndex(0);  // 手机号
  page.cbbQueryType->SetItemIndex(0);   // 等于
  page.edtQuery->SetText(L"00000000000");
  page.btnGroupQueryClick(nullptr);
  ASSERT_EQ(page.qryAddress->RecordCount(), 0);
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
  EXPECT_EQ(page.treAddressGroup->Items().GetFirstNode()->Count(), 1);
}

TEST_F(AddressBookTest, TreeLoadsGroupsInTableOrderAndSelectsTheLast) {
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

}  // namespace
}  // namespace testing_addressbook
