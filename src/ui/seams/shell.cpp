/*
 * ShellOpen runs the shell's "open" verb, or, while a TShellScript lives, records the request and
 * returns the script's fixed result. Scripts stack through a static pointer that each destructor
 * restores.
 */
#include "ui/seams/shell.h"

#include <windows.h>
#include <shellapi.h>

namespace ui {

namespace {
TShellScript*& ActiveScript() {
  static TShellScript* active = nullptr;
  return active;
}
}  // namespace

bool ShellOpen(const std::wstring& file, const std::wstring& parameters, const std::wstring& directory,
               bool maximized) {
  if (TShellScript* script = ActiveScript()) {
    script->calls_.push_back({file, parameters, directory, maximized});
    return script->result_;
  }
  // An empty parameters or directory is passed as null rather than as an empty string.
  const auto rc = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                    directory.empty() ? nullptr : directory.c_str(),
                    maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
  // ShellExecuteW returns a value above 32 on success and an error code of 32 or less on failure.
  return rc > 32;
}

TShellScript::TShellScript(bool result) : result_(result), previous_(ActiveScript()) { ActiveScript() = this; }
TShellScript::~TShellScript() { ActiveScript() = previous_; }

}  // namespace ui
