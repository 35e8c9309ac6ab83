// The booking page in-process on a fresh program folder, against the stand-in
// service: filling the card and the booking, saving (insert, then update),
// refused counts, texts with apostrophes, the group names, the history and
// the confirmation message.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "addressbook/booking/book_info.h"
#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/seams/clock.h"

namespace addressbook {
namespace {

using testing_program::ProgramFolderTest;

// The fixed moment that clock_ installs; every date the tests expect (call date, check-in date,
// the default birthday) is this day.
constexpr ui::TClockTime kNow{2026, 12, 6, 14, 32, 10, 0};
// Put into gParam.SuccRecMessage; the send test looks for its UTF-8 form in the request body and
// for it unchanged in the smssendlist row.
constexpr char16_t kConfirmText[] = u"您的订房已确认，欢迎光临！";
// The exact text of the first message box when the page offers to send the confirmation.
constexpr wchar_t kConfirmQuestion[] = L"您要发送订房确认短信给该客户吗？";

// Each test gets the page lazily through Page(). The constructor first sets the globals the page
// reads: log manager, web interface, data module and login parameters, plus a known set of groups
// and room types.
class BookingPageTest : public ProgramFolderTest {
 protected:
  // clock_ is built from kNow before the body runs, so every date the page takes from the clock is
  // that fixed moment.
  BookingPageTest() : clock_(kNow) {
    core::gLogMgr = std::make_unique<core::TLogMgr>(10, root_ / "Log");
    shared::gWebInterFace = std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{}, config_);
    // A raw global owned by the fixture; the destructor deletes it after the page.
    core::db::dmData = new core::db::TdmData(nullptr, shared::ProgramDir());
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = true;
    // Non-empty, so a confirmation is offered; one test clears it to show that nothing is offered
    // then.
    core::gParam.SuccRecMessage = kConfirmText;
    // The default carrier number lists; the tests expect a number such as 12345 to match none of
    // them, so no confirmation is asked.
    core::gParam.ChinaMobileList = core::kDefaultChinaMobileList;
    core::gParam.ChinaUnicomList = core::kDefaultChinaUnicomList;
    core::gParam.ChinaTelecomList = core::kDefaultChinaTelecomList;
    // Both tables are emptied first, so the page lists exactly these three groups and two room
    // types.
    Exec(u"delete from customergroup");
    Exec(u"delete from roomtype");
    // The tests expect index 2 to be B with id 5, so the lists follow the inserted id order, not
    // name order.
    Exec(u"insert into customergroup (customergroupid, customergroupname) values (2,'A'), (3,'C'), (5,'B')");
    // The doubled quote stores a single apostrophe, so loading and saving this room type both
    // exercise quoting.
    Exec(u"insert into roomtype (typename) values ('标准间'), ('大床房''s')");
  }
  // The page goes first, then the data module it was created against; dmData is reset so nothing
  // later sees a dangling pointer.
  ~BookingPageTest() override {
    delete page_;
    delete core::db::dmData;
    core::db::dmData = nullptr;
  }

  // Runs a statement with no result set on the data module's connection.
  static void Exec(const std::u16string& sql) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(core::db::dmData->conData);
    q.SetSQL(sql);
    q.ExecSQL();
  }
  // Returns the open query so the caller can read its fields while the unique_ptr keeps it alive.
  static std::unique_ptr<core::db::TADOQuery> Select(const std::u16string& sql) {
    auto q = std::make_unique<core::db::TADOQuery>(nullptr);
    q->SetConnection(core::db::dmData->conData);
    q->SetSQL(sql);
    q->Open();
    return q;
  }
  // The table name is concatenated into the SQL, so only fixed names are passed.
  static int Count(const std::u16string& table) {
    return Select(u"select count(*) from " + table)->Fields(0).AsInteger();
  }
  // Creates the page once per test and reuses it, so a second Open reloads the same page; tests
  // rely on this to show that old values do not linger. The hook counts how often the call list is
  // requeried.
  TfrmBookInfo& Page() {
    if (!page_) {
      page_ = ui::CreateForm<TfrmBookInfo>(nullptr);
      page_->RequeryCallList = [this] { ++callListRequeries_; };
    }
    return *page_;
  }
  // The opener's steps.
  TfrmBookInfo& Open(int customerId, int callId, const std::wstring& callNum) {
    TfrmBookInfo& page = Page();
    page.CustomerID = customerId;
    page.CallID = callId;
    page.CallNum = callNum;
    // CustomerID, CallID and CallNum are set before RefreshHistory and FormShow run, since both of
    // them read these fields.
    page.RefreshHistory();
    page.FormShow(&page);
    return page;
  }
  // Saves and answers the confirmation question (when asked) with `answer`.
  void Save(int answer = IDNO) {
    // The answer is queued before the click because the question box appears inside the click
    // handler; if no question is asked, the answer goes unused.
    boxes_->Answer(answer);
    Page().btnReceptClick(Page().btnRecept);
  }

