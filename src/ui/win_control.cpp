/*
 * Builds windowed controls on Win32. Each TWinControl creates its window lazily in CreateWnd,
 * under a framework class that superclasses a system class. Every message then enters
 * FrameworkWindowProc, which finds the control through a per-thread map and runs the message
 * through WndProc and HandleMessage; DefaultHandler ends the chain with the saved system
 * procedure. Parents own their children, lay them out by Align, and paint and route mouse input
 * for windowless TGraphicControl children. Notifications sent to a parent are reflected to the
 * child as CN_BASE plus the message.
 */
#include "ui/win_control.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/text/wide.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/graphics/canvas.h"
#include "ui/menus.h"

namespace ui {

namespace {

// Set only around CreateWindowExW. A window's first messages arrive before that call returns and
// before the map knows the window, so FrameworkWindowProc binds the window to this control at the
// first message.
thread_local TWinControl* t_creatingControl = nullptr;

struct ClassRegistry {
  // For each framework class name, the procedure that ends its message chain: the system class's
  // procedure, or DefWindowProcW.
  std::map<std::wstring, WNDPROC> defaults;
};

ClassRegistry& Registry() {
  static ClassRegistry registry;
  return registry;
}

// Child ids start at 1001 and only grow; CreateWnd gives one to each child window created without
// a menu handle.
int NextControlId() {
  static int next = 1000;
  return ++next;
}

// Lends the canvas the DC for one paint, in the control's font and colour, and
// takes the DC back even when the paint throws.
template <class PaintFn>
void PaintOnDc(TCanvas& c, HDC dc, const TControl& control, PaintFn paint) {
  // Font and brush are set at every paint, so a change to the control's font or colour shows at
  // the next paint.
  c.SetHandle(dc);
  c.Font.Assign(control.Font());
  c.Brush.Color = control.Color();
  c.Brush.Style = TBrushStyle::bsSolid;
  try {
    paint();
  } catch (...) {
    // The handle is released before rethrowing, so the canvas never keeps a DC past this paint.
    c.SetHandle(nullptr);
    throw;
  }
  c.SetHandle(nullptr);
}

}  // namespace

ATOM ControlAtom() {
  static const ATOM atom = [] {
    wchar_t name[64];
    const auto instance = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    // The atom is made once, at first use, from a name holding the low 32 bits of the module
    // handle and the calling thread's id, each as eight hex digits.
    swprintf(name, 64, L"ControlOfs%.8X%.8X", static_cast<unsigned>(instance & 0xFFFFFFFFu),
             static_cast<unsigned>(GetCurrentThreadId()));
    return GlobalAddAtomW(name);
  }();
  return atom;
}

namespace {

// The windows of this thread's controls, each as its property names it: every
// message of a framework window asks for its control, and reading a window
// property can take a round trip to the window server where this is a look-up
// in memory. Kept with the property (AttachHandle, DetachHandle); the
// property is per thread too (ControlAtom).
std::unordered_map<HWND, TWinControl*>& ControlsByWindow() {
  thread_local std::unordered_map<HWND, TWinControl*> controls;
  return controls;
}

}  // namespace

TWinControl* FindControl(HWND window) {
  if (!window) return nullptr;
  const auto& controls = ControlsByWindow();
  const auto it = controls.find(window);
  return it != controls.end() ? it->second : nullptr;
}

// Registers the framework class (superclassing the system class when there is
// one) and returns the procedure that ends the message chain.
WNDPROC RegisterFrameworkClass(const TCreateParams& p) {
  auto& reg = Registry().defaults;
  // Each class name is registered once; later controls of the class reuse the stored end
  // procedure.
  if (auto it = reg.find(p.WinClassName); it != reg.end()) return it->second;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  WNDPROC def = DefWindowProcW;
  if (!p.SystemClass.empty()) {
    // System classes are searched first, then this module's own classes, so a framework class can
    // also superclass a class registered here.
    if (!GetClassInfoExW(nullptr, p.SystemClass.c_str(), &wc) &&
        !GetClassInfoExW(instance, p.SystemClass.c_str(), &wc))
      throw Exception(L"Window class \"" + p.SystemClass + L"\" is not available");
    def = wc.lpfnWndProc;
    // The copied class keeps its style, cursor and brush, but is made local to this module.
    wc.style &= ~CS_GLOBALCLASS;
  } else {
    wc.style = p.ClassStyle;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  }
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = FrameworkWindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = p.WinClassName.c_str();
  wc.hIconSm = nullptr;
  // A class already registered under the name is accepted, and its end procedure is still
  // recorded.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw Exception(L"Cannot register window class \"" + p.WinClassName + L"\"");
  reg.emplace(p.WinClassName, def);
  return def;
}

// One procedure for every framework window: find the control, run the
// message through its WindowProc, turn an escaping exception into the error
// box. Because it finds the control through the window property, it keeps
// working under any GWLP_WNDPROC subclass installed above it.
LRESULT CALLBACK FrameworkWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(window);
  // A window missing from the map is getting its first messages inside CreateWindowExW. It is
  // bound to the control being created, and t_creatingControl is cleared so no other window takes
  // that control.
  if (!control) {
    control = t_creatingControl;
    // Windows of the class created outside CreateWnd get only default handling.
    if (!control) return DefWindowProcW(window, msg, wParam, lParam);
    t_creatingControl = nullptr;
    control->AttachHandle(window);
  }
  TMessage m{msg, wParam, lParam, 0};
  try {
    control->WindowProc(m);
  } catch (...) {
    HandleEscapedException();
    // After an escaped exception the message answers 0.
    m.Result = 0;
  }
  // WM_NCDESTROY is the window's last message. Unbinding here keeps a dead handle out of the map,
  // but only if the window still belongs to this control.
  if (msg == WM_NCDESTROY && FindControl(window) == control) control->DetachHandle();
  return m.Result;
}

