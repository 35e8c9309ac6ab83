/*
 * Builds a window region from a bitmap by scanning each pixel row for runs of non-key pixels and
 * turning each run into a rectangle one pixel high. A batch turns the rectangles into a region
 * every 2000 and ORs each part into its running result, so no single region-data block grows
 * without bound. Take flushes what is left and hands the result over.
 */
#include "skin/engine/forms/window_region.h"

#include <algorithm>
#include <vector>

#include "skin/gdi/dib.h"

namespace skin {

namespace {

// Rectangles gathered into region data; turned into a region every 2000.
class TRectBatch {
 public:
  void Add(const RECT& r) {
    rects_.push_back(r);
    if (rects_.size() >= 2000) Flush();
  }
  void Flush() {
    if (rects_.empty()) return;
    std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + rects_.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects_.size());
    header->nRgnSize = static_cast<DWORD>(rects_.size() * sizeof(RECT));
    RECT bound = rects_.front();
    for (const RECT& r : rects_) UnionRect(&bound, &bound, &r);
    header->rcBound = bound;
    std::copy(rects_.begin(), rects_.end(), reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER)));
    HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                reinterpret_cast<const RGNDATA*>(data.data()));
    rects_.clear();
    // A failed conversion loses only this batch's rectangles; the result keeps what earlier
    // batches gave.
    if (!part) return;
    if (!result_) {
      result_.reset(part);
    } else {
      CombineRgn(result_.get(), result_.get(), part, RGN_OR);
      DeleteObject(part);
    }
  }
  TRegion Take() {
    Flush();
    // With no non-key pixel at all the result is an empty region rather than null, so null still
    // means only an unreadable bitmap.
    if (!result_) result_.reset(CreateRectRgn(0, 0, 0, 0));
    return std::move(result_);
  }

 private:
  std::vector<RECT> rects_;
  TRegion result_;
};

}  // namespace

TRegion BitmapToRegion(HBITMAP bitmap, int x, int y, TColor key, int toleranceR, int toleranceG,
                       int toleranceB) {
  std::optional<TPixelBuffer> pixels = PixelsFromBitmap(bitmap);
  if (!pixels) return {};
  // Keying runs only upward from the key: with key red 200 and toleranceR 80, red values 200 to
  // 255 are keyed (280 is capped), and 199 is not.
  const int lr = RedOf(key), lg = GreenOf(key), lb = BlueOf(key);
  const int hr = std::min(255, lr + toleranceR), hg = std::min(255, lg + toleranceG),
            hb = std::min(255, lb + toleranceB);
  auto keyed = [&](TColor c) {
    const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
    return r >= lr && r <= hr && g >= lg && g <= hg && b >= lb && b <= hb;
  };
  TRectBatch batch;
  for (int row = 0; row < pixels->Height(); ++row) {
    int col = 0;
    while (col < pixels->Width()) {
      while (col < pixels->Width() && keyed(pixels->Pixel(col, row))) ++col;
      const int start = col;
      while (col < pixels->Width() && !keyed(pixels->Pixel(col, row))) ++col;
      if (col > start) batch.Add(RECT{x + start, y + row, x + col, y + row + 1});
    }
  }
  return batch.Take();
}

}  // namespace skin
