// The main window's call list and its roads, in-process: the modem port's
// settings and error box, the list's rows and painting, the range dialog,
// the list's layout file, and the double-click that opens the booking page.
// The modem's own bytes are played through a pty pair in caller_id_test.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "addressbook/booking/book_info.h"
#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "mainwindow/call_history_query.h"
#include "mainwindow/main_form.h"
#include "serialport/comm.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/seams/clock.h"

namespace mainwindow {
namespace {

using testing_program::ProgramFolderTest;

// A day the tests fix the clock to.
constexpr ui::TClockTime kNow{2026, 12, 6, 14, 32, 10, 0};

// Each test gets the program folder from ProgramFolderTest, a config that turns caller ID on for a
// port that does not exist, and a clock fixed at kNow, so "today" for the call list is 2026-12-06.
class CallListTest : public ProgramFolderTest {
 protected:
  // clock_ is built in the initializer list, so the fixed time is already in force when the
  // constructor body writes the config and when any test creates the form.
  CallListTest() : clock_(kNow) {
    // Caller ID on, on a port that is not there: the list still works.
    WriteConfig(u"[Application]\r\nRecPhone=1\r\nModemCom=COM77\r\nModemComAT_VCID_AS_1=AT+VCID=1\r\n");
  }
  // Runs even after a failed assertion, so no form outlives the fixture; the base class's teardown
  // runs only after this.
  ~CallListTest() override { Destroy(); }

  // The form goes into the global frmMainForm, which Destroy deletes. The offline demo login is
  // set only after the form is created, so creation does not run with these values.
  TfrmMainForm* Create() {
    frmMainForm = app_->CreateForm<TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = false;
    return frmMainForm;
  }
  // Replacing boxes_ with a fresh recorder drops the boxes raised while the form was created, such
  // as the missing port's refusal. Calls() then counts only what comes after Show, and
  // PumpFor(100) lets the show's messages run.
  TfrmMainForm* CreateShown() {
    TfrmMainForm* form = Create();
    // The port's refusal at creation is not what these tests look at.
    boxes_.reset();
    boxes_.emplace();
    form->Show();
    testing_window::PumpFor(100);
    return form;
  }
  // Nulling the global makes a second call, for example from the destructor after the layout test,
  // a delete of nullptr, which does nothing.
  void Destroy() {
    delete frmMainForm;
    frmMainForm = nullptr;
  }
  // Runs one statement through a throwaway, ownerless query on the data module's connection.
  static void Exec(const std::u16string& sql) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(core::db::dmData->conData);
    q.SetSQL(sql);
    q.ExecSQL();
  }
  static void AddCall(const std::u16string& number, const std::u16string& time, const std::u16string& hadin,
                      int customerId = -1) {
    // Builds the insert by concatenation, with intime equal to calltime, days and roomcount 1 and
    // an empty roomtype. The default customerId -1 is a caller with no customer record, which the
    // double-click test reads back as CustomerID -1.
    Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) values (" +
         base::text::FromUtf8(std::to_string(customerId)) + u",'" + number + u"','" + time + u"','" + time +
         u"',1,'',1,'" + hadin + u"')");
  }
  // Moves the form's own query cursor from First to Eof and returns each row's callnum followed by
  // ';' in query order, e.g. "13800000002;13800000001;".
  static std::wstring ListedNumbers(TfrmMainForm& form) {
    std::wstring numbers;
    core::db::TADOQuery& q = *form.qryCallHistory;
    for (q.First(); !q.Eof(); q.Next()) numbers += base::text::ToWide(q.FieldByName(u"callnum").AsString()) + L";";
    return numbers;
  }

  ui::TClockOverride clock_;
};

TEST_F(CallListTest, TheModemPortHasTheCallerIdLineSettingsAndItsEventsAreHandled) {
  TfrmMainForm* form = Create();
  serialport::TComm& comm = *form->Comm1;
  EXPECT_EQ(comm.BaudRate(), 9600u);
  EXPECT_EQ(comm.ByteSize(), serialport::TByteSize::_8);
  EXPECT_EQ(comm.Parity(), serialport::TParity::None);
  EXPECT_EQ(comm.StopBits(), serialport::TStopBits::_1);
  EXPECT_EQ(comm.DtrControl(), serialport::TDtrControl::DtrEnable);
  EXPECT_EQ(comm.RtsControl(), serialport::TRtsControl::RtsEnable);
  EXPECT_TRUE(comm.Inx_XonXoffFlow());
  EXPECT_TRUE(comm.Outx_XonXoffFlow());
  EXPECT_TRUE(comm.TxContinueOnXoff());
  EXPECT_EQ(comm.XonLimit(), 500u);
  EXPECT_EQ(comm.XoffLimit(), 500u);
  EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
  // In Win32 COMMTIMEOUTS terms, zero totals mean that no total time-out is used, which leaves
  // only the 100 ms gap between bytes to end a read.
  for (std::uint32_t total : {comm.ReadTotalTimeoutMultiplier(), comm.ReadTotalTimeoutConstant(),
                              comm.WriteTotalTimeoutMultiplier(), comm.WriteTotalTimeoutConstant()})
    EXPECT_EQ(total, 0u);
  EXPECT_EQ(comm.CommName(), L"COM77") << "the port named by ModemCom";
  EXPECT_TRUE(comm.OnReceiveData) << "the modem's reports reach the window";
  EXPECT_TRUE(comm.OnReceiveError);
}

