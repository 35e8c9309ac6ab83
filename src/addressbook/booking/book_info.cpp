/*
 * Turns a call into a booking: the constructor builds the customer card, the booking and the
 * history grid in code, and FormCreate fills the room types and the customer groups from the open
 * connection. The opener sets CustomerID, CallID and CallNum, then calls RefreshHistory and
 * FormShow. Those methods load the stored customer and call, or fill in defaults for new ones, and
 * reset either id to -1 if its record no longer exists. btnReceptClick gathers the controls into a
 * customer and a booking and saves both at once. It then takes the ids the save returns, requeries
 * the history, may offer the confirmation text and re-runs the opener's call list.
 */
#include "addressbook/booking/book_info.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "base/text/trim.h"
#include "core/calls/booking_card.h"
#include "core/calls/booking_store.h"
#include "core/calls/call_store.h"
#include "core/calls/group_names.h"
#include "core/db/data_module.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "shared/gridsetup/setup_db_grid.h"
#include "shared/routines/message_boxes.h"
#include "shared/webinterface/web_interface.h"
#include "ui/child_control.h"
#include "ui/exception.h"
#include "ui/seams/clock.h"

namespace addressbook {

// The single hosted instance; the destructor sets it back to null only when this instance is
// destroyed.
TfrmBookInfo* frmBookInfo = nullptr;

namespace {

using base::text::FromWide;
using base::text::ToWide;

// Added to cbbHadIn in this order, so index 0 is not checked in and index 1 is checked in;
// FormShow relies on that order when it maps a stored state to an index, and the history grid
// compares row text with kCheckedIn.
constexpr wchar_t kNotCheckedIn[] = L"未入住";
constexpr wchar_t kCheckedIn[] = L"已入住";
// The sequence the service files a booking confirmation under.
constexpr wchar_t kConfirmationSequence[] = L"2323";
// An unticked birthday picker offers this many days before today when it
// is ticked.
constexpr int kNewBirthdayDaysBack = 7300;
// A system colour index flagged as such, used as the brush for history rows whose state is
// kCheckedIn.
constexpr ui::TColor kCheckedInColor = ui::clSystemColor | COLOR_GRADIENTACTIVECAPTION;

// Keeps the current time down to the second, with milliseconds always 0.
base::text::TDateTime NowValue() {
  const ui::TClockTime t = ui::Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0});
}

// Midnight of the current day, so date pickers and day arithmetic start from a whole day.
base::text::TDateTime TodayValue() {
  const ui::TClockTime t = ui::Now();
  return base::text::EncodeDateTime({t.Year, t.Month, t.Day, 0, 0, 0, 0});
}

// Null when there is no data module, no connection or the connection is closed. FormCreate and
// RefreshHistory then do nothing, FormShow treats the page as new, and btnReceptClick warns.
core::db::TADOConnection* OpenConnection() {
  core::db::TADOConnection* c = core::db::dmData ? core::db::dmData->conData : nullptr;
  return c && c->Connected() ? c : nullptr;
}

// Writes at level 10 under the given module, and is skipped when no log manager exists.
void Log(std::u16string_view module, std::u16string_view text) {
  if (core::gLogMgr) core::gLogMgr->WriteLog(10, module, std::u16string(text));
}

// A stored count as the booking shows it: none (0 or empty) starts at 1.
std::wstring CountText(const std::u16string& stored) {
  return stored.empty() || stored == u"0" ? L"1" : ToWide(stored);
}

// Returns the text untrimmed; of the card's fields only the name is trimmed before saving.
std::u16string EditText(ui::TCustomEdit& edit) { return FromWide(edit.Text()); }

}  // namespace

// The three Build methods create every control before FormCreate is hooked to OnCreate, and
// FormCreate fills combos they made.
TfrmBookInfo::TfrmBookInfo(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmBookInfo");
  SetCaption(L"订房信息");
  SetBounds(0, 0, 760, 470);
  BuildCard();
  BuildBooking();
  BuildHistory();
  OnCreate = [this](base::TComponent* s) { FormCreate(s); };
}

TfrmBookInfo::~TfrmBookInfo() {
  if (frmBookInfo == this) frmBookInfo = nullptr;
}

