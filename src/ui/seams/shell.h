// Seam for the shell's "open" verb (opening a text file in an editor,
// starting the updater).
#pragma once

#include <string>
#include <vector>

namespace ui {

struct TShellOpenCall {
  std::wstring File;
  std::wstring Parameters;
  std::wstring Directory;
  bool Maximized = false;
};

// Runs the shell's "open" on `file`, its window shown normally or
// maximised; true when the shell accepted it.
bool ShellOpen(const std::wstring& file, const std::wstring& parameters = {},
               const std::wstring& directory = {}, bool maximized = false);

// While alive, ShellOpen only records its calls and returns `result`.
class TShellScript {
 public:
  explicit TShellScript(bool result = true);
  ~TShellScript();
  TShellScript(const TShellScript&) = delete;
  TShellScript& operator=(const TShellScript&) = delete;
  const std::vector<TShellOpenCall>& Calls() const { return calls_; }

 private:
  friend bool ShellOpen(const std::wstring&, const std::wstring&, const std::wstring&, bool);
  bool result_;
  std::vector<TShellOpenCall> calls_;
  TShellScript* previous_;
};

}  // namespace ui