  ui::TClockOverride clock_;
  // Owned by the fixture and deleted in its destructor.
  TfrmBookInfo* page_ = nullptr;
  // Raised by the RequeryCallList hook set in Page().
  int callListRequeries_ = 0;
};

// Ids of -1 mean a new call: no customer and no booking yet, so every default comes from the fixed
// clock.
TEST_F(BookingPageTest, ANewCallsPageStartsWithTheNumberTodayAndOneRoomForOneDay) {
  TfrmBookInfo& page = Open(-1, -1, L"13812345678");
  EXPECT_EQ(page.Caption(), L"订房信息");
  EXPECT_EQ(page.edtCallNum->Text(), L"13812345678");
  EXPECT_EQ(page.datCallDate->Date(), base::text::EncodeDateTime({2026, 12, 6}));
  EXPECT_EQ(page.datInDate->Date(), base::text::EncodeDateTime({2026, 12, 6}));
  EXPECT_EQ(page.edtRoomCount->Text(), L"1");
  EXPECT_EQ(page.edtDays->Text(), L"1");
  EXPECT_EQ(page.cbbHadIn->ItemIndex(), 0);
  EXPECT_EQ(page.cbbHadIn->Item(0), L"未入住");
  EXPECT_EQ(page.cbbHadIn->Item(1), L"已入住");
  EXPECT_EQ(page.edtName->Text(), L"");
  EXPECT_EQ(page.cbbSex->ItemIndex(), -1);
  // 7300 days before today; the picker shows this date but stays unticked.
  EXPECT_EQ(page.datbirthday->Date(), base::text::EncodeDateTime({2026, 12, 6}) - 7300);
  EXPECT_TRUE(page.datbirthday->ShowCheckbox());
  EXPECT_FALSE(page.datbirthday->Checked()) << "a new caller's birthday is not known";
  // A new customer picks a group from the combobox; the label used for an existing customer's
  // groups stays hidden.
  EXPECT_TRUE(page.cbbCustomerGroup->Visible());
  EXPECT_FALSE(page.lblCustomerGroup->Visible());
  ASSERT_EQ(page.cbbRoomType->Count(), 2);
  EXPECT_EQ(page.cbbRoomType->Item(1), L"大床房's");
  ASSERT_EQ(page.cbbCustomerGroup->Count(), 3);
  // The id combobox runs parallel to the name list: index 2 holds id 5.
  EXPECT_EQ(page.cbbCustomerGroupID->Item(2), L"5");
  // Of the extra text boxes, only edtDef1 stays visible.
  for (ui::TEdit* hidden : {page.edtDef2, page.edtDef3, page.edtDef4, page.edtDef5}) EXPECT_FALSE(hidden->Visible());
}

