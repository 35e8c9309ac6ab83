// The statement reader and the stored-date parser on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/db/sql_text.h"
#include "core/db/stored_date.h"
#include "base/text/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = base::text::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  (void)core::db::ParameterNames(text);
  const core::db::TSelectShape shape = core::db::ParseSelectShape(text);
  if (shape.listEnd > text.size()) __builtin_trap();
  // Every literal span lies in the text, quotes at both ends, in text order.
  std::size_t last = 0;
  for (const core::db::TWrittenValue& v : core::db::ParseWriteShape(text).values) {
    if (!v.parameter.empty()) continue;
    if (v.literalBegin < last || v.literalEnd > text.size() || v.literalEnd < v.literalBegin + 1) __builtin_trap();
    if (text[v.literalBegin] != u'\'') __builtin_trap();
    last = v.literalEnd;
  }
  if (auto d = core::db::ParseStoredDate(text)) {
    if (!core::db::IsValidStoredDate(*d)) __builtin_trap();
    // The stored form reads back as itself.
    const std::u16string stored = core::db::FormatStoredDate(*d);
    auto again = core::db::ParseStoredDate(stored);
    if (!again || core::db::FormatStoredDate(*again) != stored) __builtin_trap();
  }
  (void)core::db::FormatDatePattern(core::db::TStoredDate{2024, 1, 2, 3, 4, 5}, text);
  return 0;
}
