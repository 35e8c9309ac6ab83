// What the import progress dialog shows, without a window: the progress line,
// the rows at which an import reports and may be stopped, and the line that
// says where a stopped import ended.
#pragma once

#include <string>

namespace shared {

// "导入进度：" + done + "/" + total.
std::u16string ImportProgressText(int done, int total);

// Whether an import that has handled `done` rows reports its progress, lets
// the window breathe and looks at the stop flag: every tenth row.
bool IsImportCheckpoint(int done);

// The memo line of an import the operator stopped: how many rows it kept.
std::u16string ImportStoppedText(int kept);

// "第" + row + "行数据由于数据不符合标准无法导入！": the line of a sheet row
// that could not be imported.
std::u16string RowRefusedText(int sheetRow);

}  // namespace shared
