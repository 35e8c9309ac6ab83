/*
 * Runs a loopback HTTP server: Run binds and accepts, queuing each connection for a fixed pool of
 * worker threads, and each worker reads one request, answers it in Serve and closes the
 * connection. Serve routes by proxy state, path and method to the proxy check, Control, the
 * service description, the notice page or Soap. Control and Soap share options_, service_ and
 * lastRequest_ under mutex_, so fault switches set through control paths act on later SOAP calls.
 * A quit control closes the listener, which ends the accept loop; Stop then joins the workers and
 * closes connections still queued.
 */
#include "server.h"

#include <ws2tcpip.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/soap/envelope_reader.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/soap_error.h"
#include "http_request.h"
#include "base/text/encoding.h"
#include "wsdl_document.h"

namespace standin {

namespace {

using core::soap::Operation;

constexpr std::string_view kServicePath = "/smsservice/services/SmsWebService";

// Sends in pieces of at most 1 MiB because send takes an int length, and loops because send may
// take fewer bytes than offered; false on an error or a zero return, with the rest left unsent.
bool SendAll(SOCKET s, std::string_view data) {
  while (!data.empty()) {
    const int n = send(s, data.data(), static_cast<int>(std::min<std::size_t>(data.size(), 1 << 20)), 0);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr int kReadTimeoutMs = 30000;  // a client silent this long is given up
constexpr int kSliceMs = 100;

// recv that waits in slices, so that a stopping service need not wait out a
// silent client: -1 once the service stops or the client has been silent for
// kReadTimeoutMs.
int ReceiveSome(SOCKET s, char* buffer, int size, const std::atomic<bool>& stopping) {
  // With these constants the wait is 300 slices of 100 ms, and the stop flag is checked before
  // each one, so a stop is seen within about one slice. recv's own result is passed through, so 0
  // still means the peer closed.
  for (int waited = 0; waited < kReadTimeoutMs; waited += kSliceMs) {
    if (stopping) return -1;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval slice{0, kSliceMs * 1000};
    // Winsock ignores select's first argument; a result of 0 means the slice ran out with nothing
    // to read.
    const int ready = select(0, &readable, nullptr, nullptr, &slice);
    if (ready < 0) return -1;
    if (ready > 0) return recv(s, buffer, size, 0);
  }
  return -1;
}

// Reads one request; nullopt when the peer sent none or something too big,
// or the service stops first.
std::optional<HttpRequest> ReadRequest(SOCKET s, std::string& error, const std::atomic<bool>& stopping) {
  std::string data;
  char buffer[8192];
  std::size_t headEnd;
  // The size check runs before each read, so the head may grow up to one buffer past kMaxHeadBytes
  // before it is refused.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHeadBytes) {
      error = "request head too large";
      return std::nullopt;
    }
    const int n = ReceiveSome(s, buffer, sizeof buffer, stopping);
    if (n <= 0) {
      // An empty error tells Serve the peer sent nothing, so it closes without a 400 reply or a
      // log entry.
      error = data.empty() ? "" : "connection closed inside the request head";
      return std::nullopt;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  auto request = ParseHead(std::string_view(data).substr(0, headEnd));
  if (!request) {
    error = "not an HTTP request";
    return std::nullopt;
  }
  const auto coding = request->Header("Transfer-Encoding");
  const auto contentLength = request->Header("Content-Length");
  if (coding && contentLength) {
    // Two framings of one body: a server must not guess which one counts.
    error = "both Transfer-Encoding and Content-Length";
    return std::nullopt;
  }
  // Any Transfer-Encoding value other than chunked is refused.
  if (coding && !SameText(*coding, "chunked")) {
    error = "unsupported transfer coding '" + *coding + "'";
    return std::nullopt;
  }
  // With neither framing header the body is taken to be empty.
  std::size_t length = 0;
  if (contentLength) {
    try {
      length = std::stoul(*contentLength);
    } catch (const std::exception&) {
      error = "bad Content-Length";
      return std::nullopt;
    }
  }
  // The size is checked before 100 Continue is sent, so a client waiting for it never uploads a
  // body that would be refused.
  if (length > kMaxBodyBytes) {
    error = "request body too large";
    return std::nullopt;
  }
  if (const auto expect = request->Header("Expect"); expect && *expect == "100-continue")
    SendAll(s, "HTTP/1.1 100 Continue\r\n\r\n");
  // ReadChunkedBody decodes from just after the blank line, pulling bytes through the lambda as it
  // needs them, and reports in end where the chunked message stops.
  if (coding) {
    auto more = [&] {
      const int n = ReceiveSome(s, buffer, sizeof buffer, stopping);
      if (n <= 0) return false;
      data.append(buffer, static_cast<std::size_t>(n));
      return true;
    };
    std::size_t end = 0;
    if (!ReadChunkedBody(data, headEnd + 4, more, request->body, end, error)) return std::nullopt;
    // Bytes past the message are dropped, so raw holds exactly this request.
    data.resize(end);
    request->raw = std::move(data);
    return request;
  }
  // Example: with the blank line found at offset 96 and Content-Length 20, total is 96 + 4 + 20 =
  // 120 bytes.
  const std::size_t total = headEnd + 4 + length;
  while (data.size() < total) {
    const int n = ReceiveSome(s, buffer, sizeof buffer, stopping);
    if (n <= 0) {
      error = "connection closed inside the request body";
      return std::nullopt;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  // Anything the client sent past the body is discarded, since each connection serves one
  // exchange.
  data.resize(total);
  request->body = data.substr(headEnd + 4);
  request->raw = std::move(data);
  return request;
}

std::u16string FromUtf8(std::string_view s) { return base::text::FromUtf8(s); }

// Array results given as text: one item a line, lines ended by LF or CR LF.
core::soap::StringArray Lines(const std::u16string& text) {
  core::soap::StringArray items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', start);
    std::u16string line = text.substr(start, end - start);
    // A CR is stripped only before an LF. Example: "a\r\nb\n" gives "a", "b" and a trailing empty
    // item; empty text gives one empty item.
    if (end != std::u16string::npos && !line.empty() && line.back() == u'\r') line.pop_back();
    items.push_back(std::move(line));
    if (end == std::u16string::npos) return items;
    start = end + 1;
  }
}

}  // namespace

Server::Server(Options options, SmsService service, RequestLog& log)
    : options_(std::move(options)), service_(std::move(service)), log_(log) {}

int Server::Run() {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    std::fprintf(stderr, "Winsock could not be started\n");
    return 1;
  }
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  address.sin_port = htons(static_cast<u_short>(options_.port));
  int length = sizeof address;
  if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%d (error %d)\n", options_.port, WSAGetLastError());
    return 1;
  }
  // getsockname reports the address actually bound, which gives the real port when options_.port
  // is 0.
  const int port = ntohs(address.sin_port);
  log_.Write("listening on 127.0.0.1:" + std::to_string(port));
  if (!options_.portFile.empty()) {
    // Written to a side name and renamed, so a reader never sees half a number.
    const std::wstring temp = options_.portFile + L".tmp";
    // If the temporary file cannot be created, no port file is written and serving goes on.
    if (std::FILE* f = _wfopen(temp.c_str(), L"wb")) {
      std::fprintf(f, "%d", port);
      std::fclose(f);
      MoveFileExW(temp.c_str(), options_.portFile.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
  }

  // Workers start before the first accept, so connections queue for them; the queue has no size
  // limit.
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back(&Server::Work, this);
  while (!quit_) {
    sockaddr_in peer{};
    int peerLength = sizeof peer;
    const SOCKET s = accept(listener_, reinterpret_cast<sockaddr*>(&peer), &peerLength);
    // accept fails once the quit control closes the listener; other failures are skipped and
    // accepting goes on.
    if (s == INVALID_SOCKET) {
      if (quit_) break;
      continue;
    }
    // The peer's dotted address names the connection in log lines; "?" stays when it cannot be
    // formatted.
    char name[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &peer.sin_addr, name, sizeof name);
    {
      std::lock_guard<std::mutex> lock(poolMutex_);
      queue_.push_back({s, name});
    }
    // One connection queued wakes one waiting worker.
    queued_.notify_one();
  }
  Stop();
  log_.Write("stopped");
  WSACleanup();
  return 0;
}

void Server::Work() {
  for (;;) {
    Accepted next;
    {
      std::unique_lock<std::mutex> lock(poolMutex_);
      queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // A stopping pool returns even with connections still queued; Stop closes those after the
      // join.
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    Serve(next.socket, next.peer);
  }
}

void Server::Stop() {
  {
    // Setting the flag under poolMutex_ means a worker between checking its wait predicate and
    // sleeping cannot miss the wakeup.
    std::lock_guard<std::mutex> lock(poolMutex_);
    // Reads in progress see it within a slice: a client that has sent
    // nothing does not hold its worker for the whole read time.
    stopping_ = true;
  }
  queued_.notify_all();
  // Joining first means no worker still touches queue_ when it is emptied and its sockets closed.
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  for (const Accepted& waiting : queue_) closesocket(waiting.socket);
  queue_.clear();
}

// Called with mutex_ held. Every call counts, even with no fault set. Example: from 3 and count 2
// leave requests 1 and 2 alone, give the fault to 3 and 4 as the count falls to 0, and none from 5
// on; a count of -1 never falls, so the fault lasts until recover.
FaultMode Server::TakeFault() {
  ++requestsSinceFaultSet_;
  if (options_.fault == FaultMode::None || options_.faultCount == 0) return FaultMode::None;
  if (requestsSinceFaultSet_ < options_.faultFrom) return FaultMode::None;
  if (options_.faultCount > 0) --options_.faultCount;
  return options_.fault;
}

// With no credentials configured any proxied request passes; otherwise only Basic credentials
// whose decoded text equals "user:password" do.
bool Server::ProxyAllowed(const HttpRequest& request) const {
  if (!options_.proxyAuth) return true;
  const auto header = request.Header("Proxy-Authorization");
  if (!header || !header->starts_with("Basic ")) return false;
  return Base64Decode(header->substr(6)) == options_.proxyAuth->first + ":" + options_.proxyAuth->second;
}

void Server::Serve(SOCKET s, const std::string& peer) {
  std::string error;
  const auto request = ReadRequest(s, error, stopping_);
  if (!request) {
    // No 400 is sent when the peer sent nothing or the read was cut short by stopping.
    if (!error.empty() && !stopping_) {
      log_.Write(peer + " bad request: " + error);
      SendAll(s, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    closesocket(s);
    return;
  }

  const std::string path = request->PathAndQuery();
  std::string line = peer + " " + request->method + " " + request->target;
  if (request->ViaProxy()) {
    // The stand-in shows what a proxy would see, credentials included.
    const auto auth = request->Header("Proxy-Authorization");
    line += " [proxy";
    if (auth && auth->starts_with("Basic ")) line += ", credentials " + Base64Decode(auth->substr(6));
    line += "]";
  }

  Reply reply;
  FaultMode fault = FaultMode::None;
  int delayMs = 0;
  std::string note;
  // The proxy check comes first, so a proxied request with wrong credentials gets 407 whatever
  // path it names.
  if (request->ViaProxy() && !ProxyAllowed(*request)) {
    reply = {407, "Proxy Authentication Required", "text/plain", "proxy credentials required",
             "Proxy-Authenticate: Basic realm=\"standin\"\r\n"};
  } else if (path.starts_with("/control/")) {
    reply = Control(*request);
  } else if (request->method == "GET" && (path.ends_with("?wsdl") || path.ends_with("?WSDL"))) {
    // The Host header sets the address inside the description, so clients are pointed back at the
    // address they used; without one the loopback address is used.
    const std::string host = request->Header("Host").value_or("127.0.0.1");
    reply.body = WsdlDocument("http://" + host + std::string(kServicePath));
  } else if (request->method == "GET" && path.starts_with("/notice")) {
    // The notice board page the client's notice panel points at.
    std::string text;
    std::u16string notice;
    {
      // service_ is shared with the other workers, so even this read takes mutex_.
      std::lock_guard<std::mutex> lock(mutex_);
      notice = service_.Notice();
    }
    // Escaping <, > and & keeps the notice text from being read as markup inside the paragraph.
    for (const char c : base::text::ToUtf8(notice)) {
      if (c == '<') text += "&lt;";
      else if (c == '>') text += "&gt;";
      else if (c == '&') text += "&amp;";
      else text += c;
    }
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<html><head><meta charset=\"utf-8\"><title>notice</title></head><body><p>" + text +
                 "</p></body></html>";
  } else if (request->method == "POST") {
    reply = Soap(*request, peer, fault, delayMs, note);
  } else {
    reply = {404, "Not Found", "text/plain", "no such resource", ""};
  }

  line += " -> " + std::to_string(reply.status);
  if (!note.empty()) line += " " + note;
  if (fault != FaultMode::None) line += " fault=" + std::string(FaultModeName(fault));
  // The entry is written before the reply is sent, so it appears even for dropped or delayed
  // replies; only POST bodies are logged.
  log_.Write(line, request->method == "POST" ? request->body : std::string());

  if (fault == FaultMode::Drop) {
    linger hard{1, 0};  // reset, not an orderly close
    setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
    closesocket(s);
    return;
  }
  // Soap has released mutex_ by now, so a slow reply holds only its own worker.
  if (fault == FaultMode::Slow) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

  // Content-Length always states the full body size, and Connection: close matches the one
  // exchange per connection.
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason +
                     "\r\nContent-Type: " + reply.contentType +
                     "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" + reply.extraHeaders +
                     "Connection: close\r\n\r\n";
  // A truncated reply sends only the first half of the body under the full Content-Length, e.g.
  // 500 of 1000 bytes, so the client sees the connection end early.
  const std::string_view body =
      fault == FaultMode::Truncated ? std::string_view(reply.body).substr(0, reply.body.size() / 2) : reply.body;
  // shutdown after a complete send marks the end of the reply before the socket is closed; after a
  // failed send the socket is just closed.
  if (SendAll(s, head) && SendAll(s, body)) shutdown(s, SD_SEND);
  closesocket(s);
  // Closing the listener is what ends the accept loop.
  if (path == "/control/quit" && reply.status == 200) closesocket(listener_);
}

Server::Reply Server::Soap(const HttpRequest& request, const std::string& peer, FaultMode& fault, int& delayMs,
                           std::string& note) {
  Reply reply;
  std::lock_guard<std::mutex> lock(mutex_);
  // The raw bytes are stored before parsing, so /control/last shows even a request that is then
  // rejected.
  lastRequest_ = request.raw;
  // The fault is taken before parsing, so every POST counts toward faultFrom and faultCount,
  // rejected ones included.
  fault = TakeFault();
  delayMs = options_.delayMs;
  try {
    const core::soap::Request call = core::soap::ReadRequest(request.body);
    note = std::string(core::soap::Spec(call.op).name);
    // A well-formed call in another namespace is refused as a Client fault naming both namespaces.
    if (call.ns != core::soap::kServiceNs)
      throw core::soap::Error("'" + note + "' in namespace '" + call.ns + "' is no operation of this service (" +
                              std::string(core::soap::kServiceNs) + ")");
    // Only these three faults replace the reply here; Drop, Slow and Truncated get a normal reply
    // that Serve then alters.
    switch (fault) {
      case FaultMode::SoapFault:
        return {500, "Internal Server Error", "text/xml; charset=utf-8",
                core::soap::WriteFault("Server", u"服务暂时不可用（模拟故障）"), ""};
      case FaultMode::Http500:
        return {500, "Internal Server Error", "text/html",
                "<html><body><h1>500 Internal Server Error</h1></body></html>", ""};
      case FaultMode::Malformed:
        // The result element is closed as the response element and the Body is never closed, so
        // the envelope is not well-formed XML.
        reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"" +
                     std::string(core::soap::kEnvelopeNs) + "\"><soapenv:Body><ns1:" +
                     core::soap::ResponseName(call.op) + " xmlns:ns1=\"x\"><result>0,1</ns1:" +
                     core::soap::ResponseName(call.op) + "></soapenv:Envelope>";
        return reply;
      default:
        break;
    }
    reply.body = core::soap::WriteReply(call.op, service_.Handle(call, FromUtf8(peer)), options_.style);
  } catch (const core::soap::Error& e) {
    note = std::string("rejected: ") + e.what();
    return {500, "Internal Server Error", "text/xml; charset=utf-8",
            core::soap::WriteFault("Client", FromUtf8(e.what())), ""};
  }
  return reply;
}

Server::Reply Server::Control(const HttpRequest& request) {
  const std::string path = request.PathAndQuery();
  const std::size_t queryStart = path.find('?');
  // 9 is the length of "/control/"; e.g. "/control/fault?mode=drop" gives the command "fault".
  const std::string command =
      path.substr(9, queryStart == std::string::npos ? std::string::npos : queryStart - 9);  // after "/control/"
  auto query = [&](const char* key) { return QueryValue(path, key); };
  Reply reply{200, "OK", "text/plain; charset=utf-8", "ok", ""};
  auto bad = [](std::string why) { return Reply{400, "Bad Request", "text/plain; charset=utf-8", std::move(why), ""}; };

  // Every command runs under mutex_, so none interleaves with a SOAP call on another worker.
  std::lock_guard<std::mutex> lock(mutex_);
  if (command == "fault") {
    const auto mode = ParseFaultMode(query("mode").value_or(""));
    if (!mode) return bad("unknown fault mode");
    const auto from = ParseInteger(FromUtf8(query("from").value_or("1")));
    // The upper bound keeps the value within int for faultFrom.
    if (!from || *from < 1 || *from > 1000000000) return bad("from is a request number, 1 or more");
    options_.fault = *mode;
    const auto count = ParseInteger(FromUtf8(query("count").value_or("-1")));
    // A missing or unreadable count means -1, so the fault applies to every request from faultFrom
    // on.
    options_.faultCount = count ? static_cast<int>(*count) : -1;
    options_.faultFrom = static_cast<int>(*from);
    // Resetting the counter makes from count from this control call onward.
    requestsSinceFaultSet_ = 0;
  } else if (command == "recover") {
    // requestsSinceFaultSet_ is left as is; the next fault control resets it.
    options_.fault = FaultMode::None;
    options_.faultCount = -1;
    options_.faultFrom = 1;
  } else if (command == "delay") {
    const auto ms = ParseInteger(FromUtf8(query("ms").value_or("")));
    if (!ms || *ms < 0) return bad("delay needs ms");
    options_.delayMs = static_cast<int>(*ms);
  } else if (command == "style") {
    const std::string value = query("value").value_or("");
    if (value == "inline") {
      options_.style = core::soap::ReplyStyle::Inline;
    } else if (value == "multiref") {
      options_.style = core::soap::ReplyStyle::MultiRef;
    } else {
      return bad("style is inline or multiref");
    }
  } else if (command == "message") {
    // The body becomes one record, handed out by the next RecvSMS for that user.
    service_.QueueMessage(FromUtf8(query("user").value_or("")), FromUtf8(request.body));
  } else if (command == "canned") {
    const auto op = core::soap::FindOperation(query("op").value_or(""));
    if (!op) return bad("unknown operation");
    // With clear present, whatever its value, the canned reply is removed; otherwise the body is
    // converted to the operation's result kind, an array result taking one item a line.
    if (query("clear")) {
      service_.ClearCannedReply(*op);
    } else {
      const std::u16string text = FromUtf8(request.body);
      switch (core::soap::Spec(*op).result) {
        case core::soap::ValueKind::String: service_.SetCannedReply(*op, text); break;
        case core::soap::ValueKind::StringArray: service_.SetCannedReply(*op, Lines(text)); break;
        case core::soap::ValueKind::Int: {
          const auto n = ParseInteger(text);
          if (!n) return bad("not an integer");
          service_.SetCannedReply(*op, static_cast<std::int32_t>(*n));
        }
      }
    }
  } else if (command == "account") {
    // balance defaults to 1000 when the query gives none.
    const auto balance = ParseInteger(FromUtf8(query("balance").value_or("1000")));
    if (!balance) return bad("balance is not a number");
    service_.AddAccount(FromUtf8(query("user").value_or("")), FromUtf8(query("pwd").value_or("")), *balance);
  } else if (command == "balance") {
    const Account* account = service_.FindAccount(FromUtf8(query("user").value_or("")));
    if (!account) return {404, "Not Found", "text/plain", "no such account", ""};
    reply.body = std::to_string(account->balance);
  } else if (command == "last") {
    reply.contentType = "application/octet-stream";
    // The raw bytes of the last POST, head included, as received.
    reply.body = lastRequest_;
  } else if (command == "quit") {
    reply.body = "bye";
    // Only the flag is set here; Serve closes the listener after this reply has been sent, which
    // ends the accept loop.
    quit_ = true;
  } else {
    return {404, "Not Found", "text/plain", "no such control", ""};
  }
  return reply;
}

}  // namespace standin
