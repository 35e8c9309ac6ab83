// The include lines of src/ follow the layer table beside this test.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "layers/include_rules.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Reads the whole file into one string.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The table is parsed afresh for each test; a bad row throws from ParseTable and fails that test.
std::vector<layers::Row> Table() { return layers::ParseTable(ReadText(fs::path(SMS_LAYER_TABLE))); }

// Creates the parent folders first, so any nested path can be written.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Each violation becomes its own failure. The edge counts are only printed and never fail the
// test.
TEST(IncludeLayers, SourceTreeFollowsTheTable) {
  const auto rows = Table();
  const auto violations = layers::CheckTree(fs::path(SMS_SOURCE_ROOT), rows);
  for (const auto& v : violations) ADD_FAILURE() << "src/" << v.file << ":" << v.line << ": " << v.text;
  for (const auto& [edge, count] : layers::CountEdges(fs::path(SMS_SOURCE_ROOT), rows))
    std::cout << "  " << edge << ": " << count << "\n";
}

TEST(IncludeLayers, AWrongIncludeIsNamedWithFileAndLine) {
  const auto rows = Table();
  testing_support::TempFolder tmp;
  const fs::path root = tmp.Path();
  // Allowed files stand beside the wrong ones, so the expected list also shows that nothing else
  // is reported.
  Write(root / "core/db/query.h", "#pragma once\n#include \"base/text/encoding.h\"\n#include \"core/db/field.h\"\n");
  Write(root / "core/db/query.cpp", "#include \"core/db/query.h\"\n\n#include \"ui/forms.h\"\n");
  Write(root / "base/text/gbk.cpp", "#include <string>\n#include <windows.h>\n");
  Write(root / "ui/data/dbgrid/grid.cpp", "#include \"core/db/query.h\"\n#include \"core/log/log_mgr.h\"\n");
  Write(root / "shared/routines/boxes.cpp", "#include \"core/params/params.h\"\n#include \"ui/forms.h\"\n");
  Write(root / "skin/lzh/lzh.cpp", "#include \"skin/engine/skin_manage.h\"\n");
  Write(root / "nowhere/x.cpp", "int x;\n");

  const auto v = layers::CheckTree(root, rows);
  std::vector<std::pair<std::string, int>> where;
  for (const auto& e : v) where.emplace_back(e.file, e.line);
  const std::vector<std::pair<std::string, int>> expected = {
      {"base/text/gbk.cpp", 2},          // windows.h below the framework
      {"core/db/query.cpp", 3},          // core reaching up into the framework
      {"nowhere/x.cpp", 0},              // a folder with no row
      {"skin/lzh/lzh.cpp", 1},           // file code reaching into the engine
      {"ui/data/dbgrid/grid.cpp", 2},    // data-aware controls may use the database only
  };
  // The order is sorted by path, because SourceFiles sorts; within a file, lines come in ascending
  // order.
  EXPECT_EQ(where, expected);
}

TEST(IncludeLayers, TableRowsAreChecked) {
  // "maybe" is neither yes nor no.
  EXPECT_THROW(layers::ParseTable("core maybe base\n"), std::runtime_error);
  // A row without any allowed folder.
  EXPECT_THROW(layers::ParseTable("core no\n"), std::runtime_error);
  // The comment line and the blank line are skipped, and the trailing comment is cut off.
  const auto rows = layers::ParseTable("# comment\n\ncore no base core  # trailing\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].allowed, (std::vector<std::string>{"base", "core"}));
}

}  // namespace
