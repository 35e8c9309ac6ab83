// The caller-ID road end to end: the main window opens the modem port of a
// pty pair (see tests/serialport/run_with_pty_pair.sh), the test plays the
// modem on the far end, and each report becomes a call row, a pop-up and a
// fresh call list.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "addressbook/booking/book_info.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "serialport/comm.h"
#include "serialport/far_end.h"
#include "shared/popup/popup_mgr.h"
#include "support/window/message_pump.h"
#include "ui/seams/clock.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;
using testing_window::PumpFor;
using testing_window::PumpUntil;

constexpr ui::TClockTime kNow{2026, 12, 6, 14, 32, 10, 0};

std::wstring EnvName(const wchar_t* variable) {
  const wchar_t* value = _wgetenv(variable);
  return value ? value : L"";
}

// The report a caller-ID modem prints for a call: DATE, TIME and NMBR lines.
std::string Report(const std::string& time, const std::string& number) {
  return "DATE=1206\r\nTIME=" + time + "\r\nNMBR=" + number + "\r\n";
}

struct TCallRow {
  long long customerId;
  std::u16string callnum;
};

class CallerIdTest : public ProgramFolderTest {
 protected:
  CallerIdTest() : clock_(kNow) {}
  ~CallerIdTest() override {
    delete frmMainForm;
    frmMainForm = nullptr;
  }

  void SetUp() override {
    const std::wstring port = EnvName(L"SMS_TEST_COMM_PORT");
    const std::wstring farName = EnvName(L"SMS_TEST_COMM_FAR");
    if (port.empty() || farName.empty()) GTEST_SKIP() << "run through run_with_pty_pair.sh";
    WriteConfig(u"[Application]\r\nRecPhone=1\r\nModemCom=" + base::text::FromWide(port) +
                u"\r\nModemComAT_VCID_AS_1=AT+VCID=1\r\n");
    far_ = std::make_unique<serialport_test::TFarEnd>(farName);
    ASSERT_TRUE(far_->IsOpen());
    far_->Drain();
    form_ = frmMainForm = app_->CreateForm<TfrmMainForm>();
    ASSERT_TRUE(boxes_->Calls().empty()) << (boxes_->Calls().empty() ? "" : base::text::Utf8FromWide(boxes_->Calls()[0].Text));
    ASSERT_NE(form_->Comm1->Handle(), nullptr) << "the modem port is open";
    // The start-up command reaches the modem, ended by CR LF.
    EXPECT_EQ(far_->Read(11), "AT+VCID=1\r\n");
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = false;
    // Counts the chunks the port hands the window, on their way to it.
    form_->Comm1->OnReceiveData = [this, handler = form_->Comm1->OnReceiveData](
                                      base::TComponent* sender, const char* buffer, std::uint16_t length) {
      ++chunks_;
      handler(sender, buffer, length);
    };
    form_->Show();
    PumpFor(100);
  }

  void Modem(const std::string& bytes) { ASSERT_TRUE(far_->Write(bytes)); }

  static std::vector<TCallRow> Calls() {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(core::db::dmData->conData);
    q.SetSQL(u"select customerId, callnum from callHistory order by callid");
    q.Open();
    std::vector<TCallRow> rows;
    for (; !q.Eof(); q.Next()) rows.push_back({q.Fields(0).AsLargeInt(), q.Fields(1).AsString()});
    return rows;
  }
  static void Exec(const std::u16string& sql) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(core::db::dmData->conData);
    q.SetSQL(sql);
    q.ExecSQL();
  }
  bool WaitForCalls(size_t count) {
    return PumpUntil([&] { return Calls().size() >= count; }) && Calls().size() == count;
  }
  // The chunks the window was handed so far.
  size_t Chunks() const { return chunks_; }
  // The newest pop-up still up.
  static shared::TPopupBox* LastPopup() {
    shared::TPopupBox* last = nullptr;
    for (int i = 0; i < shared::gPopupBoxMgr->SlotCount(); ++i)
      if (shared::TPopupBox* box = shared::gPopupBoxMgr->Slot(i); box && !box->Closing()) last = box;
    return last;
  }

  ui::TClockOverride clock_;
  std::unique_ptr<serialport_test::TFarEnd> far_;
  TfrmMainForm* form_ = nullptr;
  size_t chunks_ = 0;
};

