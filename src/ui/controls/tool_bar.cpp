/*
 * Draws tool buttons as windowless controls and arranges them in a row on a tool bar.
 * TToolBar::AlignControls sets each visible button's bounds in child order, and ArrangeButtons
 * triggers it through Realign. When a button paints, it takes the bar's image list, flat look,
 * captions setting and custom-draw hook. Press tracking and the click come from press_, not from
 * the base class's click handling. An attached TAction sets a button's image and Down state. The
 * bar drops its Images and Menu pointers when either is freed.
 */
#include "ui/controls/tool_bar.h"

#include <algorithm>

#include "ui/actions.h"
#include "ui/graphics/canvas.h"
#include "ui/menus.h"

namespace ui {

// --- Tool button ------------------------------------------------------------

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 23, 22);
  clickEvents_ = false;  // the click comes from our own button-up handling
}

// Null when the parent is not a tool bar, which is why each caller checks it.
TToolBar* TToolButton::ToolBar() const { return As<TToolBar>(Parent()); }

void TToolButton::SetStyle(TToolButtonStyle v) {
  style_ = v;
  // A style change can change the button's width (separators take 8), so the row is arranged
  // again.
  if (ToolBar()) ToolBar()->ArrangeButtons();
  Invalidate();
}

void TToolButton::SetImageIndex(int v) {
  imageIndex_ = v;
  Invalidate();
}

void TToolButton::SetDown(bool v) {
  down_ = v;
  Invalidate();
}

void TToolButton::ActionChanged() {
  TGraphicControl::ActionChanged();
  // Only a TAction sets the image and Down state; any other action leaves them as they are.
  if (auto* a = As<TAction>(Action())) {
    imageIndex_ = a->ImageIndex();
    down_ = a->Checked();
    Invalidate();
  }
  if (ToolBar()) ToolBar()->ArrangeButtons();
}

void TToolButton::Click() {
  // With an action, Down follows the action's Checked through ActionChanged, so a check button
  // toggles itself only when it has none.
  if (style_ == TToolButtonStyle::tbsCheck && !Action()) SetDown(!down_);
  TGraphicControl::Click();
}

void TToolButton::WndProc(TMessage& m) {
  const bool separator = style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider;
  const auto inherited = [this](TMessage& message) { TGraphicControl::WndProc(message); };
  // press_ sees the message first and, if it takes the message, nothing else does. Separators and
  // disabled buttons are never pressed, and the click runs on release.
  if (press_.Handle(*this, m, Enabled() && !separator, inherited, [this] { Click(); })) return;
  switch (m.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case CM_ENABLEDCHANGED:
      // The hot and disabled looks depend on these states, so the button repaints when they
      // change.
      Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(m);
}

void TToolButton::Paint() {
  TToolBar* bar = ToolBar();
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  if (style_ == TToolButtonStyle::tbsSeparator || style_ == TToolButtonStyle::tbsDivider) {
    if (style_ == TToolButtonStyle::tbsDivider) {
      // A 2-pixel etched line in the middle, 2 pixels in from the top and bottom: with a width of
      // 8 it spans x 3..5.
      RECT line{r.left + Width() / 2 - 1, r.top + 2, r.left + Width() / 2 + 1, r.bottom - 2};
      DrawEdge(c.Handle(), &line, EDGE_ETCHED, BF_LEFT);
    }
    return;
  }
  TCustomDrawState state = 0;
  const bool pressed = press_.Pressed();
  if (pressed) state |= cdsSelected;
  if (!Enabled()) state |= cdsDisabled;
  if (down_) state |= cdsChecked;
  if (MouseInside()) state |= cdsHot;
  // The handler gets the pressed, disabled, checked and hot bits and can skip the default drawing
  // by clearing defaultDraw.
  if (bar && bar->OnCustomDrawButton) {
    bool defaultDraw = true;
    bar->OnCustomDrawButton(bar, this, state, defaultDraw);
    if (!defaultDraw) return;
  }
  const bool flat = bar && bar->Flat();
  const bool sunk = pressed || down_;
  // A flat button shows an edge only when sunk, or when the mouse is over it and it is enabled;
  // other buttons always show one.
  if (sunk)
    DrawEdge(c.Handle(), &r, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  else if (!flat || (MouseInside() && Enabled()))
    DrawEdge(c.Handle(), &r, flat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
  // A sunk button's contents move 1 pixel right and down.
  const int shift = sunk ? 1 : 0;
  TImageList* images = bar ? bar->Images() : nullptr;
  const bool captions = bar && bar->ShowCaptions();
  int imageBottom = r.top + 3;
  if (images && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
    const int x = (Width() - images->Width()) / 2 + shift;
    // With captions the image sits 3 pixels from the top; without them it is centered, so a height
    // of 22 and an image 16 high give y = 3.
    const int y = (captions ? 3 : (Height() - images->Height()) / 2) + shift;
    images->Draw(c.Handle(), x, y, imageIndex_, Enabled());
    imageBottom = y + images->Height();
  }
  if (captions && !Caption().empty()) {
    RECT t{r.left + 2 + shift, imageBottom + 1 + shift, r.right - 2 + shift, r.bottom - 2 + shift};
    // Without an image list the caption uses the whole height and is centered vertically.
    if (!images) t.top = r.top + shift;
    c.Brush.Style = TBrushStyle::bsClear;
    if (!Enabled()) c.Font.SetColor(clGrayText);
    c.DrawText(t, Caption(), DT_CENTER | DT_SINGLELINE | (images ? DT_TOP : DT_VCENTER) | DT_END_ELLIPSIS);
  }
}

void TToolButton::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  list.Enumeration("Style", {L"tbsButton", L"tbsCheck", L"tbsSeparator", L"tbsDivider"}, &TToolButton::Style, &TToolButton::SetStyle);
  list.Integer("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex);
  list.Boolean("Down", &TToolButton::Down, &TToolButton::SetDown);
}

// --- Tool bar ---------------------------------------------------------------

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 150, 29);
  SetAlign(TAlign::alTop);
}

int TToolBar::ButtonCount() const {
  int n = 0;
  // Other children are not counted.
  for (int i = 0; i < ControlCount(); ++i)
    if (As<TToolButton>(Controls(i))) ++n;
  return n;
}

TToolButton* TToolBar::Buttons(int index) const {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = As<TToolButton>(Controls(i)); b && index-- == 0) return b;
  return nullptr;
}

