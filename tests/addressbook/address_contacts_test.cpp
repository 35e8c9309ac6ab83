// Contacts on the address page: search with bound values, modify, delete,
// move and copy in one transaction, and the grid's pop-up.
#include "address_book_fixture.h"

#include <commctrl.h>

#include "addressbook/compose_roads.h"
#include "addressbook/new_customer.h"
#include "base/text/encoding.h"
#include "ui/seams/popup_menu_script.h"

namespace testing_addressbook {
namespace {

// Adds groups 3, 7 and 9. A contact's customergroupid lists its groups as "(id)" tokens, so group
// 3 holds all three contacts, group 7 holds the first and third, and group 9 holds none.
class ContactsTest : public AddressBookTest {
 protected:
  ContactsTest() {
    // The doubled quote stores D'Arcy, which the search tests need. Postcodes are unique here and
    // stay fixed while names and mobiles are edited, so later queries use them as keys. The third
    // contact has an empty postcode and a null birthday.
    Exec(u"insert into customergroup values (3, '朋友'); insert into customergroup values (7, '同事');"
         u"insert into customergroup values (9, '客户');"
         u"insert into customer (customergroupid, name, mobile, postcode, birthday) values "
         u"('(3)(7)', 'D''Arcy', '13800000001', '100080', '1980-05-01 00:00:00'),"
         u"('(3)', '李四', '13800000002', '200000', '1975-12-05 00:00:00'),"
         u"('(7)(3)', '王五', '13800000003', '', NULL);");
  }
  // The mobile is spliced into the SQL text, so only literal digit strings are passed.
  std::u16string Groups(const char16_t* mobile) {
    return Scalar(u"select customergroupid from customer where mobile = '" + std::u16string(mobile) + u"'");
  }
  // field and op are combo indices. Each Page() call returns the same form, which is made on the
  // first call.
  void Search(int field, int op, const std::wstring& value) {
    Page().cbbQueryField->SetItemIndex(field);
    Page().cbbQueryType->SetItemIndex(op);
    Page().edtQuery->SetText(value);
    Page().btnGroupQueryClick(nullptr);
  }
};

// From the case comments, field 0 is the mobile, 1 the name and 2 the birthday; op 0 is equals, 1
// is at least, 2 is at most and 3 is contains. For example, "at least 13800000002" in group 3
// matches ...02 and ...03, which gives 2 rows.
TEST_F(ContactsTest, SearchValuesAreBoundAndQuotesMatchThemselves) {
  auto& page = Page();
  SelectGroup(3);
  EXPECT_EQ(page.qryAddress->RecordCount(), 3);
  struct Case {
    int field, op;
    const wchar_t* value;
    int rows;
  };
  const Case cases[] = {
      {1, 3, L"D'Arc", 1},               // 姓名 包含
      {1, 0, L"D'Arcy", 1},              // 姓名 等于
      {1, 0, L"x' or '1'='1", 0},        // no way out of the value
      {0, 0, L"13800000002", 1},         // 手机号 等于
      {0, 1, L"13800000002", 2},         // 大于等于
      {0, 2, L"13800000002", 2},         // 小于等于
      {0, 1, L"13800000003", 1},         // 大于等于 the largest: itself only
      {0, 1, L"13800000001", 3},         // 大于等于 the smallest: all
      {0, 2, L"13800000003", 3},         // 小于等于 the largest: all
      {0, 2, L"13800000001", 1},         // 小于等于 the smallest: itself only
      {2, 0, L"05-01", 1},               // 生日: the date text ends with it
      {2, 3, L"12-0", 1},                // 生日 包含: anywhere in it
  };
  for (const Case& c : cases) {
    Search(c.field, c.op, c.value);
    // The field and op numbers go into the failure message, so a failing case can be found.
    EXPECT_EQ(page.qryAddress->RecordCount(), c.rows) << c.field << " " << c.op;
  }
}

TEST_F(ContactsTest, ModifyKeepsThePostcodeAndTrimsTheMobile) {
  auto& page = Page();
  SelectGroup(3);
  ASSERT_TRUE(page.qryAddress->Locate(u"mobile", {std::u16string(u"13800000001")}));
  // Replacing RunModal runs these checks in place of a blocking dialog. Returning mrOk is taken as
  // the user saving.
  page.RunModal = [](ui::TCustomForm& form) {
    auto& d = dynamic_cast<addressbook::TfrmNewcustomer&>(form);
    EXPECT_EQ(d.Caption(), L"修改联系人");
    EXPECT_EQ(d.edtName->Text(), L"D'Arcy");
    // The box is checked because this contact has a birthday stored.
    EXPECT_TRUE(d.datbirthday->Checked());
    d.edtName->SetText(L"达西");
    d.edtMobile->SetText(L" 13900000001 ");
    d.edtcompany->SetText(L"某公司");
    return ui::mrOk;
  };
  page.btnModifyClick(nullptr);
  EXPECT_EQ(Scalar(u"select name from customer where postcode = '100080'"), u"达西");
  EXPECT_EQ(Scalar(u"select mobile from customer where postcode = '100080'"), u"13900000001");
  EXPECT_EQ(Scalar(u"select company from customer where postcode = '100080'"), u"某公司");
  // The contact with postcode 200000 is still there, so the update reached only the located row.
  EXPECT_EQ(Count(u"select count(*) from customer where postcode = '200000'"), 1);
}

// 赵六 is only in group 9, which is not selected. After the whole-book listing (4 rows), a group
// search still covers the whole book, shows no box and finds 赵六. Once group 3 is selected again,
// the same search finds nothing.
TEST_F(ContactsTest, GroupSearchAfterTheWholeBookSearchesTheWholeBook) {
  Exec(u"insert into customer (customergroupid, name, mobile) values ('(9)', '赵六', '13900000009')");
  auto& page = Page();
  SelectGroup(3);
  page.btnAllQueryClick(nullptr);
  EXPECT_EQ(page.qryAddress->RecordCount(), 4);
  Search(1, 3, L"赵");  // 姓名 包含, with "组内查询" while the root is selected
  EXPECT_TRUE(BoxTexts().empty());
  ASSERT_EQ(page.qryAddress->RecordCount(), 1);
  EXPECT_EQ(page.qryAddress->FieldByName(u"mobile").AsString(), u"13900000009");
  // Under a group the search stays inside it.
  SelectGroup(3);
  Search(1, 3, L"赵");
  EXPECT_EQ(page.qryAddress->RecordCount(), 0);
}

TEST_F(ContactsTest, ModifyRefusesANumberThatAddingRefuses) {
  auto& page = Page();
  SelectGroup(3);
  ASSERT_TRUE(page.qryAddress->Locate(u"mobile", {std::u16string(u"13800000002")}));
  std::wstring typed;
  // The lambda presses 保存 the way the user would. A refused number leaves ModalResult at mrNone,
  // which the lambda reports as mrCancel, so a refusal never counts as accepted.
  page.RunModal = [&typed](ui::TCustomForm& form) {
    auto& d = dynamic_cast<addressbook::TfrmNewcustomer&>(form);
    d.ModalResult = ui::mrNone;
    d.edtName->SetText(L"李四改");
    d.edtMobile->SetText(typed);
    d.btnPostClick(nullptr);  // "保存": the modal loop ends only on OK
    return d.ModalResult == ui::mrNone ? ui::mrCancel : d.ModalResult;
  };
  // Bad inputs are a short number, an empty one, and one with prefix 128. The fixture's carrier
  // lists contain 136, used below, but no 128.
  for (const wchar_t* bad : {L"123", L"", L"12800000002"}) {
    typed = bad;
    const size_t before = boxes_->Calls().size();
    page.btnModifyClick(nullptr);
    // The length of the input tells which of the three cases failed.
    ASSERT_EQ(boxes_->Calls().size(), before + 1) << std::wstring(bad).size();
    EXPECT_EQ(boxes_->Calls().back().Text, L"手机号输入错误!");
  }
  // After three refusals the row still has its old name and mobile. typed is captured by
  // reference, so the next call uses the new number.
  EXPECT_EQ(Scalar(u"select name from customer where postcode = '200000'"), u"李四");
  EXPECT_EQ(Scalar(u"select mobile from customer where postcode = '200000'"), u"13800000002");
  typed = L"13600000002";
  page.btnModifyClick(nullptr);
  EXPECT_EQ(Scalar(u"select mobile from customer where postcode = '200000'"), u"13600000002");
  EXPECT_EQ(Scalar(u"select name from customer where postcode = '200000'"), u"李四改");
}

// Group 11 has no contacts, so modifying shows a box and no dialog.
TEST_F(ContactsTest, ModifyWithoutContactsIsRefused) {
  Exec(u"insert into customergroup values (11, '空组')");
  auto& page = Page();
  SelectGroup(11);
  page.btnModifyClick(nullptr);
  EXPECT_EQ(BoxTexts().back(), L"当前组内没有联系人，无法执行此操作！");
}

// With all three rows of group 3 selected and Yes answered, the (3) token is removed from each
// contact. '(3)(7)' and '(7)(3)' both become '(7)'. The contact with only '(3)' has no group left,
// so its row is deleted.
TEST_F(ContactsTest, DeleteTakesTheGroupOffAndRemovesContactsLeftWithout) {
  auto& page = Page();
  SelectGroup(3);
  page.grdAddress->SelectedRows().SelectAll();
  boxes_->Answer(IDYES);
  page.btnDeleteClick(nullptr);
  EXPECT_EQ(Groups(u"13800000001"), u"(7)");
  EXPECT_EQ(Groups(u"13800000003"), u"(7)");
  EXPECT_EQ(Count(u"select count(*) from customer where mobile = '13800000002'"), 0);
  EXPECT_EQ(page.qryAddress->RecordCount(), 0);
}

// Answering No leaves all three rows. The confirmation is the last box shown.
TEST_F(ContactsTest, DeleteAnsweredNoChangesNothing) {
  auto& page = Page();
  SelectGroup(3);
  page.grdAddress->SelectedRows().SelectAll();
  boxes_->Answer(IDNO);
  page.btnDeleteClick(nullptr);
  EXPECT_EQ(Count(u"select count(*) from customer"), 3);
  EXPECT_EQ(BoxTexts().back(), L"真的要删除选中的联系人吗？");
}

// Copying adds the target token only when it is missing: '(3)' becomes '(3)(7)', and a second copy
// changes nothing. Moving replaces the shown group's token where it stands, so '(3)(7)' becomes
// '(9)(7)' and '(7)(3)' becomes '(7)(9)'. Afterwards no transaction is left open.
TEST_F(ContactsTest, MoveAndCopyChangeOnlyTheSelectedRows) {
  auto& page = Page();
  SelectGroup(3);
  ASSERT_TRUE(page.qryAddress->Locate(u"mobile", {std::u16string(u"13800000002")}));
  page.grdAddress->SelectedRows().SetCurrentRowSelected(true);
  page.CopySelectedTo(7);
  EXPECT_EQ(Groups(u"13800000002"), u"(3)(7)");
  page.CopySelectedTo(7);  // never twice
  EXPECT_EQ(Groups(u"13800000002"), u"(3)(7)");

  page.grdAddress->SelectedRows().SelectAll();
  page.MoveSelectedTo(9);
  EXPECT_EQ(Groups(u"13800000001"), u"(9)(7)");
  EXPECT_EQ(Groups(u"13800000002"), u"(9)(7)");
  EXPECT_EQ(Groups(u"13800000003"), u"(7)(9)");
  EXPECT_FALSE(page.dsAddress->DataSet()->Connection()->InTransaction());
  EXPECT_EQ(page.qryAddress->RecordCount(), 0);  // group 3 is empty now
}

// Each move and copy item's Tag holds a group id. The item for the group being shown must be
// disabled.
TEST_F(ContactsTest, PopupOffersEveryGroupButTheShownOne) {
  auto& page = Page();
  SelectGroup(7);
  page.grdAddress->SelectedRows().SelectAll();
  page.pmAddressPopup(nullptr);
  // Group 7 shows two rows, both selected.
  EXPECT_FALSE(page.mniModify->Enabled());  // more than one row
  for (int i = 0; i < page.mnuMove->Count(); ++i) {
    EXPECT_EQ(page.mnuMove->Items(i)->Enabled(), page.mnuMove->Items(i)->Tag != 7);
    EXPECT_EQ(page.mnuCopy->Items(i)->Enabled(), page.mnuCopy->Items(i)->Tag != 7);
  }
  page.grdAddress->SelectedRows().Clear();
  page.grdAddress->SelectedRows().SetCurrentRowSelected(true);
  page.pmAddressPopup(nullptr);
  EXPECT_TRUE(page.mniModify->Enabled());
  // The whole book: nothing to move from, everything to copy to.
  page.btnAllQueryClick(nullptr);
  EXPECT_EQ(page.qryAddress->RecordCount(), 3);
  page.pmAddressPopup(nullptr);
  for (int i = 0; i < page.mnuMove->Count(); ++i) {
    EXPECT_FALSE(page.mnuMove->Items(i)->Enabled());
    EXPECT_TRUE(page.mnuCopy->Items(i)->Enabled());
  }
}

TEST_F(ContactsTest, NewContactIsStoredTrimmedInTheGroupAndABadNumberKeepsTheDialogOpen) {
  auto& page = Page();
  SelectGroup(9);
  // The first try uses a five-digit number. It is refused, the dialog stays open (mrNone) and
  // keeps the typed name. The second try has a trailing space and is accepted. Adding and closing
  // ends with mrCancel.
  page.RunModal = [](ui::TCustomForm& form) {
    auto& d = dynamic_cast<addressbook::TfrmNewcustomer&>(form);
    EXPECT_EQ(d.Caption(), L"添加新联系人");
    EXPECT_EQ(d.lblGroupName->Caption(), L"客户");
    d.edtName->SetText(L"赵六");
    d.edtMobile->SetText(L"12345");
    d.btmAddandCloseClick(nullptr);
    EXPECT_EQ(d.ModalResult, ui::mrNone);  // refused: stays open with the text
    EXPECT_EQ(d.edtName->Text(), L"赵六");
    d.edtMobile->SetText(L"13600000009 ");
    d.btmAddandCloseClick(nullptr);
    EXPECT_EQ(d.ModalResult, ui::mrCancel);
    return d.ModalResult;
  };
  page.btnNewClick(nullptr);
  const std::vector<std::wstring> boxes = BoxTexts();
  ASSERT_GE(boxes.size(), 2u);
  // The second-to-last box is the refusal and the last is the success, so the refused try showed
  // exactly one box before the add.
  EXPECT_EQ(boxes[boxes.size() - 2], L"手机号输入错误!");
  EXPECT_EQ(boxes.back(), L"添加完毕！");
  EXPECT_EQ(Scalar(u"select customergroupid from customer where name = '赵六'"), u"(9)");
  EXPECT_EQ(Scalar(u"select mobile from customer where name = '赵六'"), u"13600000009");
  // An unset postcode is stored as an empty string, while the birthday is stored as null.
  EXPECT_EQ(Scalar(u"select postcode from customer where name = '赵六'"), u"");
  EXPECT_EQ(Scalar(u"select birthday from customer where name = '赵六'"), u"<null>");
  EXPECT_EQ(page.qryAddress->RecordCount(), 1);
}

// The first click on a column sorts ascending and sets a bold red title. A second click on it
// sorts descending and turns the title blue. Clicking another column clears the previous column's
// bold and its font-color flag.
TEST_F(ContactsTest, TitleClickSortsAndMarksTheTitle) {
  auto& page = Page();
  SelectGroup(3);
  dbgrid::TDBGridColumns& cols = page.grdAddress->Columns();
  const int name = cols.IndexOfField(u"name");
  page.grdAddressTitleClick(cols[name]);
  EXPECT_EQ(page.qryAddress->Sort(), u"name ASC");
  EXPECT_TRUE(cols[name].Title.Bold);
  EXPECT_EQ(cols[name].Title.FontColor, 0x000000FF);  // red
  page.grdAddressTitleClick(cols[name]);
  EXPECT_EQ(page.qryAddress->Sort(), u"name DESC");
  EXPECT_EQ(cols[name].Title.FontColor, 0x00FF0000);  // blue
  const int mobile = cols.IndexOfField(u"mobile");
  page.grdAddressTitleClick(cols[mobile]);
  EXPECT_FALSE(cols[name].Title.Bold);
  EXPECT_FALSE(cols[name].Title.FontColorSet);
}

}  // namespace
}  // namespace testing_addressbook