TEST_F(CallerIdTest, AReportBecomesACallRowAPopupAndTheListsFirstRowAndItsRepeatIsIgnored) {
  Modem(Report("1432", "13812345678"));
  ASSERT_TRUE(WaitForCalls(1));
  const std::vector<TCallRow> rows = Calls();
  EXPECT_EQ(rows[0].customerId, -1);
  EXPECT_EQ(rows[0].callnum, u"13812345678");
  EXPECT_EQ(form_->FLastCallNumber, L"13812345678");
  EXPECT_EQ(form_->FLastCallTime, L"1432");
  EXPECT_EQ(form_->FCallCustomerName, L"未知");

  shared::TPopupBox* box = LastPopup();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TitleLabel->Caption(), L"新来电");
  EXPECT_EQ(box->MessageLabel->Caption(),
            L"来电号码：13812345678\n\r来电时间：2026-12-06 14:32:10\n\r客户名称：未知");
  EXPECT_EQ(box->Number, L"13812345678");

  // The list was re-run: today's new call heads it.
  ASSERT_TRUE(form_->qryCallHistory->Active());
  ASSERT_EQ(form_->qryCallHistory->RecordCount(), 1);
  form_->qryCallHistory->First();
  EXPECT_EQ(form_->qryCallHistory->FieldByName(u"callnum").AsString(), u"13812345678");

  // The modem prints the same report again: nothing more.
  Modem(Report("1432", "13812345678"));
  PumpFor(800);
  EXPECT_EQ(Calls().size(), 1u);
  // The same caller a minute later is a new call.
  Modem(Report("1433", "13812345678"));
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(form_->FLastCallTime, L"1433");
  EXPECT_EQ(form_->qryCallHistory->RecordCount(), 2);
}

TEST_F(CallerIdTest, TwoCallersInOneMinuteAreBothRecorded) {
  Modem(Report("0901", "13800000001"));
  ASSERT_TRUE(WaitForCalls(1));
  Modem(Report("0901", "13800000002"));
  ASSERT_TRUE(WaitForCalls(2));
}

TEST_F(CallerIdTest, AReportSplitAcrossTwoReadsAtAnyByteIsRecordedOnce) {
  const std::string first = Report("1200", "13800000000");
  std::vector<std::u16string> numbers;
  for (size_t cut = 1; cut < first.size(); ++cut) {
    char suffix[4];
    std::snprintf(suffix, sizeof suffix, "%02u", static_cast<unsigned>(cut));
    const std::string number = std::string("138000000") + suffix;
    const std::string report = Report("1200", number);
    // The rest is written only once the first part has come in a read of
    // its own.
    const size_t before = Chunks();
    Modem(report.substr(0, cut));
    ASSERT_TRUE(PumpUntil([&] { return Chunks() > before; })) << "cut at byte " << cut;
    Modem(report.substr(cut));
    numbers.push_back(base::text::FromUtf8(number));
    ASSERT_TRUE(WaitForCalls(numbers.size())) << "cut at byte " << cut;
  }
  const std::vector<TCallRow> rows = Calls();
  ASSERT_EQ(rows.size(), numbers.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].callnum, numbers[i]);
}

