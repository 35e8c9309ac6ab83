/*
 * Runs THTTPRIO's calls on the SOAP service. Each public operation packs its wide-string arguments
 * into soap Values. One of Text, Integer or Array then runs Invoke and takes from the result
 * variant the type the interface returns. Invoke writes the request envelope, posts it through
 * webNode_ to the address Endpoint gives, and turns every failure it catches into an
 * EWebServiceError subclass. Endpoint uses URL when set. Otherwise it fetches the service
 * description at WSDLLocation and keeps the address it finds in describedUrl_, keyed by that
 * location in describedBy_, so only the first call after a change of WSDLLocation costs an extra
 * GET.
 */
#include "core/webservice/http_rio.h"

#include "core/soap/envelope_reader.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/soap_error.h"
#include "core/soap/wsdl.h"
#include "core/webservice/web_service_error.h"
#include "base/text/encoding.h"

namespace core {

namespace {

using soap::Operation;
using soap::Value;

// Converts wide text to the string alternative of soap::Value. The one integer argument,
// GetMobiles' count, is passed as Value(count) instead.
Value Arg(const std::wstring& text) { return base::text::FromWide(text); }
// Decodes UTF-8 text into wide text: soap error messages, the address found in the description,
// and operation names.
std::wstring Wide(std::string_view utf8) { return base::text::ToWide(base::text::FromUtf8(utf8)); }

}  // namespace

// A non-empty URL wins even when WSDLLocation is also set. With both empty the call throws before
// any network traffic. The cache is compared against WSDLLocation only, so changing Service or
// Port after a successful lookup keeps the old address until WSDLLocation changes.
std::wstring THTTPRIO::Endpoint() {
  if (!URL.empty()) return URL;
  if (WSDLLocation.empty()) throw EWebServiceError(L"no service address is set");
  if (describedBy_ != WSDLLocation) {
    // Any status but 200 throws before describedBy_ is updated, so the next call fetches again.
    const HttpReply reply = webNode_.Get(WSDLLocation);
    if (reply.status != 200) throw EHttpError(reply.status, reply.statusText);
    try {
      // Service and Port go to the lookup as UTF-8. A soap::Error from parsing becomes EBadReply,
      // whose message names the description's location.
      describedUrl_ = Wide(soap::FindServiceAddress(reply.body, base::text::ToUtf8(base::text::FromWide(Service)),
                                                    base::text::ToUtf8(base::text::FromWide(Port))));
    } catch (const soap::Error& e) {
      throw EBadReply(L"service description at " + WSDLLocation + L": " + Wide(e.what()));
    }
    // Set only after the address was read, so a failed fetch or parse leaves the cache as it was.
    describedBy_ = WSDLLocation;
  }
  return describedUrl_;
}

// The request is written before Endpoint runs, so an argument the writer rejects fails as
// EWebServiceError without any GET or POST.
Value THTTPRIO::Invoke(Operation op, std::vector<Value> args) {
  std::string request;
  try {
    request = soap::WriteRequest(op, args, Namespace);
  } catch (const soap::Error& e) {
    throw EWebServiceError(Wide(e.what()));
  }
  const HttpReply reply = webNode_.Post(Endpoint(), request);
  // Status 500 is let through because SOAP 1.1 services send Faults with it. Any other non-200
  // status throws at once, without reading the body.
  if (reply.status != 200 && reply.status != 500) throw EHttpError(reply.status, reply.statusText);
  // A body the tap kept is the tap's to read: the call hands back an empty result.
  if (reply.tapped) {
    // The default returned matches the operation's result kind (empty text, 0, empty array), so
    // the std::get in Text, Integer or Array finds the alternative it expects.
    switch (soap::Spec(op).result) {
      case soap::ValueKind::String: return std::u16string();
      case soap::ValueKind::Int: return std::int32_t{0};
      case soap::ValueKind::StringArray: return soap::StringArray();
    }
  }
  // soap::Fault is caught before soap::Error, so a Fault body becomes ESoapFault with its code and
  // message whatever the status was, 200 or 500.
  Value result;
  try {
    result = soap::ReadReply(reply.body, op);
  } catch (const soap::Fault& fault) {
    throw ESoapFault(base::text::ToWide(fault.Code()), base::text::ToWide(fault.Message()));
  } catch (const soap::Error& e) {
    // A failed status whose body carries no Fault is reported as the status.
    if (reply.status != 200) throw EHttpError(reply.status, reply.statusText);
    // Reached only with status 200. The message names the operation, e.g. "unreadable reply to
    // Login: " followed by the parser's text.
    throw EBadReply(std::wstring(L"unreadable reply to ") + Wide(soap::Spec(op).name) + L": " + Wide(e.what()));
  }
  // A server error stays a failure even when its body reads as a result.
  if (reply.status != 200) throw EHttpError(reply.status, reply.statusText);
  // Only a status-200 reply that parsed as the operation's result gets here.
  return result;
}

// Text, Integer and Array each assume the operation's result kind. If the variant holds another
// kind, std::get throws std::bad_variant_access, which is not an EWebServiceError.
std::wstring THTTPRIO::Text(Operation op, std::vector<Value> args) {
  return base::text::ToWide(std::get<std::u16string>(Invoke(op, std::move(args))));
}

std::int32_t THTTPRIO::Integer(Operation op, std::vector<Value> args) {
  return std::get<std::int32_t>(Invoke(op, std::move(args)));
}

// Items keep their order; an empty array yields an empty vector.
ArrayOfString THTTPRIO::Array(Operation op, std::vector<Value> args) {
  const Value result = Invoke(op, std::move(args));
  ArrayOfString out;
  for (const std::u16string& item : std::get<soap::StringArray>(result)) out.push_back(base::text::ToWide(item));
  return out;
}

// The vector's order is the order the arguments are handed to WriteRequest, so it must follow the
// operation's parameter list.
std::wstring THTTPRIO::SendSMS(const std::wstring& User, const std::wstring& Pwd, const std::wstring& MobileNum,
                               const std::wstring& Content, const std::wstring& SchTime,
                               const std::wstring& Sequence) {
  return Text(Operation::SendSMS,
              {Arg(User), Arg(Pwd), Arg(MobileNum), Arg(Content), Arg(SchTime), Arg(Sequence)});
}

ArrayOfString THTTPRIO::RecvSMS(const std::wstring& User, const std::wstring& Pwd) {
  return Array(Operation::RecvSMS, {Arg(User), Arg(Pwd)});
}

std::int32_t THTTPRIO::ChangePwd(const std::wstring& User, const std::wstring& OldPwd, const std::wstring& NewPwd) {
  return Integer(Operation::ChangePwd, {Arg(User), Arg(OldPwd), Arg(NewPwd)});
}

std::wstring THTTPRIO::AccountCharge(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardNum,
                                     const std::wstring& CardPwd) {
  return Text(Operation::AccountCharge, {Arg(User), Arg(Pwd), Arg(CardNum), Arg(CardPwd)});
}

std::wstring THTTPRIO::Login(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardAddress) {
  return Text(Operation::Login, {Arg(User), Arg(Pwd), Arg(CardAddress)});
}

std::wstring THTTPRIO::AccountBalance(const std::wstring& User, const std::wstring& Pwd) {
  return Text(Operation::AccountBalance, {Arg(User), Arg(Pwd)});
}

std::wstring THTTPRIO::CreateSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName, const std::wstring& AccountPwd,
                                        const std::wstring& AccountType, const std::wstring& AccountBalance,
                                        const std::wstring& Address, const std::wstring& Phone) {
  return Text(Operation::CreateSubAccount, {Arg(User), Arg(Pwd), Arg(AccountName), Arg(AccountPwd),
                                            Arg(AccountType), Arg(AccountBalance), Arg(Address), Arg(Phone)});
}

