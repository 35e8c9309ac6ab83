// Column-layout files: the text form's round trip, the missing and damaged
// cases, and migrating an old binary layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/data/gridlayout/layout_file.h"
#include "ui/data/gridlayout/layout_text.h"
#include "ui/data/gridlayout/tpf0_reader.h"
#include "support/temp_folder.h"
#include "base/text/encoding.h"

namespace {

namespace fs = std::filesystem;
using namespace gridlayout;

class LayoutFileTest : public ::testing::Test {
 protected:
  std::u16string File(const char16_t* name) const { return (dir_ / name).u16string(); }
  void Write(const std::u16string& file, std::string_view bytes) {
    std::ofstream out(fs::path(file), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  testing_support::TempFolder dir_;
};

// The address book's design columns (first four).
TColumnLayoutList DesignColumns() {
  return {{u"name", u"姓名", TAlignment::taCenter, 77, true, clWindow},
          {u"mobile", u"手机号", TAlignment::taCenter, 79, true, clWindow},
          {u"sex", u"性别", TAlignment::taCenter, 64, true, clWindow},
          {u"birthday", u"生日", TAlignment::taCenter, 84, true, clWindow}};
}

TEST_F(LayoutFileTest, SavedLayoutsLoadBackReorderedHiddenAndRetitled) {
  TColumnLayoutList columns = DesignColumns();
  std::swap(columns[0], columns[3]);
  columns[1].Visible = false;
  columns[2].TitleCaption = u"性别 = \"男/女\"\t\\ 二行\n第二行";
  columns[3].Width = 250;
  columns[3].TitleAlignment = TAlignment::taRightJustify;
  columns[0].Color = 0x00C0FFEE;
  const std::u16string file = File(u"通用视图.cfg");
  SaveColumnLayout(file, columns);
  SaveColumnLayout(file, columns);  // replacing an existing file

  TColumnLayoutList loaded = DesignColumns();
  EXPECT_EQ(LoadColumnLayout(file, loaded), TLayoutLoad::Loaded);
  EXPECT_EQ(loaded, columns);

  // An empty layout is a layout too.
  SaveColumnLayout(file, {});
  EXPECT_EQ(LoadColumnLayout(file, loaded), TLayoutLoad::Loaded);
  EXPECT_TRUE(loaded.empty());
}

TEST_F(LayoutFileTest, AMissingFileLeavesTheDesignColumns) {
  TColumnLayoutList columns = DesignColumns();
  EXPECT_EQ(LoadColumnLayout(File(u"grdCallHistory.cfg"), columns), TLayoutLoad::Missing);
  EXPECT_EQ(columns, DesignColumns());
  EXPECT_FALSE(fs::exists(dir_ / "grdCallHistory.cfg"));
}

TEST_F(LayoutFileTest, AnUnreadableFileRaisesAndLeavesTheColumns) {
  const std::string bad[] = {
      "",
      "some other file\n",
      "SMS grid layout 1\nFieldName=name\n",                  // a value outside a column
      "SMS grid layout 1\n[column]\nWidth=wide\n",
      "SMS grid layout 1\n[column]\nVisible=maybe\n",
      "SMS grid layout 1\n[column]\nTitle=ends with \\\n",
      "SMS grid layout 1\n[column]\nColor=red\n",
      "TPF0\x0fTColumnsWrapper",                               // cut short
  };
  for (const auto& bytes : bad) {
    Write(File(u"bad.cfg"), bytes);
    TColumnLayoutList columns = DesignColumns();
    EXPECT_THROW(LoadColumnLayout(File(u"bad.cfg"), columns), ELayoutError) << bytes;
    EXPECT_EQ(columns, DesignColumns());
  }
  // Keys of a later version are skipped; CR LF line ends are read.
  TColumnLayoutList columns;
  EXPECT_NO_THROW(columns = ParseLayoutText("SMS grid layout 1\r\n[column]\r\nFieldName=name\r\nFont=bold\r\n"));
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0].FieldName, u"name");
}

// Writes the class library's component stream, as the old program stored layouts.
class StreamWriter {
 public:
  StreamWriter& Raw(std::string_view s) {
    bytes_ += s;
    return *this;
  }
  StreamWriter& Byte(int b) {
    bytes_ += static_cast<char>(b);
    return *this;
  }
  StreamWriter& Short(std::string_view s) { return Byte(static_cast<int>(s.size())).Raw(s); }
  StreamWriter& Int32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) Byte((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  StreamWriter& Prop(std::string_view name) { return Short(name); }
  StreamWriter& AnsiString(std::u16string_view s) {
    const std::string gbk = base::text::ToGbk(s);
    return Byte(6).Short(gbk);
  }
  StreamWriter& WideString(std::u16string_view s) {
    Byte(18).Int32(static_cast<std::int32_t>(s.size()));
    for (char16_t c : s) Byte(c & 0xFF).Byte(c >> 8);
    return *this;
  }
  StreamWriter& Ident(std::string_view s) { return Byte(7).Short(s); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

std::string OldCallHistoryLayout() {
  StreamWriter w;
  w.Raw("TPF0").Short("TColumnsWrapper").Short("");
  w.Prop("Columns").Byte(14);  // collection
  // Item 1: every column property, the title in code page 936.
  w.Byte(1);
  w.Prop("Expanded").Byte(8);
  w.Prop("FieldName").AnsiString(u"callnum");
  w.Prop("Title.Alignment").Ident("taCenter");
  w.Prop("Title.Caption").AnsiString(u"来电号码");
  w.Prop("Width").Byte(2).Byte(82);
  w.Prop("Visible").Byte(9);
  w.Prop("Color").Ident("clWindow");
  w.Byte(0);
  // Item 2: hidden, a wide-string title, a two-byte width, a numeric colour,
  // and a property this reader does not know (a font set and a list).
  w.Byte(1);
  w.Prop("FieldName").WideString(u"name");
  w.Prop("Title.Caption").WideString(u"客户名称");
  w.Prop("Title.Font.Style").Byte(11).Short("fsBold").Short("");
  w.Prop("PickList.Strings").Byte(1).AnsiString(u"甲").AnsiString(u"乙").Byte(0);
  w.Prop("Width").Byte(3).Byte(0x2C).Byte(0x01);
  w.Prop("Visible").Byte(8);
  w.Prop("Color").Byte(4).Int32(0x00F0CAA6);
  w.Byte(0);
  w.Byte(0);  // end of the collection
  w.Byte(0);  // end of properties
  w.Byte(0);  // end of children
  return w.Bytes();
}

TEST_F(LayoutFileTest, AnOldBinaryLayoutIsMigrated) {
  const std::u16string file = File(u"grdCallHistory.cfg");
  Write(file, OldCallHistoryLayout());
  TColumnLayoutList columns = DesignColumns();
  EXPECT_EQ(LoadColumnLayout(file, columns), TLayoutLoad::Migrated);
  const TColumnLayoutList expected = {{u"callnum", u"来电号码", TAlignment::taCenter, 82, true, clWindow},
                                      {u"name", u"客户名称", TAlignment::taLeftJustify, 300, false, 0x00F0CAA6}};
  EXPECT_EQ(columns, expected);

  // The next save writes the text form, which then loads as such.
  SaveColumnLayout(file, columns);
  TColumnLayoutList again;
  EXPECT_EQ(LoadColumnLayout(file, again), TLayoutLoad::Loaded);
  EXPECT_EQ(again, expected);
}

TEST(Tpf0Reader, EveryTruncationOrBadLengthIsRefusedCleanly) {
  const std::string stream = OldCallHistoryLayout();
  for (std::size_t n = 4; n < stream.size(); ++n)
    EXPECT_THROW(ReadTpf0Layout(std::string_view(stream).substr(0, n)), ELayoutError) << n;
  // A string length past the end, a negative wide-string length, deep nesting.
  EXPECT_THROW(ReadTpf0Layout(std::string("TPF0\x05TColu", 10)), ELayoutError);
  std::string negative = "TPF0";
  negative += StreamWriter().Short("T").Short("").Prop("Caption").Byte(18).Int32(-5).Bytes();
  EXPECT_THROW(ReadTpf0Layout(negative), ELayoutError);
  std::string deep = "TPF0" + StreamWriter().Short("T").Short("").Prop("X").Bytes() + std::string(100000, '\x01');
  EXPECT_THROW(ReadTpf0Layout(deep), ELayoutError);
  // A stream without a column collection has no layout to give.
  const std::string noColumns = "TPF0" + StreamWriter().Short("T").Short("").Byte(0).Byte(0).Bytes();
  EXPECT_THROW(ReadTpf0Layout(noColumns), ELayoutError);
}

}  // namespace
