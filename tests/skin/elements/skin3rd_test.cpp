/*
 * Checks the built-in table that DefaultSkin3rd returns: its row count, the exact text at chosen
 * positions, the rows that stand twice, and that every row has the form class name, equals sign,
 * kind.
 */
#include "skin/engine/elements/skin3rd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Skin3rdTest, HasTheRowsInTheirPlaces) {
  const std::vector<std::string> rows = skin::DefaultSkin3rd();
  ASSERT_EQ(rows.size(), 117u);
  struct TRow {
    int number;  // 1-based
    const char* text;
  };
  const TRow expected[] = {
      {1, "TCategoryButtons=scrollbar"},  {2, "TPngBitBtn=pngbitbtn"},
      {3, "TVirtualStringTree=scrollbar"}, {4, "TVirtualDrawTree=scrollbar"},
      {6, "TAdvPanelGroup=scrollbar"},    {8, "TRxSpeedButton=speedbutton"},
      {9, "THTMLViewer=scrollbar"},       {10, "TDBCtrlGrid=scrollbar"},
      {11, "TfrSpeedButton=speedbutton"}, {12, "TfrTBButton=speedbutton"},
      {16, "TImageEnMView=scrollbar"},    {19, "TDBAdvMemo=scrollbar"},
      {97, "TWWDBCombobox=Combobox"},     {99, "TWWDBCombobox=Combobox"},
      {117, "TOVCDBNUMERICFIELD=Edit"},
  };
  // Positions in the table are 1-based, so each is lowered by one to index the vector.
  for (const TRow& r : expected) EXPECT_EQ(rows[static_cast<std::size_t>(r.number - 1)], r.text) << r.number;
}

TEST(Skin3rdTest, RowsThatStandTwice) {
  const std::vector<std::string> rows = skin::DefaultSkin3rd();
  for (const char* twice : {"TDBCheckboxEh=Checkbox", "TLMDFontSizeCombobox=combobox",
                            "TWWDBCombobox=Combobox"}) {
    // Each of these texts must appear exactly twice, neither once nor merged away.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), twice), 2) << twice;
  }
  // Every row is a class name, an equals sign and a kind.
  for (const std::string& row : rows) {
    const std::size_t eq = row.find('=');
    ASSERT_NE(eq, std::string::npos) << row;
    EXPECT_EQ(row[0], 'T') << row;
    // The kind after the equals sign must not be empty.
    EXPECT_LT(eq + 1, row.size()) << row;
  }
}

}  // namespace
