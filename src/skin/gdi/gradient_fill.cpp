#include "skin/gdi/gradient_fill.h"

#include "skin/gdi/win_color.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

void GradientFillRect(TGradientCache& cache, HDC dc, const RECT& rect, TColor from, bool vertical,
                      TColor to) {
  if (!RectVisible(dc, &rect)) return;
  from = ResolveWinColor(from);
  to = ResolveWinColor(to);
  RECT clip{};
  if (GetClipBox(dc, &clip) == ERROR) return;
  const TGradientSpan span = vertical ? GradientSpan(rect.top, rect.bottom, clip.top, clip.bottom)
                                      : GradientSpan(rect.left, rect.right, clip.left, clip.right);
  if (span.Empty()) return;
  const int slot = cache.GetGradient(span.size, from, to);
  for (int i = span.first; i <= span.last; ++i) {
    const RECT strip = vertical ? RECT{rect.left, rect.top + i, rect.right, rect.top + i + 1}
                                : RECT{rect.left + i, rect.top, rect.left + i + 1, rect.bottom};
    // The slot is read afresh each time: it stays valid for this call, as no
    // other ramp is made meanwhile.
    const TColor c = cache.Ramp(slot)[static_cast<std::size_t>(i)];
    const ui::TOwnedBrush brush(CreateSolidBrush(c));
    FillRect(dc, &strip, brush.get());
  }
}

}  // namespace skin
