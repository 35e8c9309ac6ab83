// On a glibc host: the committed table against the C library's own CP936
// converter, which generated it (the private-use positions it leaves
// unmapped are checked by the platform test under Windows).
#include <gtest/gtest.h>

#include <string>

#include "base/text/encoding.h"

#if defined(__GLIBC__)
#include <iconv.h>

namespace base::text {
namespace {

TEST(GlibcGbk, EveryPairTheCLibraryMapsDecodesTheSame) {
  iconv_t cd = iconv_open("UTF-16LE", "CP936");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int compared = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[8];
      char* inp = in;
      char* outp = out;
      size_t inLeft = 2, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != sizeof out - 2) continue;
      const char16_t expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                      (static_cast<unsigned char>(out[1]) << 8));
      ASSERT_EQ(FromGbk(std::string(in, 2)), std::u16string(1, expected)) << std::hex << lead << " " << trail;
      ++compared;
    }
  }
  iconv_close(cd);
  EXPECT_GT(compared, 21000);  // the standard's characters, not the user areas
}

}  // namespace
}  // namespace base::text
#endif