// ---------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Child controls go with their parent, whoever owns them.
  while (!controls_.empty()) delete controls_.back();
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!handle_) {
    // A form that is still loading finishes its construction first, which may create the handle
    // itself; hence the second check.
    if (auto* form = As<TCustomForm>(this); form && form->IsLoading()) form->AfterConstruction();
    if (!handle_) CreateWnd();
  }
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = text_;
  p.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (Visible()) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (tabStop_) p.Style |= WS_TABSTOP;
  if (UseRightToLeftReading()) p.ExStyle |= WS_EX_RTLREADING;
  p.X = Left();
  p.Y = Top();
  p.Width = Width();
  p.Height = Height();
  // The window class is named after the framework class, so each framework class has its own
  // window class.
  p.WinClassName = base::text::WideFromUtf8(ClassName());
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  if (Parent()) {
    p.WndParent = Parent()->Handle();
    // Asking for the parent's handle can create the parent, whose CreateChildHandles already
    // created this window; going on would make a second one.
    if (handle_) return;  // the parent's creation made ours already
  } else if (parentWindow_) {
    p.WndParent = parentWindow_;
  } else if (p.Style & WS_CHILD) {
    throw Exception(L"Control '" + Name() + L"' has no parent window");
  }
  // For a child window, the menu argument is its control id; ReflectNotification's GetDlgItem
  // relies on ids being unique.
  if ((p.Style & WS_CHILD) && !p.Menu) p.Menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId()));
  defWndProc_ = RegisterFrameworkClass(p);
  t_creatingControl = this;
  HWND h = CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                           p.Height, p.WndParent, p.Menu, GetModuleHandleW(nullptr), nullptr);
  t_creatingControl = nullptr;
  if (!h) throw Exception(L"Error creating window of class " + p.WinClassName);
  // Attaches here only if no message reached FrameworkWindowProc during creation.
  if (handle_ != h) AttachHandle(h);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  RECT r;
  GetWindowRect(h, &r);
  // Window rectangles are in screen coordinates; for a child they are mapped into the parent's
  // client area, where Left and Top are measured.
  if (p.Style & WS_CHILD) MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  UpdateBoundsFromWindow(r);
  // Order matters: bounds first, then the creation hook, then the children's windows, then a
  // layout over the real client rectangle.
  CreateHandleDone();
  CreateChildHandles();
  Realign();
}

void TWinControl::CreateChildHandles() {
  // Only windowed children without a window are created; graphic children never get one.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->handle_) w->CreateWnd();
}

void TWinControl::AttachHandle(HWND window) {
  handle_ = window;
  // The window property and the map entry are set together; DetachHandle clears both.
  SetPropW(window, MAKEINTATOM(ControlAtom()), this);
  ControlsByWindow()[window] = this;
}

void TWinControl::DetachHandle() {
  RemovePropW(handle_, MAKEINTATOM(ControlAtom()));
  // The map entry is erased only while it still points to this control, so a window already bound
  // to another control keeps its entry.
  if (auto& controls = ControlsByWindow(); controls.count(handle_) && controls[handle_] == this) controls.erase(handle_);
  handle_ = nullptr;
  // Leave tracking, hover and capture belong to the old window, so they are reset.
  trackingLeave_ = false;
  hoverControl_ = nullptr;
  captureControl_ = nullptr;
}

