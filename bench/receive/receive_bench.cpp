// One receive of a large inbox, end to end as the main window's receive
// road runs it: a reply of 300,000 messages (about 85 MB) served over
// loopback, written to the disk by the transport's tap as it comes, read
// back from there and stored in a fresh database. Prints the rows stored,
// the times and the process's peak working set and peak private bytes, before
// and after. `receive_bench [messages]`.
#include <winsock2.h>
#include <windows.h>
#include <psapi.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "benchsupport/fresh_database.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/received/received_intake.h"
#include "core/received/received_raw.h"
#include "core/soap/envelope_writer.h"
#include "core/soap/operations.h"
#include "core/webservice/http_rio.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Both peaks in MiB, each being divided by 1048576.
struct Memory {
  double peakWorkingSetMb;
  double peakPrivateMb;
};

// These counters are peaks over the whole process life, so they only rise; the readings before,
// after receiving and after storing show which stage raised them. PeakPagefileUsage is the peak of
// committed private memory, printed as peak private bytes.
Memory Peak() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return {counters.PeakWorkingSetSize / 1048576.0, counters.PeakPagefileUsage / 1048576.0};
}

// Message i, its text 80 characters, as the service sends it.
std::string Item(int i) {
  // Built once on the first call and shared by every later one.
  static const std::string text = [] {
    std::string t;
    for (int k = 0; k < 3; ++k) t += "您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！";
    return t.substr(0, 74 * 3);  // 74 characters of three bytes each
  }();
  // For i below 900,000 n has six digits, so text plus n is 80 characters and the number has
  // eleven digits; item 0 reads 13800100000,2026-03-04 01:02:03, then the text and 100000.
  const std::string n = std::to_string(100000 + i);
  return "<item xsi:type=\"xsd:string\">13800" + n + ",2026-03-04 01:02:03," + text + n + "</item>";
}

// The reply the service writes, made piece by piece so that the serving
// side holds none of it whole.
class Reply {
 public:
  // A one-item reply with a MARK placeholder is written by the real reply writer and cut around
  // that item into head_ and tail_; the declared array length becomes messages + 1 because a
  // column header item is added first, so 300,000 messages are declared as xsd:string[300001].
  explicit Reply(int messages) : messages_(messages) {
    std::string whole = core::soap::WriteReply(core::soap::Operation::RecvSMS, core::soap::StringArray{u"MARK"});
    const std::string mark = "<item xsi:type=\"xsd:string\">MARK</item>";
    const std::size_t at = whole.find(mark);
    head_ = whole.substr(0, at);
    tail_ = whole.substr(at + mark.size());
    const std::string one = "xsd:string[1]";
    head_.replace(head_.find(one), one.size(), "xsd:string[" + std::to_string(messages + 1) + "]");
    head_ += "<item xsi:type=\"xsd:string\">sender,sendtime,content</item>";
  }
  // This becomes the Content-Length, so it must count exactly the bytes Write sends; it builds
  // every item once more to measure it.
  std::size_t Size() const {
    std::size_t size = head_.size() + tail_.size();
    for (int i = 0; i < messages_; ++i) size += Item(i).size();
    return size;
  }
  template <class Send>
  void Write(Send send) const {
    send(head_);
    std::string chunk;
    for (int i = 0; i < messages_; ++i) {
      chunk += Item(i);
      if (chunk.size() > 60000) {
        send(chunk);
        chunk.clear();
      }
    }
    send(chunk + tail_);
  }

 private:
  int messages_;
  std::string head_, tail_;
};

// Serves one request on loopback with the reply.
class Server {
 public:
  // Binding to port 0 lets the system pick a free loopback port, read back with getsockname; the
  // serving thread starts last, once the port is known.
  explicit Server(const Reply& reply) : reply_(reply) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    int length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Joining blocks until Serve has answered its one connection, so a request must reach the server
  // before it is destroyed.
  ~Server() {
    thread_.join();
    closesocket(listener_);
    WSACleanup();
  }
  int Port() const { return port_; }

