// The SOAP transport object: implements SmsWebService by writing each call
// as an RPC/encoded SOAP 1.1 request, posting it through its HTTP node and
// reading the reply.
#pragma once

#include <string>
#include <vector>

#include "core/soap/operations.h"
#include "core/soap/soap_names.h"
#include "core/webservice/http_req_resp.h"
#include "core/webservice/sms_web_service.h"

namespace core {

// Set URL, or WSDLLocation with Service and Port, before the first call. Namespace is optional.
// Every interface method goes through Invoke, whose failures reach the caller as EWebServiceError
// subclasses.
class THTTPRIO : public SmsWebService {
 public:
  // Where requests are posted. When empty, the address is taken once from
  // the service description at WSDLLocation (port Port of service Service).
  std::wstring URL;
  // Read only while URL is empty. Changing it makes the next call fetch the description again.
  std::wstring WSDLLocation;
  // Passed with Port to the description lookup as UTF-8. The cached address is keyed by
  // WSDLLocation alone, so a later change here is ignored until WSDLLocation changes too.
  std::wstring Service;
  std::wstring Port;
  // Passed to WriteRequest for every request; it starts as soap::kServiceNs.
  std::string Namespace{soap::kServiceNs};

  // The node carrying both the description GET and every call's POST.
  THTTPReqResp& HTTPWebNode() { return webNode_; }
  const THTTPReqResp& HTTPWebNode() const { return webNode_; }

  std::wstring SendSMS(const std::wstring& User, const std::wstring& Pwd, const std::wstring& MobileNum,
                       const std::wstring& Content, const std::wstring& SchTime,
                       const std::wstring& Sequence) override;
  ArrayOfString RecvSMS(const std::wstring& User, const std::wstring& Pwd) override;
  std::int32_t ChangePwd(const std::wstring& User, const std::wstring& OldPwd, const std::wstring& NewPwd) override;
  std::wstring AccountCharge(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardNum,
                             const std::wstring& CardPwd) override;
  std::wstring Login(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardAddress) override;
  std::wstring AccountBalance(const std::wstring& User, const std::wstring& Pwd) override;
  std::wstring CreateSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName,
                                const std::wstring& AccountPwd, const std::wstring& AccountType,
                                const std::wstring& AccountBalance, const std::wstring& Address,
                                const std::wstring& Phone) override;
  std::wstring DeleteSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                const std::wstring& AccountName) override;
  std::wstring PauseSubAccount(const std::wstring& User, const std::wstring& Pwd,
                               const std::wstring& AccountName) override;
  std::wstring ChargeSubAccount(const std::wstring& User, const std::wstring& Pwd, const std::wstring& AccountName,
                                const std::wstring& ChargeCount) override;
  std::int32_t ChangeSubAccountPwd(const std::wstring& user, const std::wstring& pwd,
                                   const std::wstring& AccountName, const std::wstring& newPwd) override;
  ArrayOfString SubAccount(const std::wstring& user, const std::wstring& pwd) override;
  std::int32_t SubAccountSendList(const std::wstring& user, const std::wstring& pwd, const std::wstring& accountname,
                                  const std::wstring& starttime, const std::wstring& endtime) override;
  std::wstring GetNewVersion(const std::wstring& CurrVersion) override;
  std::wstring GetNotice(const std::wstring& usr, const std::wstring& pwd) override;
  ArrayOfString GetMobileGroups(const std::wstring& usr, const std::wstring& pwd) override;
  ArrayOfString GetMobiles(const std::wstring& usr, const std::wstring& pwd, const std::wstring& groupId,
                           std::int32_t count) override;
  std::wstring RestartSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                 const std::wstring& AccountName) override;
  std::wstring getClientIp() override;
  std::wstring GetSupportContact(const std::wstring& usr, const std::wstring& pwd) override;

 private:
  // Returns the raw variant; Text, Integer and Array narrow it to the interface's return types.
  soap::Value Invoke(soap::Operation op, std::vector<soap::Value> args);
  std::wstring Text(soap::Operation op, std::vector<soap::Value> args);
  std::int32_t Integer(soap::Operation op, std::vector<soap::Value> args);
  ArrayOfString Array(soap::Operation op, std::vector<soap::Value> args);
  // Not const because it fills describedUrl_ and describedBy_.
  std::wstring Endpoint();

  THTTPReqResp webNode_;
  std::wstring describedUrl_;  // the address read from the service description
  // Both fields start empty and Endpoint rejects an empty WSDLLocation, so the first lookup always
  // fetches.
  std::wstring describedBy_;   // the WSDLLocation it was read from
};

}  // namespace core
