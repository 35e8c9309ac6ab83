// Importing filled-in message sheets into waiting messages on a freshly
// delivered database: a sheet saved by a spreadsheet program (see
// fixtures/README.md), one holding titles only, sheets written by our own
// writer for the checkpoints and a stop, and a row the database refuses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/decimal.h"
#include "core/db/db_fixture.h"
#include "core/excelsms/sheet_import.h"
#include "core/excelsms/waiting_store.h"
#include "core/messaging/messaging_params.h"
#include "core/workbook/xls_files.h"

namespace core::excelsms {
namespace {

using Texts = std::vector<std::u16string>;

std::filesystem::path Fixture(const char* name) {
  return std::filesystem::path(SMS_TEST_DATA_DIR) / "fixtures" / name;
}

class SheetImportTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    params_ = messaging_test::DefaultParams();
    params_.LoginID = u"demo";
  }

  // Imports the book in one transaction, as the page does; lines and the
  // progress calls are kept.
  TSheetImportResult Import(core::workbook::IWorkbook& book, int stopAtDone = -1) {
    TWaitingMessageWriter writer(*con_, params_.LoginID);
    writer.Begin();
    TSheetImportHooks hooks;
    hooks.Line = [this](const std::u16string& line) { lines_.push_back(line); };
    hooks.RowDone = [this, stopAtDone](int done, int total) {
      progress_.push_back(base::text::Decimal(done) + u"/" + base::text::Decimal(total));
      return done == stopAtDone;
    };
    const TSheetImportResult result = ImportSheetMessages(book, params_, writer, hooks);
    writer.Commit();
    return result;
  }

  // Every stored row: "number|text|folder|status|listcount|account".
  Texts StoredRows() {
    auto& q = Query(u"select sendlist, sendtext, smsfolder, sendstatus, listcount, loginid from smssendlist "
                    u"order by \"编号\"");
    q.Open();
    Texts rows;
    for (q.First(); !q.Eof(); q.Next()) {
      std::u16string row;
      for (int f = 0; f < q.FieldCount(); ++f) row += (f ? u"|" : u"") + q.Fields(f).AsString();
      rows.push_back(row);
    }
    return rows;
  }

  // A sheet of our own writer: titles, then `count` valid rows.
  std::unique_ptr<core::workbook::IWorkbook> OurSheet(int count) {
    auto book = files_.Create();
    book->SetText(1, 1, u"手机号码");
    book->SetText(1, 2, u"短信内容");
    for (int i = 0; i < count; ++i) {
      book->SetText(i + 2, 1, u"138" + std::u16string(8 - base::text::Decimal(i + 1).size(), u'0') +
                                  base::text::Decimal(i + 1));
      book->SetText(i + 2, 2, u"第" + base::text::Decimal(i + 1) + u"条");
    }
    const auto file = dir_ / "ours.xls";
    book->SaveAs(file);
    return files_.Open(file);
  }

  TgParams params_;
  core::workbook::TXlsWorkbookFiles files_;
  Texts lines_;
  Texts progress_;
};

TEST_F(SheetImportTest, ASheetSavedByASpreadsheetProgramGivesItsValidRowsAndALinePerRefusedRow) {
  auto book = files_.Open(Fixture("messages97.xls"));
  const TSheetImportResult result = Import(*book);

  // The rows of messages.fods that pass: numbers typed as numbers read as
  // their digits, numbers typed as text as they stand.
  EXPECT_EQ(StoredRows(), (Texts{u"13800000001|您好，明天上午九点开会。|4|0|1|demo",
                                 u"18900000003|电信号码的短信|4|0|1|demo",
                                 u"01062345678|" + std::u16string(56, u'固') + u"|4|0|1|demo",
                                 u"13900000008|" + std::u16string(70, u'满') + u"|4|0|1|demo"}));
  // Row 4 has no number and leaves no line; row 9 is a fixed-line number
  // with 57 characters (its limit is 56).
  EXPECT_EQ(lines_, (Texts{u"第5行短信超出可发送长度，无法导入！", u"第6行短信号码无效,无法导入！",
                           u"第9行短信超出可发送长度，无法导入！"}));
  EXPECT_EQ(result.Total, 8);
  EXPECT_EQ(result.Imported, 4);
  EXPECT_EQ(result.Refused, 3);
  EXPECT_FALSE(result.Stopped);
  // Progress is heard after the stored rows only (rows 2, 3, 7 and 8).
  EXPECT_EQ(progress_, (Texts{u"1/8", u"2/8", u"6/8", u"7/8"}));
  EXPECT_EQ(Scalar(u"select count(*) from smssendlist where sendtext = '第二张表的短信'"), u"0")
      << "only the first sheet is read";
}

