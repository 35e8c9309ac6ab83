/*
 * Builds skin files in memory and checks how TSkinReader loads and serves them. A file is a 32-bit
 * little-endian unpacked size followed by a packed body. Unpacked, it is a container: a 16-byte
 * header with the version at offset 0 and the name-list length at offset 4, then the name list,
 * one 32-bit size per entry, and the entries' bytes back to back. A load that fails keeps no
 * entries; after a good load, ExtractEntry and FindEntry copy an entry's bytes into the caller's
 * buffer. Messages, such as the one for an older version, go to the handler set with
 * SetMessageHandler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/container/skin_reader.h"
#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"

namespace skin {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Writes the value lowest byte first into four bytes that must already exist at that offset; 20000
// becomes 0x20 0x4E 0x00 0x00.
void PutInt32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Packs a container of the given entries with the builder's default version, which the reader
// accepts.
std::vector<std::uint8_t> SkinFile(const std::vector<TSkinEntry>& entries) {
  return PackSkinFile(BuildSkinContainer(entries));
}

TEST(SkinReader, ServesEntriesByExactNameAndByPart) {
  const std::vector<TSkinEntry> entries = {
      {"Title.bmp", Bytes("BM-title")},
      {"skin.ini", Bytes("[Personality]\r\nTop=title.bmp\r\n")},
      {"empty.bmp", {}},
      {"Buttons.BMP", Bytes("BM-buttons")},
  };
  TSkinReader reader;
  ASSERT_TRUE(reader.LoadFromStream(SkinFile(entries)));
  EXPECT_EQ(reader.Count(), 4);
  // Names are stored lower-cased in file order, and ExtractEntry looks them up ignoring case.
  EXPECT_EQ(reader.Names(), (std::vector<std::string>{"title.bmp", "skin.ini", "empty.bmp", "buttons.bmp"}));

  // dest starts stale to show that each extraction replaces it; an empty or missing entry leaves
  // it empty.
  std::vector<std::uint8_t> dest = Bytes("stale");
  reader.ExtractEntry("BUTTONS.bmp", dest);
  EXPECT_EQ(Text(dest), "BM-buttons");
  reader.ExtractEntry("title.bmp", dest);
  EXPECT_EQ(Text(dest), "BM-title");
  reader.ExtractEntry("empty.bmp", dest);
  EXPECT_TRUE(dest.empty());
  reader.ExtractEntry("missing.bmp", dest);
  EXPECT_TRUE(dest.empty());

  std::string found = "unchanged";
  // The part .ini finds skin.ini and yields both its full name and its bytes.
  reader.FindEntry(".ini", dest, found);
  EXPECT_EQ(found, "skin.ini");
  EXPECT_EQ(Text(dest), "[Personality]\r\nTop=title.bmp\r\n");
  // The part is not lower-cased: it must be given in lower case.
  found = "unchanged";
  reader.FindEntry(".INI", dest, found);
  // On a miss dest is cleared, while found keeps its old value.
  EXPECT_TRUE(dest.empty());
  EXPECT_EQ(found, "unchanged");
}

TEST(SkinReader, FirstOfEqualNamesAndFirstIniWin) {
  TSkinReader reader;
  // Pic.bmp and pic.BMP lower to the same name and the earlier one is served; of the two .ini
  // entries, the first in file order is found.
  ASSERT_TRUE(reader.LoadFromStream(SkinFile({
      {"a.ini", Bytes("first ini")},
      {"Pic.bmp", Bytes("first pic")},
      {"pic.BMP", Bytes("second pic")},
      {"b.ini", Bytes("second ini")},
  })));
  std::vector<std::uint8_t> dest;
  reader.ExtractEntry("PIC.bmp", dest);
  EXPECT_EQ(Text(dest), "first pic");
  std::string found;
  reader.FindEntry(".ini", dest, found);
  EXPECT_EQ(found, "a.ini");
  EXPECT_EQ(Text(dest), "first ini");
}

TEST(SkinReader, HoldsExactly1001EntriesAndServesTheLast) {
  std::vector<TSkinEntry> entries;
  // The names run from e0.bmp to e1000.bmp, and each entry holds its own number as text.
  for (int i = 0; i < 1001; ++i) entries.push_back({"e" + std::to_string(i) + ".bmp", Bytes(std::to_string(i))});
  TSkinReader reader;
  ASSERT_TRUE(reader.LoadFromStream(SkinFile(entries)));
  EXPECT_EQ(reader.Count(), 1001);
  std::vector<std::uint8_t> dest;
  reader.ExtractEntry("e1000.bmp", dest);
  EXPECT_EQ(Text(dest), "1000");

  // A 1002nd entry makes the whole load fail, and no entry is kept.
  entries.push_back({"one-too-many.bmp", Bytes("x")});
  EXPECT_FALSE(reader.LoadFromStream(SkinFile(entries)));
  EXPECT_EQ(reader.Count(), 0);
}

// Lines may end with CR LF, LF or CR; a final line break counts no extra,
// empty entry.
TEST(SkinReader, NameListLineBreaks) {
  const std::string variants[] = {"a.bmp\r\nb.bmp\r\n", "a.bmp\nb.bmp\n", "a.bmp\rb.bmp", "a.bmp\r\nb.bmp"};
  for (const std::string& names : variants) {
    SCOPED_TRACE(names);
    // The container is built by hand: 16 zero bytes carrying version 20000 at 0 and the name-list
    // length at 4, then the names, the sizes 2 and 1, and the data AAB. So a.bmp holds AA and
    // b.bmp holds B.
    std::vector<std::uint8_t> c(16, 0);
    PutInt32(c, 0, 20000);
    PutInt32(c, 4, static_cast<std::int32_t>(names.size()));
    c.insert(c.end(), names.begin(), names.end());
    for (int size : {2, 1}) {
      c.resize(c.size() + 4);
      PutInt32(c, c.size() - 4, size);
    }
    for (char ch : std::string("AAB")) c.push_back(static_cast<std::uint8_t>(ch));
    TSkinReader reader;
    ASSERT_TRUE(reader.LoadFromStream(PackSkinFile(c)));
    EXPECT_EQ(reader.Count(), 2);
    std::vector<std::uint8_t> dest;
    reader.ExtractEntry("b.bmp", dest);
    EXPECT_EQ(Text(dest), "B");
  }
}

TEST(SkinReader, OlderVersionIsRefusedWithItsMessage) {
  std::vector<std::u16string> messages;
  TSkinReader reader;
  reader.SetMessageHandler([&](std::u16string_view text) { messages.emplace_back(text); });
  EXPECT_FALSE(reader.LoadFromStream(PackSkinFile(BuildSkinContainer({{"a.ini", Bytes("x")}}, 19999))));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], u"This is Older Skin File\rPlease update to new version !");
  EXPECT_EQ(reader.Count(), 0);

  // Without a handler the file is still refused.
  TSkinReader silent;
  // Version 0 is older too; with no handler set, the file is refused without any message.
  EXPECT_FALSE(silent.LoadFromStream(PackSkinFile(BuildSkinContainer({{"a.ini", Bytes("x")}}, 0))));
}

TEST(SkinReader, ALoadThatFailsLeavesNoEntriesOfTheLastSkin) {
  TSkinReader reader;
  ASSERT_TRUE(reader.LoadFromStream(SkinFile({{"a.ini", Bytes("x")}})));
  // Two bytes are shorter than the size prefix, so the load fails and the previous skin's a.ini is
  // gone as well.
  EXPECT_FALSE(reader.LoadFromStream(std::vector<std::uint8_t>{1, 2}));
  std::vector<std::uint8_t> dest;
  reader.ExtractEntry("a.ini", dest);
  EXPECT_TRUE(dest.empty());
}

// Container fields that point outside the data, and packed bodies that cannot
// hold what their size prefix states.
TEST(SkinReader, CorruptFilesAreRefused) {
  const std::vector<std::uint8_t> good = BuildSkinContainer({{"a.ini", Bytes("12345")}, {"b.bmp", Bytes("678")}});
  // good: header 16, names "a.ini\r\nb.bmp\r\n" (14), sizes at 30 and 34, data at 38.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  auto container = [&](auto edit) {
    std::vector<std::uint8_t> c = good;
    edit(c);
    return PackSkinFile(c);
  };
  // These three keep the packed body and overwrite only the unpacked size in its first four bytes.
  std::vector<std::uint8_t> absurdSize = PackSkinFile(good);
  PutInt32(absurdSize, 0, 0x7FFFFFFF);
  std::vector<std::uint8_t> negativeSize = PackSkinFile(good);
  PutInt32(negativeSize, 0, -5);
  std::vector<std::uint8_t> beyondBody = PackSkinFile(good);
  PutInt32(beyondBody, 0, static_cast<std::int32_t>(good.size() * 40));
  // Offsets follow the layout noted above: the first entry's size is at 30, the second at 34, and
  // the data holds 8 bytes, so a second size of 4 would need 9. Cutting at 10 leaves less than the
  // header; cutting at 32 stops inside the first size.
  const Case cases[] = {
      {"empty file", {}},
      {"size prefix only", {4, 0, 0, 0}},
      {"absurd unpacked size", absurdSize},
      {"negative unpacked size", negativeSize},
      {"size far beyond what the body holds", beyondBody},
      {"shorter than a header", PackSkinFile(std::vector<std::uint8_t>(good.begin(), good.begin() + 10))},
      {"name list longer than the data", container([](auto& c) { PutInt32(c, 4, 1000); })},
      {"negative name list length", container([](auto& c) { PutInt32(c, 4, -1); })},
      {"negative entry size", container([](auto& c) { PutInt32(c, 30, -1); })},
      {"entry sizes beyond the data", container([](auto& c) { PutInt32(c, 34, 4); })},
      {"huge entry size", container([](auto& c) { PutInt32(c, 30, 0x7FFFFFFF); })},
      {"size table cut off", PackSkinFile(std::vector<std::uint8_t>(good.begin(), good.begin() + 32))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSkinReader reader;
    EXPECT_FALSE(reader.LoadFromStream(c.file));
    EXPECT_EQ(reader.Count(), 0);
  }
  // The unedited container loads, so each refusal above comes from its single edit.
  TSkinReader reader;
  EXPECT_TRUE(reader.LoadFromStream(PackSkinFile(good)));
}

TEST(SkinReader, UnpackStopsAtTheStatedSize) {
  std::vector<std::uint8_t> data(200, 'q');
  std::vector<std::uint8_t> file = PackSkinFile(data);
  PutInt32(file, 0, 5);  // the body's one long match runs past 5 bytes
  std::vector<std::uint8_t> dest;
  // Unpack can be called on its own, and the output is cut at the stated 5 bytes rather than
  // refused.
  ASSERT_TRUE(TSkinReader::Unpack(file, dest));
  EXPECT_EQ(dest, std::vector<std::uint8_t>(5, 'q'));
}

TEST(SplitLines, FollowsTheStringListRules) {
  // CR LF, CR and LF each end a line. A final break adds no empty line, but an empty line between
  // two breaks is kept.
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  // The text ends at a NUL, so the c after it is dropped.
  EXPECT_EQ(SplitLines(std::string_view("a\nb\0c\n", 6)), (std::vector<std::string>{"a", "b"}));
  // Empty input gives no lines at all.
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace skin
