// The SMS provider's web service as the program sees it: twenty operations in
// the service's slot order, parameter names as they go on the wire. Every
// failure of a call (transport, HTTP status, SOAP Fault, unreadable reply)
// is thrown as an EWebServiceError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// A SOAP array of strings, XML type "ArrayOfString" in the service namespace.
using ArrayOfString = std::vector<std::wstring>;

// Callers can be given any implementation; THTTPRIO is the one that sends each call over HTTP as
// SOAP.
class SmsWebService {
 public:
  // Virtual so that deleting an implementation through this base runs its own destructor.
  virtual ~SmsWebService() = default;

  // Of the twenty operations, thirteen return text, three return a 32-bit integer (ChangePwd,
  // ChangeSubAccountPwd, SubAccountSendList) and four return ArrayOfString (RecvSMS, SubAccount,
  // GetMobileGroups, GetMobiles).
  virtual std::wstring SendSMS(const std::wstring& User, const std::wstring& Pwd, const std::wstring& MobileNum,
                               const std::wstring& Content, const std::wstring& SchTime,
                               const std::wstring& Sequence) = 0;
  // Array results keep the order of the items in the reply.
  virtual ArrayOfString RecvSMS(const std::wstring& User, const std::wstring& Pwd) = 0;
  virtual std::int32_t ChangePwd(const std::wstring& User, const std::wstring& OldPwd,
                                 const std::wstring& NewPwd) = 0;
  virtual std::wstring AccountCharge(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardNum,
                                     const std::wstring& CardPwd) = 0;
  virtual std::wstring Login(const std::wstring& User, const std::wstring& Pwd, const std::wstring& CardAddress) = 0;
  virtual std::wstring AccountBalance(const std::wstring& User, const std::wstring& Pwd) = 0;
  virtual std::wstring CreateSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName, const std::wstring& AccountPwd,
                                        const std::wstring& AccountType, const std::wstring& AccountBalance,
                                        const std::wstring& Address, const std::wstring& Phone) = 0;
  virtual std::wstring DeleteSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName) = 0;
  virtual std::wstring PauseSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                       const std::wstring& AccountName) = 0;
  virtual std::wstring ChargeSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                        const std::wstring& AccountName, const std::wstring& ChargeCount) = 0;
  virtual std::int32_t ChangeSubAccountPwd(const std::wstring& user, const std::wstring& pwd,
                                           const std::wstring& AccountName, const std::wstring& newPwd) = 0;
  virtual ArrayOfString SubAccount(const std::wstring& user, const std::wstring& pwd) = 0;
  // starttime and endtime are passed as text, unparsed; their format is whatever the service
  // accepts.
  virtual std::int32_t SubAccountSendList(const std::wstring& user, const std::wstring& pwd,
                                          const std::wstring& accountname, const std::wstring& starttime,
                                          const std::wstring& endtime) = 0;
  virtual std::wstring GetNewVersion(const std::wstring& CurrVersion) = 0;
  virtual std::wstring GetNotice(const std::wstring& usr, const std::wstring& pwd) = 0;
  virtual ArrayOfString GetMobileGroups(const std::wstring& usr, const std::wstring& pwd) = 0;
  // count is the only parameter of any operation that is not a string.
  virtual ArrayOfString GetMobiles(const std::wstring& usr, const std::wstring& pwd, const std::wstring& groupId,
                                   std::int32_t count) = 0;
  virtual std::wstring RestartSubAccount(const std::wstring& User, const std::wstring& Pwd,
                                         const std::wstring& AccountName) = 0;
  // The only operation with no parameters.
  virtual std::wstring getClientIp() = 0;
  virtual std::wstring GetSupportContact(const std::wstring& usr, const std::wstring& pwd) = 0;
};

}  // namespace core
