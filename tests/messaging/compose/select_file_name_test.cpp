// The spreadsheet picker over an in-memory workbook: the sheet list, the
// preview with and without a title row, the column choices, cancel at each
// step, finish, and a file that does not open; then "Excel导入" reading
// the chosen column through the page.
#include "compose_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/text/wide.h"
#include "core/workbook/fake_workbook.h"
#include "messaging/compose/select_file_name.h"
#include "support/temp_folder.h"
#include "ui/dialogs/file_dialogs.h"

namespace compose_test {
namespace {

// Ten used rows and three used columns; row 1 holds titles.
core::workbook::TFakeSheet NumbersSheet() {
  // Rows 2 to 10 hold "1380000000" plus the digit r - 1, so row 2 gives 13800000001 and row 10
  // gives 13800000009; only row 4 has "x" in the third column.
  core::workbook::TFakeSheet sheet{u"客户", {{u"手机", u"姓名", u"备注"}}};
  for (int r = 2; r <= 10; ++r)
    sheet.Cells.push_back({u"1380000000" + std::u16string(1, static_cast<char16_t>(u'0' + r - 1)),
                           u"name" + std::u16string(1, static_cast<char16_t>(u'0' + r)), r == 4 ? u"x" : u""});
  return sheet;
}

class SelectFileNameTest : public ComposeFixture {
 protected:
  SelectFileNameTest() {
    // The picker takes files_, which is declared before picker_, so the picker is destroyed first
    // and never outlives the files it reads; the second sheet has no cells.
    files_.Put("book.xls", {NumbersSheet(), core::workbook::TFakeSheet{u"空表", {}}});
    picker_ = std::make_unique<messaging::TfrmSelectFileName>(nullptr, files_);
  }
  // The three helpers read back what the picker shows: the list view's column captions, its first
  // column top to bottom, and a combo box's items in order.
  std::vector<std::wstring> ColumnTitles() const {
    std::vector<std::wstring> t;
    for (int c = 0; c < picker_->lv_1->ColumnCount(); ++c) t.push_back(picker_->lv_1->Column(c).Caption);
    return t;
  }
  std::vector<std::wstring> FirstColumn() const {
    std::vector<std::wstring> t;
    for (int i = 0; i < picker_->lv_1->ItemCount(); ++i) t.push_back(picker_->lv_1->CellText(i, 0));
    return t;
  }
  std::vector<std::wstring> Combo(ui::TComboBox* c) const {
    std::vector<std::wstring> t;
    for (int i = 0; i < c->Count(); ++i) t.push_back(c->Item(i));
    return t;
  }
  core::workbook::TFakeWorkbookFiles files_;
  std::unique_ptr<messaging::TfrmSelectFileName> picker_;
};

TEST_F(SelectFileNameTest, PreviewRowsWithAndWithoutTitleRow) {
  ASSERT_TRUE(picker_->OpenWorkbook(L"book.xls"));
  EXPECT_EQ(picker_->ChkListBox_1->Count(), 2);
  EXPECT_EQ(picker_->ChkListBox_1->Item(0), L"客户");
  EXPECT_EQ(picker_->ChkListBox_1->ItemIndex(), 0);
  // Without a title row the columns are named by position, and the preview stops at six of the ten
  // rows.
  EXPECT_EQ(ColumnTitles(), (std::vector<std::wstring>{L"A1", L"A2", L"A3"}));
  EXPECT_EQ(FirstColumn(), (std::vector<std::wstring>{L"手机", L"13800000001", L"13800000002", L"13800000003",
                                                      L"13800000004", L"13800000005"}))
      << "rows 1 to 6";
  // Row index 3, column 2 is the fourth sheet row's third cell, the only one holding "x".
  EXPECT_EQ(picker_->lv_1->CellText(3, 2), L"x");

  // Checking the title row moves row 1 into the column captions and into the column combo, and the
  // preview then starts at row 2.
  picker_->chk_titleset->SetChecked(true);
  EXPECT_EQ(ColumnTitles(), (std::vector<std::wstring>{L"手机", L"姓名", L"备注"}));
  EXPECT_EQ(FirstColumn(), (std::vector<std::wstring>{L"13800000001", L"13800000002", L"13800000003",
                                                      L"13800000004", L"13800000005"}))
      << "rows 2 to 6";
  EXPECT_EQ(Combo(picker_->cbb_1), (std::vector<std::wstring>{L"手机", L"姓名", L"备注"}));

  // The empty sheet previews nothing.
  picker_->ChkListBox_1->SetItemIndex(1);
  // The click handler is called directly after the index changes so the preview is rebuilt for the
  // empty sheet.
  picker_->ChkListBox_11Click(nullptr);
  EXPECT_EQ(picker_->lv_1->ColumnCount(), 0);
  EXPECT_EQ(picker_->lv_1->ItemCount(), 0);
}

TEST_F(SelectFileNameTest, StepsFinishAndCancelAtEachStep) {
  ASSERT_TRUE(picker_->OpenWorkbook(L"book.xls"));
  // Button3 is next on step 0 and finish on step 1, Button2 goes back, and Button4 cancels.
  picker_->Button3Click(nullptr);  // next
  EXPECT_EQ(picker_->WizardStep, 1);
  EXPECT_FALSE(picker_->Panel5->Visible());
  EXPECT_TRUE(picker_->Panel7->Visible());
  EXPECT_TRUE(picker_->Button2->Enabled());
  EXPECT_EQ(picker_->Button3->Caption(), L"完成(&F)");
  // With no title row the column choices are the positional names, and the first is selected.
  EXPECT_EQ(Combo(picker_->cbb_1), (std::vector<std::wstring>{L"A1", L"A2", L"A3"}));
  EXPECT_EQ(picker_->cbb_1->ItemIndex(), 0);
  // cbb_3 is enabled only while chk_settime is checked.
  EXPECT_FALSE(picker_->cbb_3->Enabled());
  picker_->chk_settime->SetChecked(true);
  EXPECT_TRUE(picker_->cbb_3->Enabled());

  picker_->Button2Click(nullptr);  // back
  EXPECT_EQ(picker_->WizardStep, 0);
  EXPECT_TRUE(picker_->Panel5->Visible());
  EXPECT_FALSE(picker_->Button2->Enabled());
  EXPECT_EQ(picker_->Button3->Caption(), L"下一步(&N)");

  picker_->Button3Click(nullptr);
  // The first click moves to step 1 and the second finishes, which sets mrOk and returns the
  // wizard to step 0.
  picker_->Button3Click(nullptr);  // finish
  EXPECT_EQ(picker_->ModalResult, ui::mrOk);
  EXPECT_EQ(picker_->WizardStep, 0);
  EXPECT_NE(picker_->Workbook(), nullptr) << "finish leaves the workbook for the caller";

  // Step 0 cancels straight after opening and step 1 after one next; each pass uses a fresh picker
  // over the same files_.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    messaging::TfrmSelectFileName picker(nullptr, files_);
    ASSERT_TRUE(picker.OpenWorkbook(L"book.xls"));
    if (step == 1) picker.Button3Click(nullptr);
    picker.Button4Click(nullptr);
    EXPECT_EQ(picker.ModalResult, ui::mrCancel);
    EXPECT_EQ(picker.Workbook(), nullptr) << "cancel releases the workbook";
  }
}

TEST_F(SelectFileNameTest, AFileThatDoesNotOpenEndsThePicker) {
  EXPECT_FALSE(picker_->OpenWorkbook(L"missing.xls"));
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  // rfind with position 0 only matches at the start, so this checks that the text begins with the
  // failure message.
  EXPECT_EQ(boxes_->Calls()[0].Text.rfind(L"打开文件失败！", 0), 0u);
  EXPECT_NE(boxes_->Calls()[0].Text.find(L"missing.xls"), std::wstring::npos) << "the file is named";
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"错误");
  EXPECT_EQ(boxes_->Calls()[0].Flags, 0x40010u);
  EXPECT_EQ(picker_->Workbook(), nullptr);
  EXPECT_EQ(picker_->ChkListBox_1->Count(), 0);

