// Workbook files are outside input: whatever their bytes, opening one either
// works or raises EWorkbookOpenError ("打开文件失败！"); never a crash or a hang.
#include <gtest/gtest.h>

#include <string>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "core/workbook/xls_files.h"
#include "support/temp_folder.h"

namespace core::workbook {
namespace {

std::string ValidFile(int rows) {
  TSheetModel sheet;
  for (int r = 0; r < rows; ++r) sheet.Rows.push_back({std::u16string(u"第") + char16_t(u'0' + r % 10), double(r)});
  return XlsFileBytes(sheet);
}

std::uint32_t Get32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

void Put32At(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

struct Case {
  const char* name;
  std::string bytes;
  bool mustRefuse = true;  // false: damage the reader may read past, as long as it reads safely
};

// Opens the file and reads every cell of every sheet; a refusal is fine.
// Returns whether it opened.
bool ReadAll(IWorkbookFiles& files, const std::filesystem::path& file) {
  try {
    auto book = files.Open(file);
    for (int s = 1; s <= book->SheetCount(); ++s) {
      book->ActivateSheet(s);
      EXPECT_LE(book->LastRow(), kMaxRows);
      EXPECT_LE(book->LastColumn(), kMaxColumns);
      for (int r = 1; r <= book->LastRow(); ++r)
        for (int col = 1; col <= book->LastColumn(); ++col) book->CellText(r, col);
    }
    return true;
  } catch (const EWorkbookOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("打开文件失败！", 0), 0u) << e.what();
    return false;
  }
}

std::vector<Case> Cases() {
  const std::string small = ValidFile(3);      // stream in the mini stream
  const std::string large = ValidFile(2000);   // stream in ordinary sectors
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"text", "手机号码,短信内容\r\n13812345678,您好\r\n"});
  cases.push_back({"signature only", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)});
  cases.push_back({"zero header", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')});
  cases.push_back({"small cut after header", small.substr(0, 512)});
  cases.push_back({"large cut in half", large.substr(0, large.size() / 2)});
  cases.push_back({"large without its tables", large.substr(0, large.size() - 1024)});
  {
    std::string b = large;
    b[30] = 20;  // a sector size of 1 MiB
    cases.push_back({"sector size", b});
  }
  {
    std::string b = large;
    const std::uint32_t firstFat = Get32(b, 76);
    Put32At(b, 512 + firstFat * 512, 0);  // sector 0 chains to itself
    cases.push_back({"looping chain", b});
  }
  {
    std::string b = large;
    const std::uint32_t firstFat = Get32(b, 76);
    Put32At(b, 512 + firstFat * 512, 0x00FFFFFF);  // a chain running far past the end
    cases.push_back({"chain past the end", b});
  }
  {
    std::string b = large;
    Put32At(b, 48, 0x7FFFFFF0);  // the directory far past the end
    cases.push_back({"directory past the end", b});
  }
  for (int entry : {0, 1, 3}) {
    std::string b = large;
    const std::size_t at = 512 + Get32(b, 48) * 512 + entry * 128 + 64;
    b[at] = static_cast<char>(0xFE);  // a name of 32767 characters in a 32-character field
    b[at + 1] = static_cast<char>(0xFF);
    cases.push_back({"directory name past its field", b});
  }
  {
    // The directory sector number wraps round to sector 3 in 32-bit offset
    // arithmetic; the entries a reader would find there are cell records.
    std::string b = large;
    Put32At(b, 48, 0x3F000003);
    const std::size_t at = 512 + 3 * 512 + 64;
    b[at] = static_cast<char>(0xFE);
    b[at + 1] = static_cast<char>(0xFF);
    cases.push_back({"directory sector number wrapping round", b});
  }
  // The container's own fields, each broken on its own.
  auto entryAt = [](const std::string& b, int entry) { return 512 + Get32(b, 48) * 512 + entry * 128; };
  {
    std::string b = small;
    b[32] = 7;  // mini sectors of 128 bytes
    cases.push_back({"mini sector size", b});
  }
  {
    std::string b = large;
    b[30] = 12;  // 4096-byte sectors in a version 3 file
    cases.push_back({"sector size of the other version", b});
  }
  {
    std::string b = large;
    Put32At(b, 44, 0x00100000);  // more allocation-table sectors than the file has
    cases.push_back({"allocation table count past the file", b});
  }
  {
    std::string b = large;
    Put32At(b, entryAt(b, 0) + 76, 1000);  // the root's child beyond the entries
    cases.push_back({"directory child out of range", b});
  }
  {
    std::string b = large;
    Put32At(b, entryAt(b, 1) + 68, 1);  // the stream is its own left sibling
    cases.push_back({"directory sibling loop", b});
  }
  {
    std::string b = large;
    b[entryAt(b, 1) + 64] = 17;  // an odd name length
    cases.push_back({"directory name length odd", b});
  }
  {
    std::string b = large;
    b[entryAt(b, 1)] = 'X';  // "Xorkbook": no workbook stream
    cases.push_back({"no workbook stream", b});
  }
  {
    std::string b = large;
    const std::size_t at = entryAt(b, 1) + 120;
    Put32At(b, at, Get32(b, at) + 4096);  // the stream longer than its chain
    cases.push_back({"stream size past its chain", b});
  }
  {
    std::string b = small;
    Put32At(b, 512 + Get32(b, 60) * 512, 0);  // mini sector 0 chains to itself
    cases.push_back({"looping mini chain", b});
  }
  {
    std::string b = small;
    Put32At(b, entryAt(b, 0) + 120, 64);  // the mini stream holds one mini sector
    cases.push_back({"mini stream shorter than the stream", b});
  }
  {
    std::string b = small;
    b[512] = 'X';  // the workbook stream no longer starts with a BOF record
    b[513] = 'Y';
    cases.push_back({"no BOF", b});
  }
  return cases;
}

TEST(CorruptFiles, AreRefusedOrReadSafely) {
  testing_support::TempFolder dir;
  TXlsWorkbookFiles files;
  for (const auto& c : Cases()) {
    const auto file = dir / (std::string(c.name) + ".xls");
    base::text::WriteFileBytes(file, c.bytes);
    SCOPED_TRACE(c.name);
    const bool opened = ReadAll(files, file);
    if (c.mustRefuse) {
      EXPECT_FALSE(opened);
    }
  }
}

TEST(CorruptFiles, AMissingFileRaisesTheOpenError) {
  testing_support::TempFolder dir;
  TXlsWorkbookFiles files;
  EXPECT_THROW(files.Open(dir / "none.xls"), EWorkbookOpenError);
  EXPECT_THROW(files.Open(dir.Path()), EWorkbookOpenError);  // a folder
}

// A file of another format says what it is and that only Excel 97-2003
// .xls workbooks are read, whatever its name ends in.
TEST(CorruptFiles, AFileOfAnotherFormatSaysWhatItIsAndThatOnlyXlsIsRead) {
  testing_support::TempFolder dir;
  TXlsWorkbookFiles files;
  const std::string zip = std::string("PK\x03\x04\x14\x00\x06\x00\x08\x00", 10) + "[Content_Types].xml" +
                          std::string(64, '\0');
  const std::string csv = "手机号码,短信内容\r\n13812345678,您好\r\n";
  const struct {
    const char* name;
    std::string bytes;
    const char* says;  // what the file is
  } cases[] = {
      {"通讯录.xlsx", zip, ".xlsx"},
      {"xlsx saved as.xls", zip, ".xlsx"},
      {"短信.csv", csv, ".csv"},
      {"csv renamed.xls", csv, ".csv"},
      {"empty.xls", "", "空"},
      {"picture.xls", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "不是 Excel 97-2003 工作簿"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / std::filesystem::path(base::text::FromUtf8(c.name));
    base::text::WriteFileBytes(file, c.bytes);
    try {
      files.Open(file);
      ADD_FAILURE() << "opened";
    } catch (const EWorkbookOpenError& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("打开文件失败！", 0), 0u) << text;
      EXPECT_NE(text.find(c.name), std::string::npos) << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << text;
      EXPECT_NE(text.find("只能读取 Excel 97-2003 工作簿（.xls 文件）"), std::string::npos) << text;
    }
  }
}

// Damage inside the cell records: the file opens or is refused, and every
// cell the sheet reports reads without fault.
TEST(CorruptFiles, DamagedRecordsNeverBreakTheReader) {
  testing_support::TempFolder dir;
  TXlsWorkbookFiles files;
  const std::string large = ValidFile(2000);
  for (std::size_t at = 600; at < large.size() - 2048; at += 997) {
    std::string b = large;
    b[at] = static_cast<char>(b[at] ^ 0x5A);
    b[at + 1] = static_cast<char>(0xFF);
    const auto file = dir / ("damaged" + std::to_string(at) + ".xls");
    base::text::WriteFileBytes(file, b);
    SCOPED_TRACE(at);
    ReadAll(files, file);
  }
}

}  // namespace
}  // namespace core::workbook
