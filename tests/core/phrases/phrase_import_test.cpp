// The phrase sheet import on a fresh database: which rows are stored under
// which type, which are reported by their sheet row, which are skipped, the
// progress every ten rows, and a stop that keeps what was stored.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/db/db_fixture.h"
#include "core/phrases/phrase_import.h"
#include "core/workbook/fake_workbook.h"

namespace {

using namespace core::phrases;
using Cells = std::vector<std::vector<std::u16string>>;

class PhraseImportTest : public dbtest::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Type 4 is seeded under the same name the hook's map starts with, so a row naming 节日 lands in
    // an existing row of phrasetype.
    Exec(u"insert into phrasetype values (4, '节日')");
    // Records every name the import asks for, throws for 坏 so a type cannot be had, and hands out
    // a fresh id for any other unknown name. The map starts with one entry, so the first new name
    // gets 99 + 1 = 100 and a second would get 101.
    hooks_.TypeIdOf = [this](const std::u16string& name) {
      asked_.push_back(name);
      if (name == u"坏") throw std::runtime_error("no such type");
      auto it = types_.find(name);
      if (it == types_.end()) it = types_.emplace(name, 99 + static_cast<int>(types_.size())).first;  // new types from 100
      return it->second;
    };
    // Stands for the type selected in the tree; an empty value means no type is selected.
    hooks_.SelectedTypeId = [this] { return selected_; };
    hooks_.Refused = [this](int row) { refused_.push_back(row); };
    // Records each progress call in order and checks that the import is still inside its
    // transaction when it reports. Returning true asks the import to stop, which happens only when
    // the count equals stopAt_ (-1 matches no count).
    hooks_.RowDone = [this](int done, int total) {
      done_.push_back({done, total});
      EXPECT_TRUE(con_->InTransaction());
      return stopAt_ == done;
    };
  }
  // Puts the cells as Sheet1 of p.xls in fake workbook files and imports that sheet through the
  // fixture's connection with the current hooks.
  TPhraseImportResult Run(Cells cells) {
    core::workbook::TFakeWorkbookFiles files;
    files.Put("p.xls", {{u"Sheet1", std::move(cells)}});
    return ImportPhrases(*con_, *files.Open("p.xls"), hooks_);
  }
  // Joins the stored phrases in insertion order as "typeid:text;", so a whole table is compared in
  // one expectation.
  std::u16string Stored() {
    auto& q = Query(u"select phrasetypeid, phrasetext from phrase order by rowid");
    q.Open();
    std::u16string out;
    for (; !q.Eof(); q.Next()) out += q.Fields(0).AsString() + u":" + q.Fields(1).AsString() + u";";
    return out;
  }
  // A heading plus `rows` rows of one type. The letter is 'A' + i % 26, so row 1 gets 'B', row 26
  // gets 'A', and texts repeat every 26 rows.
  static Cells Numbered(int rows, const std::u16string& type) {
    Cells cells{{u"短语内容", u"短语类型"}};
    for (int i = 1; i <= rows; ++i) cells.push_back({u"短语" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), type});
    return cells;
  }

  TPhraseImportHooks hooks_;
  std::map<std::u16string, int> types_{{u"节日", 4}};
  std::optional<int> selected_ = 4;
  int stopAt_ = -1;
  std::vector<std::u16string> asked_;
  std::vector<int> refused_;
  std::vector<std::pair<int, int>> done_;
};

// 会议 is asked for on each row that names it, and the map gives both rows 100. The row with an
// empty type asks nothing and takes the selected type 4.
TEST_F(PhraseImportTest, RowsGoToTheirNamedTypeOrTheSelectedOne) {
  const auto r = Run({{u"短语内容", u"短语类型"},
                      {u"新年快乐", u"节日"},
                      {u"明天开会", u"会议"},
                      {u"无类型", u""},
                      {u"再开会", u"会议"}});
  EXPECT_EQ(Stored(), u"4:新年快乐;100:明天开会;4:无类型;100:再开会;");
  EXPECT_EQ(r.Total, 4);
  EXPECT_EQ(r.Stored, 4);
  EXPECT_EQ(r.Refused, 0);
  EXPECT_FALSE(r.Stopped);
  EXPECT_EQ(asked_, (std::vector<std::u16string>{u"节日", u"会议", u"会议"}));
  // Once the import returns, no transaction is left open.
  EXPECT_FALSE(con_->InTransaction());
}

