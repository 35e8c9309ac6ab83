// Failures of the SOAP codec. Every one derives from Error, whose what() is
// UTF-8 text fit for a log line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace core::soap {

// A reply (or request) that is not what the protocol allows.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes are not a well-formed XML document, or exceed the reader's limits.
class XmlError : public Error {
 public:
  XmlError(const std::string& reason, std::size_t offset);
  std::size_t Offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// A SOAP Fault sent by the service. Code, text and detail are kept as sent.
class Fault : public Error {
 public:
  Fault(std::u16string code, std::u16string message, std::u16string detail);
  const std::u16string& Code() const { return code_; }
  const std::u16string& Message() const { return message_; }
  const std::u16string& Detail() const { return detail_; }

 private:
  std::u16string code_;
  std::u16string message_;
  std::u16string detail_;
};

}  // namespace core::soap
