/*
 * Implements the base control: geometry, visibility, colour and font taken from the parent, text,
 * action binding, and turning raw mouse messages into mouse events and Click. Most state changes
 * follow one pattern: ignore an unchanged value, store the new one, call a virtual hook, send a
 * CM_ notification through Perform so WindowProc and its hooks see it, then repaint or ask the
 * parent to realign. Perform wraps a message in a TMessage and passes it to WindowProc, which by
 * default runs the hook chain down to WndProc, and WndProc ends in DefaultHandler. Links to the
 * parent, pop-up menu and action are dropped in the destructor or on remove notifications.
 */
#include "ui/control.h"

#include <windowsx.h>

#include "ui/actions.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/win_control.h"

namespace ui {

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  WindowProc = [this](TMessage& m) { DispatchHooks(m); };
  // Any direct change to the font detaches the control from its parent's font. The updatingFont_
  // flag marks changes made by ParentFontChanged, which must leave parentFont_ set.
  font_->OnChange = [this] {
    if (!updatingFont_) {
      parentFont_ = false;
      FontChanged();
    }
  };
}

TControl::~TControl() {
  // Unbinds from the action and leaves the parent before the members go, so neither keeps a
  // pointer to this control.
  SetAction(nullptr);
  if (parent_) parent_->RemoveControl(this);
  for (auto& entry : hooks_) entry->control = nullptr;
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WindowProc(m);
  return m.Result;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // This method never assigns parent_ itself; it leaves that to the parents' RemoveControl and
  // InsertControl.
  if (parent == this) return;
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Clamps negative sizes to zero before the no-change test. For example, SetBounds(0, 0, -5, 10)
  // on a control at 0, 0, 0, 10 does nothing.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const RECT old = BoundsRect();
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  // Invalidates both the old and the new area in the parent, so no trace of the old position
  // remains. This is skipped while the control is hidden or before the parent has a window.
  if (parent_ && parent_->HandleAllocated() && visible_) {
    InvalidateRect(parent_->Handle(), &old, TRUE);
    Invalidate();
  }
  // Every change asks the parent to realign, even a pure move, while Resized and OnResize run only
  // when the width or height changed.
  BoundsChanged();
  RequestAlign();
  if (resized) Resized();
}

void TControl::UpdateBoundsFromWindow(const RECT& r) {
  // Takes bounds reported by the window without setting the window again. It never calls
  // RequestAlign, and a pure move only updates the fields.
  const bool resized = RectWidth(r) != width_ || RectHeight(r) != height_;
  left_ = r.left;
  top_ = r.top;
  width_ = RectWidth(r);
  height_ = RectHeight(r);
  if (resized) {
    BoundsChanged();
    Resized();
  }
}

void TControl::Resized() {
  if (OnResize) OnResize(this);
}

RECT TControl::ClientRect() const { return RECT{0, 0, width_, height_}; }

void TControl::SetClientSize(int width, int height) {
  const RECT c = ClientRect();
  // Adds the gap between the requested and the current client size to the outer size. For example,
  // width 100 with client width 92 and a request of 200 gives width 208.
  SetBounds(left_, top_, width_ + width - RectWidth(c), height_ + height - RectHeight(c));
}

POINT TControl::ClientToScreen(POINT p) const {
  // A windowed control converts through its own window. A windowless one adds its offset and asks
  // its parent, walking up to the first windowed ancestor.
  if (auto* self = dynamic_cast<const TWinControl*>(this)) {
    ::ClientToScreen(const_cast<TWinControl*>(self)->Handle(), &p);
    return p;
  }
  if (!parent_) return p;
  return parent_->ClientToScreen(POINT{p.x + left_, p.y + top_});
}

POINT TControl::ScreenToClient(POINT p) const {
  if (auto* self = dynamic_cast<const TWinControl*>(this)) {
    ::ScreenToClient(const_cast<TWinControl*>(self)->Handle(), &p);
    return p;
  }
  if (!parent_) return p;
  POINT q = parent_->ScreenToClient(p);
  return POINT{q.x - left_, q.y - top_};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  VisibleChanged();
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
  RequestAlign();
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor color) {
  // Setting the same colour still takes effect while ParentColor is on, and it turns inheritance
  // off.
  if (color == color_ && !parentColor_) return;
  color_ = color;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  // Turning inheritance on copies the parent's value at once; turning it off keeps the current
  // value.
  if (value && parent_) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  color_ = parent_->Color();
  ColorChanged();
}

void TControl::ColorChanged() {
  Perform(CM_COLORCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value && parent_) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  // Assign fires the font's OnChange, and the flag keeps that handler from clearing parentFont_
  // and reporting the change twice.
  updatingFont_ = true;
  font_->Assign(parent_->Font());
  updatingFont_ = false;
  FontChanged();
}