TEST_F(CallerIdTest, ModemLayoutsWithBlanksAndLaterLinesGiveTheNumberAlone) {
  const struct {
    std::string bytes;
    const char16_t* number;
  } cases[] = {
      {"DATE = 1206\r\nTIME = 1501\r\nNMBR = 13900000001\r\nNAME = ZHANG\r\n", u"13900000001"},
      {"TIME=1502\r\nNMBR=13900000002\r\nMESG=030000\r\n", u"13900000002"},
  };
  size_t count = 0;
  for (const auto& c : cases) {
    Modem(c.bytes);
    ASSERT_TRUE(WaitForCalls(++count)) << base::text::ToUtf8(c.number);
    EXPECT_EQ(Calls().back().callnum, c.number);
  }
  // A number without TIME is a call too, once its report has ended.
  Modem("DATE=1206\r\nNMBR=13900000003\r\n\r\n");
  ASSERT_TRUE(WaitForCalls(++count));
  EXPECT_EQ(Calls().back().callnum, u"13900000003");
  EXPECT_EQ(form_->FLastCallTime, L"");
}

// A line that delivers a number alone, then reports whose TIME comes first:
// each call is filed under its own caller, none is lost.
TEST_F(CallerIdTest, ANumberWithoutTimeIsNotLentToTheNextCall) {
  Modem("NMBR=13800000050\r\n\r\n");
  ASSERT_TRUE(WaitForCalls(1));
  Modem("TIME=0950\r\nNMBR=13800000051\r\n");
  ASSERT_TRUE(WaitForCalls(2));
  EXPECT_EQ(form_->FLastCallTime, L"0950");
  Modem("TIME=0951\r\nnmbr=13800000052\r\n");
  ASSERT_TRUE(WaitForCalls(3));
  const std::vector<TCallRow> rows = Calls();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].callnum, u"13800000050");
  EXPECT_EQ(rows[1].callnum, u"13800000051");
  EXPECT_EQ(rows[2].callnum, u"13800000052");
  EXPECT_EQ(form_->FLastCallNumber, L"13800000052");
  EXPECT_EQ(form_->FLastCallTime, L"0951");
}

TEST_F(CallerIdTest, AKnownCallerIsFoundByMobileOrByUserFieldTwo) {
  Exec(u"insert into customer (customerid,customergroupid,name,mobile,txtuserdef2) values "
       u"(7,'(1)','张三','13811110000',''), (9,'(1)','李四','','02088886666')");
  const struct {
    std::string time;
    std::string number;
    long long customerId;
    const wchar_t* name;
  } cases[] = {{"1001", "13811110000", 7, L"张三"}, {"1002", "02088886666", 9, L"李四"}};
  size_t count = 0;
  for (const auto& c : cases) {
    Modem(Report(c.time, c.number));
    ASSERT_TRUE(WaitForCalls(++count)) << c.number;
    EXPECT_EQ(Calls().back().customerId, c.customerId);
    shared::TPopupBox* box = LastPopup();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->MessageLabel->Caption().find(std::wstring(L"客户名称：") + c.name), std::wstring::npos)
        << box->MessageLabel->Caption();
  }
}

TEST_F(CallerIdTest, ClickingThePopupOpensTheBookingPageForThatCall) {
  Exec(u"insert into customer (customerid,customergroupid,name,mobile) values (5,'(1)','王五','13822220000')");
  Modem(Report("1100", "13822220000"));
  ASSERT_TRUE(WaitForCalls(1));
  shared::TPopupBox* first = LastPopup();
  ASSERT_NE(first, nullptr);
  Modem(Report("1101", "13833330000"));
  ASSERT_TRUE(WaitForCalls(2));

  // The older pop-up opens its own call, not the latest one.
  first->MessageClick(first->MessageLabel);
  PumpFor(100);
  ASSERT_NE(addressbook::frmBookInfo, nullptr);
  addressbook::TfrmBookInfo& page = *addressbook::frmBookInfo;
  EXPECT_EQ(page.CustomerID, 5);
  EXPECT_EQ(page.CallID, 1);
  EXPECT_EQ(page.edtCallNum->Text(), L"13822220000");
  EXPECT_EQ(page.edtName->Text(), L"王五");
  EXPECT_TRUE(page.Visible());
  EXPECT_EQ(page.Parent(), form_->pnlMain);
  EXPECT_FALSE(form_->pnlGonggao->Visible());

  shared::TPopupBox* second = LastPopup();
  ASSERT_NE(second, nullptr);
  second->MessageClick(second->MessageLabel);
  PumpFor(100);
  EXPECT_EQ(page.CustomerID, -1);
  EXPECT_EQ(page.CallID, 2);
  EXPECT_EQ(page.edtCallNum->Text(), L"13833330000");
  EXPECT_EQ(page.edtName->Text(), L"");
}

