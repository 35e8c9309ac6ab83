// "导入记录" and "导出格式" through the page: a sheet saved by a spreadsheet
// program, the exported template read back, a damaged file, a stop at a
// checkpoint and the clearing of the list.
#include "excel_sms_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>

#include "base/text/encoding.h"
#include "core/workbook/xls_files.h"
#include "mainwindow/main_form.h"
#include "messaging/send_sms_all.h"
#include "shared/importdlg/address_import.h"
#include "support/window/message_pump.h"

namespace excelsms_test {
namespace {

class ImportTest : public ExcelSmsFixture {
 protected:
  // Writes `bytes` as the file `name` in the test's folder and chooses it in
  // 导入记录: the import must refuse it with one box, titled 错误, that starts
  // with 打开文件失败！ and names the file. Gives that box's text.
  ::testing::AssertionResult RefusedWithItsName(const wchar_t* name, const std::string& bytes, std::wstring& text) {
    const std::filesystem::path path = temp_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const std::size_t before = boxes_->Calls().size();
    Import(path.wstring());
    if (boxes_->Calls().size() != before + 1) return ::testing::AssertionFailure() << "not one box";
    const ui::TMessageBoxCall& box = boxes_->Calls().back();
    text = box.Text;
    if (box.Caption != L"错误") return ::testing::AssertionFailure() << "the box is not titled 错误";
    if (text.find(L"打开文件失败！") != 0) return ::testing::AssertionFailure() << "the box does not start with 打开文件失败！";
    if (text.find(name) == std::wstring::npos) return ::testing::AssertionFailure() << "the file is not named";
    return ::testing::AssertionSuccess();
  }
};

// The memo's lines, each without the date and time some of them start with.
std::vector<std::wstring> MemoLines() {
  std::vector<std::wstring> lines;
  const std::wstring text = shared::frmAddressImport->memError->Text();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

bool EndsWith(const std::wstring& line, const std::wstring& tail) {
  return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}


TEST_F(ImportTest, ASheetSavedByASpreadsheetProgramListsItsValidRowsAndReportsTheOthers) {
  Import(Fixture("messages97.xls"));
  ASSERT_EQ(files_.Calls().size(), 1u);
  EXPECT_EQ(files_.Calls()[0].Filter, L"Excel files (*.xls)|*.xls");
  EXPECT_TRUE(boxes_->Calls().empty()) << base::text::ToUtf8(base::text::FromWide(boxes_->Calls()[0].Text));

  EXPECT_EQ(Listed(), (Texts{u"13800000001", u"18900000003", u"01062345678", u"13900000008"}));
  EXPECT_EQ(Rows(), (Texts{kUnknownRow, u"13800000001|4|0||", u"18900000003|4|0||", u"01062345678|4|0||",
                           u"13900000008|4|0||"}));
  ASSERT_NE(shared::frmAddressImport, nullptr);
  const std::vector<std::wstring> lines = MemoLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(EndsWith(lines[0], L"开始导入!"));
  EXPECT_EQ(lines[1], L"第5行短信超出可发送长度，无法导入！");
  EXPECT_EQ(lines[2], L"第6行短信号码无效,无法导入！");
  EXPECT_EQ(lines[3], L"第9行短信超出可发送长度，无法导入！");
  EXPECT_TRUE(EndsWith(lines[4], L"导入完成"));
  EXPECT_EQ(shared::frmAddressImport->lblImport->Caption(), L"导入进度：8/8");
  EXPECT_TRUE(shared::frmAddressImport->btnClose->Enabled());
  EXPECT_FALSE(page_->Busy());
}

TEST_F(ImportTest, TheExportedTemplateHoldsTheTwoTitlesAndImportsAsNothing) {
  const std::wstring file = (temp_ / L"模板.xls").wstring();
  files_.Answer(file);
  page_->BitBtn1->Click();
  ASSERT_EQ(BoxTexts(), (std::vector<std::wstring>{L"已经成功导出！"}));
  core::workbook::TXlsWorkbookFiles files;
  auto book = files.Open(file);
  EXPECT_EQ(book->LastRow(), 1);
  EXPECT_EQ(book->CellText(1, 1), u"手机号码");
  EXPECT_EQ(book->CellText(1, 2), u"短信内容");

  // The template as it is, and the same saved by a spreadsheet program.
  for (const std::wstring& sheet : {file, Fixture("titles97.xls")}) {
    Import(sheet);
    EXPECT_EQ(shared::frmAddressImport->lblImport->Caption(), L"导入进度：0/0");
    EXPECT_EQ(shared::frmAddressImport->pbImport->Max(), 0);
    const std::vector<std::wstring> lines = MemoLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(EndsWith(lines[0], L"开始导入!"));
    EXPECT_TRUE(EndsWith(lines[1], L"导入完成"));
  }
  EXPECT_EQ(Rows(), (Texts{kUnknownRow}));
  EXPECT_EQ(BoxTexts().size(), 1u) << "nothing said beyond the export's notice";
}

TEST_F(ImportTest, AFileThatIsDamagedOrNoWorkbookSaysWhyAndWritesNothing) {
  std::ifstream in(std::filesystem::path(Fixture("messages97.xls")), std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(whole.size(), 4096u);
  const struct {
    const wchar_t* name;
    std::string bytes;
  } files[] = {
      {L"截断.xls", whole.substr(0, whole.size() / 2)},
      {L"文本.xls", "13800000001,hello\r\n"},
      {L"空.xls", ""},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(f.name)));
    std::wstring text;
    ASSERT_TRUE(RefusedWithItsName(f.name, f.bytes, text));
    EXPECT_GT(text.size(), std::wstring(L"打开文件失败！").size() + (temp_ / f.name).wstring().size() + 2)
        << "a reason follows the name";
  }
  // A missing file too.
  Import((temp_ / L"没有.xls").wstring());
  EXPECT_EQ(boxes_->Calls().back().Text.find(L"打开文件失败！"), 0u);
  EXPECT_EQ(Rows(), (Texts{kUnknownRow}));
  EXPECT_EQ(shared::frmAddressImport, nullptr) << "the import never began";
}

// A newer .xlsx workbook or a .csv text chosen in 导入记录 (whatever its
// name ends in: the dialog's *.xls lists only the name) says what the file
// is and that only Excel 97-2003 .xls workbooks are read.
TEST_F(ImportTest, AnXlsxOrCsvFileSaysOnlyExcel97To2003XlsIsRead) {
  const struct {
    const wchar_t* name;
    std::string bytes;
    const wchar_t* is;
  } files[] = {
      {L"短信.xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", L".xlsx"},
      {L"另存.xls", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", L".xlsx"},
      {L"短信.csv", "手机号码,短信内容\r\n13800000001,hello\r\n", L".csv"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(f.name)));
    std::wstring text;
    ASSERT_TRUE(RefusedWithItsName(f.name, f.bytes, text));
    EXPECT_NE(text.find(f.is), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(text));
    EXPECT_NE(text.find(L"只能读取 Excel 97-2003 工作簿（.xls 文件）"), std::wstring::npos)
        << base::text::ToUtf8(base::text::FromWide(text));
  }
  EXPECT_EQ(Rows(), (Texts{kUnknownRow})) << "nothing was written";
}

TEST_F(ImportTest, AStopAtACheckpointKeepsTheRowsImportedSoFar) {
  // Written by our own writer: titles and 25 valid rows.
  const std::filesystem::path file = temp_ / L"25.xls";
  {
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Create();
    book->SetText(1, 1, u"手机号码");
    book->SetText(1, 2, u"短信内容");
    for (int i = 1; i <= 25; ++i) {
      book->SetNumber(i + 1, 1, 13800000000.0 + i);
      book->SetText(i + 1, 2, u"通知");
    }
    book->SaveAs(file);
  }
  // "终止导入" is pressed as the import starts: the click waits in the queue
  // until the first checkpoint lets the message loop turn.
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(page_);
  boxes_->Answer(IDYES);
  PostMessageW(dialog->btnCancel->Handle(), BM_CLICK, 0, 0);
  Import(file.wstring());

  ASSERT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您真的终止当前导入进程吗？"}));
  ASSERT_EQ(Listed().size(), 10u) << "the ten rows before the checkpoint are kept";
  EXPECT_EQ(Listed().back(), u"13800000010");
  EXPECT_TRUE(dialog->btnClose->Enabled());
  EXPECT_TRUE(EndsWith(MemoLines().back(), L"导入完成"));

  // The next import starts afresh: not stopped by the earlier press.
  Import(file.wstring());
  EXPECT_EQ(Listed().size(), 35u);
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(ImportTest, ClearingRemovesTheListedRowsOfTheAccountOnly) {
  AddWaiting(u"demo", u"13800000001", u"一");
  AddWaiting(u"demo", u"13800000002", u"二");
  AddWaiting(u"other", u"13800000003", u"别的帐户");
  Exec(u"insert into smssendlist (loginid, sendlist, sendtext, listcount, sendstatus, smsfolder) "
       u"values ('demo', '13800000004', '已发送', 1, 1, 2)");
  page_->FormShow(nullptr);
  EXPECT_EQ(Listed(), (Texts{u"13800000001", u"13800000002"}));
  page_->btnClear->Click();
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Rows(), (Texts{kUnknownRow, u"13800000003|4|0||", u"13800000004|2|1||"}))
      << "a batch whose outcome is unknown is not the page's to clear";
  EXPECT_TRUE(boxes_->Calls().empty()) << "no question is asked";
}

TEST_F(ImportTest, ThePageShownOnItsOwnGoesBackToItsTabWithTheSendPage) {
  mainwindow::TfrmMainForm& main = *mainwindow::frmMainForm;
  ASSERT_EQ(page_->Parent(), messaging::frmSendSMSAll->pnlSendExcel);
  for (int round = 0; round < 2; ++round) {
    main.actExcelSMS->Execute();
    EXPECT_EQ(page_->Parent(), main.pnlMain) << "shown on its own by its action";
    main.actSendSMS->Execute();
    EXPECT_EQ(page_->Parent(), messaging::frmSendSMSAll->pnlSendExcel) << "back on the send page's second tab";
    EXPECT_TRUE(page_->Visible());
    EXPECT_EQ(messaging::frmExcelSMS, page_) << "one page all along";
  }
}

// The tab at the foot of the send page, clicked as a person clicks it.
void ClickTab(ui::TPageControl& pages, int index) {
  RECT r{};
  SendMessageW(pages.Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(pages.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(pages.Handle(), WM_LBUTTONUP, 0, at);
  testing_window::PumpFor(100);
}

TEST_F(ImportTest, RowsStoredMeanwhileShowWhenThePageComesToTheFront) {
  // Rows the compose page keeps for another try (a single number refused)
  // belong to this list too.
  mainwindow::TfrmMainForm& main = *mainwindow::frmMainForm;
  messaging::TfrmSendSMSAll& sendPage = *messaging::frmSendSMSAll;
  ClickTab(*sendPage.pgSMSType, 1);
  ASSERT_EQ(sendPage.pgSMSType->ActivePage(), sendPage.TabSheet2);
  EXPECT_TRUE(Listed().empty());
  Exec(u"insert into smssendlist (loginid, sendlist, sendtext, listcount, sendstatus, smsfolder) "
       u"values ('demo', '13800000001', '一', 1, 0, 3)");
  ClickTab(*sendPage.pgSMSType, 0);
  ClickTab(*sendPage.pgSMSType, 1);
  EXPECT_EQ(Listed(), (Texts{u"13800000001"})) << "its tab chosen again";

  AddWaiting(u"demo", u"13800000002", u"二");
  main.actExcelSMS->Execute();
  EXPECT_EQ(Listed(), (Texts{u"13800000001", u"13800000002"})) << "shown on its own";
  AddWaiting(u"demo", u"13800000003", u"三");
  main.actExcelSMS->Execute();
  EXPECT_EQ(Listed().size(), 3u) << "shown on its own again";
  EXPECT_TRUE(boxes_->Calls().empty());
}

}  // namespace
}  // namespace excelsms_test