// row() places a label at top and moves top on by 32. Traced: name 24, birthday 56, position 88,
// mobile 120, sex 152, company 184, address 216, fixed phone 248, group 280, and then top becomes
// 312 for the hidden user fields.
void TfrmBookInfo::BuildCard() {
  grpCustomer = ui::NewChild<ui::TGroupBox>(this, L"grpCustomer", {8, 8, 300, 440}, L"客户基本信息", this);
  int top = 24;
  auto row = [&](const wchar_t* caption) {
    ui::NewChild<ui::TLabel>(grpCustomer, L"", {12, top + 4, 70, 16}, caption, this);
    const int at = top;
    top += 32;
    return at;
  };
  auto edit = [&](const wchar_t* name, const wchar_t* caption) {
    const int at = row(caption);
    return ui::NewChild<ui::TEdit>(grpCustomer, name, {86, at, 200, 22}, {}, this);
  };
  edtName = edit(L"edtName", L"姓名：");
  datbirthday = ui::NewChild<ui::TDateTimePicker>(grpCustomer, L"datbirthday", {86, row(L"生日："), 200, 22}, {}, this);
  // Ticked: the customer has this birthday; unticked: none is known.
  datbirthday->SetShowCheckbox(true);
  datbirthday->SetChecked(false);
  edtPosition = edit(L"edtPosition", L"职位：");
  edtMobile = edit(L"edtMobile", L"手机号：");
  cbbSex = ui::NewChild<ui::TComboBox>(grpCustomer, L"cbbSex", {86, row(L"性别："), 200, 22}, {}, this);
  cbbSex->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbSex->Add(L"男");
  cbbSex->Add(L"女");
  edtcompany = edit(L"edtcompany", L"工作单位：");
  edtAddress = edit(L"edtAddress", L"地址：");
  edtDef1 = edit(L"edtDef1", L"固定电话：");
  lblGroupCaption = ui::NewChild<ui::TLabel>(grpCustomer, L"lblGroupCaption", {12, top + 4, 70, 16}, L"所属组：", this);
  // The visible group names and the hidden ids share bounds and are filled in pairs, so the same
  // index picks a name and its id.
  cbbCustomerGroup = ui::NewChild<ui::TComboBox>(grpCustomer, L"cbbCustomerGroup", {86, top, 200, 22}, {}, this);
  cbbCustomerGroup->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbCustomerGroupID = ui::NewChild<ui::TComboBox>(grpCustomer, L"cbbCustomerGroupID", {86, top, 200, 22}, {}, this);
  cbbCustomerGroupID->Hide();
  // Sits where the group combo is; FormShow shows one of the two, the label for a stored customer
  // and the combo for a new one.
  lblCustomerGroup = ui::NewChild<ui::TLabel>(grpCustomer, L"lblCustomerGroup", {86, top + 4, 200, 16}, {}, this);
  lblCustomerGroup->Hide();
  top += 32;
  // User fields 2 to 5 are kept with the card but not shown.
  ui::TEdit** defs[] = {&edtDef2, &edtDef3, &edtDef4, &edtDef5};
  for (int i = 0; i < 4; ++i) {
    const std::wstring n = std::to_wstring(i + 2);
    lblDef[i] = ui::NewChild<ui::TLabel>(grpCustomer, L"lblDef" + n, {12, top + 4, 70, 16}, L"自定义" + n + L"：", this);
    *defs[i] = ui::NewChild<ui::TEdit>(grpCustomer, L"edtDef" + n, {86, top, 200, 22}, {}, this);
    lblDef[i]->Hide();
    (*defs[i])->Hide();
  }
}

