#include "messaging/send_sms.h"

namespace messaging {

TfrmSendSMS* frmSendSMS = nullptr;

TfrmSendSMS::TfrmSendSMS(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmSendSMS");
  SetBounds(0, 0, 640, 480);
}

TfrmSendSMS::~TfrmSendSMS() {
  if (frmSendSMS == this) frmSendSMS = nullptr;
}

void TfrmSendSMS::AddMobileToList(const std::wstring& Number) { FMobiles.push_back(Number); }

void TfrmSendSMS::AddMobilesToList(const std::vector<std::wstring>& Numbers) {
  FMobiles.insert(FMobiles.end(), Numbers.begin(), Numbers.end());
}

}  // namespace messaging