// Refused rows are numbered as sheet rows, with the heading as row 1, so the first row below it is
// 2.
TEST_F(PhraseImportTest, RowsThatDoNotFitAreReportedByTheirSheetRow) {
  selected_.reset();  // the root is selected: no type for rows without one
  const std::u16string longest(160, u'长');  // the stored limit of a phrase
  const auto r = Run({{u"短语内容", u"短语类型"},
                      {u"无类型", u""},                              // row 2: no type
                      {longest + u"!", u"节日"},                     // row 3: 161 characters
                      {u"类型出错", u"坏"},                          // row 4: the type cannot be had
                      {longest, u"节日"},                            // row 5: 160 characters fit
                      {u"新类型", u"会议"}});                        // row 6: a new type
  EXPECT_EQ(refused_, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(r.Refused, 3);
  EXPECT_EQ(r.Stored, 2);
  EXPECT_EQ(Stored(), u"4:" + longest + u";100:新类型;");
  // A phrase too long for its column does not make its type (row 3 asks nothing).
  EXPECT_EQ(asked_, (std::vector<std::u16string>{u"坏", u"节日", u"会议"}));
  // Each row below the heading reports progress, refused ones included, against a total of five.
  EXPECT_EQ(done_, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

TEST_F(PhraseImportTest, RowsWithAnEmptyFirstCellAreSkippedSilently) {
  // Rows two and four below the heading are the ones stored. The row with an empty type takes the
  // selected type 4.
  const auto r = Run({{u"短语内容", u"短语类型"}, {u"", u"节日"}, {u"一", u""}, {u"", u""}, {u"二", u"节日"}});
  EXPECT_EQ(Stored(), u"4:一;4:二;");
  EXPECT_EQ(r.Total, 4);
  EXPECT_TRUE(refused_.empty());
  // The skipped rows do not count as done.
  EXPECT_EQ(done_, (std::vector<std::pair<int, int>>{{2, 4}, {4, 4}}));
}

// Both sheets give a total of zero, no progress calls and no open transaction. done_ is shared by
// both cases, so the check after the second case covers the first as well.
TEST_F(PhraseImportTest, SheetsWithoutRowsBelowTheHeadingStoreNothing) {
  struct Case {
    const char* what;
    Cells cells;
  };
  for (const Case& c : {Case{"heading only", {{u"短语内容", u"短语类型"}}}, Case{"empty sheet", {}}}) {
    SCOPED_TRACE(c.what);
    const auto r = Run(c.cells);
    EXPECT_EQ(r.Total, 0);
    EXPECT_EQ(r.Stored, 0);
    EXPECT_TRUE(done_.empty());
    EXPECT_FALSE(con_->InTransaction());
  }
  EXPECT_EQ(Stored(), u"");
}

// The hook returns true at 20, and the 20 rows stored before that stay in the table after the
// import ends.
TEST_F(PhraseImportTest, StopAtACheckpointKeepsTheRowsStoredSoFar) {
  stopAt_ = 20;
  const auto r = Run(Numbered(35, u"节日"));
  EXPECT_TRUE(r.Stopped);
  EXPECT_EQ(r.Stored, 20);
  EXPECT_EQ(r.Total, 35);
  EXPECT_EQ(Scalar(u"select count(*) from phrase"), u"20");
  EXPECT_FALSE(con_->InTransaction());
}

// The fixture's hook is replaced, so the exception comes from the progress call at 10. It leaves
// ImportPhrases and no phrase remains, because the rows stored before it are undone.
TEST_F(PhraseImportTest, AFailureOutsideTheRowsWritesNothing) {
  hooks_.RowDone = [](int done, int) -> bool {
    if (done == 10) throw std::runtime_error("window gone");
    return false;
  };
  EXPECT_THROW(Run(Numbered(12, u"节日")), std::runtime_error);
  EXPECT_EQ(Scalar(u"select count(*) from phrase"), u"0");
  EXPECT_FALSE(con_->InTransaction());
}

TEST(PhraseImportRows, AreTheRowsBelowTheHeading) {
  // Counts the rows below a heading from the last row's number. 0 and 1 both give 0, and 65536
  // gives 65535.
  for (auto [last, below] : {std::pair{0, 0}, {1, 0}, {2, 1}, {65536, 65535}}) EXPECT_EQ(PhraseRowsBelowHeading(last), below);
}

}  // namespace
