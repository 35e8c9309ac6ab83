/*
 * Performs one HTTP exchange over WinInet. The URL is split, a session is opened, and a connection
 * and request are opened with no caching, cookies or redirects. The request is then sent,
 * answering one proxy challenge. Bodies of status 200 and 500 are read in chunks, either into
 * memory under a size cap or into ReplyTap, and checked against Content-Length. Handles are closed
 * by unique_ptrs in reverse order of opening, request first; a failed open, send or read throws
 * ETransportError or EReplyBroken.
 */
#include "core/webservice/http_req_resp.h"

#include <windows.h>
#include <wininet.h>

#include <memory>

#include "core/webservice/web_service_error.h"

namespace core {

namespace {

// Lets unique_ptr close any WinInet handle, on return and on a throw alike.
struct InternetHandleCloser {
  void operator()(HINTERNET h) const { InternetCloseHandle(h); }
};
using InternetHandle = std::unique_ptr<void, InternetHandleCloser>;

// Looks in the system table and in wininet.dll, which holds WinInet's own codes. Trailing CR, LF
// and blanks are cut so the text can end a one-line message.
std::wstring SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE;
  const DWORD n = FormatMessageW(flags, GetModuleHandleW(L"wininet.dll"), code, 0,
                                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n ? std::wstring(text, n) : std::wstring();
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
    message.pop_back();
  return message;
}

[[noreturn]] void ThrowLastError(const wchar_t* what) {
  // Read first, before any string is built; callers call this straight after the failing WinInet
  // call.
  const DWORD code = GetLastError();
  std::wstring message = std::wstring(what) + L" (error " + std::to_wstring(code) + L")";
  const std::wstring system = SystemMessage(code);
  if (!system.empty()) message += L": " + system;
  throw ETransportError(message, code);
}

void SetTimeout(HINTERNET h, DWORD option, DWORD ms) {
  // The result is ignored: an option that cannot be set keeps the stack's own value.
  InternetSetOptionW(h, option, &ms, sizeof ms);
}

void SetText(HINTERNET h, DWORD option, const std::wstring& text) {
  if (!InternetSetOptionW(h, option, const_cast<wchar_t*>(text.c_str()), static_cast<DWORD>(text.size())))
    ThrowLastError(L"could not set the proxy credentials");
}

bool QueryNumber(HINTERNET request, DWORD info, DWORD& value) {
  DWORD size = sizeof value;
  // Asks for the header as a DWORD; returns false when the header is absent, as Content-Length is
  // for a chunked reply.
  return HttpQueryInfoW(request, info | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
}

std::wstring QueryText(HINTERNET request, DWORD info) {
  wchar_t buffer[256];
  DWORD size = sizeof buffer;
  // Sizes are in bytes; a text that does not fit in 256 characters fails the query and reads as
  // empty.
  if (!HttpQueryInfoW(request, info, buffer, &size, nullptr)) return {};
  return std::wstring(buffer, size / sizeof(wchar_t));
}

struct Body {
  std::string bytes;     // what is held in memory
  std::size_t read = 0;  // what came off the wire
  bool tapped = false;   // every byte went to the tap, which kept it
};

// Reads until a zero-byte read. Each piece the tap keeps is not stored. If the tap declines the
// first piece, that piece and all later ones go to memory; declining a later piece throws, since
// the earlier ones are held only by the tap. Example: pieces of 8192 and 4000 bytes with the
// second declined give read 12192, greater than 4000, and the error names 8192 bytes.
Body ReadBody(HINTERNET request, const std::function<bool(std::string_view)>& tap = {}) {
  Body body;
  body.tapped = static_cast<bool>(tap);
  char chunk[8192];
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, chunk, sizeof chunk, &got)) {
      const DWORD code = GetLastError();
      throw EReplyBroken(L"reading the reply failed after " + std::to_wstring(body.read) + L" bytes (error " +
                             std::to_wstring(code) + L")",
                         code);
    }
    if (got == 0) return body;
    body.read += got;
    if (body.tapped) {
      if (tap(std::string_view(chunk, got))) continue;
      if (body.read > got)
        throw ETransportError(L"the reply could not be kept after " + std::to_wstring(body.read - got) + L" bytes", 0);
      body.tapped = false;
    }
    // Checked before appending, so the held body never exceeds kMaxReplyBytes (16 MiB).
    if (body.bytes.size() + got > THTTPReqResp::kMaxReplyBytes)
      throw ETransportError(L"the reply is larger than " + std::to_wstring(THTTPReqResp::kMaxReplyBytes) + L" bytes",
                            0);
    body.bytes.append(chunk, got);
  }
}

}  // namespace

HttpReply THTTPReqResp::Post(const std::wstring& url, const std::string& body) const { return Exchange(url, &body); }

HttpReply THTTPReqResp::Get(const std::wstring& url) const { return Exchange(url, nullptr); }

