// The main window when the database beside the program cannot be opened
// (missing, not a database, held by another program, of another version):
// one error naming the file and the reason, the settings still loaded, the
// window usable for what needs no database, and every road that needs it
// saying so instead of going on, with timers running meanwhile.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "addressbook/address_manage.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/data_module.h"
#include "core/db/schema.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "messaging/excel_sms.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/popup/popup_mgr.h"
#include "support/read_lock.h"
#include "support/window/message_pump.h"

namespace mainwindow {
namespace {

namespace fs = std::filesystem;
using testing_program::ProgramFolderTest;
using testing_window::PumpFor;

// How the database file is spoiled, and the reason the user must read.
struct Spoil {
  const char* name;
  const wchar_t* reason;
};

const Spoil kSpoils[] = {
    {"missing", L"文件不存在"},
    {"text file", L"文件不是本程序的数据库"},
    {"held by another program", L"文件无法读写"},
    {"open for reading only in another program", L"文件无法读写"},
    {"another schema version", L"数据库文件的版本为1，本程序需要版本"},
};

class NoDatabaseTest : public ProgramFolderTest {
 protected:
  ~NoDatabaseTest() override {
    delete frmMainForm;
    Unlock();
  }

  void Unlock() {
    lock_.reset();
    if (reader_ != INVALID_HANDLE_VALUE) CloseHandle(reader_);
    reader_ = INVALID_HANDLE_VALUE;
  }

  fs::path DatabaseFile() const { return root_ / "database" / "data.mdb"; }

