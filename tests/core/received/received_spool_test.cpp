// The received-message spool on disk: the documented layout, any text kept
// exactly, a spool cut short anywhere gives its whole records and says it
// is damaged, and one that is no spool gives nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/text/encoding.h"
#include "core/received/received_spool.h"
#include "support/temp_folder.h"

namespace {

using namespace core;
using namespace std::literals;

const TReceivedSpool kSpool{u"demo",
                            u"2024-05-06 07:08:09",
                            {u"13800000001,2024-05-01 10:00:00,你好,明天见", u"",
                             u"2,x,line\r\nbreak\n12:colon\n"s, u"nul\0inside"s, u"\U0001F600"}};

TEST(ReceivedSpool, TheLayoutIsCountedItemsAfterTheHeadLine) {
  const TReceivedSpool spool{u"演示", u"2024-05-06 07:08:09", {u"a,b,c", u""}};
  EXPECT_EQ(EncodeReceivedSpool(spool), "SMSRECV 1\n6:演示\n19:2024-05-06 07:08:09\n1:2\n5:a,b,c\n0:\n");
}

TEST(ReceivedSpool, AnyTextComesBackExactly) {
  const TSpoolDecode back = DecodeReceivedSpool(EncodeReceivedSpool(kSpool));
  EXPECT_EQ(back.Damage, u"");
  EXPECT_EQ(back.Spool, kSpool);
  const TReceivedSpool empty{u"", u"2024-05-06 07:08:09", {}};
  EXPECT_EQ(DecodeReceivedSpool(EncodeReceivedSpool(empty)).Spool, empty);
}

TEST(ReceivedSpool, CutShortAnywhereKeepsTheWholeRecordsAndSaysSo) {
  const std::string bytes = EncodeReceivedSpool(kSpool);
  const std::size_t headEnd = bytes.find("1:5\n") + 4;  // after the record count
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    const TSpoolDecode cut = DecodeReceivedSpool(std::string_view(bytes).substr(0, n));
    EXPECT_NE(cut.Damage, u"") << "a spool cut short is never taken for a whole one";
    ASSERT_LE(cut.Spool.Records.size(), kSpool.Records.size());
    for (std::size_t i = 0; i < cut.Spool.Records.size(); ++i) EXPECT_EQ(cut.Spool.Records[i], kSpool.Records[i]);
    if (n >= headEnd) {
      EXPECT_EQ(cut.Spool.LoginId, kSpool.LoginId);
      EXPECT_EQ(cut.Spool.ReceivedAt, kSpool.ReceivedAt);
    } else {
      EXPECT_TRUE(cut.Spool.Records.empty());
    }
  }
}

TEST(ReceivedSpool, WhatIsNoSpoolGivesNoRecords) {
  const std::string whole = EncodeReceivedSpool(kSpool);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another file", "[Account]\r\nLoginID=demo\r\n"},
      {"another version", "SMSRECV 2\n" + whole.substr(10)},
      {"no moment", "SMSRECV 1\n4:demo\n9:yesterday\n1:5\n"},
      {"count no number", "SMSRECV 1\n4:demo\n19:2024-05-06 07:08:09\n1:x\n"},
      {"length overflows", "SMSRECV 1\n99999999999999999999:demo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TSpoolDecode d = DecodeReceivedSpool(c.bytes);
    EXPECT_NE(d.Damage, u"");
    EXPECT_TRUE(d.Spool.Records.empty());
  }
  // Damage after whole records keeps them.
  const TSpoolDecode tail = DecodeReceivedSpool(whole + "garbage");
  EXPECT_NE(tail.Damage, u"");
  EXPECT_EQ(tail.Spool.Records, kSpool.Records);
}

TEST(ReceivedSpool, WrittenToDiskAndReadBack) {
  testing_support::TempFolder dir;
  const std::filesystem::path file = dir / "Log" / "received.spool";
  EXPECT_EQ(ReadReceivedSpool(file), std::nullopt) << "no spool yet";
  WriteReceivedSpool(file, kSpool);  // makes the missing log folder
  const std::optional<std::string> bytes = ReadReceivedSpool(file);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, EncodeReceivedSpool(kSpool));

  // One spool at a time: a second write must not replace the one there.
  const TReceivedSpool other{u"demo", u"2024-05-06 07:08:10", {u"x"}};
  EXPECT_THROW(WriteReceivedSpool(file, other), std::runtime_error);
  EXPECT_EQ(ReadReceivedSpool(file), EncodeReceivedSpool(kSpool));

  // A folder that cannot be made: nothing written, nothing left.
  const std::filesystem::path blocked = dir / "file" / "received.spool";
  std::ofstream(dir / "file") << "not a folder";
  EXPECT_THROW(WriteReceivedSpool(blocked, kSpool), std::runtime_error);
}

// A spool written and read a record at a time is the spool written whole:
// every text, the empty one included, and a cut anywhere is damage.
TEST(ReceivedSpool, WrittenAndReadARecordAtATimeAsWhole) {
  testing_support::TempFolder dir;
  const std::filesystem::path file = dir / "Log" / "received.spool";
  {
    TSpoolWriter writer(file, kSpool.LoginId, kSpool.ReceivedAt, kSpool.Records.size());
    for (const std::u16string& record : kSpool.Records) writer.Add(record);
    writer.Finish();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  EXPECT_EQ(bytes, EncodeReceivedSpool(kSpool));
  EXPECT_THROW(TSpoolWriter(file, u"demo", u"2024-05-06 07:08:10", 1), std::runtime_error) << "one spool at a time";

  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    SCOPED_TRACE(n);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, n);
    const TSpoolDecode whole = DecodeReceivedSpool(bytes.substr(0, n));
    TSpoolReader reader(file);
    TReceivedSpool read;
    if (reader.ReadHead()) {
      read.LoginId = reader.LoginId();
      read.ReceivedAt = reader.ReceivedAt();
      for (std::u16string record; reader.Next(record);) read.Records.push_back(record);
    }
    EXPECT_EQ(read, whole.Spool);
    EXPECT_EQ(reader.Damage().empty(), whole.Damage.empty());
  }
}

}  // namespace
