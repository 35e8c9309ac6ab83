// TWinControl: a control with its own window, created on demand, holding
// child controls (windowed and windowless) and laying them out by Align.
// FindControl maps a window back to its control through a window property.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {

class TWinControl;

// The window procedure of every framework window class.
LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The control of a framework window of this thread, or nullptr (also for a
// null handle).
TWinControl* FindControl(HWND window);
// The atom naming the window property that carries the control pointer
// ("ControlOfs" + module instance + thread id, each as 8 hex digits).
ATOM ControlAtom();

struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  HMENU Menu = nullptr;  // child windows: the control id
  // The window class registered for this control (its class name), and the
  // system class it is built on (empty: a class of our own).
  std::wstring WinClassName;
  std::wstring SystemClass;
  UINT ClassStyle = CS_DBLCLKS;
};

class TWinControl : public TControl {
  SMS_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, created (with its parents') when first asked for.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // Destroys the window (children's with it); it is made again on demand.
  void DestroyHandle();
  // Destroys and re-creates the window, keeping state (CM_RECREATEWND).
  void RecreateWnd();
  // A foreign window to live in when the control has no parent control.
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND window);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
  // The topmost enabled windowless child at a client point (nullptr: none).
  TControl* ControlAtPos(POINT p, bool allowDisabled = false) const;
  bool ContainsControl(const TControl* control) const;

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  // Every windowed control below this one, in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // Moves the focus to the next (or previous) tab stop below this control.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;

  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  void Realign();
  // Sends the message to every child control through its WindowProc,
  // stopping at the first that sets a non-zero Result.
  void Broadcast(TMessage& message);
  void PaintControls(HDC dc);

  void Invalidate() override;
  void SetBounds(int left, int top, int width, int height) override;
  RECT ClientRect() const override;
  bool Showing() const override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  void DefineProperties(TPropertyList& list) const override;

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // Keeps what the window holds (its text) before the window goes.
  virtual void DestroyWnd();
  // After the window exists: apply settings kept while it had none.
  virtual void CreateHandleDone() {}
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  std::wstring GetText() const override;
  void TextChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void ColorChanged() override;
  void FontChanged() override;
  void Loaded() override;
  // Custom painting for controls that draw themselves (TCustomControl).
  virtual void PaintWindow(HDC dc);
  // True when this control paints its whole client area itself.
  virtual bool SelfPainted() const { return false; }
  // OnResize waits until the children are laid out for the new size, so that
  // a handler reads their new bounds.
  void Resized() override;
  // The area that aligned children share; panels shrink it by their bevels.
  virtual void AdjustClientRect(RECT& rect) const;
  virtual void AlignControls(RECT& rect);
  // Key handling; return true when the key was consumed.
  virtual bool DoKeyDown(WORD& key, TShiftState shift);
  virtual bool DoKeyPress(wchar_t& key);
  virtual void DoEnter();
  virtual void DoExit();
  // Whether the control itself wants a key that is otherwise a dialog key
  // (tab, return, escape, arrows).
  virtual bool WantsKey(WORD key);
  // The brush for WM_CTLCOLOR* answered on behalf of a native control.
  HBRUSH ControlBrush(HDC dc);

 private:
  friend class TControl;
  friend LRESULT CALLBACK FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void AttachHandle(HWND window);
  void DetachHandle();
  void CreateChildHandles();
  void HandleMouse(TMessage& message);
  bool ForwardToGraphicChild(TMessage& message);
  void SetHoverControl(TControl* control);
  bool ReflectNotification(TMessage& message);
  void PaintHandler(TMessage& message);
  void ApplyBounds();
  // The parts of WndProc, one message family each; those returning bool
  // return true when they answered the message.
  bool HandleMessage(TMessage& message);
  bool EraseBackground(TMessage& message);
  void WindowPosChanged(const TMessage& message);
  void MouseLeft();
  bool SetCursorHandler(TMessage& message);
  bool ContextMenuHandler(TMessage& message);
  void FocusGained();
  bool KeyDownHandler(TMessage& message);
  bool DialogKey(WORD key, LPARAM keyData);
  bool KeyUpHandler(TMessage& message);
  bool CharHandler(TMessage& message);
  void RecreateHandler();
  void RunPendingResize();

  HWND handle_ = nullptr;
  HWND parentWindow_ = nullptr;
  WNDPROC defWndProc_ = nullptr;
  std::vector<TControl*> controls_;  // z-order, bottom first
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int alignDisabled_ = 0;
  bool aligning_ = false;
  bool alignPending_ = false;
  bool resizePending_ = false;
  bool trackingLeave_ = false;
  TControl* hoverControl_ = nullptr;
  TControl* captureControl_ = nullptr;
  TOwnedBrush brush_;
  COLORREF brushColor_ = 0;
};

// A windowless control: painted by its parent into the parent's DC and fed
// mouse messages by its parent.
class TGraphicControl : public TControl {
  SMS_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* owner);
  // The DC being painted while Paint runs.
  class TCanvas& Canvas();
  // Whether the point of a mouse message lies on the control: a press
  // released outside it is no click.
  bool MouseMessageInside(const TMessage& message) const;

 protected:
  friend class TWinControl;
  virtual void Paint() {}
  void WndProc(TMessage& message) override;
  // The parent paints the control: its place there is repainted when it is
  // shown or hidden.
  void VisibleChanged() override;

 private:
  std::unique_ptr<class TCanvas> canvas_;
};

// A windowed control of our own class that paints itself.
class TCustomControl : public TWinControl {
  SMS_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  class TCanvas& Canvas();

 protected:
  virtual void Paint();
  void PaintWindow(HDC dc) override;
  bool SelfPainted() const override { return true; }

 private:
  std::unique_ptr<class TCanvas> canvas_;
};

}  // namespace ui