TEST_F(SheetImportTest, ASheetOfTitlesOnlyImportsNothingAndCountsNoRows) {
  for (const bool fromProgram : {true, false}) {
    SCOPED_TRACE(fromProgram ? "spreadsheet program" : "our writer");
    auto book = fromProgram ? files_.Open(Fixture("titles97.xls")) : OurSheet(0);
    EXPECT_EQ(SheetDataRows(*book), 0);
    const TSheetImportResult result = Import(*book);
    EXPECT_EQ(result.Total, 0);
    EXPECT_EQ(result.Imported, 0);
    EXPECT_TRUE(lines_.empty());
    EXPECT_TRUE(progress_.empty());
    EXPECT_TRUE(StoredRows().empty());
  }
}

TEST_F(SheetImportTest, AStopAtACheckpointKeepsTheRowsStoredSoFar) {
  auto book = OurSheet(25);
  const TSheetImportResult result = Import(*book, 10);
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(result.Total, 25);
  EXPECT_EQ(result.Imported, 10);
  const Texts rows = StoredRows();
  ASSERT_EQ(rows.size(), 10u) << "the rows before the stop are committed";
  EXPECT_EQ(rows.front(), u"13800000001|第1条|4|0|1|demo");
  EXPECT_EQ(rows.back(), u"13800000010|第10条|4|0|1|demo");
}

TEST_F(SheetImportTest, AWriterLeftWithoutCommitKeepsNothing) {
  auto book = OurSheet(3);
  {
    TWaitingMessageWriter writer(*con_, params_.LoginID);
    writer.Begin();
    ImportSheetMessages(*book, params_, writer, {});
  }
  EXPECT_TRUE(StoredRows().empty());
  EXPECT_FALSE(con_->InTransaction());
}

// A sink that refuses one number, as a database refusing a value would.
class RefusingSink : public TWaitingRowSink {
 public:
  explicit RefusingSink(std::u16string refused) : refused_(std::move(refused)) {}
  void Append(const std::u16string& number, const std::u16string&) override {
    if (number == refused_) throw std::runtime_error("constraint failed");
    taken.push_back(number);
  }
  Texts taken;

 private:
  std::u16string refused_;
};

TEST_F(SheetImportTest, ARowTheStoreRefusesLeavesItsLineAndTheImportGoesOn) {
  auto book = OurSheet(3);
  RefusingSink sink(u"13800000002");
  TSheetImportHooks hooks;
  hooks.Line = [this](const std::u16string& line) { lines_.push_back(line); };
  hooks.RowDone = [this](int done, int total) {
    progress_.push_back(base::text::Decimal(done) + u"/" + base::text::Decimal(total));
    return false;
  };
  const TSheetImportResult result = ImportSheetMessages(*book, params_, sink, hooks);
  EXPECT_EQ(sink.taken, (Texts{u"13800000001", u"13800000003"}));
  EXPECT_EQ(lines_, (Texts{u"第3行数据由于数据不符合标准无法导入！"}));
  EXPECT_EQ(progress_, (Texts{u"1/3", u"2/3", u"3/3"})) << "a failed row counts as handled";
  EXPECT_EQ(result.Imported, 2);
  EXPECT_EQ(result.Refused, 1);
}

}  // namespace
}  // namespace core::excelsms