HttpReply THTTPReqResp::Exchange(const std::wstring& url, const std::string* body) const {
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  // A non-zero length with a null pointer makes InternetCrackUrlW point into `url` instead of
  // copying; the pieces are copied into strings right after.
  parts.dwHostNameLength = 1;  // non-zero: point into `url`
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts))
    ThrowLastError((L"not a valid service address: " + url).c_str());
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
    throw ETransportError(L"not an http address: " + url, 0);
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  // The extra info is the query string, so "?wsdl" stays on the path of a description GET.
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  const bool viaProxy = !Proxy.empty();
  InternetHandle session(InternetOpenW(L"SmsClient", viaProxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_PRECONFIG,
                                       viaProxy ? Proxy.c_str() : nullptr, nullptr, 0));
  if (!session) ThrowLastError(L"the HTTP stack could not be opened");
  SetTimeout(session.get(), INTERNET_OPTION_CONNECT_TIMEOUT, ConnectTimeout);
  SetTimeout(session.get(), INTERNET_OPTION_SEND_TIMEOUT, SendTimeout);
  SetTimeout(session.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, ReceiveTimeout);
  // Passes 1 through SetTimeout as the retry count, not as a time.
  SetTimeout(session.get(), INTERNET_OPTION_CONNECT_RETRIES, 1);

  InternetHandle connection(
      InternetConnectW(session.get(), host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) ThrowLastError((L"could not reach " + host).c_str());

  // Without auto redirect, a 3xx comes back as the status, and its body is not read.
  DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
  if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  const wchar_t* accept[] = {L"text/xml", L"*/*", nullptr};
  InternetHandle request(
      HttpOpenRequestW(connection.get(), body ? L"POST" : L"GET", path.c_str(), nullptr, nullptr, accept, flags, 0));
  if (!request) ThrowLastError(L"could not open the HTTP request");
  // Set on the request as well: not every HTTP stack passes the session's down.
  SetTimeout(request.get(), INTERNET_OPTION_CONNECT_TIMEOUT, ConnectTimeout);
  SetTimeout(request.get(), INTERNET_OPTION_SEND_TIMEOUT, SendTimeout);
  SetTimeout(request.get(), INTERNET_OPTION_RECEIVE_TIMEOUT, ReceiveTimeout);
  if (viaProxy && !UserName.empty()) {
    SetText(request.get(), INTERNET_OPTION_PROXY_USERNAME, UserName);
    SetText(request.get(), INTERNET_OPTION_PROXY_PASSWORD, Password);
  }

  // Only a POST carries the SOAP headers; a GET sends none.
  const std::wstring headers =
      body ? L"Content-Type: text/xml; charset=\"utf-8\"\r\nSOAPAction: \"\"\r\n" : std::wstring();
  DWORD status = 0;
  // A proxy that asks for credentials is answered once with the ones given.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const BOOL sent = HttpSendRequestW(request.get(), headers.empty() ? nullptr : headers.c_str(),
                                       static_cast<DWORD>(headers.size()),
                                       body ? const_cast<char*>(body->data()) : nullptr,
                                       body ? static_cast<DWORD>(body->size()) : 0);
    if (!sent) ThrowLastError((L"the request to " + host + L" failed").c_str());
    if (!QueryNumber(request.get(), HTTP_QUERY_STATUS_CODE, status)) ThrowLastError(L"no HTTP status in the reply");
    // A connection closed before any status line can come back as "sent"
    // with status 0: that is a transport failure, not an HTTP answer.
    if (status < 100) throw ETransportError(L"the connection to " + host + L" closed without a reply", 0);
    // Sends again only on a 407 with a proxy user set; a second 407 ends the loop and is returned
    // as the reply, without a body.
    if (status != HTTP_STATUS_PROXY_AUTH_REQ || !viaProxy || UserName.empty()) break;
    (void)ReadBody(request.get());  // drain the challenge before answering it
  }

  HttpReply reply;
  reply.status = static_cast<int>(status);
  reply.statusText = QueryText(request.get(), HTTP_QUERY_STATUS_TEXT);
  // Only a success or a server error (which may carry a SOAP Fault) has a
  // body anyone reads; the HTTP stack may already have consumed the others.
  if (status != HTTP_STATUS_OK && status != HTTP_STATUS_SERVER_ERROR) return reply;
  // Only a success can hold what the call hands over.
  const bool tapping = ReplyTap && status == HTTP_STATUS_OK;
  Body read = ReadBody(request.get(), tapping ? ReplyTap : nullptr);
  DWORD announced = 0;
  // Checked only when the reply names a length; a body shorter than that means the connection
  // broke.
  if (QueryNumber(request.get(), HTTP_QUERY_CONTENT_LENGTH, announced) && read.read < announced)
    throw EReplyBroken(L"the connection closed after " + std::to_wstring(read.read) + L" of " +
                           std::to_wstring(announced) + L" reply bytes",
                       0);
  // The empty piece tells the tap the body is whole; refusing it throws.
  if (read.tapped && !ReplyTap({})) throw ETransportError(L"the end of the reply could not be kept", 0);
  reply.body = std::move(read.bytes);
  reply.tapped = read.tapped;
  return reply;
}

}  // namespace core
