// One HTTP/1.x request as the stand-in reads it off a connection.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

struct HttpRequest {
  std::string method;
  std::string target;  // as sent: a path, or an absolute URI through a proxy
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string raw;  // head and body exactly as received

  // Case-insensitive header lookup; the first occurrence.
  std::optional<std::string> Header(std::string_view name) const;
  bool ViaProxy() const { return target.starts_with("http://") || target.starts_with("https://"); }
  // The path and query, also when the target is an absolute URI.
  std::string PathAndQuery() const;
};

inline constexpr std::size_t kMaxHeadBytes = 64u << 10;
inline constexpr std::size_t kMaxBodyBytes = 16u << 20;

// Parses the head (request line and headers, without the blank line).
// Returns nullopt when it is not an HTTP request.
std::optional<HttpRequest> ParseHead(std::string_view head);

// The value of key in a query string ("a=1&b=%E4%BD%A0"), percent-decoded.
std::optional<std::string> QueryValue(std::string_view pathAndQuery, std::string_view key);

std::string Base64Decode(std::string_view text);

bool SameText(std::string_view a, std::string_view b);  // ASCII, case-insensitive

// Decodes a chunked body that starts at data[start]; `more` appends further
// bytes from the connection to data and returns false when it closed.
// Chunk extensions and trailers are read and dropped. On success `body` is
// the decoded body and `end` the offset just past the message. On failure
// `error` says why (bad framing, a body over kMaxBodyBytes, a closed
// connection).
template <typename More>
bool ReadChunkedBody(std::string& data, std::size_t start, More&& more, std::string& body, std::size_t& end,
                     std::string& error);

// One line ending in CR LF at data[pos], read as far as needed; nullopt when
// the connection closed first or the line is longer than `limit`.
template <typename More>
std::optional<std::string> ReadLine(std::string& data, std::size_t& pos, More& more, std::size_t limit) {
  std::size_t eol;
  while ((eol = data.find("\r\n", pos)) == std::string::npos) {
    if (data.size() - pos > limit || !more()) return std::nullopt;
  }
  if (eol - pos > limit) return std::nullopt;
  std::string line = data.substr(pos, eol - pos);
  pos = eol + 2;
  return line;
}

// The size in a chunk-size line ("1a;ext=x"), when it is one.
std::optional<std::size_t> ChunkSize(std::string_view line);

template <typename More>
bool ReadChunkedBody(std::string& data, std::size_t start, More&& more, std::string& body, std::size_t& end,
                     std::string& error) {
  constexpr std::size_t kMaxLine = 1024;
  std::size_t pos = start;
  body.clear();
  for (;;) {
    const auto line = ReadLine(data, pos, more, kMaxLine);
    if (!line) {
      error = "chunk size line missing or too long";
      return false;
    }
    const auto size = ChunkSize(*line);
    if (!size) {
      error = "bad chunk size '" + line->substr(0, 40) + "'";
      return false;
    }
    if (*size == 0) break;
    if (*size > kMaxBodyBytes - body.size()) {
      error = "request body too large";
      return false;
    }
    while (data.size() < pos + *size + 2) {
      if (!more()) {
        error = "connection closed inside a chunk";
        return false;
      }
    }
    if (data.compare(pos + *size, 2, "\r\n") != 0) {
      error = "chunk not followed by CR LF";
      return false;
    }
    body.append(data, pos, *size);
    pos += *size + 2;
  }
  // Trailer fields, up to the blank line.
  std::size_t trailer = 0;
  for (;;) {
    const auto line = ReadLine(data, pos, more, kMaxHeadBytes);
    if (!line || (trailer += line->size()) > kMaxHeadBytes) {
      error = "trailer missing or too large";
      return false;
    }
    if (line->empty()) break;
  }
  end = pos;
  return true;
}

}  // namespace standin
