// Splitting any text with any limits: parts rebuild the text, fit the limit
// with their marks, never cut a surrogate pair, and a refused limit gives no parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/messaging/split.h"

using namespace core::messaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first byte read as signed, so zero and negative limits are tried too.
  const int limit = static_cast<int>(static_cast<std::int8_t>(data[0]));
  const bool usePage = data[1] & 1;
  const bool useSign = data[1] & 2;
  // The signature is 0–15 units long, cut from the end of the decoded text.
  const std::size_t signLength = data[2] % 16;
  std::u16string text;
  // Byte pairs form little-endian UTF-16 units, lone surrogates included; an odd trailing byte is
  // dropped.
  for (std::size_t i = 3; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const std::size_t cut = std::min(signLength, text.size());
  const std::u16string sign = text.substr(text.size() - cut);
  const std::u16string content = text.substr(0, text.size() - cut);
  const std::u16string full = ComposeContentWithSign(content, sign, useSign);

  const TPageCount count = CalcPageCount(full, limit, usePage);
  const TPartList parts = SplitContent(full, count, usePage);
  // A refused limit must give zero pages and no parts.
  if (count.Error != TSplitError::None) {
    if (!parts.empty() || count.Pages != 0) std::abort();
    return 0;
  }
  if (static_cast<int>(parts.size()) != count.Pages) std::abort();
  std::u16string joined;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::u16string p = parts[k];
    if (static_cast<int>(p.size()) > limit) std::abort();
    // Marks are only added when there is more than one part, so they are stripped only then.
    if (usePage && parts.size() > 1) {
      const std::u16string mark = PageMark(static_cast<int>(k) + 1, static_cast<int>(parts.size()));
      if (p.size() < mark.size() || p.compare(p.size() - mark.size(), mark.size(), mark) != 0) std::abort();
      p.resize(p.size() - mark.size());
    }
    if (p.empty()) std::abort();
    // Aborts when a non-final part ends in a high surrogate whose low surrogate starts the next
    // part, meaning a pair was cut.
    if (k + 1 < parts.size() && p.back() >= 0xD800 && p.back() <= 0xDBFF && joined.size() + p.size() < full.size() &&
        full[joined.size() + p.size()] >= 0xDC00 && full[joined.size() + p.size()] <= 0xDFFF) {
      std::abort();
    }
    joined += p;
  }
  // With marks stripped, the parts must rebuild the composed text exactly.
  if (joined != full) std::abort();
  return 0;
}
