// The layout files of views on a grid: loading one into a grid's columns
// (the grid keeps its columns when the file is missing or unreadable) and
// saving the columns back, and the first-run copy of the old default layout.
#pragma once

#include <string>

#include "ui/data/dbgrid/grid_columns.h"

namespace addressbook {

enum class TViewLoad { Loaded, Missing, Unreadable };

// `columns` get the file's columns on Loaded and are untouched otherwise. A
// file in the old binary form is read and rewritten in the current form.
TViewLoad LoadViewFile(dbgrid::TDBGridColumns& columns, const std::u16string& fileName);
// Throws what the file write throws; the file is replaced whole or not at all.
void SaveViewFile(const dbgrid::TDBGridColumns& columns, const std::u16string& fileName);
// The settings folder + name + ".cfg".
std::u16string ViewFileName(const std::u16string& iniDir, const std::u16string& viewName);
// When the old default layout exists and the default view's file does not,
// copies the first to the second.
void MigrateDefaultView(const std::u16string& iniDir);
// The view list file's names (none when the file is missing).
std::vector<std::u16string> ReadViewList(const std::u16string& iniDir);
void WriteViewList(const std::u16string& iniDir, const std::vector<std::u16string>& names);

}  // namespace addressbook