namespace testing_addressbook {
namespace {

// AddressPicker returns one shared form, set up for modal use. 坏号's number 12345 is in group 3 but
// is left out of every result. Taking the whole group gives its three valid mobiles. Taking the
// selected rows keeps only ...02. Cancelling gives nothing. GroupMobiles({7, 9}) gives group 7's
// two numbers, since group 9 is empty.
TEST_F(ContactsTest, PickerGivesTheGroupOrTheSelectedRowsValidMobilesOnly) {
  Exec(u"insert into customer (customergroupid, name, mobile) values ('(3)', '坏号', '12345')");
  addressbook::TfrmAddressManage& picker = addressbook::AddressPicker();
  EXPECT_TRUE(picker.pnlShowModal->Visible());
  EXPECT_FALSE(picker.pnlButton1->Visible());
  EXPECT_EQ(&picker, &addressbook::AddressPicker());  // made once
  picker.RunModal = [&picker](ui::TCustomForm&) {
    picker.treAddressGroup->SetSelected(picker.treAddressGroup->Items().GetFirstNode()->Item(0));  // 朋友 (3)
    picker.treAddressGroupClick(nullptr);
    picker.btnOkAllClick(nullptr);
    return picker.ModalResult;
  };
  EXPECT_EQ(addressbook::PickContacts(), (std::vector<std::wstring>{L"13800000001", L"13800000002", L"13800000003"}));
  picker.RunModal = [&picker](ui::TCustomForm&) {
    picker.qryAddress->Locate(u"mobile", {std::u16string(u"13800000002")});
    picker.grdAddress->SelectedRows().SetCurrentRowSelected(true);
    picker.qryAddress->Locate(u"mobile", {std::u16string(u"12345")});
    picker.grdAddress->SelectedRows().SetCurrentRowSelected(true);
    picker.btnOkClick(nullptr);
    return picker.ModalResult;
  };
  EXPECT_EQ(addressbook::PickContacts(), (std::vector<std::wstring>{L"13800000002"}));
  picker.RunModal = [](ui::TCustomForm&) { return ui::mrCancel; };
  EXPECT_TRUE(addressbook::PickContacts().empty());
  EXPECT_EQ(addressbook::GroupMobiles({7, 9}), (std::vector<std::wstring>{L"13800000001", L"13800000003"}));
  // Deleting the picker clears the global pointer, which the next line checks. Each picker test
  // deletes it at the end.
  delete &picker;
  EXPECT_EQ(addressbook::frmAddressPicker, nullptr);
}

// With the root selected there is no group to take, so btnOkAll falls back to the selected row.
TEST_F(ContactsTest, PickerWholeGroupWithoutAGroupTakesTheSelectedRows) {
  addressbook::TfrmAddressManage& picker = addressbook::AddressPicker();
  picker.RunModal = [&picker](ui::TCustomForm&) {
    picker.btnAllQueryClick(nullptr);  // the root, the whole book listed
    picker.qryAddress->Locate(u"mobile", {std::u16string(u"13800000003")});
    picker.grdAddress->SelectedRows().SetCurrentRowSelected(true);
    picker.btnOkAllClick(nullptr);
    return picker.ModalResult;
  };
  EXPECT_EQ(addressbook::PickContacts(), (std::vector<std::wstring>{L"13800000003"}));
  delete &picker;
}

TEST_F(ContactsTest, PickerOffersNoPopupMenusWhereThePageDoes) {
  auto& page = Page();
  addressbook::TfrmAddressManage& picker = addressbook::AddressPicker();
  picker.Show();
  // The script records every pop-up shown. rightClicks returns all of them so far, so the picker
  // adds nothing if the count after its turn equals the page's count.
  ui::TPopupMenuScript menus;
  // A right click on a group node, and the grid's context menu key.
  auto rightClicks = [&menus](addressbook::TfrmAddressManage& form) {
    ui::TTreeNode* group = form.treAddressGroup->Items().GetFirstNode()->Item(0);
    RECT r{};
    // TRUE asks for the rectangle of the item's text. A click at its centre hits that node.
    EXPECT_TRUE(TreeView_GetItemRect(form.treAddressGroup->Handle(), group->ItemId(), &r, TRUE));
    form.treAddressGroup->OnMouseUp(form.treAddressGroup, ui::TMouseButton::mbRight, 0, (r.left + r.right) / 2,
                                    (r.top + r.bottom) / 2);
    // An lParam of (-1, -1) is how WM_CONTEXTMENU reports a menu opened from the keyboard.
    form.grdAddress->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form.grdAddress->Handle()), MAKELPARAM(-1, -1));
    std::vector<ui::TPopupMenu*> shown;
    for (const ui::TPopupMenuCall& c : menus.Calls()) shown.push_back(c.Menu);
    return shown;
  };
  EXPECT_EQ(rightClicks(page), (std::vector<ui::TPopupMenu*>{page.pmGroup, page.pmAddress}));
  const size_t onPage = menus.Calls().size();
  const std::vector<ui::TPopupMenu*> all = rightClicks(picker);
  EXPECT_EQ(all.size(), onPage) << "the picker showed a pop-up menu";
  EXPECT_EQ(picker.grdAddress->PopupMenu(), nullptr);
  delete &picker;
}

}  // namespace
}  // namespace testing_addressbook