TEST_F(BookingPageTest, SavingTwiceInsertsCustomerAndBookingThenUpdatesBoth) {
  TfrmBookInfo& page = Open(-1, -1, L"13812345678");
  page.edtName->SetText(L"赵六");
  page.edtMobile->SetText(L"13812345678");
  page.cbbSex->SetItemIndex(1);
  // Index 2 is B, whose id is 5.
  page.cbbCustomerGroup->SetItemIndex(2);  // B, group 5
  page.cbbRoomType->SetItemIndex(0);
  page.edtDays->SetText(L"3");
  page.edtRoomCount->SetText(L"2");
  // The first save inserts both rows and writes the new ids back into CustomerID and CallID; that
  // is what turns the second save into an update.
  Save();
  ASSERT_EQ(Count(u"customer"), 1);
  ASSERT_EQ(Count(u"callHistory"), 1);
  auto customer = Select(u"select customerid, name, sex, customergroupid from customer");
  const int customerId = customer->FieldByName(u"customerid").AsInteger();
  EXPECT_EQ(page.CustomerID, customerId);
  // Groups are stored as parenthesised id tokens, here the single token for group 5.
  EXPECT_EQ(customer->FieldByName(u"customergroupid").AsString(), u"(5)");
  // Sex is stored as the chosen item's text, not its index.
  EXPECT_EQ(customer->FieldByName(u"sex").AsString(), u"女");
  auto call = Select(u"select callid, customerId, callnum, days, roomcount, roomtype, hadin from callHistory");
  EXPECT_EQ(page.CallID, call->FieldByName(u"callid").AsInteger());
  EXPECT_EQ(call->FieldByName(u"customerId").AsInteger(), customerId);
  EXPECT_EQ(call->FieldByName(u"days").AsInteger(), 3);
  EXPECT_EQ(call->FieldByName(u"roomcount").AsInteger(), 2);
  EXPECT_EQ(call->FieldByName(u"roomtype").AsString(), u"标准间");
  EXPECT_EQ(call->FieldByName(u"hadin").AsString(), u"未入住");
  // The history is requeried after the save and shows the new booking.
  EXPECT_EQ(page.qryPhoneHistory->RecordCount(), 1) << "the history was re-run";

  page.edtName->SetText(L"赵六六");
  page.cbbHadIn->SetItemIndex(1);
  // The page still holds both ids, so this save updates the rows in place and both counts stay at
  // one.
  Save();
  EXPECT_EQ(Count(u"customer"), 1);
  EXPECT_EQ(Count(u"callHistory"), 1);
  EXPECT_EQ(Select(u"select name from customer")->Fields(0).AsString(), u"赵六六");
  EXPECT_EQ(Select(u"select hadin from callHistory")->Fields(0).AsString(), u"已入住");
  EXPECT_EQ(Select(u"select customergroupid from customer")->Fields(0).AsString(), u"(5)")
      << "an update keeps the groups";
}

// A name of only spaces counts as empty.
TEST_F(BookingPageTest, AnEmptyNameStoresOnlyTheBookingWithoutACustomer) {
  TfrmBookInfo& page = Open(-1, -1, L"13812345678");
  page.edtName->SetText(L"   ");
  page.edtMobile->SetText(L"13812345678");
  Save();
  EXPECT_EQ(Count(u"customer"), 0);
  ASSERT_EQ(Count(u"callHistory"), 1);
  // The booking is stored with customerId -1, linked to no customer.
  EXPECT_EQ(Select(u"select customerId from callHistory")->Fields(0).AsInteger(), -1);
  EXPECT_EQ(page.CustomerID, -1);
}

// An existing row with zero counts and empty texts; in the empty table it gets callid 1, which
// Open uses below.
TEST_F(BookingPageTest, ACallRecordedByTheModemIsUpdatedNotCopied) {
  Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) values "
       u"(-1,'13812345678','2026-12-06 14:30:00','2026-12-06 00:00:00',0,'',0,'')");
  TfrmBookInfo& page = Open(-1, 1, L"13812345678");
  EXPECT_EQ(base::text::FormatDateTime("yyyy-mm-dd", page.datCallDate->Date()), "2026-12-06");
  // The date and time come from the stored calltime, not from the clock.
  EXPECT_EQ(base::text::FormatDateTime("hh:nn:ss", page.datCallTime->Time()), "14:30:00");
  // Not booked yet: one room for one day, not checked in.
  EXPECT_EQ(page.edtRoomCount->Text(), L"1");
  EXPECT_EQ(page.edtDays->Text(), L"1");
  EXPECT_EQ(page.cbbHadIn->ItemIndex(), 0) << "未入住";
  page.edtName->SetText(L"钱七");
  page.edtRoomCount->SetText(L"1");
  page.edtDays->SetText(L"1");
  // The save updates row 1 in place, links it to the new customer and keeps the stored call time.
  Save();
  EXPECT_EQ(Count(u"callHistory"), 1);
  EXPECT_EQ(Count(u"customer"), 1);
  EXPECT_EQ(Select(u"select customerId from callHistory")->Fields(0).AsInteger(), page.CustomerID);
  EXPECT_EQ(Select(u"select calltime from callHistory")->Fields(0).AsString(), u"2026-12-06 14:30:00");
}

