// The import progress dialog driven as an import drives it, with the clicks
// an operator would make arriving through the message loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "shared/importdlg/address_import.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace shared {
namespace {

class ImportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { app = std::make_unique<ui::TApplication>(); }
  void TearDown() override {
    app.reset();
    EXPECT_EQ(frmAddressImport, nullptr) << "the dialog goes with its owner";
  }
  std::unique_ptr<ui::TApplication> app;
};

void Click(ui::TButton* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }

TEST_F(ImportDialogTest, DesignedStateAndOneInstance) {
  TfrmAddressImport* dialog = AddressImportDialog(ui::Application);
  EXPECT_EQ(AddressImportDialog(ui::Application), dialog);
  EXPECT_EQ(dialog->Caption(), L"数据导入");
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：");
  EXPECT_EQ(dialog->lblOutput->Caption(), L"过程输出：");
  EXPECT_EQ(dialog->btnCancel->Caption(), L"终止导入");
  EXPECT_EQ(dialog->btnClose->Caption(), L"关闭");
  EXPECT_FALSE(dialog->btnClose->Enabled());
  EXPECT_FALSE(dialog->Cancelled);
  EXPECT_EQ(dialog->FormStyle(), ui::TFormStyle::fsStayOnTop);
}

// A stop asked at one checkpoint and refused, asked again ten rows later and
// accepted; the end says how many rows were kept and enables 关闭.
TEST_F(ImportDialogTest, StopIsAskedAtCheckpointsOnlyAndEndsTheImport) {
  ui::TMessageBoxScript boxes({IDNO, IDYES});
  TfrmAddressImport* dialog = AddressImportDialog(ui::Application);
  dialog->BeginImport(35);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：0/35");
  EXPECT_EQ(dialog->pbImport->Max(), 35);

  Click(dialog->btnCancel);
  int done = 0;
  bool stopped = false;
  while (!stopped && done < 35) stopped = dialog->RowDone(++done, 35);
  EXPECT_TRUE(dialog->Cancelled);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(done, 20) << "No at row 10, Yes at row 20";
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].Text, L"您真的终止当前导入进程吗？");
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：20/35");
  EXPECT_EQ(dialog->pbImport->Position(), 20);

  EXPECT_FALSE(dialog->btnClose->Enabled());
  dialog->Close();
  EXPECT_TRUE(dialog->Visible()) << "the title bar does not close a running import";

  dialog->EndImport(35, 17, true);
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：35/35");
  EXPECT_EQ(dialog->pbImport->Position(), 35);
  EXPECT_TRUE(dialog->btnClose->Enabled());
  ASSERT_GE(dialog->memError->LineCount(), 2);
  EXPECT_NE(dialog->memError->Text().find(L"17"), std::wstring::npos);
  EXPECT_NE(dialog->memError->Text().find(L"导入完成"), std::wstring::npos);

  Click(dialog->btnClose);
  ui::Application->ProcessMessages();
  EXPECT_FALSE(dialog->Visible());
}

// The instance lives on: a second import starts with the flag cleared,
// 关闭 disabled and the memo emptied, so it is not stopped by the first one's
// click, and an import of no rows still reads 0/0.
TEST_F(ImportDialogTest, NextImportStartsClean) {
  ui::TMessageBoxScript boxes({IDYES});
  TfrmAddressImport* dialog = AddressImportDialog(ui::Application);
  dialog->BeginImport(5);
  Click(dialog->btnCancel);
  ui::Application->ProcessMessages();
  ASSERT_TRUE(dialog->Cancelled);
  dialog->AddLine(L"第3行数据由于数据不符合标准无法导入！");
  dialog->EndImport(5, 5, false);

  dialog->BeginImport(0);
  EXPECT_FALSE(dialog->Cancelled);
  EXPECT_FALSE(dialog->btnClose->Enabled());
  EXPECT_EQ(dialog->memError->Text(), L"");
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：0/0");
  bool stopped = false;
  for (int r = 1; r <= 10 && !stopped; ++r) stopped = dialog->RowDone(r, 10);
  EXPECT_FALSE(stopped);
  EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace
}  // namespace shared
