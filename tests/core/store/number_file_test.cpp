// Number-list files as the sent history, the message store and the compose
// page's history import read them back.
#include "core/store/number_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using Lines = std::vector<std::u16string>;

// Each case writes its bytes to the same file, then expects both readers to return the same lines.
// The UTF-16 case gives an explicit length of 12 because its bytes hold zeros, which would end a
// plain C string early.
TEST(NumberFile, LinesInTheEncodingTheFileNames) {
  testing_support::TempFolder dir;
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"GBK with CR LF, as the program writes them", "13800000001\r\n\xBA\xC5\r\n", {u"13800000001", u"号"}},
      {"LF only, no last line end", "13800000001\n13800000002", {u"13800000001", u"13800000002"}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "13800000001\r\n\xE5\x8F\xB7\r\n", {u"13800000001", u"号"}},
      {"UTF-16 with its mark", std::string("\xFF\xFE" "1\0" "3\0" "\r\0" "\n\0" "\xF7\x53", 12), {u"13", u"号"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::text::WriteFileBytes(dir / "list.txt", c.bytes);
    EXPECT_EQ(core::ReadNumberFile(dir / "list.txt"), c.lines);
    // With 2 as its first argument, SentRowNumbers treats the text as a file path and reads it the
    // way ReadNumberFile does.
    EXPECT_EQ(core::SentRowNumbers(2, (dir / "list.txt").u16string()), c.lines);
  }
  // A missing file and a folder give no value at all rather than an empty list. This keeps them
  // apart from the empty file, which reads as zero lines.
  EXPECT_FALSE(core::ReadNumberFile(dir / "gone.txt").has_value());
  EXPECT_FALSE(core::ReadNumberFile(dir.Path()).has_value()) << "a folder is no number file";
  EXPECT_EQ(core::SentRowNumbers(1, u"13800000009"), Lines{u"13800000009"}) << "one number is the row's own text";
}

}  // namespace