 private:
  // Reads until the blank line after the headers and then Content-Length more bytes; without that
  // header the length stays 0 and reading stops at the headers. The request's content is never
  // looked at.
  void Serve() {
    const SOCKET peer = accept(listener_, nullptr, nullptr);
    std::string request;
    char buffer[8192];
    std::size_t bodyStart = std::string::npos, length = 0;
    for (;;) {
      const int got = recv(peer, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, got);
      if (bodyStart == std::string::npos && (bodyStart = request.find("\r\n\r\n")) != std::string::npos) {
        bodyStart += 4;
        const std::size_t at = request.find("Content-Length:");
        if (at != std::string::npos) length = std::stoul(request.substr(at + 15));
      }
      if (bodyStart != std::string::npos && request.size() >= bodyStart + length) break;
    }
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                             std::to_string(reply_.Size()) + "\r\nConnection: close\r\n\r\n";
    auto sendAll = [&](const std::string& bytes) {
      for (std::size_t at = 0; at < bytes.size();) {
        const int sent = send(peer, bytes.data() + at, static_cast<int>(bytes.size() - at), 0);
        if (sent <= 0) return;
        at += static_cast<std::size_t>(sent);
      }
    };
    sendAll(head);
    reply_.Write(sendAll);
    // Shutting down the send side first lets the client read to the end of the stream before the
    // socket closes.
    shutdown(peer, SD_SEND);
    closesocket(peer);
  }

  const Reply& reply_;
  SOCKET listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  const int messages = argc > 1 ? std::stoi(argv[1]) : 300000;
  const Memory before = Peak();
  bench_support::FreshDatabase fresh("sms-receive-bench");
  const std::filesystem::path folder = std::filesystem::path(fresh.File()).parent_path() / "Log";
  core::db::TADOConnection connection(nullptr);
  connection.Open(fresh.File());

  const Reply reply(messages);
  std::printf("reply: %d messages, %.1f MB\n", messages, reply.Size() / 1048576.0);
  // Declared after the reply, the server is destroyed first, so its reference to the reply stays
  // valid while its thread runs.
  Server server(reply);

  core::THTTPRIO rio;
  rio.URL = L"http://127.0.0.1:" + std::to_wstring(server.Port()) + L"/smsservice/services/SmsWebService";
  rio.HTTPWebNode().ReceiveTimeout = 600000;
  core::TRawReplyWriter raw(core::ReceivedRawFile(folder), u"demo", u"2026-03-04 05:06:07");
  // Each piece of the reply goes to the writer as it arrives, so the file fills while the
  // transport reads.
  rio.HTTPWebNode().ReplyTap = [&](std::string_view piece) {
    raw.Add(piece);
    return true;
  };
  const auto start = Clock::now();
  const core::ArrayOfString handed = rio.RecvSMS(L"demo", L"demo123");
  const double received = Seconds(start);
  // A good receive leaves the whole reply in the file and nothing in the array RecvSMS returns;
  // anything else ends the run with 1.
  if (!raw.Whole() || !handed.empty()) {
    std::printf("the reply did not reach the disk whole\n");
    return 1;
  }
  const Memory afterReceive = Peak();

  const auto storing = Clock::now();
  std::size_t logged = 0;
  // The log callback only counts the lines it is given and accepts each.
  const auto result = core::StoreReceivedRaw(connection, core::ReceivedRawFile(folder), core::ReceivedSpoolFile(folder),
                                             [&](std::u16string_view) { return ++logged, true; }, false);
  const double stored = Seconds(storing);
  const Memory after = Peak();

  core::db::TADOQuery count(nullptr);
  count.SetConnection(&connection);
  count.SetSQL(u"select count(*) as n from smssendlist");
  count.Open();
  const int rows = count.FieldByName(u"n").AsInteger();
  // -1 is printed when the store returned no result.
  std::printf("received to disk: %.2f s; stored: %.2f s; rows stored: %d of %d (result %d, log lines %zu)\n", received,
              stored, rows, messages, result ? result->Store.Stored : -1, logged);
  std::printf("peak working set: %.1f MB at start, %.1f MB after receiving, %.1f MB after storing\n",
              before.peakWorkingSetMb, afterReceive.peakWorkingSetMb, after.peakWorkingSetMb);
  std::printf("peak private bytes: %.1f MB at start, %.1f MB after receiving, %.1f MB after storing\n",
              before.peakPrivateMb, afterReceive.peakPrivateMb, after.peakPrivateMb);
  // The database's own page cache (the connection asks for up to 64 MiB) is
  // part of the peak; it does not grow with the reply beyond that.
  std::printf("of which SQLite's heap at its peak: %.1f MB\n", sqlite3_memory_highwater(0) / 1048576.0);
  // The target is messages rows, not the messages + 1 items of the array, whose first item is the
  // column header.
  return rows == messages ? 0 : 1;
}
