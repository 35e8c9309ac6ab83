/*
 * Checks the include lines of a source tree against a layer table whose rows name a folder,
 * whether it may use Windows headers, and the folder prefixes its files may include. ParseTable
 * turns the table text into rows, and CheckTree and CountEdges both take those rows. Each file is
 * matched to its row by the longest folder prefix that holds it. CheckTree then flags Windows
 * headers in angle-bracket includes where the row forbids them, and flags quoted includes with a
 * '/' that fall under none of the row's prefixes. CountEdges counts quoted includes that cross
 * from one folder to another.
 */
#include "layers/include_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace layers {
namespace fs = std::filesystem;

namespace {

// The prefix must be followed by '/': "core" matches "core/db/x.h" but neither "core" alone nor
// "corelib/x.h".
bool StartsWithFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// Works on a lowercased copy, so "Windows.h" and "WINSOCK2.H" are caught as well.
bool IsWindowsHeader(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const kHeaders[] = {
      "windows.h", "windowsx.h", "commctrl.h", "commdlg.h", "shellapi.h", "shlobj.h",
      "shlwapi.h", "ole2.h",     "objbase.h",  "oleauto.h", "olectl.h",   "ocidl.h",
      "oleidl.h",  "exdisp.h",   "mshtml.h",   "mmsystem.h", "uxtheme.h", "richedit.h",
      "ws2tcpip.h", "tlhelp32.h", "psapi.h",   "process.h"};
  // Any name beginning with "win" counts as a Windows header, in addition to the listed names.
  if (name.rfind("win", 0) == 0) return true;  // winsock2.h, wininet.h, winuser.h, ...
  return std::find(std::begin(kHeaders), std::end(kHeaders), name) != std::end(kHeaders);
}

// The longest matching folder wins. For "ui/data/dbgrid/grid.cpp", a "ui/data" row beats a "ui"
// row. Returns null when no row's folder holds the file.
const Row* RowFor(const std::string& file, const std::vector<Row>& rows) {
  const Row* best = nullptr;
  for (const Row& r : rows) {
    if (StartsWithFolder(file, r.folder) && (!best || r.folder.size() > best->folder.size())) best = &r;
  }
  return best;
}

// Only .h and .cpp files are collected. They are sorted so that violations come out in a fixed
// path order.
std::vector<fs::path> SourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension().string();
    if (ext == ".h" || ext == ".cpp") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

const std::regex& IncludeLine() {
  // Group 1 is the opening delimiter and group 2 the included name. Leading spaces and spaces
  // after '#' are allowed.
  static const std::regex re(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  return re;
}

}  // namespace

std::vector<Row> ParseTable(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Everything from '#' onward is a comment, whether it fills the line or trails after a row.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Row row;
    std::string windows;
    // Lines that are blank, or empty after the comment is cut, are skipped.
    if (!(words >> row.folder)) continue;
    if (!(words >> windows) || (windows != "yes" && windows != "no"))
      throw std::runtime_error("layer table line " + std::to_string(number) + ": expected yes or no");
    row.windows = windows == "yes";
    for (std::string f; words >> f;) row.allowed.push_back(f);
    // A row must list at least one prefix. A folder that includes its own headers must list
    // itself, as in "core no base core".
    if (row.allowed.empty())
      throw std::runtime_error("layer table line " + std::to_string(number) + ": no folders");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Violation> CheckTree(const fs::path& root, const std::vector<Row>& rows) {
  std::vector<Violation> out;
  for (const fs::path& path : SourceFiles(root)) {
    // Paths are made relative and '/'-separated so they compare with the table's folders on every
    // platform.
    const std::string file = fs::relative(path, root).generic_string();
    const Row* row = RowFor(file, rows);
    if (!row) {
      out.push_back({file, 0, "the folder has no row in the layer table"});
      continue;
    }
    std::ifstream in(path);
    std::string line;
    int number = 0;
    std::smatch m;
    while (std::getline(in, line)) {
      ++number;
      if (!std::regex_search(line, m, IncludeLine())) continue;
      const std::string target = m[2].str();
      // Angle-bracket includes are only checked for Windows headers, never against the allowed
      // prefixes.
      if (m[1].str() == "<") {
        if (!row->windows && IsWindowsHeader(target))
          out.push_back({file, number, "<" + target + "> is a Windows header; " + row->folder +
                                           " builds without windows.h"});
        continue;
      }
      // Project includes are spelt from src/; a bare name is a file beside it.
      if (target.find('/') == std::string::npos) continue;
      // The included path, not the including file, must start with an allowed prefix followed by
      // '/'.
      const bool ok = std::any_of(row->allowed.begin(), row->allowed.end(), [&](const std::string& f) {
        return StartsWithFolder(target, f);
      });
      if (!ok) out.push_back({file, number, "\"" + target + "\" is not below " + row->folder});
    }
  }
  return out;
}

std::vector<std::pair<std::string, int>> CountEdges(const fs::path& root, const std::vector<Row>& rows) {
  std::map<std::string, int> edges;
  // Folders without a row fall back to their first path segment, so "nowhere/x.cpp" counts as
  // "nowhere".
  auto folder = [&](const std::string& p) {
    const Row* r = RowFor(p, rows);
    return r ? r->folder : p.substr(0, p.find('/'));
  };
  for (const fs::path& path : SourceFiles(root)) {
    const std::string from = folder(fs::relative(path, root).generic_string());
    std::ifstream in(path);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, IncludeLine()) || m[1].str() != "\"") continue;
      const std::string target = m[2].str();
      if (target.find('/') == std::string::npos) continue;
      const std::string to = folder(target);
      // Includes within one folder are not counted. The map keeps the edges sorted by name.
      if (to != from) ++edges[from + " -> " + to];
    }
  }
  return {edges.begin(), edges.end()};
}

}  // namespace layers