TEST_F(CallListTest, PortErrorsShowTheErrorBoxOnceNotOncePerEvent) {
  TfrmMainForm* form = CreateShown();
  ASSERT_TRUE(form->Comm1->OnReceiveError);
  // Three frame errors arrive in a row; exactly one box must appear.
  for (int i = 0; i < 3; ++i) form->Comm1->OnReceiveError(form->Comm1, CE_FRAME);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"error");
}

// Two of the four calls straddle the clock's day: 12-05 23:59:59 and 12-07 00:00:00 fall outside
// 12-06. Only 0002 (23:59:59) and then 0001 (08:00) are expected.
TEST_F(CallListTest, TheRightPanelHoldsTheListOfTodaysCallsLatestFirst) {
  TfrmMainForm* form = Create();
  AddCall(u"13800000001", u"2026-12-06 08:00:00", u"未入住");
  AddCall(u"13800000002", u"2026-12-06 23:59:59", u"未入住");
  AddCall(u"13800000003", u"2026-12-05 23:59:59", u"未入住");
  AddCall(u"13800000004", u"2026-12-07 00:00:00", u"未入住");
  // Rows are inserted before Show here, so the list's first query already sees them; the recorder
  // is reset as in CreateShown.
  boxes_.reset();
  boxes_.emplace();
  form->Show();
  EXPECT_TRUE(form->pnlRight->Visible());
  EXPECT_EQ(form->pnlCallTitle->Caption(), L"最新来电记录");
  EXPECT_EQ(form->SpeedButton1->Caption(), L"显示更多来电记录>>");
  ASSERT_EQ(form->grdCallHistory->Columns().Count(), 3);
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"callnum", u"来电号码", 82}, {u"calltime", u"来电时间", 84}, {u"name", u"客户名称", 113}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(form->grdCallHistory->Columns()[i].FieldName, columns[i].field);
    EXPECT_EQ(form->grdCallHistory->Columns()[i].Title.Caption, columns[i].title);
    EXPECT_EQ(form->grdCallHistory->Columns()[i].Width, columns[i].width);
  }
  ASSERT_TRUE(form->qryCallHistory->Active());
  EXPECT_EQ(ListedNumbers(*form), L"13800000002;13800000001;");
}

TEST_F(CallListTest, ACheckedInCallIsPaintedInTheActiveCaptionGradientColour) {
  TfrmMainForm* form = Create();
  // Latest first: the current (selected) row, then the checked-in one, then another.
  AddCall(u"13800000001", u"2026-12-06 10:00:00", u"未入住");
  AddCall(u"13800000002", u"2026-12-06 09:00:00", u"已入住");
  AddCall(u"13800000003", u"2026-12-06 08:00:00", u"未入住");
  boxes_.reset();
  boxes_.emplace();
  form->Show();
  ui::TDBGrid& grid = *form->grdCallHistory;
  ASSERT_EQ(form->qryCallHistory->RecordCount(), 3);
  // Forces a synchronous repaint of the form and all its children; the pump then gives the screen
  // time to catch up before pixels are read.
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testing_window::PumpFor(200);
  // A point of the customer-name column, which is empty for these callers,
  // in the middle of a data row.
  const int x = grid.Columns()[0].Width + grid.Columns()[1].Width + 24;
  // Assumes 18-pixel data rows and takes the middle of a row; row 1 is at title height + 27. Row 0
  // is the selected row and is not sampled.
  auto rowY = [&](int row) { return grid.TitleRowHeight() + row * 18 + 9; };
  const COLORREF gradient = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  // If the theme made the two colours equal, both pixel checks would pass whatever the painting
  // did.
  ASSERT_NE(gradient, GetSysColor(COLOR_WINDOW)) << "the two colours must differ for the test to mean anything";
  EXPECT_EQ(testing_window::ScreenPixel(grid.Handle(), x, rowY(1)), gradient) << "已入住";
  EXPECT_EQ(testing_window::ScreenPixel(grid.Handle(), x, rowY(2)), GetSysColor(COLOR_WINDOW)) << "未入住";
}