// A number the network did not pass on is no customer's, though customers
// with empty user fields exist, and reads in words; two such calls do not
// share one history.
TEST_F(CallerIdTest, WithheldAndUnavailableNumbersAreNoOnesAndReadInWords) {
  Exec(u"insert into customer (customerid,customergroupid,name,mobile,txtuserdef1,txtuserdef2) values "
       u"(3,'(1)','张三','13811110000','','')");
  const struct {
    std::string time, number;
    const wchar_t* shown;
  } cases[] = {{"1201", "P", L"号码已隐藏"}, {"1202", "O", L"号码不可用"}, {"1203", "", L"号码不可用"},
               {"1204", "P", L"号码已隐藏"}};
  size_t count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Modem(Report(c.time, c.number));
    ASSERT_TRUE(WaitForCalls(++count));
    EXPECT_EQ(Calls().back().customerId, -1);
    EXPECT_EQ(Calls().back().callnum, base::text::FromWide(c.shown));
    shared::TPopupBox* box = LastPopup();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MessageLabel->Caption(), std::wstring(L"来电号码：") + c.shown +
                                                L"\n\r来电时间：2026-12-06 14:32:10\n\r客户名称：未知");
  }
  // The call list shows the words too.
  ASSERT_EQ(form_->qryCallHistory->RecordCount(), 4);
  for (form_->qryCallHistory->First(); !form_->qryCallHistory->Eof(); form_->qryCallHistory->Next()) {
    const std::u16string shown = form_->qryCallHistory->FieldByName(u"callnum").AsString();
    EXPECT_TRUE(shown == u"号码已隐藏" || shown == u"号码不可用") << base::text::ToUtf8(shown);
  }
  // The last withheld call's booking page lists no earlier call.
  LastPopup()->MessageClick(LastPopup()->MessageLabel);
  PumpFor(100);
  ASSERT_NE(addressbook::frmBookInfo, nullptr);
  EXPECT_EQ(addressbook::frmBookInfo->edtName->Text(), L"");
  EXPECT_EQ(addressbook::frmBookInfo->qryPhoneHistory->RecordCount(), 0);
}

TEST_F(CallerIdTest, AReportWhoseTimeIsNotFourDigitsIsRecorded) {
  Modem(Report("09:34", "13800000001"));
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_EQ(Calls().back().callnum, u"13800000001");
  // Printed again, it is the same call.
  Modem(Report("09:34", "13800000001"));
  PumpFor(800);
  EXPECT_EQ(Calls().size(), 1u);
}

// Line noise: the log gets a few notes, not the noise; the next report is
// still recorded.
TEST_F(CallerIdTest, NoiseOnTheLineGrowsTheLogByAFewNotesOnly) {
  const size_t logBefore = ReadLogs().size();
  const std::string line = std::string(1000, '~') + "\r\n";
  std::string noise;
  for (int i = 0; i < 64; ++i) noise += line;
  const size_t chunks = Chunks();
  Modem(noise);
  Modem(Report("1300", "13800000002"));
  ASSERT_TRUE(WaitForCalls(1));
  EXPECT_GT(Chunks(), chunks);
  const std::u16string logs = ReadLogs();
  EXPECT_LT(logs.size() - logBefore, 4096u) << "64000 bytes of noise";
  EXPECT_NE(logs.find(u"来电显示端口收到无法识别的数据"), std::u16string::npos);
  EXPECT_NE(logs.find(u"13800000002"), std::u16string::npos) << "the report is logged";
}

}  // namespace
}  // namespace mainwindow
