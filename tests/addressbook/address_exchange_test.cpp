// The address page's spreadsheet roads driven as a user drives them: the
// file dialogs scripted, the progress dialog's stop clicked through the
// message loop, the sheets written by LibreOffice (see
// tests/core/addressbook/sheets/README.md) or, where said, by our writer.
#include <windows.h>

#include "address_book_fixture.h"
#include "addressbook/uni_import.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/workbook/biff8_stream.h"
#include "core/workbook/xls_files.h"
#include "shared/importdlg/address_import.h"
#include "ui/dialogs/file_dialogs.h"

namespace testing_addressbook {
namespace {

using Texts = std::vector<std::wstring>;

std::wstring Sheet(const char* name) {
  return (std::filesystem::path(SMS_TEST_DATA_DIR) / name).wstring();
}

Texts MemoLines(const shared::TfrmAddressImport& dialog) {
  Texts lines;
  for (int i = 0; i < dialog.memError->LineCount(); ++i) lines.push_back(dialog.memError->Line(i));
  return lines;
}

bool Holds(const Texts& lines, const std::wstring& text) {
  for (const std::wstring& line : lines)
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

class ExchangeTest : public AddressBookTest {
 protected:
  ExchangeTest() { Exec(u"insert into customergroup values (3, '朋友'); insert into customergroup values (7, '同事');"); }
  // A fresh script of the message boxes (the old one ends first).
  void NewBoxes(std::vector<int> answers = {}) {
    boxes_.reset();
    boxes_ = std::make_unique<ui::TMessageBoxScript>(std::move(answers));
  }
  void ImportFile(const std::wstring& file) {
    ui::TFileDialogScript dialogs;
    dialogs.Answer(file);
    Page().mniDefaultImportClick(nullptr);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].Filter, L"Excel files (*.xls)|*.xls");
  }
  // Row texts of a saved workbook, for the exports.
  std::vector<Texts> ReadBook(const std::filesystem::path& file) {
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Open(file);
    std::vector<Texts> rows;
    for (int r = 1; r <= book->LastRow(); ++r) {
      Texts row;
      for (int c = 1; c <= 14; ++c) row.push_back(base::text::ToWide(book->CellText(r, c)));
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ExchangeTest, ImportMenuEntriesAreEnabled) {
  auto& page = Page();
  for (ui::TMenuItem* item : {page.mniDefaultImport, page.mniUniImport, page.miExportNull, page.miExportTheGroup})
    EXPECT_TRUE(item->Enabled()) << item->Name();
  EXPECT_TRUE(page.btnEmport->Enabled());
  EXPECT_TRUE(page.btnExport->Enabled());
  EXPECT_FALSE(page.miExportAll->Visible());
}

// A group export's sheet: the progress dialog shows every row counted, the
// refused rows' lines, and ends with 关闭 enabled; groups are made once by name.
TEST_F(ExchangeTest, DefaultImportReportsInTheDialogAndMakesGroupsOnce) {
  auto& page = Page();
  SelectGroup(7);
  // The dialog left by an earlier import: stopped, 关闭 enabled.
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(&page);
  dialog->Cancelled = true;
  dialog->btnClose->SetEnabled(true);

  ImportFile(Sheet("default_group.xls"));
  EXPECT_EQ(shared::frmAddressImport, dialog) << "one dialog, reused";
  EXPECT_FALSE(dialog->Cancelled);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：7/7");
  EXPECT_TRUE(dialog->btnClose->Enabled());
  const Texts lines = MemoLines(*dialog);
  EXPECT_TRUE(Holds(lines, L"开始导入!"));
  EXPECT_TRUE(Holds(lines, L"第5行数据由于数据不符合标准无法导入！"));
  EXPECT_TRUE(Holds(lines, L"第6行数据由于数据不符合标准无法导入！"));
  EXPECT_FALSE(Holds(lines, L"第7行"));
  EXPECT_TRUE(Holds(lines, L"导入完成"));

  EXPECT_EQ(Count(u"select count(*) from customer"), 4);
  EXPECT_EQ(Count(u"select count(*) from customergroup where customergroupname = '新同学'"), 1);
  const std::u16string made = Scalar(u"select customergroupid from customergroup where customergroupname = '新同学'");
  EXPECT_EQ(made, u"8") << "the next id past the largest in use";
  EXPECT_EQ(Scalar(u"select customergroupid from customer where name = '孙丽'"), u"(8)");
  EXPECT_EQ(Scalar(u"select customergroupid from customer where name = '赵刚'"), u"(7)");
  EXPECT_EQ(Scalar(u"select birthday from customer where name = '赵刚'"), u"<null>");
  // The tree shows the new group.
  ui::TTreeNode* root = page.treAddressGroup->Items().GetFirstNode();
  Texts names;
  for (int i = 0; i < root->Count(); ++i) names.push_back(root->Item(i)->Text());
  EXPECT_EQ(names, (Texts{L"朋友", L"同事", L"新同学"}));
}

TEST_F(ExchangeTest, HeaderOnlySheetShowsZeroOfZero) {
  ImportFile(Sheet("header_only.xls"));
  ASSERT_NE(shared::frmAddressImport, nullptr);
  EXPECT_EQ(shared::frmAddressImport->lblImport->Caption(), L"导入进度：0/0");
  EXPECT_TRUE(Holds(MemoLines(*shared::frmAddressImport), L"导入完成"));
  EXPECT_EQ(Count(u"select count(*) from customer"), 0);
}

TEST_F(ExchangeTest, DamagedFileSaysSoAndWritesNothing) {
  const std::filesystem::path damaged = root_ / "ini" / "damaged.xls";
  std::string bytes = ReadBytes(std::filesystem::path(Sheet("default_group.xls")));
  bytes.resize(bytes.size() / 2);
  WriteBytes(damaged, bytes);
  for (const std::filesystem::path& file : {damaged, root_ / "ini" / "none.xls"}) {
    NewBoxes();
    ImportFile(file.wstring());
    const Texts texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(L"打开文件失败！", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(file.wstring()), std::wstring::npos);
    EXPECT_EQ(Count(u"select count(*) from customer"), 0);
    EXPECT_EQ(shared::frmAddressImport, nullptr) << "the progress dialog is not even made";
  }
}

// 25 rows of our own writer's. The operator's click on 终止导入 waits in the
// queue until the checkpoint of row 11 (10 rows done) handles it; the
// question is answered Yes: those 10 rows stay and the dialog says so.
TEST_F(ExchangeTest, StopAtCheckpointKeepsTheRowsAndSaysHowMany) {
  core::workbook::TSheetModel model;
  model.Rows.push_back({std::u16string(u"姓名"), std::u16string(u"组名"), std::u16string(u"性别"), std::u16string(u"生日"),
                        std::u16string(u"手机号")});
  for (int i = 10; i < 35; ++i)
    model.Rows.push_back({base::text::FromUtf8("人" + std::to_string(i)), std::monostate{}, std::monostate{},
                          std::monostate{}, base::text::FromUtf8("139000000" + std::to_string(i))});
  const std::filesystem::path file = root_ / "ini" / "big.xls";
  WriteBytes(file, core::workbook::XlsFileBytes(model));

  auto& page = Page();
  SelectGroup(3);
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(&page);
  PostMessageW(dialog->btnCancel->Handle(), BM_CLICK, 0, 0);
  NewBoxes({IDYES});
  ImportFile(file.wstring());
  const Texts texts = BoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"您真的终止当前导入进程吗？");
  EXPECT_EQ(Count(u"select count(*) from customer where customergroupid = '(3)'"), 10);
  EXPECT_TRUE(Holds(MemoLines(*dialog), L"10"));
  EXPECT_EQ(dialog->lblImport->Caption(), L"导入进度：10/25");
  EXPECT_TRUE(dialog->btnClose->Enabled());
}

TEST_F(ExchangeTest, ExportsWriteTheDefaultLayout) {
  Exec(u"insert into customer (customergroupid, name, mobile, txtuserdef1) values ('(3)(7)', '甲', '13800000001', '游泳');"
       u"insert into customer (customergroupid, name, mobile) values ('(7)', '乙', '13800000002');");
  Exec(u"update customergroup set customergroupname = 'O''Neil' where customergroupid = 7");
  auto& page = Page();
  page.UserDefCaption[0] = L"爱好";
  struct Case {
    const char* what;
    void (addressbook::TfrmAddressManage::*handler)(base::TComponent*);
    std::size_t rows;
    const wchar_t* groupHeader;
    const wchar_t* firstGroup;
  };
  SelectGroup(7);
  const Case cases[] = {
      {"template", &addressbook::TfrmAddressManage::miExportNullClick, 1, L"组名", L""},
      {"group", &addressbook::TfrmAddressManage::miExportTheGroupClick, 3, L"组名", L"O'Neil"},
      {"all", &addressbook::TfrmAddressManage::miExportAllClick, 3, L"组编号", L"(3)(7)"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = root_ / "ini" / (std::string(c.what) + ".xls");
    NewBoxes();
    ui::TFileDialogScript dialogs;
    dialogs.Answer(file.wstring());
    (page.*c.handler)(nullptr);
    EXPECT_EQ(BoxTexts(), Texts{L"已经成功导出！"}) << c.what;
    const std::vector<Texts> rows = ReadBook(file);
    ASSERT_EQ(rows.size(), c.rows) << c.what;
    EXPECT_EQ(rows[0][0], L"姓名");
    EXPECT_EQ(rows[0][1], c.groupHeader) << c.what;
    EXPECT_EQ(rows[0][4], L"手机号");
    EXPECT_EQ(rows[0][8], L"公司");
    EXPECT_EQ(rows[0][9], L"爱好");
    if (c.rows > 1) {
      EXPECT_EQ(rows[1][1], c.firstGroup) << c.what;
      EXPECT_EQ(rows[1][9], L"游泳");
    }
  }
  // The root selected: no group to export.
  page.treAddressGroup->SetSelected(page.treAddressGroup->Items().GetFirstNode());
  NewBoxes();
  ui::TFileDialogScript none;
  page.miExportTheGroupClick(nullptr);
  EXPECT_EQ(BoxTexts(), Texts{L"您没有选中通讯录组！"});
  EXPECT_TRUE(none.Calls().empty());
}

TEST_F(ExchangeTest, FindOrCreateGroupGoesByTheExactNameInTheTree) {
  Exec(u"insert into customergroup values (12, '客户')");
  auto& page = Page();
  struct Case {
    const wchar_t* name;
    int id;
  };
  // Made groups take ids past the largest in use (12), whatever the counter says.
  for (const Case& c : {Case{L"同事", 7}, Case{L"客户", 12}, Case{L"新组", 13}, Case{L"新组", 13}, Case{L"新 组", 14},
                        Case{L"O'Neil]", 15}})
    EXPECT_EQ(page.FindOrCreateGroup(c.name), c.id) << base::text::Utf8FromWide(c.name);
  EXPECT_EQ(Scalar(u"select customergroupname from customergroup where customergroupid = 15"), u"O'Neil]");
  EXPECT_THROW(page.FindOrCreateGroup(L"  "), std::exception);
  EXPECT_EQ(Count(u"select count(*) from customergroup"), 6);
}

class UniImportTest : public ExchangeTest {
 protected:
  Texts Column(ui::TListView* list, int column) {
    Texts out;
    for (int i = 0; i < list->ItemCount(); ++i) out.push_back(list->Item(i)->ColumnText(column));
    return out;
  }
  // Runs `steps` on the dialog the page shows for 任意格式导入.
  void WithDialog(const std::function<void(addressbook::TfrmUniImport&)>& steps) {
    auto& page = Page();
    page.RunModal = [&](ui::TCustomForm& form) {
      auto& dialog = static_cast<addressbook::TfrmUniImport&>(form);
      dialog.Show();
      steps(dialog);
      return static_cast<int>(ui::mrCancel);
    };
    page.mniUniImportClick(nullptr);
  }
};

TEST_F(UniImportTest, PreviewMatchAndImport) {
  Exec(u"update customeruserdef set beused = 1, fieldcaption = '单位' where fieldname = 'txtuserdef2'");
  WithDialog([&](addressbook::TfrmUniImport& d) {
    EXPECT_EQ(d.Caption(), L"地址簿导入");
    EXPECT_EQ(Column(d.lstMap, 0), (Texts{L"姓名", L"性别", L"手机号", L"职位", L"生日", L"所在单位", L"地址", L"邮政编码",
                                          L"单位"}));
    EXPECT_EQ(d.cbbTargetGroup->Count(), 2);

    // Nothing chosen yet.
    d.btnImportClick(nullptr);
    EXPECT_EQ(BoxTexts().back(), L"未选择Excel文件！");

    ui::TFileDialogScript dialogs;
    dialogs.Answer(Sheet("any_layout.xls"));
    d.btnSelectClick(nullptr);
    EXPECT_EQ(dialogs.Calls().at(0).Filter, L"Microsoft Excel Files (*.xls)|*.xls|(*.*)|*.*");
    EXPECT_EQ(Column(d.lstSheets, 0), (Texts{L"客户名单", L"无表头"}));
    EXPECT_EQ(Column(d.lstSource, 0), (Texts{L"手机号", L"客户名称", L"出生]日期", L"单位", L"F5"}));
    EXPECT_EQ(d.lstPreview->ItemCount(), 9) << "rows 2..10";
    EXPECT_EQ(d.lstPreview->ColumnCount(), 5);
    EXPECT_EQ(d.lstPreview->Item(8)->ColumnText(1), L"客户9");

    // Without the header row: F1..F5 and rows 1..10.
    d.chkFirstLine->SetChecked(false);
    EXPECT_EQ(Column(d.lstSource, 0), (Texts{L"F1", L"F2", L"F3", L"F4", L"F5"}));
    EXPECT_EQ(d.lstPreview->ItemCount(), 10);
    d.chkFirstLine->SetChecked(true);

    d.cbbTargetGroup->SetItemIndex(1);
    d.btnImportClick(nullptr);
    EXPECT_EQ(BoxTexts().back(), L"未完成字段匹配！");
    EXPECT_EQ(Count(u"select count(*) from customer"), 0);

    // 自动匹配 takes only equal captions: 手机号 and 单位.
    d.btnAutoClick(nullptr);
    EXPECT_EQ(Column(d.lstMap, 1), (Texts{L"", L"", L"手机号", L"", L"", L"", L"", L"", L"单位"}));
    // By hand: 姓名 := 客户名称, 生日 := 出生]日期; then 单位 taken back with ">".
    d.lstMap->SetItemIndex(0);
    d.lstSource->SetItemIndex(1);
    d.btnLeft->Click();
    d.lstMap->SetItemIndex(4);
    d.lstSource->SetItemIndex(2);
    d.btnLeft->Click();
    d.lstMap->SetItemIndex(8);
    d.btnRight->Click();
    EXPECT_EQ(Column(d.lstMap, 1), (Texts{L"客户名称", L"", L"手机号", L"", L"出生]日期", L"", L"", L"", L""}));

    d.btnImportClick(nullptr);
    EXPECT_EQ(BoxTexts().back(), L"数据已经成功导入！");
    EXPECT_FALSE(d.btnImport->Enabled());
    EXPECT_EQ(d.pnlHint->Caption(), L"导入完毕！");
  });
  EXPECT_EQ(Count(u"select count(*) from customer where customergroupid = '(7)'"), 12);
  EXPECT_EQ(Scalar(u"select name from customer where mobile = '13800000012'"), u"客户12");
  EXPECT_EQ(Scalar(u"select substr(birthday,1,10) from customer where mobile = '13800000002'"), u"1980-01-02");
  EXPECT_EQ(Scalar(u"select birthday from customer where mobile = '13800000003'"), u"<null>");
  EXPECT_EQ(Count(u"select count(*) from customer where txtuserdef2 is not null"), 0);
}

TEST_F(UniImportTest, FileThatDoesNotOpenIsNamedWithItsReason) {
  const std::filesystem::path damaged = root_ / "ini" / "damaged.xls";
  std::string bytes = ReadBytes(std::filesystem::path(Sheet("any_layout.xls")));
  bytes.resize(bytes.size() / 3);
  WriteBytes(damaged, bytes);
  WithDialog([&](addressbook::TfrmUniImport& d) {
    ui::TFileDialogScript dialogs;
    dialogs.Answer(damaged.wstring());
    d.btnSelectClick(nullptr);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back().rfind(L"打开文件失败！", 0), 0u);
    EXPECT_NE(BoxTexts().back().find(damaged.wstring()), std::wstring::npos);
    EXPECT_EQ(d.lstSheets->ItemCount(), 0);
  });
}

// The any-layout import reports in the shared progress dialog. The dialog
// stands open from an earlier import (stopped, 关闭 enabled) and disabled, as
// a modal window opened since leaves it. The operator's click on 终止导入
// waits in the queue until the checkpoint of 10 rows done handles it: the
// flag was cleared at the start, 关闭 is disabled, the progress dialog takes
// input and the any-layout dialog does not. Answered Yes: the ten rows
// before the checkpoint stay and the dialog says how many.
TEST_F(UniImportTest, StopAtCheckpointKeepsTheRowsAndSaysHowMany) {
  auto& page = Page();
  shared::TfrmAddressImport* progress = shared::AddressImportDialog(&page);
  progress->Show();
  progress->Cancelled = true;
  progress->btnClose->SetEnabled(true);
  EnableWindow(progress->Handle(), FALSE);
  struct Seen {
    bool clicked = false, cancelled = true, closeEnabled = true, progressEnabled = false, uniEnabled = true;
    std::wstring label;
  } seen;
  WithDialog([&](addressbook::TfrmUniImport& d) {
    ui::TFileDialogScript dialogs;
    dialogs.Answer(Sheet("any_layout.xls"));
    d.btnSelectClick(nullptr);
    d.cbbTargetGroup->SetItemIndex(1);
    d.btnAutoClick(nullptr);
    ASSERT_EQ(d.Targets()[2].Match, u"手机号");
    const HWND uni = d.Handle();
    progress->btnCancel->OnClick = [&seen, progress, uni](base::TComponent* sender) {
      seen = {true,
              progress->Cancelled,
              progress->btnClose->Enabled(),
              IsWindowEnabled(progress->Handle()) != FALSE,
              IsWindowEnabled(uni) != FALSE,
              progress->lblImport->Caption()};
      progress->btnCancelClick(sender);
    };
    PostMessageW(progress->btnCancel->Handle(), BM_CLICK, 0, 0);
    NewBoxes({IDYES});
    d.btnImportClick(nullptr);
    EXPECT_EQ(BoxTexts(), Texts{L"您真的终止当前导入进程吗？"}) << "no word of success";
    EXPECT_FALSE(d.btnImport->Enabled()) << "the kept rows are not imported twice";
    EXPECT_EQ(d.pnlHint->Caption(), L"导入完毕！");
    EXPECT_TRUE(IsWindowEnabled(uni));
  });
  ASSERT_TRUE(seen.clicked) << "the click was handled during the import";
  EXPECT_FALSE(seen.cancelled);
  EXPECT_FALSE(seen.closeEnabled);
  EXPECT_TRUE(seen.progressEnabled);
  EXPECT_FALSE(seen.uniEnabled);
  EXPECT_EQ(seen.label, L"导入进度：10/12");

  EXPECT_EQ(Count(u"select count(*) from customer where customergroupid = '(7)'"), 10);
  EXPECT_EQ(Scalar(u"select max(mobile) from customer"), u"13800000010");
  EXPECT_EQ(progress->lblImport->Caption(), L"导入进度：10/12");
  EXPECT_TRUE(progress->btnClose->Enabled());
  EXPECT_FALSE(progress->btnCancel->Enabled());
  // Besides the start and end lines (which carry the time), a line gives the
  // ten rows kept.
  bool saysHowMany = false;
  for (const std::wstring& line : MemoLines(*progress))
    if (line.find(L"开始导入") == std::wstring::npos && line.find(L"导入完成") == std::wstring::npos &&
        line.find(L"10") != std::wstring::npos)
      saysHowMany = true;
  EXPECT_TRUE(saysHowMany);
}

// A value too long for its column (性别 holds 2 characters, "客户1" has 3)
// stores nothing and says why, and the progress dialog is ended, not left
// with 关闭 disabled.
TEST_F(UniImportTest, ValueTooLongStoresNothingAndEndsTheProgress) {
  WithDialog([&](addressbook::TfrmUniImport& d) {
    ui::TFileDialogScript dialogs;
    dialogs.Answer(Sheet("any_layout.xls"));
    d.btnSelectClick(nullptr);
    d.cbbTargetGroup->SetItemIndex(1);
    d.btnAutoClick(nullptr);
    d.lstMap->SetItemIndex(1);
    d.lstSource->SetItemIndex(1);
    d.btnLeft->Click();
    ASSERT_EQ(d.Targets()[1].Match, u"客户名称");
    NewBoxes();
    d.btnImportClick(nullptr);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].rfind(L"导入失败，错误信息为：", 0), 0u) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find(L"第2行"), std::wstring::npos) << BoxTexts()[0];
    EXPECT_TRUE(d.btnImport->Enabled());
    EXPECT_TRUE(IsWindowEnabled(d.Handle()));
  });
  EXPECT_EQ(Count(u"select count(*) from customer"), 0);
  ASSERT_NE(shared::frmAddressImport, nullptr);
  EXPECT_TRUE(shared::frmAddressImport->btnClose->Enabled());
  EXPECT_TRUE(Holds(MemoLines(*shared::frmAddressImport), L"第2行"));
}

}  // namespace
}  // namespace testing_addressbook
