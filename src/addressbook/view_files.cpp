/*
 * Maps view names to layout files in the settings folder, and moves grid column layouts between
 * those files and a grid. The view list file is read and written as GBK text, and the core address
 * book helpers parse and format it.
 */
#include "addressbook/view_files.h"

#include <filesystem>
#include <system_error>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "core/addressbook/view_names.h"

namespace addressbook {

namespace fs = std::filesystem;

// Plain concatenation adds no separator, so iniDir must already end with one.
std::u16string ViewFileName(const std::u16string& iniDir, const std::u16string& viewName) {
  return iniDir + viewName + core::addressbook::kLayoutExtension;
}

TViewLoad LoadViewFile(dbgrid::TDBGridColumns& columns, const std::u16string& fileName) {
  gridlayout::TLayoutLoad result;
  try {
    // Only ELayoutError is caught here; any other exception from LoadFromFile reaches the caller.
    result = columns.LoadFromFile(fileName);
  } catch (const gridlayout::ELayoutError&) {
    return TViewLoad::Unreadable;
  }
  if (result == gridlayout::TLayoutLoad::Missing) return TViewLoad::Missing;
  // A file read in an older form is rewritten at once, so the next load reads the current form; an
  // exception from this save is not caught here.
  if (result == gridlayout::TLayoutLoad::Migrated) columns.SaveToFile(fileName);
  return TViewLoad::Loaded;
}

void SaveViewFile(const dbgrid::TDBGridColumns& columns, const std::u16string& fileName) { columns.SaveToFile(fileName); }

void MigrateDefaultView(const std::u16string& iniDir) {
  const fs::path old = fs::path(iniDir + core::addressbook::kOldDefaultLayoutFile);
  const fs::path def = fs::path(ViewFileName(iniDir, core::addressbook::kDefaultViewName));
  std::error_code ec;
  // The error_code overloads of exists give false on an error instead of throwing, so an
  // unreadable path skips the copy; copy_file has no error_code here and may throw.
  if (fs::exists(old, ec) && !fs::exists(def, ec)) fs::copy_file(old, def, fs::copy_options::overwrite_existing);
}

std::vector<std::u16string> ReadViewList(const std::u16string& iniDir) {
  const fs::path file = fs::path(iniDir + core::addressbook::kViewListFile);
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  const std::optional<std::string> bytes = base::text::ReadFileBytes(file);
  // A missing file and a failed read both give an empty list, so callers cannot tell them apart.
  if (!bytes) return {};
  return core::addressbook::ParseViewList(base::text::FromGbk(*bytes));
}

void WriteViewList(const std::u16string& iniDir, const std::vector<std::u16string>& names) {
  base::text::WriteFileBytes(fs::path(iniDir + core::addressbook::kViewListFile),
                             base::text::ToGbk(core::addressbook::FormatViewList(names)));
}

}  // namespace addressbook