void TControl::FontChanged() {
  Perform(CM_FONTCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetText(const std::wstring& text) {
  if (text == GetText()) return;
  text_ = text;
  TextChanged();
  Perform(CM_TEXTCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
  bidi_ = mode;
  Invalidate();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  // Registers for free notification so that Notification clears popupMenu_ when the menu is
  // destroyed.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::SetAction(TBasicAction* action) {
  if (action == action_) return;
  // Drops both registrations with the old action before taking the new one. ActionChanged then
  // copies the new action's values at once.
  if (action_) {
    action_->UnregisterClient(this);
    action_->RemoveFreeNotification(this);
  }
  action_ = action;
  if (action_) {
    action_->RegisterClient(this);
    action_->FreeNotification(this);
    ActionChanged();
  }
}

void TControl::ActionChanged() {
  // Only a TAction carries shared values; a plain TBasicAction leaves the control as it is.
  auto* a = As<TAction>(action_);
  if (!a) return;
  SetCaption(a->Caption());
  SetEnabled(a->Enabled());
  SetVisible(a->Visible());
  Hint = a->Hint();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Only removals matter here: a freed menu or action must not be left as a dangling pointer.
  if (operation != TOperation::opRemove) return;
  if (component == popupMenu_) popupMenu_ = nullptr;
  if (component == action_) action_ = nullptr;
}

void TControl::Click() {
  // An action runs instead of the control's own handler unless the handler
  // was given separately.
  if (action_ && !OnClick) {
    action_->Execute();
    return;
  }
  if (OnClick) OnClick(this);
}

void TControl::Invalidate() {
  // Invalidates only the control's rectangle in the parent's window. Nothing happens while the
  // control is hidden or before the parent has a window.
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  RECT r = BoundsRect();
  InvalidateRect(parent_->Handle(), &r, TRUE);
}

void TControl::Repaint() {
  Invalidate();
  // A windowed control that has its window paints itself now; otherwise the parent's window is
  // painted.
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    UpdateWindow(w->Handle());
  else if (parent_ && parent_->HandleAllocated())
    UpdateWindow(parent_->Handle());
}

void TControl::BringToFront() {
  if (!parent_) return;
  // Moves the control to the end of the parent's list, the top of the order, and raises its window
  // without moving, sizing or activating it.
  auto& list = parent_->controls_;
  std::erase(list, this);
  list.push_back(this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return As<TCustomForm>(const_cast<TControl*>(c));
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::WndProc(TMessage& m) {
  const int x = GET_X_LPARAM(m.LParam);
  const int y = GET_Y_LPARAM(m.LParam);
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // clicked_ records that a press began on this control, and a double click also counts as a
      // press.
      if (clickEvents_) clicked_ = true;
      if (m.Msg == WM_LBUTTONDBLCLK && OnDblClick) OnDblClick(this);
      MouseDown(TMouseButton::mbLeft, KeysToShiftState(m.WParam), x, y);
      break;
    case WM_RBUTTONDOWN:
      MouseDown(TMouseButton::mbRight, KeysToShiftState(m.WParam), x, y);
      break;
    case WM_LBUTTONUP: {
      // Click fires only when a recorded press is followed by a release inside the client
      // rectangle, for example x from 0 to width minus 1.
      const bool wasClicked = clicked_;
      clicked_ = false;
      MouseUp(TMouseButton::mbLeft, KeysToShiftState(m.WParam), x, y);
      const RECT c = ClientRect();
      if (wasClicked && x >= c.left && x < c.right && y >= c.top && y < c.bottom) Click();
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::mbRight, KeysToShiftState(m.WParam), x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(KeysToShiftState(m.WParam), x, y);
      break;
    case CM_MOUSEENTER:
      mouseInside_ = true;
      if (OnMouseEnter) OnMouseEnter(this);
      break;
    case CM_MOUSELEAVE:
      mouseInside_ = false;
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    default:
      break;
  }
  // Every message reaches DefaultHandler after any event handlers above, whether or not one of
  // them handled it.
  DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::DefineProperties(TPropertyList& list) const {
  static const std::vector<std::wstring> aligns{L"alNone", L"alTop", L"alBottom", L"alLeft", L"alRight",
                                                L"alClient"};
  list.Integer("Left", &TControl::Left, &TControl::SetLeft);
  list.Integer("Top", &TControl::Top, &TControl::SetTop);
  list.Integer("Width", &TControl::Width, &TControl::SetWidth);
  list.Integer("Height", &TControl::Height, &TControl::SetHeight);
  // Tag is exposed as a 64-bit integer and narrowed back to intptr_t on write.
  list.Integer<TControl>("Tag", [](const TControl& c) { return static_cast<std::int64_t>(c.Tag); },
                         [](TControl& c, std::int64_t v) { c.Tag = static_cast<std::intptr_t>(v); });
  list.Enumeration("Align", aligns, &TControl::Align, &TControl::SetAlign);
  list.Boolean("Visible", &TControl::Visible, &TControl::SetVisible);
  list.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled);
  list.Color("Color", &TControl::Color, &TControl::SetColor);
  list.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
  list.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
  list.Object<TControl>("Font", [](const TControl& c) {
    return TObjectRef{nullptr, const_cast<TFont*>(&c.Font())};
  });
  list.String("Caption", &TControl::Caption, &TControl::SetCaption);
  list.String<TControl>("Hint", [](const TControl& c) { return c.Hint; },
                        [](TControl& c, const std::wstring& v) { c.Hint = v; });
  list.Boolean<TControl>("ShowHint", [](const TControl& c) { return c.ShowHint; },
                         [](TControl& c, bool v) { c.ShowHint = v; });
  list.Enumeration("BiDiMode", {L"bdLeftToRight", L"bdRightToLeft"}, &TControl::BiDiMode, &TControl::SetBiDiMode);
  list.Object<TControl>("PopupMenu", [](const TControl& c) {
    return TObjectRef{static_cast<TComponent*>(c.PopupMenu()), nullptr};
  });
}

}  // namespace ui
