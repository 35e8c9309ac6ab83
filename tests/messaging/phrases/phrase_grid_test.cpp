// The phrases of a type: new and modified texts as entered, cancel leaving
// the phrase alone, deleting the marked rows after Yes, Ctrl+A, and the
// compose page's picker handing back the chosen phrase.
#include "phrase_fixture.h"

#include <windows.h>

#include "messaging/phrases/phrase_picker.h"

namespace phrase_test {
namespace {

class PhraseGridTest : public PhrasePageTest {
 protected:
  PhraseGridTest() {
    // Type 1 holds two phrases and type 2 holds one, so each test can check that the other type
    // stays untouched.
    Exec(u"insert into phrasetype values (1, '节日'); insert into phrasetype values (2, '会议');"
         u"insert into phrase values (1, '新年快乐'); insert into phrase values (1, '中秋快乐');"
         u"insert into phrase values (2, '明天开会');");
  }
  // The id is built as a single character from u'0' + type, so only types 0 to 9 work; for
  // example, type 2 gives "... = 2".
  std::vector<std::u16string> Stored(int type) {
    return Rows(u"select phrasetext from phrase where phrasetypeid = " + std::u16string(1, u'0' + type) +
                u" order by rowid");
  }
};

TEST_F(PhraseGridTest, NewPhraseIsFiledUnderTheSelectedTypeAsEntered) {
  auto& page = Page();
  SelectType(1);
  // Leading and trailing spaces are kept in the stored text, since the phrase is filed as entered.
  answers_ = {L" It's 元宵节 "};
  page.btnNewClick(nullptr);
  EXPECT_EQ(asked_, std::vector<std::wstring>{L"请输入新增短语内容："});
  EXPECT_EQ(Stored(1), (std::vector<std::u16string>{u"新年快乐", u"中秋快乐", u" It's 元宵节 "}));
  EXPECT_EQ(Stored(2), std::vector<std::u16string>{u"明天开会"});
  EXPECT_EQ(GridTexts().size(), 3u);
  // Blank text (or Cancel) adds nothing.
  answers_ = {L"  "};
  page.btnNewClick(nullptr);
  answers_ = {L""};
  page.btnNewClick(nullptr);
  EXPECT_EQ(Stored(1).size(), 3u);
}

TEST_F(PhraseGridTest, ModifyChangesOnlyTheCurrentPhrase) {
  auto& page = Page();
  SelectType(1);
  // Record 2 of type 1 is 中秋快乐, the phrase each case modifies.
  page.qryPhrase->SetRecNo(2);
  struct Case {
    std::wstring answer;
    std::u16string stored;  // the second phrase afterwards
  };
  const Case cases[] = {
      {L"", u"中秋快乐"},          // Cancel gives the empty text: unchanged
      {L"   ", u"中秋快乐"},       // blank: unchanged
      {L"中秋节快乐！", u"中秋节快乐！"},
      {L"中秋节快乐！", u"中秋节快乐！"},  // the same text again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    asked_.clear();
    answers_ = {c.answer};
    page.btnModifyClick(nullptr);
    EXPECT_EQ(asked_, std::vector<std::wstring>{L"请在下面编辑短语内容："});
    EXPECT_EQ(Stored(1), (std::vector<std::u16string>{u"新年快乐", c.stored}));
  }
  // Editing a phrase of type 1 must not touch type 2.
  EXPECT_EQ(Stored(2), std::vector<std::u16string>{u"明天开会"});
}

TEST_F(PhraseGridTest, ModifyOffersTheStoredText) {
  auto& page = Page();
  SelectType(2);
  std::wstring offered;
  // Replaces the fixture's AskPhrase to capture the offered text and the length limit; returning
  // an empty string acts as Cancel.
  page.AskPhrase = [&offered](const std::wstring&, const std::wstring&, const std::wstring& value, int maxLength) {
    offered = value;
    EXPECT_EQ(maxLength, 70);
    return std::wstring();
  };
  page.btnModifyClick(nullptr);
  EXPECT_EQ(offered, L"明天开会");
}

TEST_F(PhraseGridTest, CtrlAMarksEveryRowAndDeleteRemovesThemAfterYes) {
  auto& page = Page();
  SelectType(1);
  WORD key = 'A';
  // The key is passed by reference; once Ctrl+A is handled it is expected to be set to 0.
  page.grdPhraseKeyDown(page.grdPhrase, key, ui::ssCtrl);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(page.grdPhrase->SelectedRows().Count(), 2);
  // The first delete is refused, so both rows must survive; the second is accepted.
  boxes_->Answer(IDNO);
  page.btnDeleteClick(nullptr);
  EXPECT_EQ(Stored(1).size(), 2u);
  boxes_->Answer(IDYES);
  page.btnDeleteClick(nullptr);
  // Each delete asks only once, even though two rows are marked.
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"真的要删除这句短语吗？", L"真的要删除这句短语吗？"}));
  EXPECT_TRUE(Stored(1).empty());
  EXPECT_TRUE(GridTexts().empty());
  EXPECT_EQ(Stored(2), std::vector<std::u16string>{u"明天开会"});
  // Nothing listed: nothing asked.
  page.btnDeleteClick(nullptr);
  // No third box appears, because the empty grid skips the question.
  EXPECT_EQ(BoxTexts().size(), 2u);
}

