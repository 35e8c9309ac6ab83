#include "core/received/received_spool.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "base/text/file_bytes.h"

namespace core {

namespace {

constexpr std::string_view kMagic = "SMSRECV 1\n";
// More digits than any count a spool can need: a longer run is damage.
constexpr std::size_t kMaxCountDigits = 10;

void AppendItem(std::string& out, std::string_view bytes) {
  out += std::to_string(bytes.size());
  out += ':';
  out += bytes;
  out += '\n';
}

// Reads one item at `pos`; nullopt (pos unchanged) when none is there whole.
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

std::optional<std::size_t> Count(std::string_view text) {
  if (text.empty() || text.size() > kMaxCountDigits) return std::nullopt;
  std::size_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

// "YYYY-MM-DD hh:mm:ss" by shape; the table checks the same shape.
bool IsMomentShape(std::string_view t) {
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (t.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (kShape[i] == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != kShape[i]) return false;
  return true;
}


struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::filesystem::path& file) {
#ifdef _WIN32
  return std::unique_ptr<std::FILE, FileCloser>(_wfopen(file.c_str(), L"wb"));
#else
  return std::unique_ptr<std::FILE, FileCloser>(std::fopen(file.c_str(), "wb"));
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

}  // namespace

std::string EncodeReceivedSpool(const TReceivedSpool& spool) {
  std::string out(kMagic);
  AppendItem(out, base::text::ToUtf8(spool.LoginId));
  AppendItem(out, base::text::ToUtf8(spool.ReceivedAt));
  AppendItem(out, std::to_string(spool.Records.size()));
  for (const std::u16string& record : spool.Records) AppendItem(out, base::text::ToUtf8(record));
  return out;
}

TSpoolDecode DecodeReceivedSpool(std::string_view bytes) {
  TSpoolDecode result;
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    result.Damage = u"not a received-message spool";
    return result;
  }
  std::size_t pos = kMagic.size();
  const auto login = ReadItem(bytes, pos);
  const auto at = login ? ReadItem(bytes, pos) : std::nullopt;
  const auto countText = at ? ReadItem(bytes, pos) : std::nullopt;
  const auto count = countText ? Count(*countText) : std::nullopt;
  if (!count || !IsMomentShape(*at)) {
    result.Damage = u"the head of the spool cannot be read";
    return result;
  }
  result.Spool.LoginId = base::text::FromUtf8(*login);
  result.Spool.ReceivedAt = base::text::FromUtf8(*at);
  while (pos < bytes.size()) {
    const auto record = ReadItem(bytes, pos);
    if (!record) {
      result.Damage = u"record " + base::text::Decimal(result.Spool.Records.size() + 1) + u" of " + base::text::Decimal(*count) +
                      u" cannot be read (the spool is cut short or damaged at byte " + base::text::Decimal(pos) + u")";
      return result;
    }
    result.Spool.Records.push_back(base::text::FromUtf8(*record));
  }
  if (result.Spool.Records.size() != *count)
    result.Damage = u"the spool holds " + base::text::Decimal(result.Spool.Records.size()) + u" of " + base::text::Decimal(*count) +
                    u" records";
  return result;
}

void WriteReceivedSpool(const std::filesystem::path& file, const TReceivedSpool& spool) {
  const std::string bytes = EncodeReceivedSpool(spool);
  std::error_code ec;
  const bool there = std::filesystem::exists(file, ec);
  if (ec) throw std::runtime_error("cannot look for " + file.string() + ": " + ec.message());
  // One spool at a time: one left behind is stored before the service is asked again.
  if (there) throw std::runtime_error("a received-message spool is already there: " + file.string());
  std::filesystem::create_directory(file.parent_path(), ec);
  auto out = OpenForWriting(file);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && ForceToDisk(out.get());
  if (std::fclose(out.release()) == 0 && written) return;
  // A part of a spool would be taken for one the program left behind.
  std::filesystem::remove(file, ec);
  throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> ReadReceivedSpool(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  std::optional<std::string> bytes = base::text::ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

}  // namespace core
