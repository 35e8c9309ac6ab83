/*
 * Supplies the logging and exception-to-text helpers that the wrapper operations share.
 */
#include "shared/webinterface/call_support.h"

#include <exception>

#include "core/log/log_mgr.h"
#include "core/webservice/web_service_error.h"
#include "base/text/encoding.h"
#include "shared/webinterface/web_interface.h"

namespace shared {

void WrapperLog(std::u16string_view module, std::u16string_view text) {
  // Writes nothing while no log manager exists.
  if (core::gLogMgr) core::gLogMgr->WriteLog(kWrapperLogLevel, module, text);
}

void WrapperLog(std::u16string_view module, const std::wstring& text) {
  WrapperLog(module, base::text::FromWide(text));
}

std::u16string CurrentExceptionText() {
  try {
    // Rethrowing the exception being handled lets the handlers below read it; outside a catch
    // block this would call std::terminate.
    throw;
  } catch (const core::EWebServiceError& e) {
    return base::text::FromWide(e.Message());
  } catch (const std::exception& e) {
    return base::text::FromUtf8(e.what());
  } catch (...) {
    return u"unknown error";
  }
}

std::wstring FailureMessage() {
  try {
    throw;
  } catch (const core::EReplyBroken& e) {
    return kReplyBrokenText + e.Message();
  } catch (const core::ETransportError& e) {
    return kConnectFailedText + e.Message();
  } catch (...) {
    return kServiceFailedText + base::text::ToWide(CurrentExceptionText());
  }
}

}  // namespace shared