  // Through the page: one box, nothing listed, no picker shown.
  page_->WorkbookFiles = &files_;
  ui::TFileDialogScript dialogs;
  dialogs.Answer(L"missing.xls");
  page_->btnExcelImportClick(nullptr);
  // The total is two because the box from the direct OpenWorkbook call above is still in the
  // record.
  EXPECT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(page_->lstMobileList->Count(), 0);
  ASSERT_EQ(dialogs.Calls().size(), 1u);
  EXPECT_TRUE(dialogs.Calls()[0].Options & ui::ofNoChangeDir) << "the open dialog keeps the current folder";
}

TEST_F(SelectFileNameTest, ExcelImportReadsTheChosenColumnBelowTheTitle) {
  ASSERT_TRUE(picker_->OpenWorkbook(L"book.xls"));
  picker_->chk_titleset->SetChecked(true);
  picker_->Button3Click(nullptr);
  picker_->Button3Click(nullptr);
  // With the title row set and the wizard finished, the page reads the first column from row 2 to
  // row 10.
  page_->ImportFromPicker(*picker_);
  EXPECT_EQ(page_->lblMobileCount->Caption(), L"9") << "rows 2 to 10, the title skipped";
  EXPECT_EQ(page_->MobileList().front(), L"13800000001");
  EXPECT_EQ(picker_->Workbook(), nullptr) << "released after reading";

  // Without the title row the title cell is read and refused as no number.
  page_->btnClearMobileListClick(nullptr);
  messaging::TfrmSelectFileName again(nullptr, files_);
  ASSERT_TRUE(again.OpenWorkbook(L"book.xls"));
  again.Button3Click(nullptr);
  // Index 1 is the second column, whose cells are names, so every row, title included, is refused.
  again.cbb_1->SetItemIndex(1);  // the name column: nothing valid
  again.Button3Click(nullptr);
  page_->ImportFromPicker(again);
  EXPECT_EQ(page_->lstMobileList->Count(), 0);
}