  void SpoilDatabase(const std::string& how) {
    const fs::path file = DatabaseFile();
    if (how == "missing") {
      fs::remove(file);
    } else if (how == "text file") {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << base::text::ToGbk(u"客户名单\r\n张三,13800000001\r\n");
    } else if (how == "held by another program") {
      lock_ = std::make_unique<testing_support::ReadLock>(file);
      ASSERT_TRUE(lock_->Held());
    } else if (how == "open for reading only in another program") {
      // Others may read but not write: the file would open for reading only.
      reader_ = CreateFileW(file.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(reader_, INVALID_HANDLE_VALUE);
    } else {
      core::db::TADOConnection con(nullptr);
      con.Open(file.u16string());
      con.ExecuteScript(u"PRAGMA user_version=1");
    }
  }

  // A good database again, and no boxes seen yet.
  void Restore() {
    Unlock();
    fs::remove(DatabaseFile());
    core::db::CreateDeliveredDatabase(DatabaseFile().u16string());
    boxes_.emplace();
  }

  size_t Boxes() const { return boxes_->Calls().size(); }
  const ui::TMessageBoxCall& LastBox() const { return boxes_->Calls().back(); }

  std::unique_ptr<testing_support::ReadLock> lock_;
  HANDLE reader_ = INVALID_HANDLE_VALUE;
};

TEST_F(NoDatabaseTest, OneErrorNamesTheFileAndTheReasonAndTheSettingsStillLoad) {
  for (const Spoil& spoil : kSpoils) {
    SCOPED_TRACE(spoil.name);
    WriteConfig(u"[Account]\r\nLoginID=张三\r\nAccountPwd=secret\r\n[Application]\r\nSMSEashSendCount=20000\r\n");
    SpoilDatabase(spoil.name);
    frmMainForm = app_->CreateForm<TfrmMainForm>();

    ASSERT_EQ(Boxes(), 1u) << "exactly one box at start-up";
    const ui::TMessageBoxCall& box = LastBox();
    EXPECT_EQ(box.Caption, L"错误");
    EXPECT_EQ(box.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    const std::wstring prefix = L"无法打开数据库文件“" + DatabaseFile().lexically_normal().wstring() + L"”：";
    EXPECT_TRUE(box.Text.starts_with(prefix)) << base::text::ToUtf8(base::text::FromWide(box.Text));
    EXPECT_NE(box.Text.find(spoil.reason), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(box.Text));
    EXPECT_EQ(core::db::dmData, nullptr);

    // What comes after the database in the creation still came: the login
    // offers the saved account.
    EXPECT_TRUE(core::gParam.Loaded);
    EXPECT_EQ(core::gParam.LoginID, u"张三");
    EXPECT_EQ(core::gParam.AccountPwd, u"secret");
    EXPECT_EQ(core::gParam.SMSEashSendCount, 10000);
    EXPECT_NE(shared::gPopupBoxMgr, nullptr);
    EXPECT_NE(ReadLogs().find(u"无法打开数据库文件"), std::u16string::npos) << "the reason is in the log";

    delete frmMainForm;
    Restore();
  }
}

// Every page the window hosts is opened and every road of theirs that needs
// the database is taken, with the window's and the pages' timers running.
TEST_F(NoDatabaseTest, EveryPageOpensOrSaysTheDatabaseIsNotOpenAndNothingFallsOver) {
  for (const Spoil& spoil : kSpoils) {
    SCOPED_TRACE(spoil.name);
    WriteConfig(u"[Account]\r\nLoginID=demo\r\nAccountPwd=demo123\r\n[Application]\r\nAutoRecSMS=1\r\n");
    SpoilDatabase(spoil.name);
    frmMainForm = app_->CreateForm<TfrmMainForm>();
    ASSERT_EQ(Boxes(), 1u);
    TfrmMainForm* form = frmMainForm;

    // Logged in online, receiving every second: ticks must pass quietly.
    core::gParam.Online = true;
    core::gParam.AutoRecInterval = 1;
    form->Show();
    ASSERT_NE(messaging::frmSendSMS, nullptr) << "the send page needs no database to open";
    PumpFor(3500);  // past the compose page's 2-second look for birthdays and three receive ticks
    EXPECT_EQ(Boxes(), 1u) << "timers said something: " << base::text::ToUtf8(base::text::FromWide(LastBox().Text));
    EXPECT_EQ(StandinBody().find("RecvSMS"), std::string::npos) << "nothing fetched that could not be stored";

    form->actExcelSMS->Execute();
    form->actSendSMS->Execute();
    EXPECT_EQ(Boxes(), 1u) << "the send pages open without the database";

    messaging::TfrmSendSMS& compose = *messaging::frmSendSMS;
    compose.memContent->SetText(L"您好");
    compose.AddMobileToList(L"13800000001");
    const struct {
      const char* road;
      std::function<void()> take;
    } roads[] = {
        {"address book page", [form] { form->actAddress->Execute(); }},
        {"message store page", [form] { form->actHistory->Execute(); }},
        {"receive", [form] { form->actRecSMS->Execute(); }},
        {"contacts picker", [&compose] { compose.btnAddressInput->Click(); }},
        {"group import", [&compose] { compose.btnAddressGroupImport->Click(); }},
        {"sent history picker", [&compose] { compose.btnHistoryInput->Click(); }},
        {"send", [&compose] { compose.btnSendSMS->Click(); }},
        {"spreadsheet template", [] { messaging::frmExcelSMS->BitBtn1->Click(); }},
        {"spreadsheet import", [] { messaging::frmExcelSMS->btnDelete->Click(); }},
        {"spreadsheet clear", [] { messaging::frmExcelSMS->btnClear->Click(); }},
        {"spreadsheet send", [] { messaging::frmExcelSMS->btnQuery->Click(); }},
    };
    for (const auto& r : roads) {
      SCOPED_TRACE(r.road);
      const size_t before = Boxes();
      r.take();
      PumpFor(200);
      ASSERT_EQ(Boxes(), before + 1) << "one message, no more";
      EXPECT_EQ(LastBox().Caption, L"警示");
      EXPECT_TRUE(LastBox().Text.starts_with(L"数据库没有打开，不能使用此功能。"))
          << base::text::ToUtf8(base::text::FromWide(LastBox().Text));
      EXPECT_NE(LastBox().Text.find(spoil.reason), std::wstring::npos) << "and why, as at start-up";
    }
    EXPECT_EQ(addressbook::frmAddressManage, nullptr);
    EXPECT_EQ(addressbook::frmAddressPicker, nullptr);
    EXPECT_EQ(messaging::frmRecSMSHistory, nullptr);
    EXPECT_EQ(StandinBody().find("SendSMS"), std::string::npos) << "nothing sent that could not be recorded";
    EXPECT_EQ(compose.MobileList(), std::vector<std::wstring>{L"13800000001"}) << "the page keeps what was typed";

    // The window goes on working and closes cleanly.
    PumpFor(1500);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    delete frmMainForm;
    EXPECT_NE(ReadConfig().find(u"LoginID=demo\r\n"), std::u16string::npos) << "the settings are written back";
    Restore();
  }
}

}  // namespace
}  // namespace mainwindow
