/*
 * Implements the wrapper's parts outside the service calls: building the transport and service,
 * the offline check and its notice, status decoding, the balance display, the proxy settings and
 * the number helpers. A status reply ends in DecodeStatus, which sets the last message. On a
 * success that carries a number, it passes that number to UpdateBalance. UpdateBalance first calls
 * CheckOnline, so a success while offline shows the offline notice instead.
 */
#include "shared/webinterface/web_interface.h"

#include "core/carrier/carrier.h"
#include "core/log/log_mgr.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "shared/routines/message_boxes.h"
#include "core/webinterface/status_reply.h"
#include "core/webinterface/str_to_int_safe.h"
#include "core/webservice/get_sms_web_service.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "base/text/encoding.h"

namespace shared {

std::unique_ptr<TwebInterFace> gWebInterFace;

using base::text::FromWide;
using base::text::ToWide;

TwebInterFace::TwebInterFace(bool UseWSDL, TStatusPanelRef StatusPanel, const std::filesystem::path& configFile,
                             std::shared_ptr<core::THTTPRIO> rio)
    : FRIO(rio ? std::move(rio) : std::make_shared<core::THTTPRIO>()), FStatusPanel(StatusPanel) {
  const std::u16string addr = core::IniReadString(configFile, u"URL", u"sms");
  // Assigned in the body because FService is declared before FRIO, so an initializer for it would
  // run before FRIO is set.
  FService = GetSmsWebService(UseWSDL, ToWide(addr), FRIO);
}

bool TwebInterFace::CheckOnline() {
  if (core::gParam.Online) return true;
  // Leaves FOutcome alone; Refused is what marks the offline outcome for the calls.
  FMsg = kOfflineText;
  ShowOfflineNotice();
  return false;
}

void TwebInterFace::ShowOfflineNotice() {
  // The auto-receive timer keeps firing inside the box's modal loop; each
  // refusal then must not open one more box over the first.
  if (FOfflineNoticeShowing) return;
  FOfflineNoticeShowing = true;
  struct Reset {
    bool& flag;
    // Runs when the scope ends, even if ShowInfo throws, so the flag never stays set.
    ~Reset() { flag = false; }
  } reset{FOfflineNoticeShowing};
  ShowInfo(kOfflineText);
}

int TwebInterFace::DecodeStatus(const std::wstring& reply) {
  const core::TStatusReply r = core::DecodeStatusReply(FromWide(reply));
  // A nonzero status leaves FCode as it was and makes the payload the last message.
  if (r.Status != 0) {
    FMsg = ToWide(r.Payload);
    return r.Status;
  }
  FMsg = kSuccessText;
  // A success without a number says nothing about the balance.
  if (const std::optional<int> n = core::BalanceOf(r.Payload)) {
    FCode = *n;
    UpdateBalance(*n);
  }
  return 0;
}

void TwebInterFace::UpdateBalance(int N) {
  // While offline this shows the offline notice and leaves gParam.Balance unchanged.
  if (!CheckOnline()) return;
  const ui::TCursorScope busy;
  core::gParam.Balance = N;
  ui::TCustomStatusBar* bar = FStatusPanel.Bar;
  // The bar may be absent or have too few panels; Index 3 needs at least four. The balance is
  // stored either way.
  if (bar && FStatusPanel.Index >= 0 && FStatusPanel.Index < bar->PanelCount())
    bar->SetPanelText(FStatusPanel.Index, L"您还可以发送短信:" + std::to_wstring(N) + L"条");
}

void TwebInterFace::SetProxy(const std::wstring& Host, const std::wstring& Port, const std::wstring& User,
                             const std::wstring& Pwd) {
  if (!CheckOnline()) return;
  const ui::TCursorScope busy;
  core::THTTPReqResp& node = FRIO->HTTPWebNode();
  // Host proxy and port 8080 give proxy:8080.
  node.Proxy = Host + L":" + Port;
  node.UserName = User;
  node.Password = Pwd;
}

void TwebInterFace::ClearProxy() {
  // Unlike SetProxy there is no online check, so the proxy can be cleared while offline.
  core::THTTPReqResp& node = FRIO->HTTPWebNode();
  node.Proxy.clear();
  node.UserName.clear();
  node.Password.clear();
}

int TwebInterFace::StrToIntSafe(const std::wstring& S) { return core::StrToIntSafe(FromWide(S)); }

std::uint8_t TwebInterFace::GetCarrier(const std::wstring& Number) const {
  return core::GetCarrier(FromWide(Number));
}

bool TwebInterFace::IsValidPhoneNumber(const std::wstring& Number) const {
  return core::IsValidPhoneNumber(FromWide(Number));
}

}  // namespace shared