TEST_F(BookingPageTest, AnExistingCustomersGroupsShowAsNamesSeparatedByOneComma) {
  const struct {
    const char16_t* tokens;
    const wchar_t* names;
  } cases[] = {{u"(2)(5)", L"A,B"}, {u"(3)", L"C"}, {u"", L""}};
  for (const auto& c : cases) {
    Exec(u"delete from customer");
    Exec(u"insert into customer (customerid, customergroupid, name, sex, mobile) values (4, '" +
         std::u16string(c.tokens) + u"', '孙八', '男', '13900000000')");
    // Customer 4 opened without a call shows its groups as a read-only label.
    TfrmBookInfo& page = Open(4, -1, L"");
    EXPECT_EQ(page.lblCustomerGroup->Caption(), c.names) << base::text::ToUtf8(c.tokens);
    EXPECT_TRUE(page.lblCustomerGroup->Visible());
    EXPECT_FALSE(page.cbbCustomerGroup->Visible());
    EXPECT_EQ(page.edtName->Text(), L"孙八");
    EXPECT_EQ(page.cbbSex->ItemIndex(), 0);
  }
  // GroupIdsToNames can also be called directly, outside of loading a card.
  EXPECT_EQ(Page().GroupIdsToNames(L"(2)(5)"), L"A,B");
}

TEST_F(BookingPageTest, ApostrophesAndChineseInEveryTextAreStoredAndShownAsTyped) {
  // The call number itself holds an apostrophe.
  TfrmBookInfo& page = Open(-1, -1, L"010'8888");
  const struct {
    ui::TEdit* edit;
    const wchar_t* text;
  } texts[] = {{page.edtName, L"O'Brien 张三"},    {page.edtPosition, L"经理's"},  {page.edtMobile, L"138'0000"},
               {page.edtcompany, L"'飞鸿'公司"},   {page.edtAddress, L"中山路'1号"}, {page.edtDef1, L"020-'8888"}};
  for (const auto& t : texts) t.edit->SetText(t.text);
  page.cbbRoomType->SetItemIndex(1);  // 大床房's
  Save();
  ASSERT_EQ(Count(u"customer"), 1);
  // The ids written back by the save are kept for reopening.
  const int customerId = page.CustomerID, callId = page.CallID;

  // A fresh look at the stored rows shows every text back.
  for (const auto& t : texts) t.edit->SetText(L"");
  // The boxes and room type are cleared first, so the values seen after reopening must come from
  // the stored rows.
  page.cbbRoomType->SetItemIndex(0);
  Open(customerId, callId, L"");
  for (const auto& t : texts) EXPECT_EQ(t.edit->Text(), t.text);
  EXPECT_EQ(page.edtCallNum->Text(), L"010'8888");
  // The stored room type with its apostrophe is matched back to item 1.
  EXPECT_EQ(page.cbbRoomType->ItemIndex(), 1);
}

TEST_F(BookingPageTest, CountsThatAreNotPositiveWholeNumbersAreRefusedAndNothingIsWritten) {
  const struct {
    const wchar_t* rooms;
    const wchar_t* days;
    const wchar_t* named;  // the box the warning names
  } cases[] = {{L"0", L"1", L"预订套数"},  {L"1.5", L"1", L"预订套数"}, {L"abc", L"1", L"预订套数"},
               {L"", L"1", L"预订套数"},   {L"1", L"-2", L"预订天数"},  {L"1", L"1;drop", L"预订天数"}};
  for (const auto& c : cases) {
    // A fresh message-box recorder for each case, so Calls() holds only this case's warning.
    boxes_.reset();
    boxes_.emplace();
    callListRequeries_ = 0;
    TfrmBookInfo& page = Open(-1, -1, L"13812345678");
    page.edtName->SetText(L"周九");
    page.edtRoomCount->SetText(c.rooms);
    page.edtDays->SetText(c.days);
    // The click is made without queueing an answer, since a refused save shows only a warning.
    page.btnReceptClick(page.btnRecept);
    ASSERT_EQ(boxes_->Calls().size(), 1u) << base::text::Utf8FromWide(c.rooms);
    // Only the icon bits of the flags are compared.
    EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    // The warning names the box at fault; in the days cases the room count is valid, so the days
    // check is reached.
    EXPECT_NE(boxes_->Calls()[0].Text.find(c.named), std::wstring::npos) << base::text::Utf8FromWide(boxes_->Calls()[0].Text);
    EXPECT_EQ(Count(u"customer"), 0);
    EXPECT_EQ(Count(u"callHistory"), 0);
    // Both ids stay -1, so nothing was saved, not even partly.
    EXPECT_EQ(page.CustomerID, -1);
    EXPECT_EQ(page.CallID, -1);
  }
}

