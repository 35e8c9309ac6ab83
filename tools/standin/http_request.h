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

}  // namespace standin