void TfrmBookInfo::BuildBooking() {
  grpBooking = ui::NewChild<ui::TGroupBox>(this, L"grpBooking", {316, 8, 436, 190}, L"新订房信息", this);
  auto label = [&](int left, int top, const wchar_t* caption) {
    ui::NewChild<ui::TLabel>(grpBooking, L"", {left, top + 4, 70, 16}, caption, this);
  };
  label(12, 24, L"来电号码：");
  edtCallNum = ui::NewChild<ui::TEdit>(grpBooking, L"edtCallNum", {86, 24, 130, 22}, {}, this);
  label(226, 24, L"来电时间：");
  datCallDate = ui::NewChild<ui::TDateTimePicker>(grpBooking, L"datCallDate", {296, 24, 130, 22}, {}, this);
  datCallTime = ui::NewChild<ui::TDateTimePicker>(grpBooking, L"datCallTime", {296, 56, 130, 22}, {}, this);
  datCallTime->SetKind(ui::TDateTimeKind::dtkTime);
  label(12, 56, L"入住日期：");
  datInDate = ui::NewChild<ui::TDateTimePicker>(grpBooking, L"datInDate", {86, 56, 130, 22}, {}, this);
  label(12, 88, L"预订房型：");
  cbbRoomType = ui::NewChild<ui::TComboBox>(grpBooking, L"cbbRoomType", {86, 88, 130, 22}, {}, this);
  cbbRoomType->SetStyle(ui::TComboBoxStyle::csDropDownList);
  label(226, 88, L"预订套数：");
  edtRoomCount = ui::NewChild<ui::TEdit>(grpBooking, L"edtRoomCount", {296, 88, 112, 22}, L"1", this);
  udRoomCount = ui::NewChild<ui::TUpDown>(grpBooking, L"udRoomCount", {408, 88, 18, 22}, {}, this);
  label(12, 120, L"预订天数：");
  edtDays = ui::NewChild<ui::TEdit>(grpBooking, L"edtDays", {86, 120, 112, 22}, L"1", this);
  udDays = ui::NewChild<ui::TUpDown>(grpBooking, L"udDays", {198, 120, 18, 22}, {}, this);
  // Both counts stay between 1 and 9999, and with thousands off the associated edit holds a plain
  // number such as 1000, which is saved as typed.
  for (ui::TUpDown* ud : {udRoomCount, udDays}) {
    ud->SetMin(1);
    ud->SetMax(9999);
    ud->SetThousands(false);
  }
  // Position 1 is set after the association, so the up-downs start in step with the edits' initial
  // "1".
  udRoomCount->SetAssociate(edtRoomCount);
  udDays->SetAssociate(edtDays);
  udRoomCount->SetPosition(1);
  udDays->SetPosition(1);
  label(226, 120, L"入住状态：");
  cbbHadIn = ui::NewChild<ui::TComboBox>(grpBooking, L"cbbHadIn", {296, 120, 130, 22}, {}, this);
  cbbHadIn->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbHadIn->Add(kNotCheckedIn);
  cbbHadIn->Add(kCheckedIn);
  btnRecept = ui::NewChild<ui::TButton>(grpBooking, L"btnRecept", {336, 154, 90, 28}, L"保存信息", this);
  btnRecept->OnClick = [this](base::TComponent* s) { btnReceptClick(s); };
}

void TfrmBookInfo::BuildHistory() {
  grpHistory = ui::NewChild<ui::TGroupBox>(this, L"grpHistory", {316, 206, 436, 242}, L"历史订房信息", this);
  // The query and the data source are owned by the form; RefreshHistory gives the query its
  // connection and opens it.
  qryPhoneHistory = new core::db::TADOQuery(this);
  qryPhoneHistory->SetName(L"qryPhoneHistory");
  dsPhoneHistory = new core::db::TDataSource(this);
  dsPhoneHistory->SetName(L"dsPhoneHistory");
  dsPhoneHistory->SetDataSet(qryPhoneHistory);
  DBGrid1 = ui::NewChild<ui::TDBGrid>(grpHistory, L"DBGrid1", this);
  DBGrid1->SetAlign(ui::TAlign::alClient);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetOptions(ui::dgTitles | ui::dgIndicator | ui::dgColumnResize | ui::dgColLines | ui::dgRowLines |
                      ui::dgRowSelect | ui::dgAlwaysShowSelection | ui::dgCancelOnExit);
  // The field names must match the history query's columns; hadin is also read when each row is
  // drawn. customerid and callid, which a double-click reads, need no grid column.
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } columns[] = {{u"calltime", u"订房时间", 120}, {u"intime", u"入住日期", 120}, {u"days", u"预订天数", 60},
                 {u"roomtype", u"房型", 70},      {u"roomcount", u"房间数", 50},  {u"hadin", u"入住状态", 60}};
  for (const auto& c : columns) DBGrid1->Columns().Add(c.field, c.title, c.width);
  DBGrid1->SetDataSource(dsPhoneHistory);
  DBGrid1->OnDblClick = [this](base::TComponent* s) { DBGrid1DblClick(s); };
  DBGrid1->OnDrawColumnCell = [this](base::TComponent* s, const RECT& r, int col, ui::TColumn& column,
                                     ui::TGridDrawState state) { DBGrid1DrawColumnCell(s, r, col, column, state); };
}