// Saves the window's text into text_ before the window goes, so GetText and a recreated window
// keep it.
void TWinControl::DestroyWnd() {
  if (handle_) {
    const int n = GetWindowTextLengthW(handle_);
    // A buffer of n + 1 holds the terminator, then the text is trimmed to n: "Hello" gives n = 5,
    // a 6-wide buffer and a 5-character text.
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(handle_, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    text_ = text;
  }
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Children go first, and each saves its own text while its window still exists.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
  HWND h = handle_;
  DestroyWindow(h);
  if (handle_ == h) DetachHandle();  // a subclass above us may have eaten WM_NCDESTROY
}

void TWinControl::RecreateWnd() {
  // Sent as a message, so the request runs through the control's WindowProc like any other.
  if (handle_) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::SetParentWindow(HWND window) {
  if (window == parentWindow_) return;
  parentWindow_ = window;
  if (handle_ && !Parent()) {
    // A top-level window is moved under the new owner window directly; clearing the owner window
    // rebuilds the window, and CreateWnd then chooses the parent again.
    if (window)
      ::SetParent(handle_, window);
    else
      RecreateWnd();
  }
}

void TWinControl::InsertControl(TControl* control) {
  // The child is listed and parented before any window work, so CreateWnd finds its parent.
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    // A windowed child joins the end of the tab order.
    tabList_.push_back(w);
    if (w->handle_) {
      // A top-level window becoming a child (a form embedded in a panel)
      // needs a window with child styles.
      if (!(GetWindowLongW(w->handle_, GWL_STYLE) & WS_CHILD))
        w->RecreateWnd();
      else if (handle_)
        ::SetParent(w->handle_, handle_);
      else
        w->DestroyHandle();
    } else if (handle_) {
      w->CreateWnd();
    }
  }
  // Inherited colour and font are passed on before the layout, and Realign places an aligned child
  // at once.
  control->ParentColorChanged();
  control->ParentFontChanged();
  if (control->Visible()) control->Invalidate();
  Realign();
}

void TWinControl::RemoveControl(TControl* control) {
  if (control == hoverControl_) hoverControl_ = nullptr;
  if (control == captureControl_) captureControl_ = nullptr;
  // Removing the active control, or an ancestor of it, clears the form's active control, so the
  // form never points into a removed subtree.
  if (TCustomForm* form = ParentForm(); form && form->ActiveControl()) {
    auto* w = dynamic_cast<TWinControl*>(control);
    if (form->ActiveControl() == control || (w && w->ContainsControl(form->ActiveControl())))
      form->SetActiveControl(nullptr);
  }
  // Invalidated while still a child, so the area it covered is repainted.
  control->Invalidate();
  std::erase(controls_, control);
  if (auto* w = dynamic_cast<TWinControl*>(control)) std::erase(tabList_, w);
  control->parent_ = nullptr;
  if (auto* w = dynamic_cast<TWinControl*>(control); w && w->handle_ && !w->IsDestroying()) {
    // The window stays alive without a parent only as a top-level one.
    if (GetWindowLongW(w->handle_, GWL_STYLE) & WS_CHILD)
      w->RecreateWnd();
  }
  Realign();
}

TControl* TWinControl::ControlAtPos(POINT p, bool allowDisabled) const {
  // Searched last to first, so the topmost windowless child wins where siblings overlap. Windowed
  // children are skipped because the system routes their input itself.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
    const RECT r = c->BoundsRect();
    // Right and bottom edges are outside: a child spanning x 10..20 takes x = 19 but not x = 20.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return c;
  }
  return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // The control itself counts as contained.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

int TWinControl::TabOrder() const {
  // -1 means no parent, or a control missing from the parent's tab list.
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  std::erase(list, this);
  // An out-of-range order is clamped. With three siblings, SetTabOrder(9) leaves two after the
  // removal, clamps 9 to 2 and puts the control last.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Depth-first: each control comes before its own children, which is the order Tab moves through.
  for (TWinControl* w : tabList_) {
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

bool TWinControl::CanFocus() const {
  // Focusable only if the control and every ancestor are visible and enabled.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  // The form records this as its active control even when nothing is showing; the system focus is
  // set only when the control is showing.
  if (auto* form = ParentForm(); form && form != this) form->SetActiveControl(this);
  if (Showing()) ::SetFocus(Handle());
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), current);
  // When current is not in the list, the search starts at the last entry going forward, so index 0
  // comes first, or at index 0 going backward, so the last entry comes first.
  size_t start = it == list.end() ? (forward ? list.size() - 1 : 0) : static_cast<size_t>(it - list.begin());
  for (size_t step = 1; step <= list.size(); ++step) {
    // Wraps around: with four entries and start 3 going forward, the order tried is 0, 1, 2, 3.
    const size_t i = forward ? (start + step) % list.size() : (start + list.size() - step) % list.size();
    TWinControl* w = list[i];
    // Coming back to current means a whole lap found no candidate.
    if (w == current) break;
    if ((!checkTabStop || w->tabStop_) && w->CanFocus() && w->Parent() && w->Parent()->CanFocus()) return w;
  }
  return nullptr;
}

void TWinControl::EnableAlign() {
  // Calls nest: only the EnableAlign that brings the count back to zero runs a layout deferred
  // meanwhile.
  if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) Realign();
}

