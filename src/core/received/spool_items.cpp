/*
 * Reads and writes the counted items that received-message files share, "<decimal
 * count>:<bytes>\n", and opens, syncs and reads those files. AppendItem builds an item, and
 * ReadItem and ReadHead parse items from bytes already in memory, moving `pos` only on success.
 * TItemReader parses the same format straight from a FILE: Begin reads one item's count and colon,
 * then Read or Whole take its bytes. It tracks the bytes left, whether the closing '\n' is still
 * due and how many bytes it has consumed, so Begin must come before each item's reads.
 */
#include "core/received/spool_items.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>

namespace core::spool_items {

namespace {

// More digits than any count a spool can need: a longer run is damage.
constexpr std::size_t kMaxCountDigits = 10;

}  // namespace

// For example, "abc" gives "3:abc\n" and an empty text gives "0:\n".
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
  // The run stops after ten digits, so an eleventh digit then fails the ':' test below.
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < kMaxCountDigits) {
    length = length * 10 + static_cast<std::size_t>(bytes[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= bytes.size() || bytes[at] != ':') return std::nullopt;
  ++at;
  // Comparing against the bytes remaining avoids overflow, and one byte must follow the item for
  // its '\n'. For example, "3:abc\n" at pos 0 gives length 3 and item "abc", and pos becomes 6.
  if (length > bytes.size() - at || bytes.size() - at - length < 1 || bytes[at + length] != '\n') return std::nullopt;
  const std::string_view item = bytes.substr(at, length);
  pos = at + length + 1;
  return item;
}

std::optional<THead> ReadHead(std::string_view bytes, std::string_view magic, std::size_t& pos) {
  if (!bytes.starts_with(magic)) return std::nullopt;
  std::size_t at = magic.size();
  const auto login = ReadItem(bytes, at);
  // The moment is only read when the login was read, and `at` is discarded on failure.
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

// A '0' in kShape allows any digit, and every other character must match exactly, so "9999-99-99
// 99:99:99" passes.
bool IsMomentShape(std::string_view t) {
  static constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (t.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (kShape[i] == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != kShape[i]) return false;
  return true;
}

// On Windows, path::c_str() is wide, hence _wfopen, and binary mode stops newline translation
// changing byte counts.
TFile OpenForWriting(const std::filesystem::path& file) {
#ifdef _WIN32
  return TFile(_wfopen(file.c_str(), L"wb"));
#else
  return TFile(std::fopen(file.c_str(), "wb"));
#endif
}

TFile OpenForReading(const std::filesystem::path& file) {
#ifdef _WIN32
  return TFile(_wfopen(file.c_str(), L"rb"));
#else
  return TFile(std::fopen(file.c_str(), "rb"));
#endif
}

// EOF before any digit is a clean End, while EOF after digits, a non-digit or an eleventh digit is
// Damaged.
TItemReader::Head TItemReader::Begin(std::size_t& length) {
  left_ = 0;
  endDue_ = false;
  length = 0;
  std::size_t digits = 0;
  for (;;) {
    const int c = std::fgetc(f_);
    if (c == EOF) return digits == 0 ? Head::End : Head::Damaged;
    ++offset_;
    if (c == ':') break;
    if (c < '0' || c > '9' || digits == kMaxCountDigits) return Head::Damaged;
    length = length * 10 + static_cast<std::size_t>(c - '0');
    ++digits;
  }
  if (digits == 0) return Head::Damaged;
  left_ = length;
  endDue_ = true;
  std::string none;
  // A zero-length item has no bytes to read, so its '\n' is checked here and the item is finished
  // on return.
  if (length == 0 && !Read(0, none)) return Head::Damaged;
  return Head::Item;
}

// For example, with 5 bytes left, Read(3) appends 3 and leaves 2, and Read(10) then appends 2 and
// checks the '\n'.
bool TItemReader::Read(std::size_t most, std::string& out) {
  const std::size_t want = std::min(most, left_);
  const std::size_t at = out.size();
  out.resize(at + want);
  const std::size_t got = want ? std::fread(out.data() + at, 1, want, f_) : 0;
  out.resize(at + got);
  offset_ += got;
  left_ -= got;
  if (got < want) return false;
  if (left_ > 0 || !endDue_) return true;
  // Cleared before reading, so the '\n' is checked once even if Read is called again.
  endDue_ = false;
  const int end = std::fgetc(f_);
  if (end != '\n') return false;
  ++offset_;
  return true;
}

std::optional<std::string> TItemReader::Whole(std::size_t most) {
  // A longer item is left unread, so the caller can still take it in pieces.
  if (left_ > most) return std::nullopt;
  std::string out;
  if (!Read(left_, out)) return std::nullopt;
  return out;
}

bool TItemReader::AtEnd() {
  const int c = std::fgetc(f_);
  // One byte is peeked and pushed back, so the next Begin still sees it.
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

bool ForceToDisk(std::FILE* f) {
  // The C buffer must reach the system before the system is asked to sync; a failure at either
  // step gives false.
  if (std::fflush(f) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

}  // namespace core::spool_items
