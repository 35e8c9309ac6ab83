// Views on the address page: the old default layout migrated, a damaged
// layout left alone, a group's bound view at first display, refused names.
#include "address_book_fixture.h"

#include "addressbook/view_manager.h"
#include "base/text/encoding.h"
#include "ui/data/gridlayout/layout_file.h"

namespace testing_addressbook {
namespace {

// An old layout file as the class library streamed it: column callnum titled
// "来电号码" (GBK), centred, width 82; column name hidden, width 300.
const std::string kOldBinaryLayout(
    "\x54\x50\x46\x30\x0f\x54\x43\x6f\x6c\x75\x6d\x6e\x73\x57\x72\x61\x70\x70\x65\x72\x00\x07\x43\x6f\x6c\x75\x6d\x6e"
    "\x73\x0e\x01\x09\x46\x69\x65\x6c\x64\x4e\x61\x6d\x65\x06\x07\x63\x61\x6c\x6c\x6e\x75\x6d\x0d\x54\x69\x74\x6c\x65"
    "\x2e\x43\x61\x70\x74\x69\x6f\x6e\x06\x08\xc0\xb4\xb5\xe7\xba\xc5\xc2\xeb\x0f\x54\x69\x74\x6c\x65\x2e\x41\x6c\x69"
    "\x67\x6e\x6d\x65\x6e\x74\x07\x08\x74\x61\x43\x65\x6e\x74\x65\x72\x05\x57\x69\x64\x74\x68\x02\x52\x05\x43\x6f\x6c"
    "\x6f\x72\x07\x08\x63\x6c\x57\x69\x6e\x64\x6f\x77\x00\x01\x09\x46\x69\x65\x6c\x64\x4e\x61\x6d\x65\x12\x04\x00\x00"
    "\x00\x6e\x00\x61\x00\x6d\x00\x65\x00\x07\x56\x69\x73\x69\x62\x6c\x65\x08\x05\x57\x69\x64\x74\x68\x03\x2c\x01\x00"
    "\x00\x00\x00",
    171);

// Column fills in only the field name, the title and the width; every other member keeps its
// TColumnLayout default.
gridlayout::TColumnLayout Column(const char16_t* field, const char16_t* title, int width) {
  gridlayout::TColumnLayout c;
  c.FieldName = field;
  c.TitleCaption = title;
  c.Width = width;
  return c;
}

// The old file sits under the grid's name, grdAddress.cfg, and must be applied to the default view
// 通用视图 even though no file by that view's name exists.
TEST_F(AddressBookTest, OldBinaryDefaultLayoutBecomesTheDefaultView) {
  WriteBytes(Ini(u"grdAddress.cfg"), kOldBinaryLayout);
  auto& page = Page();  // the root is selected: no groups
  dbgrid::TDBGridColumns& cols = page.grdAddress->Columns();
  ASSERT_EQ(cols.Count(), 2);
  EXPECT_EQ(cols[0].FieldName, u"callnum");
  EXPECT_EQ(cols[0].Title.Caption, u"来电号码");
  EXPECT_EQ(cols[0].Width, 82);
  EXPECT_FALSE(cols[1].Visible);
  EXPECT_EQ(cols[1].Width, 300);
  EXPECT_EQ(page.ccbView->Text(), L"通用视图");
  // The default view's file is in the current form now; the old one stays.
  const std::string now = ReadBytes(Ini(u"通用视图.cfg"));
  // rfind with position 0 is a starts-with test: the migrated file must begin with the text header
  // of the current layout form.
  EXPECT_EQ(now.rfind("SMS grid layout 1", 0), 0u);
  // The old file stays byte for byte as it was.
  EXPECT_EQ(ReadBytes(Ini(u"grdAddress.cfg")), kOldBinaryLayout);
}

// Here a group is selected when the page is built, so the default view is applied on that first
// selection and not later when the page is displayed.
TEST_F(AddressBookTest, OldBinaryDefaultLayoutSurvivesTheFirstDisplayOfAGroup) {
  // A group without a bound view shows the default view at once, before
  // the page is first displayed.
  Exec(u"insert into customergroup values (1, '客户组')");
  WriteBytes(Ini(u"grdAddress.cfg"), kOldBinaryLayout);
  auto& page = Page();
  ASSERT_EQ(page.SelectedGroupId(), 1);
  EXPECT_EQ(page.ccbView->Text(), L"通用视图");
  auto expectOldLayout = [](const dbgrid::TDBGridColumns& cols) {
    ASSERT_EQ(cols.Count(), 2);
    EXPECT_EQ(cols[0].FieldName, u"callnum");
    EXPECT_EQ(cols[0].Title.Caption, u"来电号码");
    EXPECT_EQ(cols[0].Width, 82);
    EXPECT_FALSE(cols[1].Visible);
  };
  expectOldLayout(page.grdAddress->Columns());
  // Listed again, closed and opened again: still the old layout.
  page.btnGroupQueryClick(nullptr);
  ClosePage();
  gridlayout::TColumnLayoutList stored;
  ASSERT_EQ(gridlayout::LoadColumnLayout(Ini(u"通用视图.cfg").u16string(), stored), gridlayout::TLayoutLoad::Loaded);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].FieldName, u"callnum");
  expectOldLayout(Page().grdAddress->Columns());
}

