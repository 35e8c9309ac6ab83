// The progress line and the rows at which an import reports.
#include <gtest/gtest.h>

#include "shared/importdlg/import_progress.h"

namespace shared {
namespace {

// The cases cover an empty import, a first row, a middle row and a five-digit count. The line is
// the fixed prefix followed by done/total.
TEST(ImportProgress, LineShowsDoneOverTotal) {
  struct Case {
    int done, total;
    const char16_t* text;
  };
  for (const Case& c : {Case{0, 0, u"导入进度：0/0"}, Case{0, 25, u"导入进度：0/25"}, Case{10, 25, u"导入进度：10/25"},
                        Case{65000, 65000, u"导入进度：65000/65000"}})
    EXPECT_EQ(ImportProgressText(c.done, c.total), c.text) << c.done << "/" << c.total;
}

// Checkpoints are the multiples of ten: 10, 20 and 100 are, while 9, 11 and 99 are not.
TEST(ImportProgress, EveryTenthRowIsACheckpoint) {
  struct Case {
    int done;
    bool checkpoint;
  };
  for (const Case& c : {Case{1, false}, Case{9, false}, Case{10, true}, Case{11, false}, Case{20, true},
                        Case{99, false}, Case{100, true}})
    EXPECT_EQ(IsImportCheckpoint(c.done), c.checkpoint) << c.done;
}

TEST(ImportProgress, RefusedRowLineNamesTheSheetRow) {
  EXPECT_EQ(RowRefusedText(5), u"第5行数据由于数据不符合标准无法导入！");
  EXPECT_EQ(RowRefusedText(12), u"第12行数据由于数据不符合标准无法导入！");
}

TEST(ImportProgress, StoppedLineSaysHowManyRowsWereKept) {
  for (int kept : {0, 7, 1234}) {
    const std::u16string line = ImportStoppedText(kept);
    // The count is searched for as ASCII digits widened to char16_t.
    const std::string digits = std::to_string(kept);
    EXPECT_NE(line.find(std::u16string(digits.begin(), digits.end())), std::u16string::npos) << kept;
  }
  // The lines for 30 and 3 must differ. A find alone could not tell them apart, because "3" also
  // occurs inside "30".
  EXPECT_NE(ImportStoppedText(30), ImportStoppedText(3));
}

}  // namespace
}  // namespace shared
