// The contact dialog's user-field layout, the user-field dialog, the
// number-range dialog and the group check list.
#include "address_book_fixture.h"

#include "addressbook/add_group_import.h"
#include "addressbook/create_number.h"
#include "addressbook/new_customer.h"
#include "addressbook/user_def_field.h"
#include "support/window/screen.h"

namespace testing_addressbook {
namespace {

// Rows are inserted from field 5 down to field 1, and only fields 2 and 5 are in use. The layout
// must go by field name: edits 1 and 4 are visible, on the first line at top 20, at left 86 and
// 353. Each label ends 4 pixels left of its edit (82 and 349) and sits 4 pixels lower (top 24).
// Its caption gets a "：" appended.
TEST_F(AddressBookTest, UserFieldsTwoAndFiveSitLeftAndRightOnTheFirstLine) {
  // The table keeps its rows in another order than the field numbers.
  Exec(u"delete from customeruserdef;"
       u"insert into customeruserdef values ('txtuserdef5', '爱好', 1);"
       u"insert into customeruserdef values ('txtuserdef4', '籍贯', 0);"
       u"insert into customeruserdef values ('txtuserdef3', '学历', 0);"
       u"insert into customeruserdef values ('txtuserdef2', '微信', 1);"
       u"insert into customeruserdef values ('txtuserdef1', 'QQ', 0);");
  auto* d = ui::CreateForm<addressbook::TfrmNewcustomer>(app_.get());
  d->LayoutUserDefFields();
  for (int i : {0, 2, 3}) {
    EXPECT_FALSE(d->UserDefEdits[i]->Visible()) << i;
    EXPECT_FALSE(d->UserDefLabels[i]->Visible()) << i;
  }
  ui::TEdit* two = d->UserDefEdits[1];
  ui::TEdit* five = d->UserDefEdits[4];
  EXPECT_TRUE(two->Visible());
  EXPECT_TRUE(five->Visible());
  EXPECT_EQ(two->Left(), 86);
  EXPECT_EQ(two->Top(), 20);
  EXPECT_EQ(five->Left(), 353);
  EXPECT_EQ(five->Top(), 20);
  EXPECT_EQ(d->UserDefLabels[1]->Caption(), L"微信：");
  EXPECT_EQ(d->UserDefLabels[4]->Caption(), L"爱好：");
  EXPECT_EQ(d->UserDefLabels[1]->Left() + d->UserDefLabels[1]->Width(), 82);
  EXPECT_EQ(d->UserDefLabels[4]->Left() + d->UserDefLabels[4]->Width(), 349);
  EXPECT_EQ(d->UserDefLabels[4]->Top(), 24);
  delete d;
}

TEST_F(AddressBookTest, SwitchingAUserFieldOnOrOffRepaintsItsCaptionAtOnce) {
  Exec(u"update customeruserdef set beused = 0");
  auto* d = ui::CreateForm<addressbook::TfrmNewcustomer>(app_.get());
  // A designed position at 20,20 puts the form where screen pixels can be read. The first
  // RedrawWindow paints everything. Later ones only update, so they paint just the regions that
  // were invalidated.
  d->Position = ui::TPosition::poDesigned;
  d->SetBounds(20, 20, d->Width(), d->Height());
  d->Show();
  RedrawWindow(d->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // "设置自定义字段": field 2 on (or off again); the contact dialog lays out
  // its fields at once, and only what that made invalid is painted.
  bool on = true;
  // This stands in for the user-field dialog. on is captured by reference, so the second run
  // switches field 2 off.
  d->RunModal = [&on](ui::TCustomForm& form) {
    auto& u = dynamic_cast<addressbook::TfrmUserDefField&>(form);
    u.FormShow(nullptr);
    u.CheckBoxes[1]->SetChecked(on);
    u.Edits[1]->SetText(L"微信");
    u.btnOkClick(nullptr);
    return u.ModalResult;
  };
  ui::TLabel* label = d->UserDefLabels[1];
  HWND box = d->grpUserDef->Handle();
  // The background colour is sampled 6 pixels below the rectangle's centre, on the blank line
  // under the first row of fields. Every pixel in the rectangle that differs from it counts as
  // ink.
  auto inkIn = [box](const RECT& r) {
    // Below the first line of fields lies plain background.
    const COLORREF plain = testing_window::ScreenPixel(box, (r.left + r.right) / 2, r.bottom + 6);
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (testing_window::ScreenPixel(box, x, y) != plain) ++ink;
    return ink;
  };
  d->btnUserDefClick(nullptr);
  RedrawWindow(d->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_TRUE(label->Visible());
  ASSERT_EQ(label->Caption(), L"微信：");
  // The rectangle is saved while the label is visible, so the same area is checked after it is
  // hidden.
  const RECT shown = label->BoundsRect();
  EXPECT_GT(inkIn(shown), 0) << "the caption is not painted";

  on = false;
  d->btnUserDefClick(nullptr);
  RedrawWindow(d->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_FALSE(label->Visible());
  EXPECT_EQ(inkIn(shown), 0) << "the caption of a field switched off still shows";
  delete d;
}

// Rows are shuffled, but Edits are indexed by field number: Edits[0] holds txtuserdef1's QQ and
// Edits[2] holds txtuserdef3's 学历. Once field 3 is switched on, a blank caption, an ASCII or
// full-width comma, an apostrophe or a double quote each shows one box, keeps the dialog open and
// writes nothing, so beused stays False.
TEST_F(AddressBookTest, UserFieldDialogRefusesBadCaptionsAndWritesByFieldName) {
  Exec(u"delete from customeruserdef;"
       u"insert into customeruserdef values ('txtuserdef3', '学历', 0);"
       u"insert into customeruserdef values ('txtuserdef1', 'QQ', 0);"
       u"insert into customeruserdef values ('txtuserdef2', '微信', 0);"
       u"insert into customeruserdef values ('txtuserdef4', '籍贯', 0);"
       u"insert into customeruserdef values ('txtuserdef5', '爱好', 0);");
  auto* d = ui::CreateForm<addressbook::TfrmUserDefField>(app_.get());
  d->FormShow(nullptr);
  EXPECT_EQ(d->Edits[0]->Text(), L"QQ");
  EXPECT_EQ(d->Edits[2]->Text(), L"学历");
  const wchar_t* bad[] = {L"  ", L"a,b", L"a，b", L"it's", L"\"x\""};
  d->CheckBoxes[2]->SetChecked(true);
  for (const wchar_t* caption : bad) {
    d->Edits[2]->SetText(caption);
    d->btnOkClick(nullptr);
    EXPECT_EQ(d->ModalResult, ui::mrNone);
  }
  EXPECT_EQ(boxes_->Calls().size(), std::size(bad));
  EXPECT_EQ(Scalar(u"select beused from customeruserdef where fieldname = 'txtuserdef3'"), u"False");
  // A switched-off field may keep any caption.
  d->Edits[3]->SetText(L"");
  d->Edits[2]->SetText(L"学位");
  d->btnOkClick(nullptr);
  EXPECT_EQ(d->ModalResult, ui::mrOk);
  EXPECT_EQ(Scalar(u"select fieldcaption from customeruserdef where fieldname = 'txtuserdef3'"), u"学位");
  EXPECT_EQ(Scalar(u"select beused from customeruserdef where fieldname = 'txtuserdef3'"), u"True");
  EXPECT_EQ(Scalar(u"select fieldcaption from customeruserdef where fieldname = 'txtuserdef1'"), u"QQ");
  delete d;
}

TEST_F(AddressBookTest, NumberRangeDialogWarnsAndStaysOpen) {
  auto* d = ui::CreateForm<addressbook::TfrmCreateNumber>(app_.get());
  struct Case {
    const wchar_t *start, *end, *tails;
    const wchar_t* warning;  // nullptr: accepted
  };
  // ModalResult is reset before each case, and only cases with a warning are checked inside the
  // loop. The first three cases each show one box, so the cap case's box is at index 3, which is
  // checked after the loop.
  const Case cases[] = {
      {L"1380000", L"138000", L"", L"结束号段与开始号段的长度应保持一致！"},
      {L"1380001", L"1380000", L"", L"结束号段不能小于开始号段！"},
      {L"", L"", L"", L"开始号段和结束号段必须是数字！"},
      {L"130", L"139", L"", nullptr},  // far above the cap: refused with its size
      {L"1380000", L"1380001", L"5，67", nullptr},
  };
  for (const Case& c : cases) {
    d->ModalResult = ui::mrNone;
    d->edtStart->SetText(c.start);
    d->edtEnd->SetText(c.end);
    d->edtEndOf->SetText(c.tails);
    const size_t before = boxes_->Calls().size();
    d->btnOkClick(nullptr);
    if (c.warning) {
      ASSERT_EQ(boxes_->Calls().size(), before + 1);
      EXPECT_EQ(boxes_->Calls().back().Text, c.warning);
      EXPECT_EQ(d->ModalResult, ui::mrNone);
    }
  }
  // The cap case warned, the last one passed with "，" read as ",".
  EXPECT_NE(boxes_->Calls()[3].Text.find(L"1000000000"), std::wstring::npos);
  EXPECT_EQ(d->ModalResult, ui::mrOk);
  EXPECT_EQ(d->StartNum, L"1380000");
  EXPECT_EQ(d->EndNum, L"1380001");
  EXPECT_EQ(d->Tails, L"5,67");
  // The keys the edits keep.
  for (wchar_t k : {L'a', L'-', L' '}) {
    wchar_t key = k;
    d->edtStartKeyPress(nullptr, key);
    EXPECT_EQ(key, 0);
  }
  wchar_t comma = L',';
  d->edtEndOfKeyPress(nullptr, comma);
  EXPECT_EQ(comma, L',');
  wchar_t paste = 22;
  d->edtStartKeyPress(nullptr, paste);
  EXPECT_EQ(paste, 22);
  delete d;
}

// Groups are listed in insert order (4, 2, 9). The check list and the id list run in parallel.
// Checking index 1 (id 2) and inverting gives {4, 9}, and inverting again gives {2}. Then all,
// then none.
TEST_F(AddressBookTest, GroupListSelectsInvertsAndGivesTheCheckedIds) {
  Exec(u"insert into customergroup values (4, '甲'); insert into customergroup values (2, '乙');"
       u"insert into customergroup values (9, '丙');");
  auto* d = ui::CreateForm<addressbook::TfrmAddGroupImport>(app_.get());
  ASSERT_EQ(d->chkAddressGroup->Count(), 3);
  EXPECT_EQ(d->chkAddressGroup->Item(0), L"甲");
  EXPECT_EQ(d->lstAddGroupID->Item(0), L"4");
  EXPECT_TRUE(d->CheckedGroupIds().empty());
  d->chkAddressGroup->SetChecked(1, true);
  d->btnXorClick(nullptr);
  EXPECT_EQ(d->CheckedGroupIds(), (std::vector<int>{4, 9}));
  d->btnXorClick(nullptr);
  EXPECT_EQ(d->CheckedGroupIds(), (std::vector<int>{2}));
  d->btnAllClick(nullptr);
  EXPECT_EQ(d->CheckedGroupIds(), (std::vector<int>{4, 2, 9}));
  d->btnNoClick(nullptr);
  EXPECT_TRUE(d->CheckedGroupIds().empty());
  delete d;
}

}  // namespace
}  // namespace testing_addressbook