void TWinControl::Realign() {
  // While alignment is disabled, or the control is loading or being destroyed, the request is only
  // remembered; EnableAlign and Loaded replay it.
  if (alignDisabled_ > 0 || IsLoading() || IsDestroying()) {
    alignPending_ = true;
    return;
  }
  // aligning_ keeps a layout started from inside AlignControls from starting a second one.
  if (aligning_) return;
  aligning_ = true;
  alignPending_ = false;
  RECT r = ClientRect();
  AdjustClientRect(r);
  try {
    AlignControls(r);
  } catch (...) {
    // aligning_ is reset on an exception too; otherwise every later Realign would return at once.
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::AdjustClientRect(RECT&) const {}

void TWinControl::AlignControls(RECT& r) {
  // Edges are filled in this order, and each placed control shrinks r. Top and bottom controls
  // span the full width, left and right ones fit between them, and alClient takes what remains.
  constexpr TAlign kOrder[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                               TAlign::alClient};
  for (TAlign kind : kOrder) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->Align() == kind && c->Visible()) list.push_back(c);
    // Earlier position first: what sits nearer the edge stays nearer it.
    std::stable_sort(list.begin(), list.end(), [kind](TControl* a, TControl* b) {
      switch (kind) {
        case TAlign::alTop: return a->Top() < b->Top();
        // Bottom controls sort by their lower edge, lowest first, so the lowest is placed against
        // the edge.
        case TAlign::alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
        case TAlign::alLeft: return a->Left() < b->Left();
        case TAlign::alRight: return a->Left() + a->Width() > b->Left() + b->Width();
        default: return false;
      }
    });
    for (TControl* c : list) {
      // Clamped at 0 once the area is used up, so later controls get a zero size rather than a
      // negative one.
      const int w = std::max(0, RectWidth(r));
      const int h = std::max(0, RectHeight(r));
      switch (kind) {
        case TAlign::alTop:
          c->SetBounds(r.left, r.top, w, c->Height());
          // Top controls 20 and 30 high get y = 0 and y = 20, leaving r.top at 50 for the controls
          // that follow.
          r.top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(r.left, r.bottom - c->Height(), w, c->Height());
          r.bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(r.left, r.top, c->Width(), h);
          r.left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), h);
          r.right -= c->Width();
          break;
        default:
          // Every alClient control gets the same remaining rectangle, so several of them overlap.
          c->SetBounds(r.left, r.top, w, h);
          break;
      }
    }
  }
}

void TWinControl::Broadcast(TMessage& message) {
  // Iterates a copy, so a handler may add or remove children; the first nonzero Result ends the
  // broadcast.
  std::vector<TControl*> copy = controls_;
  for (TControl* c : copy) {
    c->WindowProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* c : controls_) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->Visible()) continue;
    const RECT r = g->BoundsRect();
    // A child outside the DC's clip region is not painted.
    if (!RectVisible(dc, &r)) continue;
    const int saved = SaveDC(dc);
    POINT origin;
    GetViewportOrgEx(dc, &origin);
    // The child paints in its own coordinates: the origin moves to its top-left, and clipping
    // keeps it inside its bounds. Bounds (10,20)-(60,40) clip to 0..50 by 0..20, and RestoreDC
    // undoes both changes.
    SetViewportOrgEx(dc, origin.x + r.left, origin.y + r.top, nullptr);
    IntersectClipRect(dc, 0, 0, RectWidth(r), RectHeight(r));
    // The DC travels in wParam; TGraphicControl::WndProc paints only when it is nonzero.
    g->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Measured before the base call changes Width and Height.
  const bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  ApplyBounds();
  // Only a change of size reflows the children; a move alone does not.
  if (resized) Realign();
  // Resized only marks the notification as pending; it runs here, after the layout.
  RunPendingResize();
}

// Deferred so that TControl::Resized runs after Realign has placed the children.
void TWinControl::Resized() { resizePending_ = true; }

void TWinControl::RunPendingResize() {
  if (!resizePending_) return;
  resizePending_ = false;
  TControl::Resized();
}