TEST_F(AddressBookTest, DamagedLayoutLeavesTheGridAndRewritesNothing) {
  // A truncated stream of the old form that cannot be read.
  const std::string damaged = "TPF0\x0fTColumnsWrap";
  WriteBytes(Ini(u"通用视图.cfg"), damaged);
  auto& page = Page();
  // The design columns stay.
  EXPECT_GE(page.grdAddress->Columns().IndexOfField(u"mobile"), 0);
  // An empty LoadedView means no view was applied, so the design columns checked above remain.
  EXPECT_EQ(page.LoadedView(), u"");
  bool told = false;
  // Any box whose text contains the message counts, so other boxes before or after it do not
  // matter.
  for (const std::wstring& t : BoxTexts()) told = told || t.find(L"视图文件无法读取") != std::wstring::npos;
  EXPECT_TRUE(told);
  ClosePage();
  // Closing the page must leave the unreadable file untouched rather than overwrite it with the
  // design layout.
  EXPECT_EQ(ReadBytes(Ini(u"通用视图.cfg")), damaged);
}

TEST_F(AddressBookTest, GroupShowsItsBoundViewAtFirstDisplayAndNoViewIsOverwritten) {
  Exec(u"insert into customergroup values (1, '客户组')");
  gridlayout::SaveColumnLayout(Ini(u"通用视图.cfg").u16string(),
                               {Column(u"name", u"姓名", 80), Column(u"mobile", u"手机号", 90), Column(u"sex", u"性别", 40)});
  gridlayout::SaveColumnLayout(Ini(u"客户.cfg").u16string(), {Column(u"mobile", u"电话", 120), Column(u"name", u"名字", 60)});
  // The view list and the group binding are written in GBK with CRLF line ends; the binding maps
  // group 1 to the view 客户.
  WriteBytes(Ini(u"ViewList.ini"), base::text::ToGbk(u"通用视图\r\n客户\r\n"));
  WriteBytes(Ini(u"AddressView.ini"), base::text::ToGbk(u"[groupview]\r\n1=客户\r\n"));
  const std::string general = ReadBytes(Ini(u"通用视图.cfg"));
  const std::string bound = ReadBytes(Ini(u"客户.cfg"));

  auto& page = Page();
  EXPECT_EQ(page.SelectedGroupId(), 1);
  EXPECT_EQ(page.ccbView->Text(), L"客户");
  dbgrid::TDBGridColumns& cols = page.grdAddress->Columns();
  // The bound view has two columns titled 电话 and 名字, while the general view has three, so a count
  // of 2 with 电话 first shows the bound view was applied at the first display.
  ASSERT_EQ(cols.Count(), 2);
  EXPECT_EQ(cols[0].Title.Caption, u"电话");
  // Back to the root and to the group again, then gone.
  page.treAddressGroup->SetSelected(page.treAddressGroup->Items().GetFirstNode());
  page.treAddressGroupClick(nullptr);
  SelectGroup(1);
  EXPECT_EQ(page.ccbView->Text(), L"客户");
  ClosePage();
  // Both layout files must match the bytes saved before the page opened, so switching views and
  // closing never wrote over either view.
  EXPECT_EQ(ReadBytes(Ini(u"通用视图.cfg")), general);
  EXPECT_EQ(ReadBytes(Ini(u"客户.cfg")), bound);
}

TEST_F(AddressBookTest, ChoosingAViewBindsItToTheGroup) {
  Exec(u"insert into customergroup values (1, '客户组')");
  gridlayout::SaveColumnLayout(Ini(u"客户.cfg").u16string(), {Column(u"mobile", u"电话", 120)});
  WriteBytes(Ini(u"ViewList.ini"), base::text::ToGbk(u"通用视图\r\n客户\r\n"));
  auto& page = Page();
  page.ccbView->SetItemIndex(page.ccbView->IndexOf(L"客户"));
  // The change handler is called by hand because SetItemIndex alone is not relied on to trigger
  // it; the one-column grid and the 1=客户 line in AddressView.ini show the view was applied and
  // bound.
  page.ccbViewChange(nullptr);
  EXPECT_EQ(page.grdAddress->Columns().Count(), 1);
  EXPECT_NE(base::text::FromGbk(ReadBytes(Ini(u"AddressView.ini"))).find(u"1=客户"), std::u16string::npos);
}

