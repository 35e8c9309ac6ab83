// The decoders accept any bytes, and their output survives a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text/datetime.h"
#include "base/text/encoding.h"

namespace {

// An abort is what the fuzzer records as a failing input.
void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::u16string fromGbk = base::text::FromGbk(bytes);
  // Decoding never gives more code units than there are input bytes.
  Check(fromGbk.size() <= bytes.size());
  // Whatever is decoded must encode back to bytes that decode to the same text.
  Check(base::text::FromGbk(base::text::ToGbk(fromGbk)) == fromGbk);

  const std::u16string fromUtf8 = base::text::FromUtf8(bytes);
  Check(fromUtf8.size() <= bytes.size());
  const std::string utf8 = base::text::ToUtf8(fromUtf8);
  Check(base::text::FromUtf8(utf8) == fromUtf8);
  // The round trip through the platform's wide strings must also give the same text.
  Check(base::text::FromWide(base::text::ToWide(fromUtf8)) == fromUtf8);

  const std::u16string fromFile = base::text::FromTextFile(bytes);
  Check(fromFile.size() <= bytes.size());
  Check(base::text::FromUtf8(base::text::ToUtf8(fromFile)) == fromFile);  // no unpaired surrogate left

  // Every date the parser accepts must keep its millisecond value through full-precision text. The
  // decoded parts are compared rather than the doubles.
  if (const auto t = base::text::ParseDateTime(bytes)) {
    const auto text = base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", *t);
    const auto again = base::text::ParseDateTime(text);
    Check(again.has_value() && base::text::DecodeDateTime(*again) == base::text::DecodeDateTime(*t));
  }
  return 0;
}
