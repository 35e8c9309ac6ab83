// The main window's roads to the booking page: a call's pop-up, a row of the
// call list and the address book's 查看订房记录 all host the one page in
// pnlMain with the notice panel hidden.
#include <optional>

#include "addressbook/booking/book_info.h"
#include "base/text/encoding.h"
#include "core/calls/booking_card.h"
#include "core/db/data_module.h"
#include "mainwindow/main_form.h"
#include "skin/engine/skin_data.h"
#include "ui/application.h"

namespace mainwindow {

namespace {

addressbook::TfrmBookInfo& BookingPage(TfrmMainForm& window) {
  if (!addressbook::frmBookInfo) {
    addressbook::frmBookInfo = ui::CreateForm<addressbook::TfrmBookInfo>(&window);
    addressbook::frmBookInfo->RequeryCallList = [&window] {
      if (window.qryCallHistory->Active()) window.qryCallHistory->Requery();
    };
  }
  return *addressbook::frmBookInfo;
}

}  // namespace

void TfrmMainForm::ShowBookInfo() {
  addressbook::TfrmBookInfo& page = BookingPage(*this);
  page.RefreshHistory();
  page.FormShow(&page);
  HostPage(page);
  pnlGonggao->Hide();
}

void TfrmMainForm::CallPopupClick(std::int32_t ClickParam) {
  addressbook::TfrmBookInfo& page = BookingPage(*this);
  // The pop-up carries its own call: an older pop-up opens its call, not
  // the latest one.
  page.CustomerID = FCallCustomerId;
  page.CallID = FCallId;
  page.CallNum = FLastCallNumber;
  if (ClickParam != FCallId && core::db::dmData && core::db::dmData->conData->Connected()) {
    if (const auto call = core::calls::LoadCall(*core::db::dmData->conData, ClickParam)) {
      page.CustomerID = static_cast<int>(call->CustomerId);
      page.CallID = static_cast<int>(call->CallId);
      page.CallNum = base::text::ToWide(call->Booking.CallNum);
    }
  }
  ShowBookInfo();
}

void TfrmMainForm::grdCallHistoryDblClick(base::TComponent*) {
  if (!qryCallHistory->Active() || qryCallHistory->IsEmpty() || qryCallHistory->Eof()) return;
  addressbook::TfrmBookInfo& page = BookingPage(*this);
  const core::db::TField& customer = qryCallHistory->FieldByName(u"customerId");
  page.CustomerID = customer.IsNull() ? -1 : customer.AsInteger();
  page.CallID = qryCallHistory->FieldByName(u"callid").AsInteger();
  // The row's number too, so that a caller without a customer record sees
  // the history of this number and not the last caller's.
  page.CallNum = base::text::ToWide(qryCallHistory->FieldByName(u"callnum").AsString());
  ShowBookInfo();
}

void TfrmMainForm::ShowCustomerBookings(int customerId) {
  addressbook::TfrmBookInfo& page = BookingPage(*this);
  page.CustomerID = customerId;
  page.CallID = -1;
  page.CallNum.clear();
  ShowBookInfo();
}

}  // namespace mainwindow
