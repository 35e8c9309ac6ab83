/*
 * Helpers that read the raw head of an HTTP/1.x request into an HttpRequest and pick values out of
 * it. ParseHead splits the request line and header fields, PathAndQuery and QueryValue read the
 * target, and ChunkSize serves the chunked-body reader in the header. Parsing works on ASCII in
 * string views, and a malformed input comes back as nullopt rather than as an exception.
 */
#include "http_request.h"

namespace standin {

namespace {

// Only A to Z are lowered; every other byte, UTF-8 bytes included, passes unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }


// Only spaces and tabs are stripped, the white space that may surround header values and chunk
// sizes.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '+' becomes a space as in form encoding; a '%' without two hex digits after it is kept as it is,
// so "100%" stays "100%" while "%41b" turns into one byte followed by "b".
std::string PercentDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else if (s[i] == '+') {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::optional<std::size_t> ChunkSize(std::string_view line) {
  // Any extension after ';' is cut off before trimming, so "1a;x=y" is read as "1a", which is 26.
  line = Trim(line.substr(0, line.find(';')));
  // At most eight hex digits, so n stays below 2^32 and cannot overflow.
  if (line.empty() || line.size() > 8) return std::nullopt;
  std::size_t n = 0;
  for (char c : line) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = n * 16 + static_cast<std::size_t>(d);
  }
  return n;
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameText(key, name)) return value;
  return std::nullopt;
}

std::string HttpRequest::PathAndQuery() const {
  if (!ViaProxy()) return target;
  // ViaProxy guarantees a scheme, so "//" is found and the host starts right after it.
  const std::size_t hostStart = target.find("//") + 2;
  const std::size_t slash = target.find('/', hostStart);
  return slash == std::string::npos ? "/" : target.substr(slash);
}

std::optional<HttpRequest> ParseHead(std::string_view head) {
  HttpRequest r;
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t s1 = requestLine.find(' ');
  const std::size_t s2 = requestLine.rfind(' ');
  // s2 equal to s1 means the line holds only one space, so there is no version field.
  if (s1 == std::string_view::npos || s2 == s1) return std::nullopt;
  r.method = requestLine.substr(0, s1);
  r.target = requestLine.substr(s1 + 1, s2 - s1 - 1);
  r.version = requestLine.substr(s2 + 1);
  // Two spaces next to each other leave an empty target, which is refused here.
  if (!r.version.starts_with("HTTP/1.") || r.target.empty()) return std::nullopt;
  while (lineEnd != std::string_view::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
    // Empty lines are skipped, so a trailing CR LF neither ends nor fails the parse.
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    // A single field line without a colon makes the whole head invalid.
    if (colon == std::string_view::npos) return std::nullopt;
    r.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return r;
}

std::optional<std::string> QueryValue(std::string_view pathAndQuery, std::string_view key) {
  const std::size_t q = pathAndQuery.find('?');
  if (q == std::string_view::npos) return std::nullopt;
  std::string_view query = pathAndQuery.substr(q + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    // The first pair whose raw key matches wins; the key itself is not percent-decoded, and a bare
    // "key" with no '=' gives an empty value.
    if (pair.substr(0, eq) == key) return eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::string Base64Decode(std::string_view text) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const std::size_t v = kAlphabet.find(c);
    // Each kept character adds 6 bits; four characters give 24 bits, which is three bytes, while
    // three give 18 bits, which is two bytes with 2 bits left over and dropped.
    if (v == std::string_view::npos) continue;  // padding and white space
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Only the lowest count bits are still pending; everything above them has already been
      // written out.
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

}  // namespace standin
