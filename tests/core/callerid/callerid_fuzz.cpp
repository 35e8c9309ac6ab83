// The caller-ID reader on any bytes: never crashes, keeps at most one line's
// worth, hands back numbers and times without line ends or blanks, and reads
// the same reports and counts the same noise however the bytes are split
// into chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/callerid/callerid_reader.h"

namespace {

using Reports = std::vector<core::TCallerIdReport>;

void Append(Reports& all, const Reports& more) { all.insert(all.end(), more.begin(), more.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses where the rest is split.
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t at = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);

  core::TCallerIdReader whole;
  const Reports once = whole.Feed(bytes);

  core::TCallerIdReader split;
  Reports twice = split.Feed(bytes.substr(0, at));
  if (split.Kept() > core::TCallerIdReader::MaxLineLength) std::abort();
  Append(twice, split.Feed(bytes.substr(at)));

  core::TCallerIdReader single;
  Reports bytewise;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    Append(bytewise, single.Feed(bytes.substr(i, 1)));
    if (single.Kept() > core::TCallerIdReader::MaxLineLength) std::abort();
  }

  if (once != twice || once != bytewise) std::abort();
  if (whole.NoiseBytes() != split.NoiseBytes() || whole.NoiseBytes() != single.NoiseBytes()) std::abort();
  if (whole.NoiseBytes() > bytes.size()) std::abort();
  for (const core::TCallerIdReport& r : once) {
    for (const std::string* field : {&r.Number, &r.Time})
      if (field->find_first_of("\r\n ") != std::string::npos || field->size() > core::TCallerIdReader::MaxLineLength)
        std::abort();
  }
  return 0;
}
