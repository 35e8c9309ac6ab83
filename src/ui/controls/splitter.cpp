/*
 * A thin graphic control that resizes, under a left-button drag, the sibling aligned to the same
 * edge just before it. MouseDown finds that sibling and stores its size and the screen point of
 * the press. MouseMove sets a new size from the distance moved, limited by ClampedSize, and
 * MouseUp ends the drag and runs OnMoved. control_ is set only during a drag and is the state the
 * three handlers share.
 */
#include "ui/controls/splitter.h"

#include <algorithm>

#include "ui/graphics/canvas.h"

namespace ui {

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 3, 100);
  SetAlign(TAlign::alLeft);
  SetCursor(crSizeWE);
  SetParentColor(true);
}

TControl* TSplitter::ResizeControl() const {
  // With no parent, or with no edge alignment, there is no neighbour to resize.
  if (!Parent() || Align() == TAlign::alNone || Align() == TAlign::alClient) return nullptr;
  // The edge of a neighbour that meets the splitter's leading side.
  POINT p{Left(), Top()};
  switch (Align()) {
    // Example: a left-aligned splitter at Left 100 probes x 99, which falls inside the control
    // that ends where the splitter begins.
    case TAlign::alLeft: p.x -= 1; break;
    case TAlign::alRight: p.x += Width(); break;
    case TAlign::alTop: p.y -= 1; break;
    case TAlign::alBottom: p.y += Height(); break;
    default: break;
  }
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    // Only visible siblings on the same edge count. The first whose span along the splitter's own
    // axis holds the probe is taken.
    if (c == this || !c->Visible() || c->Align() != Align()) continue;
    const RECT r = c->BoundsRect();
    if (Horizontal() ? (p.y >= r.top && p.y < r.bottom) : (p.x >= r.left && p.x < r.right)) return c;
  }
  return nullptr;
}

int TSplitter::ClampedSize(int wanted) const {
  // Whatever the parent has left for the client-aligned part must keep MinSize too.
  RECT r = Parent()->ClientRect();
  int used = 0;
  // Sums the sizes of the other visible controls aligned along the drag axis, the splitter itself
  // included.
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (!c->Visible() || c == control_) continue;
    if (Horizontal() && (c->Align() == TAlign::alTop || c->Align() == TAlign::alBottom)) used += c->Height();
    if (!Horizontal() && (c->Align() == TAlign::alLeft || c->Align() == TAlign::alRight)) used += c->Width();
  }
  const int total = Horizontal() ? RectHeight(r) : RectWidth(r);
  // Example: a parent 600 wide, other controls 203 wide and MinSize 30 give most = 600 - 203 - 30
  // = 367. When little room is left, most still never drops below MinSize.
  const int most = std::max(MinSize, total - used - MinSize);
  return std::clamp(wanted, MinSize, most);
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  control_ = ResizeControl();
  if (!control_) return;
  // The press is kept in screen coordinates, because resizing the neighbour moves the splitter and
  // would shift its client coordinates during the drag.
  downAt_ = ClientToScreen(POINT{x, y});
  startSize_ = Horizontal() ? control_->Height() : control_->Width();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  // Moves with no drag in progress, or with the left button no longer down, change nothing.
  if (!control_ || !(shift & ssLeft)) return;
  const POINT now = ClientToScreen(POINT{x, y});
  int delta = Horizontal() ? now.y - downAt_.y : now.x - downAt_.x;
  // Dragging towards the resized control makes it smaller.
  if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
  // The size is measured from the size at the press, not from the previous move, so rounding does
  // not add up over the drag.
  const int size = ClampedSize(startSize_ + delta);
  if (Horizontal())
    control_->SetHeight(size);
  else
    control_->SetWidth(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!control_ || button != TMouseButton::mbLeft) return;
  control_ = nullptr;
  if (OnMoved) OnMoved(this);
}

void TSplitter::Paint() {
  // Align may have changed since construction; the cursor follows it.
  SetCursor(Horizontal() ? crSizeNS : crSizeWE);
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  c.Brush.Color = Color();
  c.FillRect(r);
  if (Beveled) DrawEdge(c.Handle(), &r, BDR_RAISEDINNER, BF_RECT);
}

void TSplitter::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  list.Integer<TSplitter>("MinSize", [](const TSplitter& s) { return s.MinSize; },
                          [](TSplitter& s, std::int64_t v) { s.MinSize = static_cast<int>(v); });
  list.Boolean<TSplitter>("Beveled", [](const TSplitter& s) { return s.Beveled; },
                          [](TSplitter& s, bool v) {
                            s.Beveled = v;
                            // Beveled is a plain field, so the property setter repaints by hand.
                            s.Invalidate();
                          });
}

}  // namespace ui