void TToolBar::SetButtonWidth(int v) {
  buttonWidth_ = v;
  ArrangeButtons();
}
void TToolBar::SetButtonHeight(int v) {
  buttonHeight_ = v;
  // The bar is 7 pixels taller than its buttons: the default 22 gives 29.
  SetHeight(v + 7);
  ArrangeButtons();
}
void TToolBar::SetShowCaptions(bool v) {
  showCaptions_ = v;
  ArrangeButtons();
  Invalidate();
}
void TToolBar::SetFlat(bool v) {
  flat_ = v;
  Invalidate();
  // Buttons paint themselves, so each one must repaint for the new look.
  for (int i = 0; i < ButtonCount(); ++i) Buttons(i)->Invalidate();
}

void TToolBar::SetImages(TImageList* images) {
  // The free notification makes Notification clear images_ when the list is freed.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
  Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == images_) images_ = nullptr;
  if (component == menu_) menu_ = nullptr;
}

void TToolBar::SetMenu(TMenuItem* menu) {
  if (menu_) menu_->RemoveFreeNotification(this);
  menu_ = menu;
  if (menu_) menu_->FreeNotification(this);
}

void TToolBar::ArrangeButtons() { Realign(); }

void TToolBar::AlignControls(RECT& rect) {
  // Buttons go left to right in the order they were added, on one row;
  // hidden ones take no room. Other children are aligned as usual.
  int x = rect.left + 2;
  for (int i = 0; i < ControlCount(); ++i) {
    auto* b = As<TToolButton>(Controls(i));
    if (!b || !b->Visible()) continue;
    const bool separator = b->style_ == TToolButtonStyle::tbsSeparator || b->style_ == TToolButtonStyle::tbsDivider;
    const int w = separator ? 8 : buttonWidth_;
    b->SetBounds(x, rect.top + 2, w, buttonHeight_);
    x += w;
  }
  TCustomControl::AlignControls(rect);
}

void TToolBar::Paint() {
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  // The handler can replace the background fill by clearing defaultDraw.
  if (OnCustomDraw) {
    bool defaultDraw = true;
    OnCustomDraw(this, r, defaultDraw);
    if (!defaultDraw) return;
  }
  c.Brush.Color = Color();
  c.FillRect(r);
}

void TToolBar::DefineProperties(TPropertyList& list) const {
  TCustomControl::DefineProperties(list);
  list.Boolean("Flat", &TToolBar::Flat, &TToolBar::SetFlat);
  list.Boolean("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions);
  list.Integer("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth);
  list.Integer("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight);
  list.Object<TToolBar>("Images", [](const TToolBar& t) { return TObjectRef{static_cast<TComponent*>(t.Images()), nullptr}; });
  list.Object<TToolBar>("Menu", [](const TToolBar& t) { return TObjectRef{static_cast<TComponent*>(t.Menu()), nullptr}; });
}

}  // namespace ui
