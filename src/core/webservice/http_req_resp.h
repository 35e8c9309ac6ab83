// The HTTP node under the SOAP transport: one HTTP exchange per call over
// the platform's HTTP stack (WinInet), with an optional proxy and its
// credentials and bounded connect, send and receive times.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

struct HttpReply {
  int status = 0;
  std::wstring statusText;
  std::string body;  // read for statuses 200 and 500 only
  // The body went to THTTPReqResp::ReplyTap, which kept it: `body` is empty.
  bool tapped = false;
};

class THTTPReqResp {
 public:
  // "host:port"; empty means the system's own proxy settings.
  std::wstring Proxy;
  std::wstring UserName;  // proxy user
  std::wstring Password;  // proxy password
  std::uint32_t ConnectTimeout = 30000;  // ms
  std::uint32_t SendTimeout = 30000;
  std::uint32_t ReceiveTimeout = 60000;

  // When set, takes the body of a success (status 200) as it comes off the
  // wire, piece by piece, and then once an empty piece when the body is
  // whole; before anyone decodes it. It returns whether it kept the piece
  // (on the disk): while it keeps every piece the body is not held in memory
  // and may be of any size (HttpReply::tapped). One that keeps nothing from
  // the first piece on leaves the body to be read into memory as any other;
  // one that stops keeping part way (or cannot keep the end) ends the
  // exchange, since what it took is nowhere else. What it throws ends the
  // exchange.
  std::function<bool(std::string_view piece)> ReplyTap;

  // Replies held whole in memory larger than this are refused rather than
  // read without end.
  static constexpr std::size_t kMaxReplyBytes = 16u << 20;

  // POSTs a SOAP request (UTF-8 XML, empty SOAPAction) and returns whatever
  // HTTP reply came back. Throws ETransportError when no complete reply did
  // (EReplyBroken when it broke off after the reply had begun).
  HttpReply Post(const std::wstring& url, const std::string& body) const;
  // GETs a document (the service description).
  HttpReply Get(const std::wstring& url) const;

 private:
  HttpReply Exchange(const std::wstring& url, const std::string* body) const;
};

}  // namespace core