TEST_F(SelectFileNameTest, ExcelImportStartsAtTheFirstRowUnlessItIsTheTitleRow) {
  // A sheet whose first row already holds a number: read as data it is
  // listed, marked as the title row it is not.
  files_.Put("plain.xls", {core::workbook::TFakeSheet{u"号码", {{u"13900000001"}, {u"13900000002"}, {u"13900000003"}}}});
  const struct {
    bool titleRow;
    std::vector<std::wstring> listed;
  } cases[] = {
      {false, {L"13900000001", L"13900000002", L"13900000003"}},
      {true, {L"13900000002", L"13900000003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titleRow ? "title row" : "no title row");
    page_->btnClearMobileListClick(nullptr);
    messaging::TfrmSelectFileName picker(nullptr, files_);
    ASSERT_TRUE(picker.OpenWorkbook(L"plain.xls"));
    picker.chk_titleset->SetChecked(c.titleRow);
    picker.Button3Click(nullptr);
    picker.Button3Click(nullptr);
    ASSERT_EQ(picker.ModalResult, ui::mrOk);
    page_->ImportFromPicker(picker);
    EXPECT_EQ(page_->MobileList(), c.listed);
    EXPECT_EQ(page_->lblMobileCount->Caption(), std::to_wstring(c.listed.size()));
  }
}

// Excel导入 of a newer .xlsx workbook or of a .csv text, read from disk as
// the page does: the box says what the file is and that only Excel 97-2003
// .xls workbooks are read, not only "打开文件失败！".
TEST_F(SelectFileNameTest, AnXlsxOrCsvFileSaysOnlyExcel97To2003XlsIsRead) {
  // The files are written to a real folder so that the page opens them from disk.
  testing_support::TempFolder dir;
  const struct {
    const wchar_t* name;
    std::string bytes;
    const wchar_t* is;
  } files[] = {
      {L"号码.xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", L".xlsx"},
      {L"号码.csv", "13800000001\r\n13800000002\r\n", L".csv"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(base::text::Utf8FromWide(f.name));
    const std::filesystem::path path = dir / f.name;
    std::ofstream(path, std::ios::binary) << f.bytes;
    // The box record is reset for each file, so Calls()[0] is the box for this file only.
    boxes_.emplace();
    ui::TFileDialogScript dialogs;
    dialogs.Answer(path.wstring());
    page_->WorkbookFiles = nullptr;  // the files on disk
    page_->btnExcelImportClick(nullptr);
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    const ui::TMessageBoxCall& box = boxes_->Calls()[0];
    EXPECT_EQ(box.Caption, L"错误");
    EXPECT_EQ(box.Flags, 0x40010u);
    EXPECT_EQ(box.Text.rfind(L"打开文件失败！", 0), 0u) << base::text::Utf8FromWide(box.Text);
    EXPECT_NE(box.Text.find(f.name), std::wstring::npos) << "the file is named";
    // The box has to name the file's own extension as well as the failure and the .xls-only
    // notice.
    EXPECT_NE(box.Text.find(f.is), std::wstring::npos) << base::text::Utf8FromWide(box.Text);
    EXPECT_NE(box.Text.find(L"只能读取 Excel 97-2003 工作簿（.xls 文件）"), std::wstring::npos)
        << base::text::Utf8FromWide(box.Text);
    EXPECT_EQ(page_->lstMobileList->Count(), 0);
  }
}

}  // namespace
}  // namespace compose_test
