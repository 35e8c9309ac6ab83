// The HTTP status decides before the body does: a server error is a failure
// even when the body it carries reads as a well-formed result.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "core/soap/envelope_writer.h"
#include "core/webservice/get_sms_web_service.h"
#include "core/webservice/web_service_error.h"

namespace {

using namespace core;

// Answers one connection on a loopback port with fixed reply bytes, after
// reading the whole request.
class OneReplyServer {
 public:
  // Each server starts Winsock and cleans it up in its destructor, so the calls pair up; binding
  // with port 0 lets the system pick a free port, which getsockname reads back.
  explicit OneReplyServer(std::string reply) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      // A setup failure is recorded as a test failure without stopping construction.
      ADD_FAILURE() << "no loopback listener: " << WSAGetLastError();
    }
    port_ = ntohs(addr.sin_port);
    // The reply is moved into the thread's lambda, so it lives as long as Serve uses it.
    thread_ = std::thread([this, reply = std::move(reply)] { Serve(reply); });
  }
  ~OneReplyServer() {
    // Closing the listener makes a pending accept return INVALID_SOCKET, so Serve returns and the
    // join cannot hang.
    closesocket(listener_);  // ends a wait for a client that never came
    thread_.join();
    WSACleanup();
  }
  OneReplyServer(const OneReplyServer&) = delete;
  OneReplyServer& operator=(const OneReplyServer&) = delete;

  std::wstring Url() const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/smsservice/services/SmsWebService";
  }

 private:
  void Serve(const std::string& reply) {
    const SOCKET client = accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    std::string request;
    char chunk[4096];
    for (;;) {
      // Receiving goes on until the headers and the whole Content-Length body have arrived, or
      // until the client closes or fails.
      const int got = recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      request.append(chunk, static_cast<std::size_t>(got));
      const std::size_t headEnd = request.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      std::string head = request.substr(0, headEnd);
      // Header names are lowercased so Content-Length matches in any letter case the client sends.
      std::transform(head.begin(), head.end(), head.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
      const std::size_t field = head.find("content-length:");
      // 15 is the length of "content-length:"; stoul skips the spaces after it, and without the
      // field the body counts as empty, e.g. headers ending at offset 100 with length 50 stop once
      // 154 bytes are in.
      const std::size_t bodyLength = field == std::string::npos ? 0 : std::stoul(head.substr(field + 15));
      if (request.size() >= headEnd + 4 + bodyLength) break;
    }
    send(client, reply.data(), static_cast<int>(reply.size()), 0);
    // Shutting down the sending side before closing tells the client the reply is complete, as the
    // Connection: close header announces.
    shutdown(client, SD_SEND);
    closesocket(client);
  }

  SOCKET listener_ = INVALID_SOCKET;
  int port_ = 0;
  std::thread thread_;
};

std::string HttpReplyWith(const std::string& statusLine, const std::string& body) {
  // Content-Length is the body's byte count, so the client can tell where the body ends.
  return statusLine + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Both rows carry the same well-formed result body; only the status line differs, so any failure
// must come from the status.
TEST(WebServiceHttpStatus, AServerErrorIsAFailureEvenWithAResultInItsBody) {
  const std::string result = soap::WriteReply(soap::Operation::AccountBalance, std::u16string(u"0,5"));
  const struct {
    const char* statusLine;
    int failedStatus;  // 0: the call succeeds
  } cases[] = {
      {"HTTP/1.1 200 OK", 0},
      {"HTTP/1.1 500 Internal Server Error", 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statusLine);
    OneReplyServer server(HttpReplyWith(c.statusLine, result));
    const auto service = GetSmsWebService(false, server.Url());
    try {
      const std::wstring reply = service->AccountBalance(L"u", L"p");
      // Reaching this line on the 500 row means the body was taken as the result.
      EXPECT_EQ(c.failedStatus, 0) << "the server error was read as the result";
      EXPECT_EQ(reply, L"0,5");
    } catch (const EHttpError& e) {
      // The 200 row must not throw; the 500 row must arrive as EHttpError carrying that status.
      EXPECT_EQ(e.Status(), c.failedStatus);
    }
  }
}

}  // namespace
