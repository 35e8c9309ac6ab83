#include "messaging/excel_sms.h"

namespace messaging {

TfrmExcelSMS* frmExcelSMS = nullptr;

TfrmExcelSMS::TfrmExcelSMS(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmExcelSMS");
  SetBounds(0, 0, 640, 480);
}

TfrmExcelSMS::~TfrmExcelSMS() {
  if (frmExcelSMS == this) frmExcelSMS = nullptr;
}

}  // namespace messaging