TEST_F(BookingPageTest, DecliningTheConfirmationSendsNothingAndStillRequeriesTheCallList) {
  Open(-1, -1, L"13812345678");
  // A snapshot of the last request, so any request made after it shows up as a difference.
  const std::string before = LastRequestLine() + StandinBody();
  Save(IDNO);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  // The only box is the question itself; no other message follows a declined send.
  EXPECT_EQ(boxes_->Calls()[0].Text, kConfirmQuestion);
  EXPECT_EQ(LastRequestLine() + StandinBody(), before) << "nothing was sent";
  // The call list is requeried once even though no message is sent.
  EXPECT_EQ(callListRequeries_, 1);
  EXPECT_EQ(Count(u"smssendlist"), 0);
}

// 12345 matches none of the carrier lists, so the question is never asked.
TEST_F(BookingPageTest, ANumberThatIsNoTelephoneNumberIsNotAskedAbout) {
  Open(-1, -1, L"12345");
  Save();
  EXPECT_TRUE(boxes_->Calls().empty());
  EXPECT_EQ(callListRequeries_, 1);
  // The booking itself is still saved.
  EXPECT_EQ(Count(u"callHistory"), 1);
}

TEST_F(BookingPageTest, TheConfirmationReachesTheServiceAndIsRecordedAsSent) {
  TfrmBookInfo& page = Open(-1, -1, L"13812345678");
  page.edtName->SetText(L"吴十");
  Save(IDYES);
  const std::string body = StandinBody();
  EXPECT_NE(body.find("SendSMS"), std::string::npos);
  EXPECT_NE(body.find("13812345678"), std::string::npos);
  EXPECT_NE(body.find(base::text::ToUtf8(kConfirmText)), std::string::npos);
  EXPECT_NE(body.find("2323"), std::string::npos) << "the confirmation's sequence";
  // The second box is the success notice shown after the question.
  ASSERT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(boxes_->Calls()[1].Text, L"短信发送成功！");
  auto sent = Select(u"select sendlist, sendtext, smsfolder from smssendlist");
  ASSERT_EQ(sent->RecordCount(), 1);
  EXPECT_EQ(sent->FieldByName(u"sendlist").AsString(), u"13812345678");
  EXPECT_EQ(sent->FieldByName(u"sendtext").AsString(), kConfirmText);
  EXPECT_EQ(sent->FieldByName(u"smsfolder").AsInteger(), 2);
  EXPECT_EQ(callListRequeries_, 1);
  const std::u16string logs = ReadLogs();
  // Each log line ends with CRLF; the start and success entries surround the send.
  EXPECT_NE(logs.find(u"[10] bookinfo sendsms:start\r\n"), std::u16string::npos);
  EXPECT_NE(logs.find(u"[10] bookinfo sendsms:success\r\n"), std::u16string::npos);
}

