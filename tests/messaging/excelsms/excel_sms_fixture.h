// The main window made and shown online, so that the spreadsheet-message
// page exists docked on the send page's second tab with the shared
// connection and wrapper.
#pragma once

#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <filesystem>
#include <string>
#include <vector>

#include "messaging/excel_sms.h"
#include "support/temp_folder.h"
#include "ui/dialogs/file_dialogs.h"

namespace excelsms_test {

using Texts = std::vector<std::u16string>;

class ExcelSmsFixture : public testing_program::ProgramFolderTest {
 protected:
  ExcelSmsFixture();
  ~ExcelSmsFixture() override;

  // A message sheet saved by a spreadsheet program (tests/core/excelsms/fixtures).
  static std::wstring Fixture(const char* name);
  // Imports the file through "导入记录" with the open dialog answered.
  void Import(const std::wstring& file);
  // Runs a statement on the shared connection.
  void Exec(const std::u16string& sql);
  // Waiting rows of the account, as the page's own statement lists them.
  void AddWaiting(const std::u16string& loginId, const std::u16string& number, const std::u16string& text);
  // The numbers the page lists now, in order.
  Texts Listed() const;
  // Every row: "number|folder|status|sequence|schetime", in row order.
  Texts Rows() const;
  // The texts of one element of every SendSMS request the stand-in saw, in order.
  std::vector<std::string> SentValues(const std::string& element) const;
  // The message-box texts so far.
  std::vector<std::wstring> BoxTexts() const;

  // Every test starts with one row the page must leave alone: a batch of
  // one number that the compose page handed to the service before the
  // program was killed, its outcome unknown, as the next start leaves it in
  // 待发送. Its text in Rows():
  static constexpr char16_t kUnknownRow[] = u"13900000077|4|0|2026030405000000001|";

  messaging::TfrmExcelSMS* page_ = nullptr;
  ui::TFileDialogScript files_;
  testing_support::TempFolder temp_;
};

}  // namespace excelsms_test
