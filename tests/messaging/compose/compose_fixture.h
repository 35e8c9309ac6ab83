// The main window made and shown offline or online, so that the compose page
// exists docked on the send page with the shared connection and wrapper.
#pragma once

#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <string>
#include <vector>

#include "messaging/send_sms.h"

namespace compose_test {

class ComposeFixture : public testing_program::ProgramFolderTest {
 protected:
  explicit ComposeFixture(std::vector<std::wstring> standinArgs = {L"--account", L"demo:demo123:100"});
  ~ComposeFixture() override;
  messaging::TfrmSendSMS* page_ = nullptr;
  HWND mainwindow_handle() const;

  // The numbers of every SendSMS request the stand-in received, in order.
  std::vector<std::string> SentBatches() const;
  // Rows of smssendlist: "folder|listcount|sendlist" each.
  std::vector<std::u16string> Rows() const;
  std::vector<std::wstring> Shown() const;
};

}  // namespace compose_test
