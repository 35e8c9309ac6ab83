// The BMP header reader: what it accepts, and that every size it hands on
// stays inside the buffer however the fields are set.
#include "ui/graphics/bmp_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/graphics/bmp_builder.h"

namespace ui {
namespace {

using testing::BmpSpec;
using testing::MakeBmp;
using testing::SetLe32;

// Stride is ((Width * BitCount + 31) / 32) * 4. For example, 3 pixels at 24 bits is 72 bits,
// rounded to 96, giving 12 bytes, and 9 pixels at 1 bit gives 4. The infoBytes value includes what
// follows the header: 2 table entries give 40 + 8 = 48, and the masks give 40 + 12 = 52.
TEST(BmpHeader, ReadsTheLayoutOfEachSupportedKind) {
  struct Case {
    const char* name;
    BmpSpec spec;
    bool topDown;
    std::size_t stride, infoBytes;
  } cases[] = {
      {"24-bit bottom-up, rows padded", {.Width = 3, .Height = 2}, false, 12, 40},
      {"32-bit top-down", {.Width = 2, .Height = -3, .BitCount = 32}, true, 8, 40},
      {"8-bit, short table named by ColorsUsed",
       {.Width = 5, .Height = 1, .BitCount = 8, .ColorsUsed = 2, .Palette = {0xFF0000, 0x00FF00}}, false, 8, 48},
      {"1-bit, full table implied", {.Width = 9, .Height = 1, .BitCount = 1, .Palette = {0, 0xFFFFFF}}, false, 4, 48},
      {"16-bit masks after a plain header",
       {.Width = 1, .Height = 1, .BitCount = 16, .Compression = kBmpBitFields, .Masks = true}, false, 4, 52},
      {"32-bit with a V5 header", {.Width = 1, .Height = 1, .BitCount = 32, .InfoHeaderSize = 124}, false, 4, 124},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bytes = MakeBmp(c.spec);
    const TBmpLayout l = ParseBmpHeader(bytes);
    EXPECT_EQ(l.Width, c.spec.Width);
    EXPECT_EQ(l.Height, c.spec.Height < 0 ? -c.spec.Height : c.spec.Height);
    EXPECT_EQ(l.TopDown, c.topDown);
    // Stride is compared exactly, because a row padded wrongly would shift every row after it.
    EXPECT_EQ(l.Stride, c.stride);
    // The header plus its table or masks must end exactly 14 + infoBytes bytes into the file.
    EXPECT_EQ(l.InfoOffset + l.InfoBytes, 14 + c.infoBytes);
    EXPECT_EQ(l.PixelOffset + l.PixelBytes, bytes.size()) << "the rows end the file";
  }
}

// Each edit patches one field at its offset from the builder's layout. The offsets are: 10 pixel
// offset, 14 info size, 18 width, 22 height, 28 bit count, 30 compression and 46 colours used.
TEST(BmpHeader, RefusesMalformedAndTruncatedImages) {
  using Edit = std::function<void(std::vector<std::uint8_t>&)>;
  const BmpSpec plain{.Width = 4, .Height = 4};
  // One colour entry named by ColorsUsed keeps the base image valid. The edits then raise
  // ColorsUsed to 257, or to 200, which needs 800 table bytes that the file does not have.
  const BmpSpec indexed{.Width = 4, .Height = 1, .BitCount = 8, .ColorsUsed = 1, .Palette = {0}};
  struct Case {
    const char* name;
    BmpSpec spec;
    Edit edit;
  } cases[] = {
      {"shorter than the headers", plain, [](auto& b) { b.resize(17); }},
      {"no signature", plain, [](auto& b) { b[0] = 'X'; }},
      // 14 + size wraps to 3 in 32-bit arithmetic: the size must not pass.
      {"info header size that wraps", plain, [](auto& b) { SetLe32(b, 14, 0xFFFFFFF5u); }},
      {"core header", plain, [](auto& b) { SetLe32(b, 14, 12); }},
      {"V5 header longer than the file", {.Width = 1, .Height = 1, .InfoHeaderSize = 124},
       [](auto& b) { b.resize(14 + 100); }},
      {"zero width", plain, [](auto& b) { SetLe32(b, 18, 0); }},
      {"negative width", plain, [](auto& b) { SetLe32(b, 18, 0xFFFFFFFFu); }},
      {"width too large", plain, [](auto& b) { SetLe32(b, 18, 40000); }},
      {"zero height", plain, [](auto& b) { SetLe32(b, 22, 0); }},
      {"most negative height", plain, [](auto& b) { SetLe32(b, 22, 0x80000000u); }},
      {"seven bits a pixel", plain, [](auto& b) { b[28] = 7; }},
      {"run-length compressed", plain, [](auto& b) { SetLe32(b, 30, 1); }},
      {"bit fields on 24 bits", plain, [](auto& b) { SetLe32(b, 30, kBmpBitFields); }},
      {"colour table larger than 8 bits address", indexed, [](auto& b) { SetLe32(b, 46, 257); }},
      {"colour table past the end", indexed, [](auto& b) { SetLe32(b, 46, 200); }},
      {"huge table on a true-colour image", plain, [](auto& b) { SetLe32(b, 46, 0x40000000u); }},
      {"pixel offset past the end", plain, [](auto& b) { SetLe32(b, 10, static_cast<std::uint32_t>(b.size()) + 1); }},
      {"pixel offset inside the file header", plain, [](auto& b) { SetLe32(b, 10, 2); }},
      {"last row one byte short", plain, [](auto& b) { b.pop_back(); }},
      {"rows of gigabytes", plain, [](auto& b) {
         // At 24 bits each row of 32768 pixels is 98304 bytes, and 32768 such rows need 3221225472
         // bytes, far more than the file holds.
         SetLe32(b, 18, 32768);
         SetLe32(b, 22, 32768);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = MakeBmp(c.spec);
    // Parsing the unedited image first ensures that a case fails because of its edit, not because
    // of a bad base image.
    ASSERT_NO_THROW(ParseBmpHeader(bytes)) << "the unedited image is good";
    c.edit(bytes);
    EXPECT_THROW(ParseBmpHeader(bytes), BmpFormatError);
  }
}

}  // namespace
}  // namespace ui
