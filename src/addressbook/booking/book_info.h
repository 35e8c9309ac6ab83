// TfrmBookInfo ("订房信息"): the front-desk page on which a call becomes a
// booking. Left, the caller's customer card; right, the booking of this call
// above the caller's earlier bookings. The main window hosts one instance,
// opened from a call's pop-up, from its call list or from the address book.
// Saving stores card and booking together and may send the caller the
// booking confirmation text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/up_down.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "ui/hosted_page.h"

namespace addressbook {

class TfrmBookInfo : public ui::TForm, public ui::IHostedPage {
  SMS_CLASS(TfrmBookInfo, ui::TForm)
 public:
  explicit TfrmBookInfo(base::TComponent* owner);
  ~TfrmBookInfo() override;

  // Set by the opener before RefreshHistory and FormShow: the card's
  // customer and the booking's call (-1: new), and the caller's number.
  int CustomerID = -1;
  int CallID = -1;
  std::wstring CallNum;

  // The customer card.
  ui::TGroupBox* grpCustomer;
  ui::TEdit* edtName;
  ui::TDateTimePicker* datbirthday;
  ui::TEdit* edtPosition;
  ui::TEdit* edtMobile;
  ui::TComboBox* cbbSex;
  ui::TEdit* edtcompany;
  ui::TEdit* edtAddress;
  ui::TEdit* edtDef1;
  ui::TLabel* lblDef[4];  // user fields 2 to 5, hidden
  ui::TEdit* edtDef2;
  ui::TEdit* edtDef3;
  ui::TEdit* edtDef4;
  ui::TEdit* edtDef5;
  ui::TLabel* lblGroupCaption;
  ui::TComboBox* cbbCustomerGroup;
  ui::TComboBox* cbbCustomerGroupID;  // hidden, same order: the ids
  ui::TLabel* lblCustomerGroup;

  // The booking of this call.
  ui::TGroupBox* grpBooking;
  ui::TEdit* edtCallNum;
  ui::TDateTimePicker* datCallDate;
  ui::TDateTimePicker* datCallTime;
  ui::TDateTimePicker* datInDate;
  ui::TComboBox* cbbRoomType;
  ui::TEdit* edtRoomCount;
  ui::TUpDown* udRoomCount;
  ui::TEdit* edtDays;
  ui::TUpDown* udDays;
  ui::TComboBox* cbbHadIn;
  ui::TButton* btnRecept;

  // The caller's earlier bookings.
  ui::TGroupBox* grpHistory;
  ui::TDBGrid* DBGrid1;
  core::db::TADOQuery* qryPhoneHistory;
  core::db::TDataSource* dsPhoneHistory;

  // The opener's call list, re-run after every save (set by the main window).
  std::function<void()> RequeryCallList;

  void FormCreate(base::TComponent* Sender);
  void FormShow(base::TComponent* Sender);
  void RefreshHistory();
  std::wstring GroupIdsToNames(const std::wstring& Ids);
  void btnReceptClick(base::TComponent* Sender);
  void DBGrid1DblClick(base::TComponent* Sender);
  void DBGrid1DrawColumnCell(base::TComponent* Sender, const RECT& Rect, int DataCol, ui::TColumn& Column,
                             ui::TGridDrawState State);

  void SetFootRoom(SIZE room) override;
  SIZE MinClientSize() override;

 protected:
  void AlignControls(RECT& rect) override;

 private:
  void BuildCard();
  void BuildBooking();
  void BuildHistory();
  void SendConfirmation();
};

// Created on first use, owned by the main window.
extern TfrmBookInfo* frmBookInfo;

}  // namespace addressbook