// Example: a client area of 900 by 600 gives the history 900-316-8 = 576 by 600-206-8 = 386. A
// client area smaller than 760 by 456 is treated as that size, which gives 436 by 242, the design
// size.
void TfrmBookInfo::AlignControls(RECT& rect) {
  // The history takes what is left to the right of the card and below the
  // booking.
  constexpr int kMargin = 8;
  const SIZE least = MinClientSize();
  const int width = std::max<int>(least.cx, ClientWidth()) - grpHistory->Left() - kMargin;
  const int height = std::max<int>(least.cy, ClientHeight()) - grpHistory->Top() - kMargin;
  grpHistory->SetBounds(grpHistory->Left(), grpHistory->Top(), width, height);
  ui::TForm::AlignControls(rect);
}

void TfrmBookInfo::SetFootRoom(SIZE) {
  // The main window hides its notice panel while this page shows.
}

// 316+436+8 = 760 and 206+242+8 = 456: the history's design bounds plus the margin.
SIZE TfrmBookInfo::MinClientSize() { return SIZE{760, 456}; }

// Without an open connection the room types and groups stay empty and the history query has no
// connection until RefreshHistory supplies one.
void TfrmBookInfo::FormCreate(base::TComponent*) {
  core::db::TADOConnection* connection = OpenConnection();
  if (!connection) return;
  qryPhoneHistory->SetConnection(connection);
  for (const std::u16string& type : core::calls::RoomTypes(*connection)) cbbRoomType->Add(ToWide(type));
  cbbCustomerGroup->Clear();
  cbbCustomerGroupID->Clear();
  for (const core::calls::TGroupName& g : core::calls::CustomerGroups(*connection)) {
    cbbCustomerGroup->Add(ToWide(g.Name));
    cbbCustomerGroupID->Add(ToWide(g.Id));
  }
}

// Rebuilds the id-to-name pairs from the two combos, stopping at the shorter list, and lets the
// shared routine map the stored id list to names.
std::wstring TfrmBookInfo::GroupIdsToNames(const std::wstring& Ids) {
  std::vector<core::calls::TGroupName> groups;
  for (int i = 0; i < cbbCustomerGroupID->Count() && i < cbbCustomerGroup->Count(); ++i)
    groups.push_back({FromWide(cbbCustomerGroupID->Item(i)), FromWide(cbbCustomerGroup->Item(i))});
  return ToWide(core::calls::GroupIdsToNames(FromWide(Ids), groups));
}

// Sets the connection each time before the query is opened for the customer and the number, and
// then applies the shared grid setup to the reopened data.
void TfrmBookInfo::RefreshHistory() {
  core::db::TADOConnection* connection = OpenConnection();
  if (!connection) return;
  qryPhoneHistory->SetConnection(connection);
  // A customer deleted since the call was taken: the card will be a new
  // customer's (FormShow), so the history is the number's alone, not the
  // deleted customer's old bookings.
  if (CustomerID != -1 && !core::calls::CustomerExists(*connection, CustomerID)) CustomerID = -1;
  core::calls::OpenCallerHistory(*qryPhoneHistory, CustomerID, FromWide(CallNum));
  shared::SetupDBGrid(*DBGrid1);
}

