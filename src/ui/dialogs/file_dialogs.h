// The open and save file dialogs. Execute shows the system dialog modally
// and returns true with FileName set when the user chose a file. A save
// dialog's name typed without an extension gets that of DefaultExt, or else
// of the chosen filter ("*.xls": ".xls"), as the file the program then
// writes must be listed by its own open dialogs. Tests script the answers
// with TFileDialogScript instead of showing a dialog; the extension is added
// to a scripted answer as to a typed one.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/component_names.h"

namespace ui {

enum TOpenOption : unsigned {
  ofReadOnly = 1,
  ofOverwritePrompt = 2,
  ofHideReadOnly = 4,
  ofNoChangeDir = 8,
  ofAllowMultiSelect = 16,
  ofPathMustExist = 32,
  ofFileMustExist = 64,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TComponent {
  SMS_CLASS(TOpenDialog, TComponent)
 public:
  explicit TOpenDialog(TComponent* owner);
  // "Excel files (*.xls)|*.xls|All (*.*)|*.*"
  std::wstring Filter;
  // 1-based, as in the class library; updated to the user's choice.
  int FilterIndex = 1;
  std::wstring FileName;
  // With ofAllowMultiSelect: every chosen file, full paths.
  std::vector<std::wstring> Files;
  std::wstring InitialDir;
  // Without the dot ("xls"); empty: the chosen filter's.
  std::wstring DefaultExt;
  std::wstring Title;
  TOpenOptions Options = ofHideReadOnly;
  virtual bool Execute();

 protected:
  virtual bool IsSave() const { return false; }

 private:
  void AddDefaultExtension();
};

class TSaveDialog : public TOpenDialog {
  SMS_CLASS(TSaveDialog, TOpenDialog)
 public:
  using TOpenDialog::TOpenDialog;

 protected:
  bool IsSave() const override { return true; }
};

// What a scripted dialog saw when Execute ran.
struct TFileDialogCall {
  bool Save = false;
  std::wstring Filter;
  int FilterIndex = 1;
  std::wstring FileName;
  std::wstring InitialDir;
  std::wstring Title;
  TOpenOptions Options = 0;
};

// While alive, Execute shows nothing: it records the call and takes the next
// scripted answer (a file name, or nullopt for Cancel; Cancel when the
// script has run out).
class TFileDialogScript {
 public:
  TFileDialogScript();
  ~TFileDialogScript();
  TFileDialogScript(const TFileDialogScript&) = delete;
  TFileDialogScript& operator=(const TFileDialogScript&) = delete;
  void Answer(std::optional<std::wstring> fileName, int filterIndex = 1) {
    answers_.push_back({std::move(fileName), filterIndex});
  }
  const std::vector<TFileDialogCall>& Calls() const { return calls_; }

 private:
  friend class TOpenDialog;
  struct Reply {
    std::optional<std::wstring> FileName;
    int FilterIndex;
  };
  std::deque<Reply> answers_;
  std::vector<TFileDialogCall> calls_;
  TFileDialogScript* previous_;
};

}  // namespace ui
