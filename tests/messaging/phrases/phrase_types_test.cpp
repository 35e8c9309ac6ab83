// The type tree: built from the table with the last type selected, new types
// with their names as typed and ids past those in use, the duplicate name
// asked about once more, and types deleted only when they hold no phrase.
#include "phrase_fixture.h"

#include <windows.h>

namespace phrase_test {
namespace {

TEST_F(PhrasePageTest, TreeListsTheTypesInTableOrderAndSelectsTheLast) {
  Exec(u"insert into phrasetype values (7, '节日'); insert into phrasetype values (3, '会议');"
       u"insert into phrase values (3, '明天开会'); insert into phrase values (7, '新年快乐');");
  auto& page = Page();
  EXPECT_EQ(page.trePhraseType->Items().GetFirstNode()->Text(), L"短语分类");
  EXPECT_EQ(TypeNodes(), (std::vector<std::wstring>{L"节日", L"会议"}));
  EXPECT_EQ(page.trePhraseType->Selected()->Text(), L"会议");
  EXPECT_EQ(GridTexts(), std::vector<std::wstring>{L"明天开会"});
  EXPECT_TRUE(page.btnNew->Enabled());
  EXPECT_TRUE(page.btnDeletegroup->Enabled());
  // The root closes the listing and switches the phrase area off.
  SelectType(-1);
  EXPECT_FALSE(page.qryPhrase->Active());
  EXPECT_FALSE(page.btnNew->Enabled());
  EXPECT_FALSE(page.btnDeletegroup->Enabled());
  EXPECT_FALSE(page.grdPhrase->Enabled());
}

TEST_F(PhrasePageTest, WithoutTypesTheRootIsSelectedAndNothingListed) {
  auto& page = Page();
  EXPECT_TRUE(TypeNodes().empty());
  EXPECT_EQ(page.trePhraseType->Selected()->Text(), L"短语分类");
  EXPECT_FALSE(page.qryPhrase->Active());
  EXPECT_FALSE(page.btnModify->Enabled());
}

TEST_F(PhrasePageTest, NewTypeKeepsItsNameAndTakesAnIdPastThoseInUse) {
  // The counter says 1 while the table already holds type 5.
  Exec(u"insert into phrasetype values (5, '旧类型')");
  auto& page = Page();
  answers_ = {L"O'Brien's \"祝福\""};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(asked_, std::vector<std::wstring>{L"请输入短语类型名称"});
  EXPECT_EQ(Rows(u"select phrasetypeid, phrasetypename from phrasetype order by phrasetypeid"),
            (std::vector<std::u16string>{u"5|旧类型", u"6|O'Brien's \"祝福\""}));
  EXPECT_EQ(TypeNodes(), (std::vector<std::wstring>{L"旧类型", L"O'Brien's \"祝福\""}));
  // The new node is not selected, and the counter in the file has moved on.
  EXPECT_EQ(page.trePhraseType->Selected()->Text(), L"旧类型");
  EXPECT_NE(ReadConfig().find("ptypesequence=7"), std::string::npos) << ReadConfig();
  answers_ = {L"第二个"};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Scalar(u"select phrasetypeid from phrasetype where phrasetypename = '第二个'"), u"7");
}

TEST_F(PhrasePageTest, DuplicateNameIsAskedAboutOnceMore) {
  Exec(u"insert into phrasetype values (1, '节日')");
  struct Case {
    std::wstring first, second;
    std::vector<std::u16string> stored;  // names of the types afterwards
  };
  const Case cases[] = {
      // The second answer is taken as it stands, even the same name again.
      {L"节日", L"节日", {u"节日", u"节日"}},
      {L"节日", L"问候", {u"节日", u"问候"}},
      // Cancelling the second question adds nothing.
      {L"节日", L"", {u"节日"}},
  };
  auto& page = Page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    Exec(u"delete from phrasetype where phrasetypeid <> 1");
    page.LoadPhraseTypeTree();
    asked_.clear();
    answers_ = {c.first, c.second};
    page.btnAddGroupClick(nullptr);
    EXPECT_EQ(asked_, (std::vector<std::wstring>{L"请输入短语类型名称", L"短语类型名称重复，请重新输入短语类型名称"}));
    EXPECT_EQ(Rows(u"select phrasetypename from phrasetype order by phrasetypeid"), c.stored);
  }
  // A new name is asked for once.
  asked_.clear();
  answers_ = {L"生日"};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(asked_, std::vector<std::wstring>{L"请输入短语类型名称"});
}

TEST_F(PhrasePageTest, BlankTypeNameAddsNothing) {
  auto& page = Page();
  answers_ = {L"   "};
  page.btnAddGroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from phrasetype"), 0);
  EXPECT_TRUE(TypeNodes().empty());
}

TEST_F(PhrasePageTest, TypeWithPhrasesIsNotDeleted) {
  Exec(u"insert into phrasetype values (1, '节日'); insert into phrasetype values (2, '空类型');"
       u"insert into phrase values (1, '新年快乐');");
  auto& page = Page();
  SelectType(1);
  boxes_->Answer(IDYES);
  page.btnDeletegroupClick(nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"“节日”该短语类型下存在短语，不能删除该类型！"});
  EXPECT_EQ(Count(u"select count(*) from phrasetype where phrasetypeid = 1"), 1);
  EXPECT_EQ(TypeNodes(), (std::vector<std::wstring>{L"节日", L"空类型"}));
}

TEST_F(PhrasePageTest, EmptyTypeIsDeletedAfterYesOnly) {
  Exec(u"insert into phrasetype values (1, '节日'); insert into phrasetype values (2, '空类型');");
  auto& page = Page();
  SelectType(2);
  boxes_->Answer(IDNO);
  page.btnDeletegroupClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from phrasetype"), 2);
  boxes_->Answer(IDYES);
  page.btnDeletegroupClick(nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的要删除该短语组吗？", L"您真的要删除该短语组吗？", L"短语组已经删除！"}));
  EXPECT_EQ(Rows(u"select phrasetypename from phrasetype"), std::vector<std::u16string>{u"节日"});
  EXPECT_EQ(TypeNodes(), std::vector<std::wstring>{L"节日"});
}

}  // namespace
}  // namespace phrase_test
