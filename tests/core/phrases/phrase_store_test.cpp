// The phrase store on a freshly delivered database: type names with quotes
// stored as given, the largest id, counting per type, and the three export
// queries with their headings and bound values.
#include <gtest/gtest.h>

#include "core/db/db_fixture.h"
#include "core/phrases/phrase_store.h"
#include "core/workbook/fake_workbook.h"
#include "core/workbook/query_export.h"

namespace {

using namespace core::phrases;

// Seeds two types and three phrases: two under type 4 and one under type 9.
class PhraseStoreTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Exec(u"insert into phrasetype values (4, '节日'), (9, '会议')");
    Exec(u"insert into phrase values (4, '新年快乐'), (4, '中秋快乐'), (9, '明天九点开会')");
  }
  // The cells of the sheet an export query gives, row by row.
  std::vector<std::vector<std::u16string>> Exported(core::db::TADOQuery& q) {
    // The query is opened here, so callers hand it over unopened.
    q.Open();
    core::workbook::TFakeWorkbookFiles files;
    auto book = files.Create();
    // The result goes through a saved and reopened workbook, so what is read back is what the file
    // holds. Row 1 is the heading.
    core::workbook::WriteQueryResult(q, *book);
    book->SaveAs("out.xls");
    auto read = files.Open("out.xls");
    std::vector<std::vector<std::u16string>> rows;
    for (int r = 1; r <= read->LastRow(); ++r) rows.push_back({read->CellText(r, 1), read->CellText(r, 2)});
    return rows;
  }
};

TEST_F(PhraseStoreTest, TypesAreListedAndAddedWithTheirNamesAsGiven) {
  EXPECT_EQ(LargestPhraseTypeId(*con_), 9);
  // The name holds single and double quotes and must come back unchanged. The call returns 1 for
  // the one row it adds.
  EXPECT_EQ(InsertPhraseType(*con_, 10, u"O'Brien's \"祝福\""), 1);
  const auto types = ReadPhraseTypes(*con_);
  // The new type is listed third, after the seeded 4 and 9.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[2].Id, 10);
  EXPECT_EQ(types[2].Name, u"O'Brien's \"祝福\"");
  // An id in use is refused, not doubled.
  EXPECT_ANY_THROW(InsertPhraseType(*con_, 4, u"又一个"));
  EXPECT_EQ(Scalar(u"select count(*) from phrasetype"), u"3");
}

TEST_F(PhraseStoreTest, EmptyTableHasNoLargestId) {
  Exec(u"delete from phrasetype");
  // An empty table gives no value rather than 0.
  EXPECT_EQ(LargestPhraseTypeId(*con_), std::nullopt);
}

TEST_F(PhraseStoreTest, CountsAndDeletesPerType) {
  EXPECT_EQ(CountPhrases(*con_, 4), 2);
  EXPECT_EQ(CountPhrases(*con_, 9), 1);
  // A type with no phrases, here 5, counts 0.
  EXPECT_EQ(CountPhrases(*con_, 5), 0);
  // Deleting type 9 returns 1, and type 4 stays.
  EXPECT_EQ(DeletePhraseType(*con_, 9), 1);
  EXPECT_EQ(Scalar(u"select count(*) from phrasetype where phrasetypeid = 9"), u"0");
  EXPECT_EQ(Scalar(u"select count(*) from phrasetype where phrasetypeid = 4"), u"1");
}

TEST_F(PhraseStoreTest, ListingOfOneTypeCanBeEditedInPlace) {
  auto& q = Query(u"");
  // Opens the rows of type 4 in a form that takes Append and Post, and a row posted there lands in
  // the table.
  OpenPhrases(q, 4);
  EXPECT_EQ(q.RecordCount(), 2);
  q.Append();
  q.FieldByName(u"phrasetypeid").SetAsInteger(4);
  q.FieldByName(u"phrasetext").SetAsString(u"It's 元宵");
  q.Post();
  // The apostrophe is doubled only in this check's SQL literal; the stored text is "It's 元宵".
  EXPECT_EQ(Scalar(u"select count(*) from phrase where phrasetypeid = 4 and phrasetext = 'It''s 元宵'"), u"1");
  EXPECT_EQ(Scalar(u"select count(*) from phrase where phrasetypeid = 9"), u"1");
}

TEST_F(PhraseStoreTest, ExportsGiveTheImportLayout) {
  Exec(u"insert into phrasetype values (12, 'A''s')");
  Exec(u"insert into phrase values (12, '带引号的')");
  using Rows = std::vector<std::vector<std::u16string>>;
  const Rows heading{{u"短语内容", u"短语类型"}};
  {
    auto& q = Query(u"");
    SetTemplateExport(q);
    EXPECT_EQ(Exported(q), heading);
  }
  {
    // The type's name as the tree shows it, apostrophe and all.
    auto& q = Query(u"");
    SetTypeExport(q, 12, u"A's");
    EXPECT_EQ(Exported(q), (Rows{heading[0], {u"带引号的", u"A's"}}));
    // The same query is set again for another type, and only that type's rows come out.
    SetTypeExport(q, 4, u"节日");
    EXPECT_EQ(Exported(q), (Rows{heading[0], {u"新年快乐", u"节日"}, {u"中秋快乐", u"节日"}}));
  }
  {
    auto& q = Query(u"");
    // Heading plus all four phrases. Their order is not checked, so rows are looked up with find.
    SetAllExport(q);
    const Rows all = Exported(q);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], heading[0]);
    EXPECT_NE(std::find(all.begin(), all.end(), std::vector<std::u16string>{u"明天九点开会", u"会议"}), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), std::vector<std::u16string>{u"带引号的", u"A's"}), all.end());
  }
}

}  // namespace