TEST_F(AddressBookTest, NewViewNamesThatCannotBeFilesOfTheirOwnAreRefused) {
  auto& page = Page();
  // The names cover a path separator, a leading dot, the name of another grid's layout file, an
  // existing view and a reserved device name; each must keep the editor open with mrNone.
  std::vector<std::wstring> typed{L"a/b", L".x", L"grdCallHistory", L"通用视图", L"CON"};
  page.RunModal = [&typed](ui::TCustomForm& form) {
    auto& editor = dynamic_cast<addressbook::TfrmViewManager&>(form);
    EXPECT_TRUE(editor.edtViewName->Visible());
    for (const std::wstring& name : typed) {
      editor.edtViewName->SetText(name);
      editor.btnNewPostClick(nullptr);
      // The wide name is narrowed only to label a failing check.
      EXPECT_EQ(editor.ModalResult, ui::mrNone) << std::string(name.begin(), name.end());
    }
    return ui::mrCancel;
  };
  page.btnNewViewClick(nullptr);
  const std::vector<std::wstring> boxes = BoxTexts();
  // One box per refused name, in order: the separator, dot and device names get the prompt to set
  // a name, while the other grid's name and the existing view get the name-taken message.
  ASSERT_EQ(boxes.size(), typed.size());
  EXPECT_EQ(boxes[0], L"请设定视图名称后再保存！");
  EXPECT_EQ(boxes[1], L"请设定视图名称后再保存！");
  EXPECT_EQ(boxes[2], L"新建视图名称已经被占用，请重新设置！");
  EXPECT_EQ(boxes[3], L"新建视图名称已经被占用，请重新设置！");
  EXPECT_EQ(boxes[4], L"请设定视图名称后再保存！");
  EXPECT_FALSE(std::filesystem::exists(Ini(u"grdCallHistory.cfg")));
  // Only the default view remains listed, so no refused name was added.
  EXPECT_EQ(page.ccbView->Count(), 1);

  // A good name is saved, listed, selected and bound to the shown group? No
  // group here: the root, so nothing is bound.
  page.RunModal = [](ui::TCustomForm& form) {
    auto& editor = dynamic_cast<addressbook::TfrmViewManager&>(form);
    editor.edtViewName->SetText(L"简洁");
    // Unchecking item 2 is expected to hide the grid's third column once the view is saved.
    editor.chkField->SetChecked(2, false);
    editor.btnNewPostClick(nullptr);
    return editor.ModalResult;
  };
  page.btnNewViewClick(nullptr);
  EXPECT_TRUE(std::filesystem::exists(Ini(u"简洁.cfg")));
  EXPECT_EQ(page.ccbView->Text(), L"简洁");
  EXPECT_FALSE(page.grdAddress->Columns()[2].Visible);
  // The new name is appended to the list after the default view in GBK with CRLF, and because the
  // root is selected no AddressView.ini binding file is created.
  EXPECT_EQ(base::text::FromGbk(ReadBytes(Ini(u"ViewList.ini"))), u"通用视图\r\n简洁\r\n");
  EXPECT_FALSE(std::filesystem::exists(Ini(u"AddressView.ini")));
}

TEST_F(AddressBookTest, ViewEditorMovesColumnsAndKeepsMarksByLine) {
  auto& page = Page();
  page.RunModal = [](ui::TCustomForm& form) {
    auto& editor = dynamic_cast<addressbook::TfrmViewManager&>(form);
    EXPECT_TRUE(editor.cbbViewName->Visible());
    EXPECT_EQ(editor.chkField->Item(0), L"姓名");
    editor.chkField->SetItemIndex(0);
    editor.chkFieldClick(nullptr);
    EXPECT_FALSE(editor.btnUp->Enabled());
    EXPECT_TRUE(editor.btnDown->Enabled());
    editor.chkField->SetChecked(0, false);
    editor.btnDownClick(nullptr);
    EXPECT_EQ(editor.chkField->Item(1), L"姓名");
    EXPECT_FALSE(editor.chkField->Checked(1));
    EXPECT_EQ(editor.chkField->ItemIndex(), 1);
    const int last = editor.chkField->Count() - 1;
    editor.chkField->SetItemIndex(last);
    editor.chkFieldClick(nullptr);
    EXPECT_FALSE(editor.btnDown->Enabled());
    editor.btnNewPostClick(nullptr);
    return editor.ModalResult;
  };
  page.btnEditViewClick(nullptr);
  dbgrid::TDBGridColumns& cols = page.grdAddress->Columns();
  // Saving applies the editor's order to the grid: mobile moves to the front and name, now second,
  // stays hidden.
  EXPECT_EQ(cols[0].FieldName, u"mobile");
  EXPECT_EQ(cols[1].FieldName, u"name");
  EXPECT_FALSE(cols[1].Visible);
}

}  // namespace
}  // namespace testing_addressbook