std::wstring THTTPRIO::DeleteSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName) {
  return Text(Operation::DeleteSubAccount, {Arg(User), Arg(Pwd), Arg(AccountName)});
}

std::wstring THTTPRIO::PauseSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                       const std::wstring& AccountName) {
  return Text(Operation::PauseSubAccount, {Arg(User), Arg(Pwd), Arg(AccountName)});
}

std::wstring THTTPRIO::ChargeSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName, const std::wstring& ChargeCount) {
  return Text(Operation::ChargeSubAccount, {Arg(User), Arg(Pwd), Arg(AccountName), Arg(ChargeCount)});
}

std::int32_t THTTPRIO::ChangeSubAccountPwd(const std::wstring& user, const std::wstring& pwd,
                                           const std::wstring& AccountName, const std::wstring& newPwd) {
  return Integer(Operation::ChangeSubAccountPwd, {Arg(user), Arg(pwd), Arg(AccountName), Arg(newPwd)});
}

ArrayOfString THTTPRIO::SubAccount(const std::wstring& user, const std::wstring& pwd) {
  return Array(Operation::SubAccount, {Arg(user), Arg(pwd)});
}

std::int32_t THTTPRIO::SubAccountSendList(const std::wstring& user, const std::wstring& pwd,
                                          const std::wstring& accountname, const std::wstring& starttime,
                                          const std::wstring& endtime) {
  return Integer(Operation::SubAccountSendList, {Arg(user), Arg(pwd), Arg(accountname), Arg(starttime), Arg(endtime)});
}

std::wstring THTTPRIO::GetNewVersion(const std::wstring& CurrVersion) {
  return Text(Operation::GetNewVersion, {Arg(CurrVersion)});
}

std::wstring THTTPRIO::GetNotice(const std::wstring& usr, const std::wstring& pwd) {
  return Text(Operation::GetNotice, {Arg(usr), Arg(pwd)});
}

ArrayOfString THTTPRIO::GetMobileGroups(const std::wstring& usr, const std::wstring& pwd) {
  return Array(Operation::GetMobileGroups, {Arg(usr), Arg(pwd)});
}

ArrayOfString THTTPRIO::GetMobiles(const std::wstring& usr, const std::wstring& pwd, const std::wstring& groupId,
                                   std::int32_t count) {
  // count goes as an integer Value, not as text.
  return Array(Operation::GetMobiles, {Arg(usr), Arg(pwd), Arg(groupId), Value(count)});
}

std::wstring THTTPRIO::RestartSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                         const std::wstring& AccountName) {
  return Text(Operation::RestartSubAccount, {Arg(User), Arg(Pwd), Arg(AccountName)});
}

// The only operation sent with no arguments.
std::wstring THTTPRIO::getClientIp() { return Text(Operation::getClientIp, {}); }

std::wstring THTTPRIO::GetSupportContact(const std::wstring& usr, const std::wstring& pwd) {
  return Text(Operation::GetSupportContact, {Arg(usr), Arg(pwd)});
}

}  // namespace core
