/*
 * Tests TMemoryStream, an in-memory byte buffer read and written at a current position. Reads stop
 * short at the end, while a write past the end fills the gap with zero bytes. ReadBuffer and
 * CopyFrom throw std::runtime_error when the source has too few bytes, and the position does not
 * move. A save and load through a file keeps the bytes exactly, loading sets the position to 0,
 * and loading a missing file throws.
 */
#include "base/text/memory_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/temp_folder.h"

namespace base::text {
namespace {

TEST(MemoryStream, ReadsAndWritesAtThePosition) {
  TMemoryStream s;
  EXPECT_EQ(s.Write("abcdef", 6), 6);
  EXPECT_EQ(s.Position(), 6);
  // Four bytes back from the end of six puts the position at 2.
  s.Seek(-4, TSeekOrigin::soEnd);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 4);  // short read at the end
  EXPECT_EQ(std::string(buf, 4), "cdef");
  EXPECT_EQ(s.Read(buf, 1), 0);
  s.SetPosition(1);
  s.Write("XY", 2);
  EXPECT_EQ(s.Bytes(), "aXYdef");
  // The buffer holds six bytes, so writing at 8 puts zeros at 6 and 7 and 'Z' at 8, nine bytes in
  // all.
  s.SetPosition(8);  // past the end: the gap is filled with zeros on write
  s.Write("Z", 1);
  EXPECT_EQ(s.Bytes(), std::string("aXYdef\0\0Z", 9));
  EXPECT_THROW(s.Seek(-1, TSeekOrigin::soBeginning), std::out_of_range);
}

TEST(MemoryStream, ReadBufferAndCopyFromRefuseShortSources) {
  TMemoryStream source;
  source.Write("0123456789", 10);
  source.SetPosition(7);
  char buf[4];
  EXPECT_THROW(source.ReadBuffer(buf, 4), std::runtime_error);
  EXPECT_EQ(source.Position(), 7);
  TMemoryStream dest;
  EXPECT_THROW(dest.CopyFrom(source, 4), std::runtime_error);
  // A count of 0 ignores the source's position 7 and copies all ten bytes.
  EXPECT_EQ(dest.CopyFrom(source, 0), 10);  // 0 copies the whole source from its start
  EXPECT_EQ(dest.Bytes(), "0123456789");
  source.SetPosition(4);
  dest.SetPosition(1);
  // "45" from source position 4 overwrites dest positions 1 and 2, and the source moves to 6.
  EXPECT_EQ(dest.CopyFrom(source, 2), 2);  // from the source's position into dest's
  EXPECT_EQ(dest.Bytes(), "0453456789");
  EXPECT_EQ(source.Position(), 6);
  dest.SetSize(3);
  EXPECT_EQ(dest.Position(), 3);
  EXPECT_EQ(dest.Bytes(), "045");
}

TEST(MemoryStream, FilesRoundTrip) {
  testing_support::TempFolder folder;
  TMemoryStream s;
  s.Write("\x00\xFF\r\n", 4);
  s.SaveToFile(folder / "blob.bin");
  TMemoryStream t;
  t.LoadFromFile(folder / "blob.bin");
  EXPECT_EQ(t.Bytes(), std::string("\x00\xFF\r\n", 4));
  EXPECT_EQ(t.Position(), 0);
  EXPECT_THROW(t.LoadFromFile(folder / "none.bin"), std::runtime_error);
}

}  // namespace
}  // namespace base::text
