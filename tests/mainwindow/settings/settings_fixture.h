// The main window in its program folder, for its settings commands.
#pragma once

#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "modal_step.h"

namespace settings_test {

// Creates the main window from a config and reads back the message boxes it raised and the keys it
// wrote.
class SettingsFixture : public testing_program::ProgramFolderTest {
 protected:
  // Teardown deletes whatever form the global main-form pointer holds.
  ~SettingsFixture() override { Destroy(); }

  // The config is written before the form is made, so construction reads it; the login globals are
  // set only afterwards.
  mainwindow::TfrmMainForm* Create(const std::u16string& config) {
    WriteConfig(config);
    mainwindow::frmMainForm = app_->CreateForm<mainwindow::TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    return mainwindow::frmMainForm;
  }
  void Destroy() { delete mainwindow::frmMainForm; }

  // Keeps every recorded box whose caption matches exactly, in the order recorded; the result is
  // empty when none match.
  std::vector<std::wstring> Boxes(const wchar_t* caption) const {
    std::vector<std::wstring> texts;
    for (const auto& call : boxes_->Calls())
      if (call.Caption == caption) texts.push_back(call.Text);
    return texts;
  }
  std::u16string Key(std::u16string_view section, std::u16string_view key) const {
    return base::text::TIniFile(config_).ReadString(section, key, u"<none>");
  }
};

}  // namespace settings_test