// The card depends only on CustomerID and the booking only on CallID, so either can be stored
// while the other is new.
void TfrmBookInfo::FormShow(base::TComponent*) {
  core::db::TADOConnection* connection = OpenConnection();
  const base::text::TDateTime today = TodayValue();
  std::optional<core::calls::TStoredCustomer> customer;
  if (CustomerID != -1 && connection) {
    customer = core::calls::LoadCustomer(*connection, CustomerID);
    // The customer was deleted since the call was taken: the card is a new
    // customer's, so that what is typed on it is stored.
    if (!customer) CustomerID = -1;
  }
  if (customer) {
    const core::calls::TBookingCustomer& c = customer->Card;
    edtName->SetText(ToWide(c.Name));
    edtMobile->SetText(ToWide(c.Mobile));
    edtPosition->SetText(ToWide(c.Position));
    edtAddress->SetText(ToWide(c.Address));
    edtcompany->SetText(ToWide(c.Company));
    ui::TEdit* defs[] = {edtDef1, edtDef2, edtDef3, edtDef4, edtDef5};
    for (int i = 0; i < 5; ++i) defs[i]->SetText(ToWide(c.UserDef[i]));
    // Only exact matches select a sex; any other stored value leaves none selected.
    cbbSex->SetItemIndex(c.Sex == u"男" ? 0 : c.Sex == u"女" ? 1 : -1);
    // A customer without a birthday shows the picker unticked, on the new
    // card's default rather than the last card's date.
    datbirthday->SetDate(c.Birthday.value_or(today - kNewBirthdayDaysBack));
    datbirthday->SetChecked(c.Birthday.has_value());
    cbbCustomerGroup->Hide();
    lblCustomerGroup->SetCaption(GroupIdsToNames(ToWide(customer->GroupIds)));
    lblCustomerGroup->Show();
  } else {
    for (ui::TEdit* e : {edtName, edtMobile, edtPosition, edtAddress, edtcompany, edtDef1, edtDef2, edtDef3, edtDef4,
                         edtDef5})
      e->Clear();
    cbbSex->SetItemIndex(-1);
    // 7300 days back is about 20 years before today; the picker stays unticked, so no birthday is
    // saved unless the user ticks it.
    datbirthday->SetDate(today - kNewBirthdayDaysBack);
    datbirthday->SetChecked(false);
    cbbCustomerGroup->Show();
    lblCustomerGroup->Hide();
  }

  std::optional<core::calls::TStoredCall> call;
  if (CallID != -1 && connection) {
    call = core::calls::LoadCall(*connection, CallID);
    if (!call) CallID = -1;  // deleted meanwhile: a new booking
  }
  if (call) {
    const core::calls::TBooking& b = call->Booking;
    edtCallNum->SetText(ToWide(b.CallNum));
    datCallDate->SetDate(b.CallTime);
    datCallTime->SetTime(b.CallTime);
    datInDate->SetDate(b.InDate);
    // A call the modem recorded has no booking yet (no rooms, no days, no
    // state): it opens like a new booking, one room for one day, not
    // checked in.
    edtRoomCount->SetText(CountText(b.RoomCount));
    edtDays->SetText(CountText(b.Days));
    // Any stored state other than the checked-in text opens as not checked in.
    cbbHadIn->SetItemIndex(b.HadIn == u"已入住" ? 1 : 0);
    const int type = cbbRoomType->IndexOf(ToWide(b.RoomType));
    if (type >= 0) cbbRoomType->SetItemIndex(type);
  } else {
    // A new booking takes the opener's number and is stamped with the current date and time,
    // starting on today for one room for one day.
    const base::text::TDateTime now = NowValue();
    edtCallNum->SetText(CallNum);
    datCallDate->SetDate(today);
    datCallTime->SetTime(now);
    datInDate->SetDate(today);
    edtRoomCount->SetText(L"1");
    edtDays->SetText(L"1");
    cbbHadIn->SetItemIndex(0);
  }
}

