// Our exported file read back by an independent reader (xlrd, Debian package
// python3-xlrd): headers, cells, the text format of column C, column widths.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "core/workbook/query_export.h"
#include "core/workbook/xls_files.h"
#include "core/db/db_fixture.h"

namespace core::workbook {
namespace {

// The DbTest fixture supplies Exec, Query and the scratch folder dir_.
class IndependentReader : public dbtest::DbTest {};

TEST_F(IndependentReader, ReadsTheExportedFile) {
#ifdef _WIN32
  GTEST_SKIP() << "the independent reader (python3-xlrd) runs on the Linux host: see native.workbook_test";
#else
  const char* python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python << " (scripts/setup-packages.sh installs it)";
  Exec(u"insert into customer (name, mobile, sex) values ('张三', '013912345678', '男'), ('Li Si', '13812345678', NULL)");
  // A 300-character name tests the width cap. Each "长" counts as two characters, so 600 + 1 is
  // capped at 255, and 255 × 256 = 65280.
  Exec(u"insert into customer (name, mobile, sex) values ('" + std::u16string(300, u'长') + u"', '1', 'x')");
  auto& q = Query(u"select name as 姓名, customerid as 编号, mobile as 手机号码, sex as 性别 from customer order by customerid");
  q.Open();
  TXlsWorkbookFiles files;
  auto book = files.Create();
  WriteQueryResult(q, *book);
  const auto file = dir_ / "导出.xls";
  book->SaveAs(file);

  const auto script = std::filesystem::path(SMS_TEST_DATA_DIR) / "read_with_xlrd.py";
  const auto out = dir_ / "xlrd.txt";
  // Single quotes keep the paths with spaces or Chinese characters as one shell argument each, and
  // the script's output goes to xlrd.txt.
  const std::string command = std::string(python) + " '" + script.string() + "' '" + file.string() + "' > '" +
                              out.string() + "'";
  const int rc = std::system(command.c_str());
  // Exit status 3 is taken to mean that xlrd is missing, so the test is skipped rather than
  // failed.
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 3)
    GTEST_SKIP() << "python3-xlrd is not installed (scripts/setup-packages.sh installs it)";
  ASSERT_EQ(rc, 0) << command;
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  // The sheet line gives its name, rows and columns. In cells, a leading ' marks text and # marks
  // a number. The NULL sex leaves an empty field after the last tab.
  std::string expected =
      "sheet\tSheet1\t4\t4\n"
      "row\t1\t'姓名\t'编号\t'手机号码\t'性别\n"
      "row\t2\t'张三\t#1\t'013912345678\t'男\n"
      "row\t3\t'Li Si\t#2\t'13812345678\t\n"
      "row\t4\t'";
  for (int i = 0; i < 300; ++i) expected += "长";
  // Column 2: "编号" counts 4, plus 1 is 5 × 256 = 1280. Column 3: "013912345678" is 12 characters,
  // plus 1 is 13 × 256 = 3328, with the "@" text format.
  expected +=
      "\t#3\t'1\t'x\n"
      // Column widths in 1/256 of a character: the widest text plus one
      // character ("长" counts two; 255 characters at most).
      "column\t1\tGeneral\t65280\n"
      "column\t2\tGeneral\t1280\n"
      "column\t3\t@\t3328\n"
      "column\t4\tGeneral\t1280\n";
  EXPECT_EQ(got.str(), expected);
#endif
}

}  // namespace
}  // namespace core::workbook
