#include "messaging/send_sms.h"

#include <cstdio>

namespace messaging {

TfrmSendSMS* frmSendSMS = nullptr;

namespace {

template <class T>
T* Make(ui::TForm* owner, ui::TWinControl* parent, const wchar_t* name) {
  auto* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

std::wstring TwoDigits(int n) {
  wchar_t text[8];
  std::swprintf(text, 8, L"%02d", n);
  return text;
}

}  // namespace

TfrmSendSMS::TfrmSendSMS(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSendSMS");
  SetBounds(0, 0, 640, 480);

  lstMobileList = Make<ui::TListBox>(this, this, L"lstMobileList");
  lstMobileList->SetStyle(ui::TListBoxStyle::lbVirtual);
  lstMobileList->SetBounds(8, 8, 160, 380);
  lstMobileList->OnData = [this](ui::TWinControl*, int index, std::wstring& data) {
    data = FMobiles.at(static_cast<size_t>(index));
  };
  lblMobileCount = Make<ui::TLabel>(this, this, L"lblMobileCount");
  lblMobileCount->SetBounds(8, 392, 160, 16);
  memContent = Make<ui::TMemo>(this, this, L"memContent");
  memContent->SetBounds(180, 8, 440, 200);
  chkSign = Make<ui::TCheckBox>(this, this, L"chkSign");
  chkSign->SetBounds(180, 216, 120, 20);
  chkSign->SetCaption(L"签名");
  chkScheTime = Make<ui::TCheckBox>(this, this, L"chkScheTime");
  chkScheTime->SetBounds(180, 244, 120, 20);
  chkScheTime->SetCaption(L"定时发送");
  pnlScheDule = Make<ui::TPanel>(this, this, L"pnlScheDule");
  pnlScheDule->SetBounds(300, 240, 320, 30);
  pnlScheDule->SetCaption(L"");
  pnlScheDule->SetEnabled(false);
  datScheDate = Make<ui::TDateTimePicker>(this, pnlScheDule, L"datScheDate");
  datScheDate->SetBounds(4, 4, 120, 22);
  cbbHour = Make<ui::TComboBox>(this, pnlScheDule, L"cbbHour");
  cbbHour->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbHour->SetBounds(130, 4, 50, 22);
  for (int h = 0; h < 24; ++h) cbbHour->Add(TwoDigits(h));
  cbbMin = Make<ui::TComboBox>(this, pnlScheDule, L"cbbMin");
  cbbMin->SetStyle(ui::TComboBoxStyle::csDropDownList);
  cbbMin->SetBounds(186, 4, 50, 22);
  for (int m = 0; m < 60; m += 5) cbbMin->Add(TwoDigits(m));
}

TfrmSendSMS::~TfrmSendSMS() {
  if (frmSendSMS == this) frmSendSMS = nullptr;
}

void TfrmSendSMS::AddMobileToList(const std::wstring& Number) {
  FMobiles.push_back(Number);
  MobileListChanged();
}

void TfrmSendSMS::ReplaceMobileList(std::vector<std::wstring> Numbers) {
  FMobiles = std::move(Numbers);
  MobileListChanged();
}

void TfrmSendSMS::MobileListChanged() {
  lstMobileList->SetCount(static_cast<int>(FMobiles.size()));
  lblMobileCount->SetCaption(std::to_wstring(FMobiles.size()));
}

void TfrmSendSMS::AddMobilesToList(const std::vector<std::wstring>& Numbers) {
  FMobiles.insert(FMobiles.end(), Numbers.begin(), Numbers.end());
  MobileListChanged();
}

}  // namespace messaging