void TfrmBookInfo::btnReceptClick(base::TComponent*) {
  core::db::TADOConnection* connection = OpenConnection();
  if (!connection) {
    shared::ShowWarning(L"数据库没有打开，订房信息不能保存。");
    return;
  }
  core::calls::TBookingCustomer customer;
  // The name is trimmed of blanks; every other field is saved exactly as typed.
  customer.Name = std::u16string(base::text::TrimBlanks(EditText(*edtName)));
  customer.Sex = cbbSex->ItemIndex() >= 0 ? FromWide(cbbSex->Item(cbbSex->ItemIndex())) : std::u16string();
  if (datbirthday->Checked()) customer.Birthday = datbirthday->Date();
  customer.Mobile = EditText(*edtMobile);
  customer.Address = EditText(*edtAddress);
  customer.Company = EditText(*edtcompany);
  customer.Position = EditText(*edtPosition);
  ui::TEdit* defs[] = {edtDef1, edtDef2, edtDef3, edtDef4, edtDef5};
  for (int i = 0; i < 5; ++i) customer.UserDef[i] = EditText(*defs[i]);
  // The selected name's index is looked up in the hidden id combo; an id that does not parse as an
  // integer leaves GroupId at its default.
  const int group = cbbCustomerGroup->ItemIndex();
  if (group >= 0 && group < cbbCustomerGroupID->Count()) {
    try {
      customer.GroupId = std::stoi(cbbCustomerGroupID->Item(group));
    } catch (const std::exception&) {
    }
  }

  core::calls::TBooking booking;
  booking.CallNum = EditText(*edtCallNum);
  // Joins the date of one picker with the time of day of the other into one value.
  booking.CallTime = datCallDate->Date() + datCallTime->Time();
  booking.InDate = datInDate->Date();
  booking.RoomType = cbbRoomType->ItemIndex() >= 0 ? FromWide(cbbRoomType->Item(cbbRoomType->ItemIndex())) : u"";
  booking.Days = EditText(*edtDays);
  booking.RoomCount = EditText(*edtRoomCount);
  booking.HadIn = cbbHadIn->ItemIndex() >= 0 ? FromWide(cbbHadIn->Item(cbbHadIn->ItemIndex())) : u"";

  // A refused save shows its reason and returns with both ids, the history and the call list
  // unchanged.
  const core::calls::TBookingSave saved =
      core::calls::SaveBooking(*connection, core::calls::TBookingIds{CustomerID, CallID}, customer, booking);
  if (saved.Refused != core::calls::TBookingRefusal::None) {
    shared::ShowWarning(ToWide(core::calls::RefusalText(saved.Refused)));
    return;
  }
  // Later saves, the history and FormShow use the ids the save returned in place of -1.
  CustomerID = static_cast<int>(saved.Ids.CustomerId);
  CallID = static_cast<int>(saved.Ids.CallId);
  qryPhoneHistory->Requery();
  shared::SetupDBGrid(*DBGrid1);
  // The confirmation is offered only after a successful save, and the call list is re-run whatever
  // the outcome of the text.
  SendConfirmation();
  if (RequeryCallList) RequeryCallList();
}

// Offered only when a service exists, a confirmation text is configured and the number on the
// booking passes the service's check.
void TfrmBookInfo::SendConfirmation() {
  shared::TwebInterFace* service = shared::gWebInterFace.get();
  const std::wstring number = edtCallNum->Text();
  // Without a confirmation text there is nothing to offer.
  if (!service || core::gParam.SuccRecMessage.empty() || !service->IsValidPhoneNumber(number)) return;
  if (shared::ShowConfirm(L"您要发送订房确认短信给该客户吗？") != 6) return;
  Log(u"bookinfo sendsms", u"start");
  const std::wstring text = ToWide(core::gParam.SuccRecMessage);
  const std::wstring login = ToWide(core::gParam.LoginID);
  // Any non-zero result is a failure: the user is warned and nothing is recorded.
  if (service->SendSMS(login, ToWide(core::gParam.AccountPwd), number, text, L"", kConfirmationSequence) != 0) {
    shared::ShowWarning(L"发送短信失败！");
    return;
  }
  Log(u"bookinfo sendsms", u"success");
  try {
    // Records the sent text with the service; a failure here is reported separately, since the
    // text has already gone out.
    service->PostSingleSMS(login, number, text, L"", L"");
  } catch (const std::exception& e) {
    // The text went out; only its record is missing.
    shared::ShowError(L"短信已发送，但未能记入已发短信：" + ui::ExceptionMessage(e));
    return;
  }
  shared::ShowInfo(L"短信发送成功！");
}

// Does nothing without a current row. A null customerid opens the card as new while the booking is
// loaded from callid, and FormShow reruns directly without refreshing the history.
void TfrmBookInfo::DBGrid1DblClick(base::TComponent*) {
  if (!qryPhoneHistory->Active() || qryPhoneHistory->IsEmpty() || qryPhoneHistory->Eof()) return;
  const core::db::TField& customer = qryPhoneHistory->FieldByName(u"customerid");
  CustomerID = customer.IsNull() ? -1 : customer.AsInteger();
  CallID = qryPhoneHistory->FieldByName(u"callid").AsInteger();
  FormShow(this);
}

void TfrmBookInfo::DBGrid1DrawColumnCell(base::TComponent*, const RECT& Rect, int DataCol, ui::TColumn& Column,
                                         ui::TGridDrawState State) {
  // Only the brush colour changes before the default drawing, so every cell of a checked-in row
  // gets the colour and other rows keep the grid's own brush.
  if (DBGrid1->RowText(u"hadin") == kCheckedIn) DBGrid1->Canvas().Brush.Color = kCheckedInColor;
  DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

}  // namespace addressbook