TEST_F(BookingPageTest, TheHistoryListsTheCallersBookingsAndADoubleClickOpensOneForEditing) {
  Exec(u"insert into customer (customerid, customergroupid, name, mobile) values (4, '(2)', '郑一', '13900000000')");
  Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) values "
       u"(4,'13900000000','2026-11-01 10:00:00','2026-11-02 00:00:00',2,'标准间',1,'已入住'),"
       u"(-1,'13900000000','2026-12-01 10:00:00','2026-12-02 00:00:00',1,'大床房''s',3,'未入住'),"
       u"(-1,'13700000000','2026-12-02 10:00:00','2026-12-02 00:00:00',1,'',1,'未入住')");
  TfrmBookInfo& page = Open(4, -1, L"13900000000");
  // Customer 4's own booking plus the one under its number stored with customer -1; the row with
  // another number is left out.
  ASSERT_EQ(page.qryPhoneHistory->RecordCount(), 2) << "the customer's and the number's bookings";
  const struct {
    const char16_t* field;
    const char16_t* title;
  } columns[] = {{u"calltime", u"订房时间"}, {u"intime", u"入住日期"}, {u"days", u"预订天数"},
                 {u"roomtype", u"房型"},     {u"roomcount", u"房间数"}, {u"hadin", u"入住状态"}};
  ASSERT_EQ(page.DBGrid1->Columns().Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(page.DBGrid1->Columns()[i].FieldName, columns[i].field);
    EXPECT_EQ(page.DBGrid1->Columns()[i].Title.Caption, columns[i].title);
  }
  // Latest first; the older booking is the checked-in one.
  page.qryPhoneHistory->First();
  // In latest-first order the second row is the November booking, callid 1.
  page.qryPhoneHistory->Next();
  // The double click loads the current history row into the page, setting both ids from it.
  page.DBGrid1DblClick(page.DBGrid1);
  EXPECT_EQ(page.CustomerID, 4);
  EXPECT_EQ(page.CallID, 1);
  EXPECT_EQ(page.cbbHadIn->ItemIndex(), 1) << "已入住";
  EXPECT_EQ(page.edtDays->Text(), L"2");
  EXPECT_EQ(page.cbbRoomType->ItemIndex(), 0);
  EXPECT_EQ(page.datInDate->Date(), base::text::EncodeDateTime({2026, 11, 2}));

  // The checked-in booking is painted on the active caption's gradient colour.
  page.SetBounds(0, 0, 900, 600);
  page.Show();
  page.qryPhoneHistory->First();  // the current row is drawn as selected; the checked-in one is the second
  // Forces an immediate repaint of the page and all its children before pumping.
  RedrawWindow(page.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  testing_window::PumpFor(200);
  ui::TDBGrid& grid = *page.DBGrid1;
  // The first two column widths skip the call time and check-in date, so x lands 45 pixels into
  // the days column.
  const int x = grid.Columns()[0].Width + grid.Columns()[1].Width + 45;  // in 预订天数, right of the digit
  const int rowHeight = grid.DefaultRowHeight();
  // The vertical centre of a data row; row 0 is the current, selected row, and row 1 is the
  // checked-in booking.
  auto rowY = [&](int row) { return grid.TitleRowHeight() + row * rowHeight + rowHeight / 2; };
  const COLORREF gradient = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
  // If the two colours were the same, the pixel check would prove nothing.
  ASSERT_NE(gradient, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(testing_window::ScreenPixel(grid.Handle(), x, rowY(1)), gradient) << "已入住";
  page.Hide();

  // A caller without a customer record sees only the bookings of its number.
  Open(-1, -1, L"13700000000");
  // With no customer record, only the number's single booking is listed.
  EXPECT_EQ(page.qryPhoneHistory->RecordCount(), 1);
}

// An older call opened after its customer was deleted: the card is a new
// customer's, and what is typed on it is stored.
TEST_F(BookingPageTest, ACallOfADeletedCustomerOpensANewCardAndKeepsWhatIsTyped) {
  Exec(u"insert into customer (customerid, customergroupid, name, mobile) values (8, '(3)', '旧客户', '13812345678')");
  Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) values "
       u"(8,'13812345678','2026-12-06 14:30:00','2026-12-06 00:00:00',0,'',0,'')");
  Exec(u"delete from customer where customerid = 8");
  TfrmBookInfo& page = Open(8, 1, L"13812345678");
  // The missing customer resets CustomerID to -1, so the card loads as a new one.
  EXPECT_EQ(page.CustomerID, -1);
  EXPECT_EQ(page.edtName->Text(), L"");
  EXPECT_TRUE(page.cbbCustomerGroup->Visible()) << "a new customer chooses a group";
  EXPECT_FALSE(page.lblCustomerGroup->Visible());
  EXPECT_EQ(page.edtCallNum->Text(), L"13812345678");

  page.edtName->SetText(L"孙二");
  page.edtMobile->SetText(L"13812345678");
  page.cbbCustomerGroup->SetItemIndex(2);  // B, group 5
  // Saving inserts a new customer instead of touching id 8, and links the old call to it.
  Save();
  auto customer = Select(u"select customerid, customergroupid, name, mobile from customer");
  ASSERT_EQ(customer->RecordCount(), 1);
  EXPECT_EQ(customer->FieldByName(u"customergroupid").AsString(), u"(5)");
  EXPECT_EQ(customer->FieldByName(u"name").AsString(), u"孙二");
  EXPECT_EQ(customer->FieldByName(u"mobile").AsString(), u"13812345678");
  EXPECT_EQ(page.CustomerID, customer->FieldByName(u"customerid").AsInteger());
  ASSERT_EQ(Count(u"callHistory"), 1);
  EXPECT_EQ(Select(u"select customerId from callHistory")->Fields(0).AsInteger(), page.CustomerID);
}

