// TControl: the base of everything visible, windowed or not. Every message a
// control receives passes through its replaceable WindowProc first.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ui/component_names.h"
#include "ui/graphics/font.h"
#include "ui/messages.h"
#include "ui/types.h"
#include "ui/window_hook.h"

namespace ui {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;

class TControl : public TComponent, public IPublished {
  SMS_CLASS(TControl, TComponent)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // The message entry of this control. Replace it to watch or swallow
  // messages; keep the previous value, call it, and put it back when done.
  // Prefer a TWindowHook (ui/window_hook.h), which can be removed in any
  // order; the default WindowProc runs the hooks, then WndProc.
  TWndMethod WindowProc;
  // Sends a message straight through WindowProc and returns its Result.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  virtual RECT ClientRect() const;
  int ClientWidth() const { return RectWidth(ClientRect()); }
  int ClientHeight() const { return RectHeight(ClientRect()); }
  virtual void SetClientSize(int width, int height);
  POINT ClientToScreen(POINT p) const;
  POINT ScreenToClient(POINT p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to a top-level window is showing.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont& Font() { return *font_; }
  const TFont& Font() const { return *font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  // Caption and Text are the same value, as in the class library.
  std::wstring Caption() const { return GetText(); }
  void SetCaption(const std::wstring& text) { SetText(text); }
  std::wstring Text() const { return GetText(); }
  void SetText(const std::wstring& text);

  std::wstring Hint;
  bool ShowHint = false;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  TBiDiMode BiDiMode() const { return bidi_; }
  void SetBiDiMode(TBiDiMode mode);
  bool UseRightToLeftReading() const { return bidi_ == TBiDiMode::bdRightToLeft; }
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  // Caption, Enabled, Visible, Hint and OnClick follow the action.
  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action);
  // Called by the action when its shared values change.
  virtual void ActionChanged();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  // Before the control's pop-up menu shows (right click or the menu key):
  // MousePos in client coordinates, (-1, -1) from the keyboard; setting
  // Handled keeps the menu from showing.
  TContextPopupEvent OnContextPopup;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  virtual void Click();
  virtual void Invalidate();
  void Repaint();
  void BringToFront();
  bool MouseInside() const { return mouseInside_; }
  TCustomForm* ParentForm() const;

  void DefineProperties(TPropertyList& list) const override;

 protected:
  virtual void WndProc(TMessage& message);
  // The end of the chain: nothing for windowless controls, the window class's
  // own procedure for windowed ones.
  virtual void DefaultHandler(TMessage& message);
  virtual std::wstring GetText() const { return text_; }
  virtual void TextChanged() {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void ColorChanged();
  virtual void FontChanged();
  virtual void BoundsChanged() {}
  // The size changed: runs OnResize. A windowed control runs it once its
  // children have been laid out for the new size.
  virtual void Resized();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  void Notification(TComponent* component, TOperation operation) override;
  // Tells the parent that the layout of its children needs to be redone.
  void RequestAlign();
  void UpdateBoundsFromWindow(const RECT& r);
  // Windowless controls with this set get Click from a button-up inside them.
  bool clickEvents_ = false;
  std::wstring text_;
  bool mouseInside_ = false;

 private:
  friend class TWinControl;
  friend class TWindowHook;
  friend class THookNext;
  // Runs the installed hooks, newest first, down to WndProc.
  void DispatchHooks(TMessage& message);
  void RunHooks(TMessage& message, const detail::THookChain& chain, std::size_t below);
  void ParentColorChanged();
  void ParentFontChanged();

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  TCursor cursor_ = crDefault;
  TBiDiMode bidi_ = TBiDiMode::bdLeftToRight;
  TPopupMenu* popupMenu_ = nullptr;
  TBasicAction* action_ = nullptr;
  bool clicked_ = false;
  bool updatingFont_ = false;
  detail::THookChain hooks_;  // oldest first
};

}  // namespace ui