void TWinControl::ApplyBounds() {
  if (!handle_) return;
  RECT cur;
  GetWindowRect(handle_, &cur);
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&cur), 2);
  const RECT want = BoundsRect();
  // Compared in the parent's client coordinates; an equal rectangle skips SetWindowPos and the
  // WM_WINDOWPOSCHANGED it would bring.
  if (EqualRect(&cur, &want)) return;
  SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TWinControl::ClientRect() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return r;
  }
  // Without a window, the client size is estimated from the styles the window would get: the frame
  // that AdjustWindowRectEx adds is taken off the bounds, clamped at 0.
  TCreateParams p;
  const_cast<TWinControl*>(this)->CreateParams(p);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, p.Style & ~WS_VISIBLE, FALSE, p.ExStyle);
  return RECT{0, 0, std::max(0, Width() - RectWidth(frame)), std::max(0, Height() - RectHeight(frame))};
}

bool TWinControl::Showing() const {
  if (!Visible()) return false;
  // A child shows only if every ancestor does; for a top-level control the system decides.
  if (Parent()) return Parent()->Showing();
  return handle_ && IsWindowVisible(handle_);
}

std::wstring TWinControl::GetText() const {
  if (!handle_) return text_;
  const int n = GetWindowTextLengthW(handle_);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(handle_, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

void TWinControl::TextChanged() {
  // Without a window, text_ is kept for CreateParams, which uses it as the caption later.
  if (handle_) SetWindowTextW(handle_, text_.c_str());
}

void TWinControl::VisibleChanged() {
  // SW_SHOWNA shows the window without activating it.
  if (handle_) ShowWindow(handle_, Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::EnabledChanged() {
  if (handle_) EnableWindow(handle_, Enabled());
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  // Every child is notified after this control's own change.
  for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::FontChanged() {
  // TRUE asks the window to redraw with the new font.
  if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
  TControl::FontChanged();
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Replays a layout that Realign deferred while loading.
  if (alignPending_) Realign();
}

HBRUSH TWinControl::ControlBrush(HDC dc) {
  const COLORREF rgb = ColorToRGB(Color());
  SetTextColor(dc, ColorToRGB(Font().Color()));
  SetBkColor(dc, rgb);
  // The brush is cached and rebuilt only when the resolved colour changes; brush_ keeps owning the
  // handle it returns.
  if (!brush_ || brushColor_ != rgb) {
    brush_.reset(CreateSolidBrush(rgb));
    brushColor_ = rgb;
  }
  return brush_.get();
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintHandler(TMessage& m) {
  bool hasGraphic = false;
  for (TControl* c : controls_)
    if (dynamic_cast<TGraphicControl*>(c) && c->Visible()) hasGraphic = true;
  // With nothing to paint itself and no visible windowless child, the system class paints alone.
  if (!SelfPainted() && !hasGraphic) {
    DefaultHandler(m);
    return;
  }
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  std::optional<TPaintDC> paint;
  // No DC in wParam means a real paint request, so a TPaintDC is made for the window; it lives
  // until the handler returns.
  if (!dc) dc = paint.emplace(handle_).Handle();
  if (SelfPainted()) {
    PaintWindow(dc);
  } else {
    // The system class paints first into the same DC, then the windowless children draw over it.
    TMessage inner{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(inner);
  }
  PaintControls(dc);
  m.Result = 0;
}

bool TWinControl::WantsKey(WORD key) {
  // Asks the system class which keys it handles, passing the key in wParam.
  TMessage q{WM_GETDLGCODE, key, 0, 0};
  DefaultHandler(q);
  const LRESULT code = q.Result;
  // Wanting all keys still leaves Escape out unless DLGC_WANTMESSAGE is also set, so Escape can
  // reach the form's dialog handling.
  if (code & DLGC_WANTALLKEYS) return key != VK_ESCAPE || (code & DLGC_WANTMESSAGE);
  switch (key) {
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return (code & DLGC_WANTARROWS) != 0;
    // Return and Escape without DLGC_WANTALLKEYS are left to the dialog handling.
    default: return false;
  }
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  TCustomForm* form = ParentForm();
  // With KeyPreview the form sees the key first; if its handler sets key to 0, the control's own
  // handler never runs.
  if (form && form != this && form->KeyPreview && form->OnKeyDown) {
    form->OnKeyDown(form, key, shift);
    if (key == 0) return true;
  }
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  TCustomForm* form = ParentForm();
  if (form && form != this && form->KeyPreview && form->OnKeyPress) {
    form->OnKeyPress(form, key);
    if (key == 0) return true;
  }
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::SetHoverControl(TControl* control) {
  if (control == hoverControl_) return;
  TControl* old = hoverControl_;
  hoverControl_ = control;
  // The old child gets its leave before the new child gets its enter.
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (control) control->Perform(CM_MOUSEENTER, 0, 0);
}

bool TWinControl::ForwardToGraphicChild(TMessage& m) {
  // The coordinates in lParam are signed, so GET_X_LPARAM keeps negative positions while the mouse
  // is captured.
  const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  TControl* under = ControlAtPos(p);
  if (m.Msg == WM_MOUSEMOVE) SetHoverControl(under);
  // A child that took a button press keeps receiving mouse messages until the release, even
  // outside its bounds.
  TControl* target = captureControl_ ? captureControl_ : under;
  if (!target) return false;
  const bool down = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN ||
                    m.Msg == WM_LBUTTONDBLCLK;
  const bool up = m.Msg == WM_LBUTTONUP || m.Msg == WM_RBUTTONUP || m.Msg == WM_MBUTTONUP;
  if (down) {
    captureControl_ = target;
    // Capturing this window makes the release arrive here even when it happens outside the window.
    SetCapture(handle_);
  }
  // Coordinates become the child's own: a point at (50,30) over a child at left 40, top 20 arrives
  // as (10,10).
  const LPARAM local = MAKELPARAM(p.x - target->Left(), p.y - target->Top());
  if (up) captureControl_ = nullptr;
  m.Result = target->Perform(m.Msg, m.WParam, local);
  if (up && GetCapture() == handle_) ReleaseCapture();
  return true;
}

void TWinControl::HandleMouse(TMessage& m) {
  if (m.Msg == WM_MOUSEMOVE && !trackingLeave_) {
    // TrackMouseEvent asks for a single WM_MOUSELEAVE; MouseLeft clears trackingLeave_, so the
    // next move asks again.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, handle_, 0};
    trackingLeave_ = TrackMouseEvent(&tme) != FALSE;
    if (!mouseInside_) Perform(CM_MOUSEENTER, 0, 0);
  }
  if (ForwardToGraphicChild(m)) return;
  // Mouse messages that no windowless child took go to the control's own mouse handling.
  TControl::WndProc(m);
}

bool TWinControl::ReflectNotification(TMessage& m) {
  HWND child = nullptr;
  switch (m.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      // These messages carry the child's window in lParam.
      child = reinterpret_cast<HWND>(m.LParam);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(m.LParam)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      // Owner-drawn menu items have no child window, so the menu classes draw them.
      if (dis->CtlType == ODT_MENU) {
        m.Result = TMenu::DispatchDrawItem(*dis) ? TRUE : FALSE;
        return true;
      }
      child = dis->hwndItem;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      if (mis->CtlType == ODT_MENU) {
        m.Result = TMenu::DispatchMeasureItem(*mis) ? TRUE : FALSE;
        return true;
      }
      // WM_MEASUREITEM carries only the control id, so the child is found by the id CreateWnd gave
      // it.
      child = GetDlgItem(handle_, static_cast<int>(mis->CtlID));
      break;
    }
    default:
      return false;
  }
  TWinControl* target = FindControl(child);
  // A notification from a window that is no framework control, or from this control itself, goes
  // on to default handling.
  if (!target || target == this) return false;
  // Reflected as CN_BASE plus the message, so the child handles its own notification; the child's
  // Result answers the parent's message.
  m.Result = target->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
  return true;
}

// Each handler returns true when it answered the message completely; false
// lets the message go on to TControl::WndProc.
void TWinControl::WndProc(TMessage& m) {
  if (HandleMessage(m)) return;
  TControl::WndProc(m);
  // A move that brought no WM_SIZE still reports a new size.
  if (m.Msg == WM_WINDOWPOSCHANGED) RunPendingResize();
}

bool TWinControl::HandleMessage(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      PaintHandler(m);
      return true;
    case WM_ERASEBKGND:
      return EraseBackground(m);
    case WM_WINDOWPOSCHANGED:
      WindowPosChanged(m);
      // Bounds are updated, and the message still goes on to TControl::WndProc.
      return false;
    case WM_SIZE:
      // The system class handles the size first, so the client rectangle is current before
      // Realign.
      DefaultHandler(m);
      Realign();
      RunPendingResize();
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      HandleMouse(m);
      return true;
    case WM_MOUSELEAVE:
      MouseLeft();
      return false;
    case WM_CAPTURECHANGED:
      // Losing the capture to anything else ends the windowless child's capture.
      captureControl_ = nullptr;
      return false;
    case WM_SETCURSOR:
      return SetCursorHandler(m);
    case WM_CONTEXTMENU:
      return ContextMenuHandler(m);
    case WM_SETFOCUS:
      FocusGained();
      return false;
    case WM_KILLFOCUS:
      DoExit();
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return KeyDownHandler(m);
    case WM_KEYUP:
      return KeyUpHandler(m);
    case WM_CHAR:
      return CharHandler(m);
    case CM_RECREATEWND:
      RecreateHandler();
      return true;
    default:
      // Any other message is handled here only if it is a notification to reflect.
      return ReflectNotification(m);
  }
}

bool TWinControl::EraseBackground(TMessage& m) {
  if (!SelfPainted()) return false;
  RECT r;
  GetClientRect(handle_, &r);
  // A new brush for each erase, owned by b and freed on return.
  const TOwnedBrush b(CreateSolidBrush(ColorToRGB(Color())));
  FillRect(reinterpret_cast<HDC>(m.WParam), &r, b.get());
  // A nonzero result tells the system that the background is erased.
  m.Result = 1;
  return true;
}

void TWinControl::WindowPosChanged(const TMessage& m) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
  // A change of z-order or visibility alone leaves the bounds as they are.
  if ((wp->flags & SWP_NOSIZE) && (wp->flags & SWP_NOMOVE)) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD)
    MapWindowPoints(nullptr, GetParent(handle_), reinterpret_cast<POINT*>(&r), 2);
  UpdateBoundsFromWindow(r);
}

void TWinControl::MouseLeft() {
  trackingLeave_ = false;
  SetHoverControl(nullptr);
  // The leave goes to this control only while mouseInside_ says the mouse was in.
  if (mouseInside_) Perform(CM_MOUSELEAVE, 0, 0);
}

// The screen's cursor wins; then the cursor of the control under the mouse.
bool TWinControl::SetCursorHandler(TMessage& m) {
  if (Screen && Screen->Cursor() != crDefault) {
    ::SetCursor(CursorHandle(Screen->Cursor()));
    m.Result = 1;
    return true;
  }
  // Only the cursor of this window's own client area is chosen here; requests for children and for
  // the non-client area go on.
  if (reinterpret_cast<HWND>(m.WParam) != handle_ || LOWORD(m.LParam) != HTCLIENT) return false;
  POINT p;
  GetCursorPos(&p);
  ::ScreenToClient(handle_, &p);
  // Disabled children count too, so they still show their own cursor.
  TControl* c = ControlAtPos(p, true);
  const TCursor cur = c ? c->Cursor() : Cursor();
  // crDefault lets the message go on, so the system class chooses the cursor.
  if (cur == crDefault) return false;
  ::SetCursor(CursorHandle(cur));
  m.Result = 1;
  return true;
}

// The pop-up menu of the windowless child under the point, else our own; a
// keyboard request (-1, -1) opens at the client origin.
bool TWinControl::ContextMenuHandler(TMessage& m) {
  // Some system controls (the tree view among them) send the message for
  // their own right click to their parent: it belongs to the control it
  // names, when that control has a menu or a handler.
  if (const auto from = reinterpret_cast<HWND>(m.WParam); from && from != handle_) {
    TWinControl* child = FindControl(from);
    // Only a descendant with a menu or a handler takes the message; otherwise this control treats
    // it as its own.
    if (child && child != this && ContainsControl(child) && (child->PopupMenu() || child->OnContextPopup)) {
      m.Result = child->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
      return true;
    }
  }
  POINT screen{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  if (fromKeyboard) {
    screen = POINT{0, 0};
    ::ClientToScreen(handle_, &screen);
  }
  POINT local = screen;
  ::ScreenToClient(handle_, &local);
  TControl* c = ControlAtPos(local, true);
  // The windowless child under the point takes the menu only if it has a menu or a handler;
  // otherwise this control does.
  if (!c || (!c->PopupMenu() && !c->OnContextPopup)) c = this;
  if (c->OnContextPopup) {
    bool handled = false;
    // A keyboard request still reaches the handler as (-1, -1), so it can tell the two apart; a
    // mouse request arrives in the control's client coordinates.
    const POINT at = fromKeyboard ? POINT{-1, -1} : c->ScreenToClient(screen);
    c->OnContextPopup(c, at, handled);
    // Handled, or nothing more to show here: the message does not go on to
    // the parent (which would hand it back).
    if (handled || !c->PopupMenu()) {
      m.Result = 0;
      return true;
    }
  }
  // Returning false lets the message go on to the default handling.
  if (!c->PopupMenu()) return false;
  // PopupComponent tells the menu which control it was opened for.
  c->PopupMenu()->PopupComponent = c;
  c->PopupMenu()->Popup(screen.x, screen.y);
  m.Result = 0;
  return true;
}

void TWinControl::FocusGained() {
  if (TCustomForm* form = ParentForm(); form && form != this) {
    // The form records the active control and is told of the focus change before OnEnter runs.
    form->SetActiveControl(this);
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
  }
  DoEnter();
}

bool TWinControl::KeyDownHandler(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  // A shortcut of the control's own pop-up menu runs its entry, as the entry
  // shown in the menu would.
  if (TPopupMenu* menu = PopupMenu(); menu && menu->ShortCutFrom(this, ShortCutOf(key))) {
    MSG drop;
    // Removes the characters the key already queued, so the shortcut does not also type into the
    // control.
    while (PeekMessageW(&drop, handle_, WM_CHAR, WM_SYSCHAR, PM_REMOVE)) {}
    m.Result = 0;
    return true;
  }
  if (DoKeyDown(key, KeyboardShiftState()) || DialogKey(key, m.LParam)) {
    m.Result = 0;
    return true;
  }
  // A handler may have changed key; the changed key goes on to the system class in wParam.
  m.WParam = key;
  return false;
}

// Tab, return and escape the control does not want go to the form as
// CM_DIALOGKEY; true when the form used the key.
bool TWinControl::DialogKey(WORD key, LPARAM keyData) {
  if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return false;
  if (WantsKey(key)) return false;
  TCustomForm* form = ParentForm();
  // A zero result means the form did not use the key.
  if (!form || form->Perform(CM_DIALOGKEY, key, keyData) == 0) return false;
  // The key did its dialog work; drop the character it would make.
  MSG drop;
  while (PeekMessageW(&drop, handle_, WM_CHAR, WM_CHAR, PM_REMOVE)) {}
  return true;
}

bool TWinControl::KeyUpHandler(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  // Key-up has no form preview; only the control's OnKeyUp sees it.
  if (OnKeyUp) OnKeyUp(this, key, KeyboardShiftState());
  return key == 0;
}

bool TWinControl::CharHandler(TMessage& m) {
  wchar_t ch = static_cast<wchar_t>(m.WParam);
  if (DoKeyPress(ch)) {
    m.Result = 0;
    return true;
  }
  // The character the handler left, changed or not, goes on to the system class.
  m.WParam = ch;
  return false;
}

void TWinControl::RecreateHandler() {
  const bool hadHandle = handle_ != nullptr;
  DestroyHandle();
  // The window is built again only if it existed and the parent has a window; otherwise creation
  // waits for the parent.
  if (hadHandle && (Parent() ? Parent()->HandleAllocated() : true)) HandleNeeded();
}

void TWinControl::DefaultHandler(TMessage& m) {
  if (!handle_) return;
  // Framework messages have no meaning to the system class.
  if (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x1000) return;
  // DefWindowProcW is used when no end procedure was recorded.
  m.Result = CallWindowProcW(defWndProc_ ? defWndProc_ : DefWindowProcW, handle_, m.Msg, m.WParam, m.LParam);
}

void TWinControl::DefineProperties(TPropertyList& list) const {
  TControl::DefineProperties(list);
  list.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
  list.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
}

// ---------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) { clickEvents_ = true; }

TCanvas& TGraphicControl::Canvas() {
  // The canvas is made on first use, and the control owns it.
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  return *canvas_;
}

void TGraphicControl::WndProc(TMessage& m) {
  // Only a WM_PAINT carrying a DC paints, as PaintControls sends it; that DC is already offset and
  // clipped to the control.
  if (m.Msg == WM_PAINT && m.WParam) {
    PaintOnDc(Canvas(), reinterpret_cast<HDC>(m.WParam), *this, [this] { Paint(); });
    return;
  }
  TControl::WndProc(m);
}

void TGraphicControl::VisibleChanged() {
  // A windowless control has no window to show or hide, so the parent's area under it is repainted
  // instead, when the parent has a window.
  if (!Parent() || !Parent()->HandleAllocated()) return;
  const RECT r = BoundsRect();
  InvalidateRect(Parent()->Handle(), &r, TRUE);
}

bool TGraphicControl::MouseMessageInside(const TMessage& m) const {
  const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
  // Local coordinates from 0 to Width - 1 and from 0 to Height - 1; x = Width is outside.
  return x >= 0 && y >= 0 && x < Width() && y < Height();
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) { clickEvents_ = true; }
TCustomControl::~TCustomControl() = default;

TCanvas& TCustomControl::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  return *canvas_;
}

// The default paint fills the client area with the control's colour.
void TCustomControl::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Color = Color();
  c.FillRect(ClientRect());
}

void TCustomControl::PaintWindow(HDC dc) {
  // Reached from PaintHandler when SelfPainted, with the DC of that paint.
  PaintOnDc(Canvas(), dc, *this, [this] { Paint(); });
}

}  // namespace ui
