// The export menu and the import: the files written read back in the import
// layout, a sheet imported with its new type made once, refused rows named,
// the progress dialog's count, a stop that keeps the rows so far, and files
// that do not open writing nothing.
#include "phrase_fixture.h"

#include <windows.h>

#include <algorithm>

#include "core/params/params.h"
#include "core/workbook/fake_workbook.h"
#include "core/workbook/xls_files.h"
#include "shared/importdlg/address_import.h"
#include "ui/seams/popup_menu.h"

namespace phrase_test {
namespace {

using Sheet = std::vector<std::vector<std::u16string>>;

class PhraseTransferTest : public PhrasePageTest {
 protected:
  PhraseTransferTest() {
    Exec(u"insert into phrasetype values (4, '节日'); insert into phrasetype values (9, 'Tom''s');"
         u"insert into phrase values (4, '新年快乐'); insert into phrase values (9, '生日快乐');"
         u"insert into phrase values (4, '中秋快乐');");
  }
  std::filesystem::path Out(const char* name) const { return root_ / "out" / name; }
  static Sheet Read(const std::filesystem::path& file) {
    core::workbook::TXlsWorkbookFiles files;
    auto book = files.Open(file);
    Sheet rows;
    for (int r = 1; r <= book->LastRow(); ++r) rows.push_back({book->CellText(r, 1), book->CellText(r, 2)});
    return rows;
  }
  // Imports the file chosen in the open dialog.
  void Import(const std::filesystem::path& file) {
    files_->Answer(file.wstring());
    Page().btnImportClick(nullptr);
  }
  std::wstring Memo() const { return shared::frmAddressImport ? shared::frmAddressImport->memError->Text() : L""; }
  std::wstring Progress() const { return shared::frmAddressImport->lblImport->Caption(); }
  std::vector<std::u16string> Phrases() {
    return Rows(u"select phrasetype.phrasetypename, phrase.phrasetext from phrase inner join phrasetype "
                u"on phrase.phrasetypeid = phrasetype.phrasetypeid order by phrase.rowid");
  }
};

TEST_F(PhraseTransferTest, ExportMenuOffersItsThreeEntries) {
  auto& page = Page();
  ui::TPopupScript script;
  page.btnExportClick(nullptr);
  ASSERT_EQ(script.Calls().size(), 1u);
  std::vector<std::wstring> texts;
  for (const ui::TPopupEntry& e : script.Calls()[0].Entries) texts.push_back(e.Text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"导出格式", L"导出当前类型短语", L"导出所有所有短语"}));
}

