// 系统设置 and the modem port, on a pty pair standing in for the modem line
// (see tests/serialport/run_with_pty_pair.sh): a changed port name closes
// and reopens the port and sends the caller-ID command once; an unchanged
// one sends nothing.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "mainwindow/settings/system_config.h"
#include "modal_step.h"
#include "serialport/comm.h"
#include "serialport/far_end.h"
#include "support/window/message_pump.h"

namespace mainwindow {
namespace {

using settings_test::Click;
using settings_test::ModalStep;

std::wstring EnvName(const wchar_t* variable) {
  const wchar_t* value = _wgetenv(variable);
  return value ? value : L"";
}

class PortReopenTest : public testing_program::ProgramFolderTest {
 protected:
  ~PortReopenTest() override { delete frmMainForm; }

  void SetUp() override {
    port_ = EnvName(L"SMS_TEST_COMM_PORT");
    const std::wstring farName = EnvName(L"SMS_TEST_COMM_FAR");
    if (port_.empty() || farName.empty()) GTEST_SKIP() << "run through run_with_pty_pair.sh";
    far_ = std::make_unique<serialport_test::TFarEnd>(farName);
    ASSERT_TRUE(far_->IsOpen());
    far_->Drain();
  }
  // 系统设置 with the port name typed into 调制解调器端口 (nullptr: left as shown).
  void Settings(const wchar_t* typed) {
    ModalStep modal([] { return frmSystemConfig; }, [&](ui::TCustomForm& f) {
      auto& d = static_cast<TfrmSystemConfig&>(f);
      EXPECT_TRUE(d.edtCom->Visible());
      if (typed) d.edtCom->SetText(typed);
      Click(*d.btnClose);
    });
    frmMainForm->N16->Click();
    ASSERT_TRUE(ModalStep::Ran());
  }

  std::wstring port_;
  std::unique_ptr<serialport_test::TFarEnd> far_;
};

TEST_F(PortReopenTest, AChangedPortNameReopensThePortAndSendsTheCallerIdCommandOnce) {
  // A port that is not there: the window comes up with the port closed.
  WriteConfig(u"[Application]\r\nRecPhone=1\r\nModemCom=COM79\r\n");
  frmMainForm = app_->CreateForm<TfrmMainForm>();
  ASSERT_EQ(boxes_->Calls().size(), 1u) << "the start-up port's error";
  EXPECT_NE(boxes_->Calls()[0].Text.find(L"“COM79”"), std::wstring::npos);
  boxes_.emplace();
  ASSERT_EQ(frmMainForm->Comm1->Handle(), nullptr);

  Settings(port_.c_str());
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(core::gParam.ModemCom, base::text::FromWide(port_));
  EXPECT_EQ(frmMainForm->Comm1->CommName(), port_);
  EXPECT_NE(frmMainForm->Comm1->Handle(), nullptr) << "open under the new name";
  EXPECT_EQ(far_->Read(10), "AT+VCID=1\r");
  testing_window::PumpFor(300);
  EXPECT_EQ(far_->Read(1, 700), "") << "sent once";

  // Shown again and closed with the same name: the port is left as it is.
  const HANDLE open = frmMainForm->Comm1->Handle();
  Settings(nullptr);
  testing_window::PumpFor(300);
  EXPECT_EQ(far_->Read(1, 1000), "") << "nothing is sent";
  EXPECT_EQ(frmMainForm->Comm1->Handle(), open);
  EXPECT_TRUE(boxes_->Calls().empty());

  // A port name typed that is no port: the box names it and where it is set.
  Settings(L"COM80");
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"错误");
  const std::wstring said = boxes_->Calls()[0].Text;
  for (const wchar_t* part : {L"无法打开", L"“COM80”", L"系统设置", L"调制解调器端口"})
    EXPECT_NE(said.find(part), std::wstring::npos) << base::text::Utf8FromWide(said);
  EXPECT_EQ(frmMainForm->Comm1->Handle(), nullptr);
  EXPECT_EQ(frmMainForm->Comm1->CommName(), L"COM80");
}

TEST_F(PortReopenTest, AnUnchangedPortOpenedAtStartUpGetsNothingMore) {
  WriteConfig(u"[Application]\r\nRecPhone=1\r\nModemCom=" + base::text::FromWide(port_) +
              u"\r\nModemComAT_VCID_AS_1=AT#CID=1\r\n");
  frmMainForm = app_->CreateForm<TfrmMainForm>();
  ASSERT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(far_->Read(10), "AT#CID=1\r\n") << "the start-up command";
  Settings(port_.c_str());  // typed again, the same name
  testing_window::PumpFor(300);
  EXPECT_EQ(far_->Read(1, 1000), "");
}

}  // namespace
}  // namespace mainwindow
