#include "core/received/spool_items.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace core::spool_items {

namespace {

// More digits than any count a spool can need: a longer run is damage.
constexpr std::size_t kMaxCountDigits = 10;

}  // namespace

void AppendItem(std::string& out, std::string_view bytes) {
  out += std::to_string(bytes.size());
  out += ':';
  out += bytes;
  out += '\n';
}

std::optional<std::string_view> ReadItem(std::string_view bytes, std::size_t& pos) {
  std::size_t at = pos;
  std::size_t length = 0;
  std::size_t digits = 0;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < kMaxCountDigits) {
    length = length * 10 + static_cast<std::size_t>(bytes[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= bytes.size() || bytes[at] != ':') return std::nullopt;
  ++at;
  if (length > bytes.size() - at || bytes.size() - at - length < 1 || bytes[at + length] != '\n') return std::nullopt;
  const std::string_view item = bytes.substr(at, length);
  pos = at + length + 1;
  return item;
}

std::optional<THead> ReadHead(std::string_view bytes, std::string_view magic, std::size_t& pos) {
  if (!bytes.starts_with(magic)) return std::nullopt;
  std::size_t at = magic.size();
  const auto login = ReadItem(bytes, at);
  const auto moment = login ? ReadItem(bytes, at) : std::nullopt;
  if (!moment || !IsMomentShape(*moment)) return std::nullopt;
  pos = at;
  return THead{*login, *moment};
}

std::optional<std::size_t> Count(std::string_view text) {
  if (text.empty() || text.size() > kMaxCountDigits) return std::nullopt;
  std::size_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

bool IsMomentShape(std::string_view t) {
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (t.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (kShape[i] == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != kShape[i]) return false;
  return true;
}

TFile OpenForWriting(const std::filesystem::path& file) {
#ifdef _WIN32
  return TFile(_wfopen(file.c_str(), L"wb"));
#else
  return TFile(std::fopen(file.c_str(), "wb"));
#endif
}

bool ForceToDisk(std::FILE* f) {
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

}  // namespace core::spool_items