// The preset start is three days before the clock's date. 12-03 00:00:00 and 12-06 23:59:59 lie
// inside 12-03..12-06, while 12-02 23:59:59 lies just before, so the list becomes 0003 then 0001.
TEST_F(CallListTest, MoreCallsPresetsTheLastThreeDaysAndListsTheChosenRange) {
  TfrmMainForm* form = CreateShown();
  AddCall(u"13800000001", u"2026-12-03 00:00:00", u"");
  AddCall(u"13800000002", u"2026-12-02 23:59:59", u"");
  AddCall(u"13800000003", u"2026-12-06 23:59:59", u"");
  base::text::TDateTime shownStart = 0, shownEnd = 0;
  // The hook stands in for the modal run: it reads the dialog's preset dates and returns mrOk as
  // if the user confirmed them.
  form->RunModal = [&](ui::TCustomForm& dialog) {
    EXPECT_EQ(&dialog, frmCallHistoryQuery);
    EXPECT_EQ(dialog.Caption(), L"显示更多来电记录");
    shownStart = frmCallHistoryQuery->datStart->Date();
    shownEnd = frmCallHistoryQuery->datEnd->Date();
    return ui::mrOk;
  };
  form->SpeedButton1Click(form->SpeedButton1);
  EXPECT_EQ(shownStart, base::text::EncodeDateTime({2026, 12, 3}));
  EXPECT_EQ(shownEnd, base::text::EncodeDateTime({2026, 12, 6}));
  EXPECT_EQ(ListedNumbers(*form), L"13800000003;13800000001;");

  // Cancel leaves the list as it is.
  form->RunModal = [](ui::TCustomForm&) {
    frmCallHistoryQuery->datStart->SetDate(base::text::EncodeDateTime({2026, 11, 1}));
    return ui::mrCancel;
  };
  form->SpeedButton1Click(form->SpeedButton1);
  EXPECT_EQ(ListedNumbers(*form), L"13800000003;13800000001;");
}

// Destroy writes ini/grdCallHistory.cfg in the program folder, and the next CreateShown reads it
// back, so the 150 width and the new caption survive.
TEST_F(CallListTest, TheListsLayoutIsSavedWhenTheWindowGoesAndLoadedWhenItShows) {
  TfrmMainForm* form = CreateShown();
  form->grdCallHistory->Columns()[2].Width = 150;
  form->grdCallHistory->Columns()[0].Title.Caption = u"号码";
  Destroy();
  EXPECT_TRUE(std::filesystem::exists(root_ / "ini" / "grdCallHistory.cfg"));

  form = CreateShown();
  ASSERT_EQ(form->grdCallHistory->Columns().Count(), 3);
  EXPECT_EQ(form->grdCallHistory->Columns()[2].Width, 150);
  EXPECT_EQ(form->grdCallHistory->Columns()[0].Title.Caption, u"号码");
}

// Today's list holds 0002 (09:00) then 0001 (08:00). The 12-01 row is outside the list but is the
// same number's earlier booking.
TEST_F(CallListTest, DoubleClickingACallOpensItsBookingWithTheRowsCustomerCallAndNumber) {
  TfrmMainForm* form = CreateShown();
  AddCall(u"13800000001", u"2026-12-06 08:00:00", u"");
  AddCall(u"13800000002", u"2026-12-06 09:00:00", u"已入住");
  AddCall(u"13800000001", u"2026-12-01 09:00:00", u"已入住");
  // An earlier caller's number is on the page; the row's must replace it.
  form->FLastCallNumber = L"13899999999";
  // Requery picks up rows inserted after Show. After First and Next, the cursor rests on the first
  // insert, callid 1.
  form->qryCallHistory->Requery();
  form->qryCallHistory->First();
  form->qryCallHistory->Next();  // 13800000001, callid 1
  form->grdCallHistoryDblClick(form->grdCallHistory);
  ASSERT_NE(addressbook::frmBookInfo, nullptr);
  addressbook::TfrmBookInfo& page = *addressbook::frmBookInfo;
  EXPECT_EQ(page.CustomerID, -1);
  EXPECT_EQ(page.CallID, 1);
  EXPECT_EQ(page.CallNum, L"13800000001");
  EXPECT_EQ(page.edtCallNum->Text(), L"13800000001");
  EXPECT_TRUE(page.Visible());
  EXPECT_EQ(page.Parent(), form->pnlMain);
  EXPECT_FALSE(form->pnlGonggao->Visible());
  // The history of a caller without a customer record: that number's bookings only.
  EXPECT_EQ(page.qryPhoneHistory->RecordCount(), 2);
}

TEST_F(CallListTest, DoubleClickingAnEmptyListOpensNothing) {
  TfrmMainForm* form = CreateShown();
  ASSERT_TRUE(form->qryCallHistory->IsEmpty());
  form->grdCallHistoryDblClick(form->grdCallHistory);
  // With no row to open, the double-click leaves frmBookInfo null.
  EXPECT_EQ(addressbook::frmBookInfo, nullptr);
}

}  // namespace
}  // namespace mainwindow
