// Reads the layer table and checks the include lines of a source tree
// against it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Row {
  std::string folder;                 // "ui/data"
  bool windows = false;               // may include the Windows headers
  std::vector<std::string> allowed;   // folder prefixes it may include
};

struct Violation {
  std::string file;  // relative to the source root, '/' separated
  int line = 0;
  std::string text;  // what is wrong, for the failure message
};

// Rows of the table text; throws std::runtime_error naming a bad line.
std::vector<Row> ParseTable(const std::string& text);

// Every file of root (.h/.cpp) checked: its row is the longest folder that
// holds it; a file in no row's folder is itself a violation.
std::vector<Violation> CheckTree(const std::filesystem::path& root, const std::vector<Row>& rows);

// The counts of includes between the table's folders ("core -> ui"), for
// the report the test prints.
std::vector<std::pair<std::string, int>> CountEdges(const std::filesystem::path& root,
                                                   const std::vector<Row>& rows);

}  // namespace layers