TEST_F(PhraseTransferTest, ExportsWriteTheImportLayout) {
  auto& page = Page();
  const Sheet heading{{u"短语内容", u"短语类型"}};
  struct Case {
    const char* file;
    int type;  // selected type, -1 for the root
    void (messaging::TfrmPhraseManage::*entry)(base::TComponent*);
    Sheet expected;
  };
  const Case cases[] = {
      {"layout.xls", 4, &messaging::TfrmPhraseManage::miExportNullClick, heading},
      {"festival.xls", 4, &messaging::TfrmPhraseManage::miExportTheGroupClick,
       {heading[0], {u"新年快乐", u"节日"}, {u"中秋快乐", u"节日"}}},
      {"quoted.xls", 9, &messaging::TfrmPhraseManage::miExportTheGroupClick, {heading[0], {u"生日快乐", u"Tom's"}}},
      {"all.xls", -1, &messaging::TfrmPhraseManage::miExportAllClick,
       {heading[0], {u"新年快乐", u"节日"}, {u"生日快乐", u"Tom's"}, {u"中秋快乐", u"节日"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SelectType(c.type);
    const auto before = boxes_->Calls().size();
    files_->Answer(Out(c.file).wstring());
    (page.*c.entry)(nullptr);
    ASSERT_EQ(boxes_->Calls().size(), before + 1);
    EXPECT_EQ(boxes_->Calls().back().Text, L"已经成功导出！");
    Sheet got = Read(Out(c.file));
    // The join's order is the database's: compare the rows below the heading as a set.
    std::sort(got.begin() + 1, got.end());
    Sheet want = c.expected;
    std::sort(want.begin() + 1, want.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(PhraseTransferTest, TypeExportWithTheRootSelectedWarnsAndWritesNothing) {
  auto& page = Page();
  SelectType(-1);
  files_->Answer(Out("none.xls").wstring());
  page.miExportTheGroupClick(nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"您没有选中短语类型！"});
  EXPECT_FALSE(std::filesystem::exists(Out("none.xls")));
}

TEST_F(PhraseTransferTest, ExportedPhrasesComeBackThroughTheImport) {
  auto& page = Page();
  files_->Answer(Out("all.xls").wstring());
  page.miExportAllClick(nullptr);
  Exec(u"delete from phrase");
  Import(Out("all.xls"));
  std::vector<std::u16string> got = Phrases();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::u16string>{u"Tom's|生日快乐", u"节日|中秋快乐", u"节日|新年快乐"}));
  EXPECT_EQ(Count(u"select count(*) from phrasetype"), 2);
}

TEST_F(PhraseTransferTest, SheetWithANewTypeCreatesItOnce) {
  auto& page = Page();
  SelectType(4);
  // A stop flag left over from an earlier import is cleared when this one starts.
  shared::AddressImportDialog(ui::Application)->Cancelled = true;
  boxes_->Answer(IDYES);
  Import(Fixture("phrases.xls"));
  // Row 4 (empty first cell) is skipped without a word; row 6 has no type and
  // goes to the type selected then: 会议, which row 3 made and the tree then
  // selected; row 7 (161 characters) is refused.
  EXPECT_EQ(Phrases(), (std::vector<std::u16string>{u"节日|新年快乐", u"Tom's|生日快乐", u"节日|中秋快乐",
                                                    u"节日|新年快乐，万事如意！", u"会议|明天上午九点开会",
                                                    u"会议|会议室改在三楼", u"会议|It's Tom's party",
                                                    u"会议|请准时参加"}));
  EXPECT_EQ(Rows(u"select phrasetypeid from phrasetype where phrasetypename = '会议'"),
            std::vector<std::u16string>{u"10"});
  EXPECT_EQ(TypeNodes(), (std::vector<std::wstring>{L"节日", L"Tom's", L"会议"}));
  const std::wstring memo = Memo();
  EXPECT_NE(memo.find(L"导入开始"), std::wstring::npos) << memo;
  EXPECT_NE(memo.find(L"第7行数据由于数据不符合标准无法导入！"), std::wstring::npos) << memo;
  EXPECT_EQ(memo.find(L"第4行"), std::wstring::npos) << memo;
  EXPECT_NE(memo.find(L"导入完成"), std::wstring::npos) << memo;
  EXPECT_EQ(Progress(), L"导入进度：7/7");
  EXPECT_TRUE(shared::frmAddressImport->btnClose->Enabled());
  // Seven rows never reach a checkpoint: the stop flag was cleared, nothing asked.
  EXPECT_FALSE(shared::frmAddressImport->Cancelled);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(page.ImportDialog(), shared::frmAddressImport);
}

TEST_F(PhraseTransferTest, RowsWithoutTypeAreReportedWhenTheRootIsSelected) {
  core::workbook::TFakeWorkbookFiles fake;
  fake.Put("typeless.xls", {{u"Sheet1", {{u"短语内容", u"短语类型"}, {u"无类型一", u""}, {u"无类型二", u""}}}});
  auto& page = Page();
  page.Files = &fake;
  SelectType(-1);
  Import("typeless.xls");
  const std::wstring memo = Memo();
  EXPECT_NE(memo.find(L"第2行数据由于数据不符合标准无法导入！"), std::wstring::npos) << memo;
  EXPECT_NE(memo.find(L"第3行数据由于数据不符合标准无法导入！"), std::wstring::npos) << memo;
  EXPECT_EQ(Count(u"select count(*) from phrase"), 3);
}

TEST_F(PhraseTransferTest, HeadingOnlySheetCountsZeroOfZero) {
  Page();
  Import(Fixture("heading_only.xls"));
  EXPECT_EQ(Progress(), L"导入进度：0/0");
  EXPECT_EQ(Count(u"select count(*) from phrase"), 3);
  EXPECT_TRUE(shared::frmAddressImport->btnClose->Enabled());
}

TEST_F(PhraseTransferTest, StopAtACheckpointKeepsTheRowsSoFar) {
  Page();
  shared::TfrmAddressImport* dialog = shared::AddressImportDialog(ui::Application);
  // "终止导入" is pressed while the import runs: the click waits in the queue
  // until the first checkpoint lets the window breathe.
  PostMessageW(dialog->btnCancel->Handle(), BM_CLICK, 0, 0);
  boxes_->Answer(IDYES);
  Import(Fixture("thirty_five.xls"));
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"您真的终止当前导入进程吗？"});
  const std::vector<std::u16string> kept =
      Rows(u"select phrasetext from phrase where phrasetypeid = (select phrasetypeid from phrasetype "
           u"where phrasetypename = '批量') order by rowid");
  ASSERT_EQ(kept.size(), 10u);
  EXPECT_EQ(kept.front(), u"第1条短语");
  EXPECT_EQ(kept.back(), u"第10条短语");
  // The dialog says how many rows were kept.
  EXPECT_NE(Memo().find(L"10"), std::wstring::npos) << Memo();
  EXPECT_TRUE(dialog->btnClose->Enabled());
  EXPECT_FALSE(data_->conData->InTransaction());
}

TEST_F(PhraseTransferTest, FileThatDoesNotOpenWritesNothing) {
  Page();
  for (const std::filesystem::path& file : {Fixture("damaged.xls"), Out("missing.xls")}) {
    SCOPED_TRACE(file.string());
    const auto before = boxes_->Calls().size();
    Import(file);
    ASSERT_EQ(boxes_->Calls().size(), before + 1);
    const std::wstring shown = boxes_->Calls().back().Text;
    EXPECT_EQ(shown.rfind(L"打开文件失败！", 0), 0u) << shown;
    EXPECT_NE(shown.find(file.filename().wstring()), std::wstring::npos) << shown;
  }
  EXPECT_EQ(Count(u"select count(*) from phrase"), 3);
  EXPECT_EQ(Count(u"select count(*) from phrasetype"), 2);
  // No import began.
  EXPECT_EQ(shared::frmAddressImport, nullptr);
}

TEST_F(PhraseTransferTest, CancelledFileDialogDoesNothing) {
  Page();
  files_->Answer(std::nullopt);
  Page().btnImportClick(nullptr);
  EXPECT_EQ(shared::frmAddressImport, nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace phrase_test

namespace phrase_test {
namespace {

TEST_F(PhraseTransferTest, NewTypesOfOneSheetTakeIdsPastTheTypesInUse) {
  // Types that came with the database, and the counter as delivered.
  Exec(u"delete from phrase; delete from phrasetype;"
       u"insert into phrasetype values (1,'节日祝福'),(2,'会议通知'),(3,'客户关怀'),(4,'促销活动');");
  core::gParam.ptypesequence = 0;
  Page();
  SelectType(2);
  Import(Fixture("phrases.xls"));
  EXPECT_EQ(Rows(u"select phrasetypeid, phrasetypename from phrasetype order by phrasetypeid"),
            (std::vector<std::u16string>{u"1|节日祝福", u"2|会议通知", u"3|客户关怀", u"4|促销活动", u"5|节日", u"6|会议"}));
  EXPECT_EQ(Count(u"select count(*) from phrase where phrasetypeid = 6"), 4);
  const std::wstring memo = Memo();
  EXPECT_EQ(memo.find(L"第3行"), std::wstring::npos) << memo;
  EXPECT_NE(memo.find(L"第7行数据由于数据不符合标准无法导入！"), std::wstring::npos) << memo;
}

}  // namespace
}  // namespace phrase_test