// The birthday picker has a check box: a stored birthday shows ticked and
// is kept unless the user changes or unticks it; an unticked picker stores
// no birthday (Null), so the birthday offer never greets on a made-up day.
TEST_F(BookingPageTest, TheBirthdayIsStoredOnlyWhenItsBoxIsTicked) {
  const auto day = [](int y, int m, int d) { return base::text::EncodeDateTime({y, m, d}); };
  enum Change { kNone, kUntick, kTickOn, kSetDay };
  const struct {
    const char* what;
    const char16_t* stored;  // the customer's birthday as SQL; nullptr: a new caller
    bool shownTicked;
    Change change;
    const char16_t* expected;  // nullptr: Null
  } cases[] = {
      {"a new caller", nullptr, false, kNone, nullptr},
      {"a new caller whose birthday is typed", nullptr, false, kTickOn, u"1990-07-08 00:00:00"},
      {"a customer without a birthday", u"NULL", false, kNone, nullptr},
      {"a customer without a birthday, given one", u"NULL", false, kTickOn, u"1990-07-08 00:00:00"},
      {"a customer whose birthday is an empty text", u"''", false, kNone, nullptr},
      {"a stored birthday", u"'1982-03-15 00:00:00'", true, kNone, u"1982-03-15 00:00:00"},
      {"a stored birthday, changed", u"'1982-03-15 00:00:00'", true, kSetDay, u"1990-07-08 00:00:00"},
      {"a stored birthday, unticked", u"'1982-03-15 00:00:00'", true, kUntick, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Exec(u"delete from customer");
    int customerId = -1;
    // nullptr means no customer row, so the page opens as a new caller with id -1.
    if (c.stored) {
      Exec(u"insert into customer (customerid, name, mobile, birthday) values (4, '孙八', '13900000000', " +
           std::u16string(c.stored) + u")");
      customerId = 4;
    }
    // Each case opens after another customer's ticked card was on the page.
    Exec(u"insert into customer (customerid, name, birthday) values (9, '前一位', '1970-01-01 00:00:00')");
    // Opening a ticked card first shows that the next open resets the tick instead of carrying it
    // over.
    Open(9, -1, L"");
    ASSERT_TRUE(Page().datbirthday->Checked());

    TfrmBookInfo& page = Open(customerId, -1, L"13900000000");
    EXPECT_EQ(page.datbirthday->Checked(), c.shownTicked);
    if (c.shownTicked) {
      EXPECT_EQ(page.datbirthday->Date(), day(1982, 3, 15));
    }
    page.edtName->SetText(L"孙八");
    switch (c.change) {
      case kNone: break;
      case kUntick: page.datbirthday->SetChecked(false); break;
      case kTickOn:
        page.datbirthday->SetChecked(true);
        page.datbirthday->SetDate(day(1990, 7, 8));
        break;
      case kSetDay: page.datbirthday->SetDate(day(1990, 7, 8)); break;
    }
    Save();
    // Reads back by the page's CustomerID, which for a new caller is the id the save assigned.
    auto stored = Select(u"select birthday from customer where customerid = " +
                         base::text::FromWide(std::to_wstring(page.CustomerID)));
    ASSERT_EQ(stored->RecordCount(), 1);
    if (c.expected) {
      EXPECT_EQ(stored->Fields(0).AsString(), c.expected);
    } else {
      EXPECT_TRUE(stored->Fields(0).IsNull()) << base::text::ToUtf8(stored->Fields(0).AsString());
    }
  }
}

// A call opened after its customer was deleted lists none of that
// customer's bookings under other numbers: the history is the number's, as
// for any caller without a customer record.
TEST_F(BookingPageTest, ACallOfADeletedCustomerListsOnlyTheBookingsOfItsNumber) {
  Exec(u"insert into customer (customerid, customergroupid, name, mobile) values (8, '(3)', '旧客户', '13812345678')");
  Exec(u"insert into callHistory (customerid,callnum,calltime,intime,days,roomtype,roomcount,hadin) values "
       u"(8,'13812345678','2026-12-06 14:30:00','2026-12-06 00:00:00',0,'',0,''),"
       u"(8,'','2026-10-01 10:00:00','2026-10-02 00:00:00',2,'标准间',1,'已入住'),"
       u"(8,'13700000000','2026-11-01 10:00:00','2026-11-02 00:00:00',1,'标准间',1,'已入住')");
  Exec(u"delete from customer where customerid = 8");
  // The deleted customer's other bookings, under an empty or a different number, are not listed.
  TfrmBookInfo& page = Open(8, 1, L"13812345678");
  EXPECT_EQ(page.CustomerID, -1);
  ASSERT_EQ(page.qryPhoneHistory->RecordCount(), 1);
  EXPECT_EQ(page.qryPhoneHistory->FieldByName(u"callnum").AsString(), u"13812345678");
}

// The address book opens a contact's bookings without a number; a booking
// saved there has none either. Each contact's history is its own.
TEST_F(BookingPageTest, BookingsSavedFromTheAddressBookStayInTheirOwnCustomersHistory) {
  // Both contacts are stored without a number.
  Exec(u"insert into customer (customerid, customergroupid, name) values (4, '(2)', '郑一'), (6, '(2)', '冯二')");
  const struct {
    int customer;
    const wchar_t* roomType;
  } bookings[] = {{4, L"标准间"}, {6, L"大床房's"}};
  for (const auto& b : bookings) {
    // An empty number: the saved booking has none, so each history has to be selected by customer.
    TfrmBookInfo& page = Open(b.customer, -1, L"");
    page.cbbRoomType->SetItemIndex(page.cbbRoomType->IndexOf(b.roomType));
    Save();
  }
  ASSERT_EQ(Count(u"callHistory"), 2);
  for (const auto& b : bookings) {
    TfrmBookInfo& page = Open(b.customer, -1, L"");
    // Each contact sees only its own booking, even though both bookings have the same empty
    // number.
    ASSERT_EQ(page.qryPhoneHistory->RecordCount(), 1) << b.customer;
    EXPECT_EQ(page.qryPhoneHistory->FieldByName(u"roomtype").AsString(), base::text::FromWide(b.roomType));
  }
}

// Without a confirmation text there is nothing to offer the caller.
TEST_F(BookingPageTest, WithoutAConfirmationTextNoConfirmationIsOffered) {
  // Cleared for this test only; the next test's constructor sets it again.
  core::gParam.SuccRecMessage.clear();
  TfrmBookInfo& page = Open(-1, -1, L"13812345678");
  page.edtName->SetText(L"吴十");
  const std::string before = LastRequestLine() + StandinBody();
  Save(IDYES);
  // No box at all, not even the question, even though IDYES is queued.
  EXPECT_TRUE(boxes_->Calls().empty()) << base::text::Utf8FromWide(boxes_->Calls().empty() ? L"" : boxes_->Calls()[0].Text);
  EXPECT_EQ(LastRequestLine() + StandinBody(), before) << "nothing was sent";
  EXPECT_EQ(Count(u"smssendlist"), 0);
  EXPECT_EQ(Count(u"callHistory"), 1);
  EXPECT_EQ(callListRequeries_, 1);
}

}  // namespace
}  // namespace addressbook
