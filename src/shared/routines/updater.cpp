/*
 * Finds the updater in the program folder and launches it, warning the user when it cannot.
 */
#include "shared/routines/updater.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/text/encoding.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/seams/shell.h"

namespace shared {

bool StartUpdater() {
  const std::wstring updater = base::text::ToWide(ProgramDir() + kUpdaterFile);
  std::error_code ec;
  // The error_code overload keeps a failed check from throwing; any error counts as a missing file
  // and shows the first warning.
  if (!std::filesystem::is_regular_file(std::filesystem::path(updater), ec)) {
    ShowWarning(L"服务器上有新版本软件，但程序目录中没有升级程序：\r\n" + updater +
                L"\r\n无法在线升级。请重新安装本软件，或向服务商索取新版本。");
    return false;
  }
  // Reached only when the file exists, so this warning means the shell did not start it.
  if (!ui::ShellOpen(updater)) {
    ShowWarning(L"服务器上有新版本软件，但升级程序无法启动：\r\n" + updater + L"\r\n无法在线升级。");
    return false;
  }
  return true;
}

}  // namespace shared
