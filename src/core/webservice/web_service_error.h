// What a failed web-service call throws. Message() is the text for a log line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace core {

class EWebServiceError : public std::runtime_error {
 public:
  explicit EWebServiceError(std::wstring message);
  const std::wstring& Message() const { return message_; }

 private:
  std::wstring message_;
};

// The exchange itself failed: no connection, time-out, connection dropped,
// reply cut short. Code is the platform's error number (0 when none).
class ETransportError : public EWebServiceError {
 public:
  ETransportError(std::wstring message, std::uint32_t code);
  std::uint32_t Code() const { return code_; }

 private:
  std::uint32_t code_;
};

// The reply had begun (the connection was made and the status came) and
// broke off before its end.
class EReplyBroken : public ETransportError {
 public:
  using ETransportError::ETransportError;
};

// The server answered with an HTTP status other than success and no Fault.
class EHttpError : public EWebServiceError {
 public:
  EHttpError(int status, std::wstring statusText);
  int Status() const { return status_; }

 private:
  int status_;
};

// The service answered with a SOAP Fault.
class ESoapFault : public EWebServiceError {
 public:
  ESoapFault(std::wstring faultCode, std::wstring faultString);
  const std::wstring& FaultCode() const { return faultCode_; }
  const std::wstring& FaultString() const { return faultString_; }

 private:
  std::wstring faultCode_;
  std::wstring faultString_;
};

// The reply arrived but is no reply of the operation called.
class EBadReply : public EWebServiceError {
 public:
  using EWebServiceError::EWebServiceError;
};

}  // namespace core
