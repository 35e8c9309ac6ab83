/*
 * Draws the icon by testing points against three shapes in a unit square, then packs the result as
 * an ICO file. Sample picks each point's colour from the rounded square, the speech bubble and the
 * dots, and Render averages 16 samples per pixel. IconImage wraps one size's pixels in a bitmap
 * header and an AND mask. MakeProgramIcon writes the directory and then the images in the same
 * order, so each entry's offset is the sum of the sizes before it.
 */
#include "app/dist/program_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app::dist {

namespace {

// Straight, not premultiplied, components from 0 to 1; the default is fully transparent.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// The shapes in a unit square (0..1, y downwards).
bool InRoundedSquare(double x, double y) {
  constexpr double kInset = 0.03, kRadius = 0.2;
  // The point is pulled to the nearest spot of the inner square whose corners are the corner
  // circles' centres. Example: (0.04, 0.04) clamps to (0.23, 0.23), at a distance of about 0.269,
  // which is more than 0.2, so the point is outside.
  const double cx = std::clamp(x, kInset + kRadius, 1 - kInset - kRadius);
  const double cy = std::clamp(y, kInset + kRadius, 1 - kInset - kRadius);
  if (x < kInset || x > 1 - kInset || y < kInset || y > 1 - kInset) return false;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kRadius * kRadius;
}

bool InBubble(double x, double y) {
  // An ellipse centred at (0.5, 0.45) with half axes of 0.36 and 0.27.
  const double ex = (x - 0.5) / 0.36, ey = (y - 0.45) / 0.27;
  if (ex * ex + ey * ey <= 1) return true;
  // The tail: a triangle below the bubble's lower left.
  const double ax = 0.28, ay = 0.62, bx = 0.46, by = 0.66, tx = 0.22, ty = 0.86;
  const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
  const double d2 = (x - tx) * (by - ty) - (bx - tx) * (y - ty);
  const double d3 = (x - ax) * (ty - ay) - (tx - ax) * (y - ay);
  // The point is inside or on the triangle exactly when the three edge cross products never differ
  // in sign, whichever way the vertices turn.
  const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(hasNeg && hasPos);
}

bool InDot(double x, double y) {
  for (double cx : {0.33, 0.5, 0.67}) {
    // Three dots of radius 0.055 on the bubble's centre line.
    if ((x - cx) * (x - cx) + (y - 0.45) * (y - 0.45) <= 0.055 * 0.055) return true;
  }
  return false;
}

Rgba Sample(double x, double y) {
  if (!InRoundedSquare(x, y)) return {};
  // The dots are holes in the white bubble, so the blue shows through them.
  if (InBubble(x, y) && !InDot(x, y)) return {1, 1, 1, 1};
  // Blue, lighter at the top.
  return {0.12 + 0.10 * (1 - y), 0.42 + 0.18 * (1 - y), 0.78 + 0.12 * (1 - y), 1};
}

// One image, 4x4 supersampled, as bottom-up BGRA rows.
std::vector<std::uint8_t> Render(int size) {
  constexpr int kSub = 4;
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      Rgba sum;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          // Samples sit at sub-pixel centres: for size 16, column 0 and sx 0, x is 0.125 / 16,
          // about 0.0078.
          const Rgba s = Sample((col + (sx + 0.5) / kSub) / size, (row + (sy + 0.5) / kSub) / size);
          // Colours are weighted by alpha, so transparent samples add nothing to the colour.
          sum.r += s.r * s.a;
          sum.g += s.g * s.a;
          sum.b += s.b * s.a;
          sum.a += s.a;
        }
      }
      const double n = kSub * kSub;
      const double a = sum.a / n;
      auto channel = [&](double premultiplied) {
        // Dividing by the summed alpha gives straight colour again: 8 white and 8 transparent
        // samples give sum.r 8 and sum.a 8, so red is 255 and alpha is 128.
        return static_cast<std::uint8_t>(a > 0 ? std::lround(255 * premultiplied / sum.a) : 0);
      };
      // Rows are stored bottom-up, so the top row (row 0) goes last in memory.
      const size_t at = (static_cast<size_t>(size - 1 - row) * size + col) * 4;
      pixels[at + 0] = channel(sum.b);
      pixels[at + 1] = channel(sum.g);
      pixels[at + 2] = channel(sum.r);
      pixels[at + 3] = static_cast<std::uint8_t>(std::lround(255 * a));
    }
  }
  return pixels;
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// BITMAPINFOHEADER, colour rows, then the AND mask (set where fully transparent).
std::string IconImage(int size) {
  const std::vector<std::uint8_t> pixels = Render(size);
  // Each mask row is padded to whole 32-bit units: 16, 32 and 48 pixels give 4, 4 and 8 bytes.
  const int maskStride = ((size + 31) / 32) * 4;
  std::string image;
  Put32(image, 40);
  Put32(image, static_cast<std::uint32_t>(size));
  Put32(image, static_cast<std::uint32_t>(size * 2));  // colour and mask
  Put16(image, 1);
  Put16(image, 32);
  Put32(image, 0);  // uncompressed
  Put32(image, static_cast<std::uint32_t>(pixels.size() + static_cast<size_t>(maskStride) * size));
  for (int i = 0; i < 4; ++i) Put32(image, 0);
  image.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  for (int row = 0; row < size; ++row) {
    std::vector<std::uint8_t> mask(static_cast<size_t>(maskStride), 0);
    for (int col = 0; col < size; ++col) {
      // pixels is already bottom-up, so mask rows follow the same order; the leftmost pixel takes
      // the highest bit of its byte.
      if (pixels[(static_cast<size_t>(row) * size + col) * 4 + 3] == 0) mask[col / 8] |= 0x80 >> (col % 8);
    }
    image.append(reinterpret_cast<const char*>(mask.data()), mask.size());
  }
  return image;
}

}  // namespace

std::string MakeProgramIcon() {
  constexpr std::array<int, 3> kSizes{16, 32, 48};
  std::vector<std::string> images;
  for (int size : kSizes) images.push_back(IconImage(size));

  std::string file;
  Put16(file, 0);
  Put16(file, 1);  // icon
  Put16(file, kSizes.size());
  // Images start after the 6-byte header and one 16-byte entry per size: 6 + 16 * 3 = 54.
  std::uint32_t offset = 6 + 16 * kSizes.size();
  for (size_t i = 0; i < kSizes.size(); ++i) {
    // Width and height are single bytes; the sizes used here fit in one.
    file += static_cast<char>(kSizes[i]);
    file += static_cast<char>(kSizes[i]);
    file += '\0';  // no palette
    file += '\0';
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const std::string& image : images) file += image;
  return file;
}

}  // namespace app::dist
