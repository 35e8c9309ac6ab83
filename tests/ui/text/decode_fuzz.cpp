// The decoders accept any bytes, and their output survives a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/text/datetime.h"
#include "ui/text/encoding.h"

namespace {

// Aborting is how a broken property reaches the fuzzing engine, which reports the input that made
// the process abort.
void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::u16string fromGbk = ui::text::FromGbk(bytes);
  // Decoding must never yield more UTF-16 units than there were input bytes.
  Check(fromGbk.size() <= bytes.size());
  Check(ui::text::FromGbk(ui::text::ToGbk(fromGbk)) == fromGbk);

  const std::u16string fromUtf8 = ui::text::FromUtf8(bytes);
  Check(fromUtf8.size() <= bytes.size());
  const std::string utf8 = ui::text::ToUtf8(fromUtf8);
  // Text decoded from arbitrary bytes must survive re-encoding to UTF-8 and back, and likewise a
  // trip through the wide-string form.
  Check(ui::text::FromUtf8(utf8) == fromUtf8);
  Check(ui::text::FromWide(ui::text::ToWide(fromUtf8)) == fromUtf8);

  if (const auto t = ui::text::ParseDateTime(bytes)) {
    const auto text = ui::text::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", *t);
    const auto again = ui::text::ParseDateTime(text);
    // A date-time, once formatted, must parse again and decode to the same fields.
    Check(again.has_value() && ui::text::DecodeDateTime(*again) == ui::text::DecodeDateTime(*t));
  }
  return 0;
}