TEST_F(PhraseGridTest, DeleteWithoutMarksTakesTheCurrentRow) {
  auto& page = Page();
  SelectType(1);
  page.qryPhrase->SetRecNo(2);
  boxes_->Answer(IDYES);
  page.btnDeleteClick(nullptr);
  EXPECT_EQ(Stored(1), std::vector<std::u16string>{u"新年快乐"});
}

TEST_F(PhraseGridTest, PickerHandsBackTheChosenPhrase) {
  Page();
  // Repeated calls must return the same form instance.
  messaging::TfrmPhraseManage& picker = messaging::PhrasePicker();
  EXPECT_EQ(&picker, &messaging::PhrasePicker());
  EXPECT_TRUE(picker.pnlShowModal->Visible());
  EXPECT_FALSE(picker.pnlButton1->Visible());
  EXPECT_FALSE(picker.pnlButton2->Visible());
  EXPECT_EQ(picker.btnSelect->Caption(), L"选择短语");
  // A double-click on the second phrase of 节日 closes the picker with OK.
  picker.RunModal = [&picker](ui::TCustomForm&) {
    ui::TTreeNode* root = picker.trePhraseType->Items().GetFirstNode();
    picker.trePhraseType->SetSelected(root->Item(0));
    picker.trePhraseTypeClick(picker.trePhraseType);
    picker.qryPhrase->SetRecNo(2);
    picker.grdPhraseDblClick(picker.grdPhrase);
    return picker.ModalResult;
  };
  EXPECT_EQ(messaging::PickPhrase(), std::optional<std::wstring>(L"中秋快乐"));
  // Cancel, or OK on a type without phrases, hands back nothing.
  picker.RunModal = [](ui::TCustomForm&) { return ui::mrCancel; };
  EXPECT_EQ(messaging::PickPhrase(), std::nullopt);
  // Leaves type 2 without phrases; reloading the tree selects the last type, 会议, so OK has no row
  // to hand back.
  Exec(u"delete from phrase where phrasetypeid = 2");
  picker.RunModal = [&picker](ui::TCustomForm&) {
    picker.LoadPhraseTypeTree();  // 会议, now empty
    picker.btnSelect->Click();
    return picker.ModalResult;
  };
  EXPECT_EQ(messaging::PickPhrase(), std::nullopt);
  // The test owns the picker instance and deletes it here.
  delete &picker;
}

TEST_F(PhraseGridTest, DoubleClickOnThePageDoesNotClose) {
  auto& page = Page();
  SelectType(1);
  // ModalResult is reset first, so any change made by the double-click would show.
  page.ModalResult = ui::mrNone;
  page.grdPhraseDblClick(page.grdPhrase);
  EXPECT_EQ(page.ModalResult, ui::mrNone);
}

}  // namespace
}  // namespace phrase_test
