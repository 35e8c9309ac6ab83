/*
 * Skins controls that carry their own scroll bars: TSkinScrollbar for a control component,
 * TSkinListView, which adds a skin for its header, and TSkinScrollbarH for a bare window handle.
 * Each keeps one TWScrollbar for the horizontal and one for the vertical bar, moves or hides them
 * after messages that change the control's size, visibility or scroll state, and fills the corner
 * between two shown bars. TSkinScrollbar records what each bar last showed as a TScrollBarView, so
 * its repaints skip bars that cannot have changed. When a control's window is made anew,
 * ResetScrollSkin replaces the old skin with a new one of the same family.
 */
#include "skin/engine/controls/scroll_skins.h"

#include <commctrl.h>

#include <cwctype>
#include <string>

#include "base/properties/properties.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/messages.h"
#include "ui/win_control.h"

namespace skin {

namespace {

constexpr UINT kRecreated = 0xB033;

// Used for case-insensitive comparison of property values.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// The square between two shown bars, in the target's window coordinates.
void FillCorner(const TSkinControl& owner, HDC dc, const TWScrollbar* h, const TWScrollbar* v, int extraLeft) {
  // Nothing is filled unless both panels exist and are shown.
  if (!h || !v || !h->Shown || !v->Shown) return;
  RECT window{}, client{};
  GetWindowRect(owner.Handle, &window);
  POINT origin{0, 0};
  ClientToScreen(owner.Handle, &origin);
  // The client origin's offset inside the window rectangle: BarRect is client-relative, while the
  // dc draws in window coordinates. For example, with a 2-pixel border and a vertical bar at
  // client x 200, the corner's left is 202 plus extraLeft.
  const int dx = origin.x - window.left, dy = origin.y - window.top;
  const RECT corner{v->BarRect.left + extraLeft + dx, h->BarRect.top + 2 + dy, v->BarRect.right + 2 + dx,
                    h->BarRect.bottom + 2 + dy};
  (void)client;
  owner.FillFaceColor(dc, corner);
}

}  // namespace

TSkinScrollbar::~TSkinScrollbar() = default;

void TSkinScrollbar::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                 ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitControl(skinForm, skinData, changeColor, formCanvas);
  DrawBorder = true;
  // The border is drawn unless BorderStyle reads bsnone in any case, and never when NoForward is
  // 1.
  if (Control && base::IsPublishedProp(Control, "BorderStyle"))
    DrawBorder = Lower(skin::GetPropAsString(Control, "BorderStyle")) != L"bsnone";
  if (NoForward == 1) DrawBorder = false;
  // A control with FixedColor takes the skin's button face there; the old value is kept for
  // RestoreControl, and FixedColorSaved marks ChangeColor as standing for FixedColor.
  if (Control && base::IsPublishedProp(Control, "FixedColor") && SkinData) {
    SavedColor = static_cast<ui::TColor>(skin::GetOrdPropByName(Control, "FixedColor"));
    ChangeColor = true;
    FixedColorSaved = true;
    skin::SetPropByName(Control, "FixedColor", std::to_wstring(SkinData->Colours().ButtonFace));
  }
  // The panels come last, after the base set-up has stored Handle.
  AttachBars();
}

void TSkinScrollbar::SkinChanged() {
  if (!FixedColorSaved) {
    TSkinControl::SkinChanged();
    return;
  }
  // ChangeColor stands for the FixedColor here: the base would put the face
  // into the grid's Color, which the skin never owns.
  ForgetDrawings();
  if (Control && SkinData)
    skin::SetPropByName(Control, "FixedColor", std::to_wstring(SkinData->Colours().ButtonFace));
  RepaintSkin();
}

void TSkinScrollbar::ForgetDrawings() const {
  TSkinControl::ForgetDrawings();
  if (HorzBar) HorzBar->ForgetPicture();
  if (VertBar) VertBar->ForgetPicture();
}

void TSkinScrollbar::AttachBars() {
  if (!Handle || !GetParent(Handle)) return;
  if (!HorzBar) HorzBar = std::make_unique<TWScrollbar>(this, Handle, kHorzWindowBar);
  if (!VertBar) VertBar = std::make_unique<TWScrollbar>(this, Handle, kVertWindowBar);
  // Each panel's paint records what it showed in that bar's view, which RefreshBar later compares
  // with the bar as it stands.
  for (TWScrollbar* bar : {HorzBar.get(), VertBar.get()})
    bar->OnPainted = [this, bar] { ViewOf(*bar) = ReadScrollBarView(*bar, SkinData); };
  if (Control && !Control->Visible()) {
    HorzBar->HidePanel();
    VertBar->HidePanel();
  }
}

void TSkinScrollbar::UpdateBars() {
  if (HorzBar) HorzBar->UpdatePosition();
  if (VertBar) VertBar->UpdatePosition();
}

void TSkinScrollbar::DrawBorderInto(HDC dc) {
  RECT r{};
  GetWindowRect(Handle, &r);
  OffsetRect(&r, -r.left, -r.top);
  FrameRectColor(dc, r,
                 SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonShadow) : GetSysColor(COLOR_BTNSHADOW));
  InflateRect(&r, -1, -1);
  FrameRectColor(dc, r,
                 SkinData ? static_cast<COLORREF>(SkinData->Colours().ButtonFace) : GetSysColor(COLOR_BTNFACE));
}

bool TSkinScrollbar::BeforeMessage(ui::TMessage& m) {
  if (m.Msg == WM_NCPAINT && DrawBorder) {
    // The previous procedure draws the frame first; the border then goes over the outer two
    // pixels, and the message is not passed on again.
    CallPrevious(m);
    const ui::TWindowDC dc(Handle);
    DrawBorderInto(dc.Handle());
    return false;
  }
  return TSkinControl::BeforeMessage(m);
}

void TSkinScrollbar::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEWHEEL:
      // A wheel step over many rows seldom moves the thumb by a pixel.
      if (HorzBar) RefreshBar(*HorzBar);
      // Refreshing rather than repainting leaves a bar with an unchanged view undrawn.
      if (VertBar) RefreshBar(*VertBar);
      break;
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      UpdateBars();
      break;
    case WM_HSCROLL:
      if (HorzBar) {
        HorzBar->HotPart = LOWORD(m.WParam);
        RepaintBar(HorzBar.get());
      }
      break;
    case WM_VSCROLL:
      if (VertBar) {
        VertBar->HotPart = LOWORD(m.WParam);
        RepaintBar(VertBar.get());
      }
      break;
    case ui::CM_VISIBLECHANGED:
      if (m.WParam) {
        UpdateBars();
      } else {
        if (HorzBar) HorzBar->HidePanel();
        if (VertBar) VertBar->HidePanel();
      }
      break;
    case ui::CM_ENABLEDCHANGED:
      if (HorzBar) HorzBar->Repaint();
      if (VertBar) VertBar->Repaint();
      break;
    case kRecreated:
      // Posted with the window handle, so the form skin finds the old skin after this message has
      // finished.
      if (SkinForm) PostMessageW(SkinForm->Window(), WM_SKINSCROLLRESET, reinterpret_cast<WPARAM>(Handle), 0);
      break;
    case CM_SKINPAINTWND:
      // Only with this value in LParam: the border goes into the given dc when there is one, and
      // the result returns the same value.
      if (static_cast<int>(m.LParam) == 16802) {
        if (m.WParam && DrawBorder) DrawBorderInto(reinterpret_cast<HDC>(m.WParam));
        m.Result = 16802;
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
}

void TSkinScrollbar::DrawControl(HDC dc, const RECT&) {
  const LONG_PTR style = GetWindowLongAW(Handle, GWL_STYLE);
  // A bar that has come since (WS_VSCROLL set later) gets its panel now.
  for (auto* bar : {HorzBar.get(), VertBar.get()}) {
    if (!bar) continue;
    // Shown bars are repainted only if their view changed; a hidden bar is placed only once the
    // style has its scroll bar.
    if (bar->Shown)
      RefreshBar(*bar);
    else if (style & (bar->Vertical ? WS_VSCROLL : WS_HSCROLL))
      bar->UpdatePosition();
  }
  FillCorner(*this, dc, HorzBar.get(), VertBar.get(), 2);
}

void TSkinScrollbar::RepaintBar(TWScrollbar* bar) {
  if (!bar) return;
  bar->Repaint();
  // A hidden bar gets an invalid view, which never equals a readable bar's view, so the next
  // RefreshBar repaints it.
  ViewOf(*bar) = bar->Shown ? ReadScrollBarView(*bar, SkinData) : TScrollBarView{};
}

void TSkinScrollbar::RefreshBar(TWScrollbar& bar) {
  TScrollBarView& shown = ViewOf(bar);
  const TScrollBarView now = ReadScrollBarView(bar, SkinData);
  // A paint of the panel's own is on its way: it shows the bar as it is then.
  if (GetUpdateRect(bar.Window(), nullptr, FALSE)) {
    shown = now;
    return;
  }
  // The control clips its siblings, so its painting leaves the panel over
  // it alone: an unchanged bar is on the screen already.
  const bool clipsPanels = (GetWindowLongAW(Handle, GWL_STYLE) & WS_CLIPSIBLINGS) != 0;
  // Skipped only when the bar can be read, the control clips its siblings and nothing in the view
  // changed, as after a wheel step that left the thumb on the same pixel; otherwise the panel
  // repaints and its view is taken again.
  if (now.Valid && clipsPanels && now == shown) return;
  RepaintBar(&bar);
}

void TSkinScrollbar::RestoreControl() {
  // FixedColor is given back before the base restores the rest; clearing both flags keeps a later
  // restore from writing it again.
  if (ChangeColor && Control && base::IsPublishedProp(Control, "FixedColor")) {
    skin::SetPropByName(Control, "FixedColor", std::to_wstring(SavedColor));
    ChangeColor = false;
    FixedColorSaved = false;
  }
  TSkinControl::RestoreControl();
  // The panels are destroyed only while State is not kControlGone.
  if (State != kControlGone) {
    HorzBar.reset();
    VertBar.reset();
  }
}

TSkinListView::~TSkinListView() {
  // Stops the header skin from notifying this object once it is gone.
  if (Header) Header->RemoveFreeNotification(this);
}

void TSkinListView::InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                                ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinScrollbar::InitControl(skinForm, skinData, changeColor, formCanvas);
  // A header skin is made once, and only when the list view has a window, the TSkinHeader family
  // is registered and LVM_GETHEADER returns a header.
  if (!Handle || Header || !HasControlFamily("TSkinHeader")) return;
  const auto header = reinterpret_cast<HWND>(SendMessageW(Handle, LVM_GETHEADER, 0, 0));
  if (!header) return;
  TFamilySetUp s;
  s.Form = SkinForm;
  s.SkinData = SkinData;
  s.Canvas = FormCanvas;
  s.Window = header;
  Header = CreateControlFamily("TSkinHeader", s);
  // The form skin frees it with the other raw windows' skins.
  if (Header) Header->FreeNotification(this);
}

void TSkinListView::Notification(base::TComponent* component, base::TOperation operation) {
  TSkinScrollbar::Notification(component, operation);
  // Clears the pointer when the header skin is freed elsewhere, so the destructor never reaches
  // it.
  if (operation == base::TOperation::opRemove && component == Header) Header = nullptr;
}

TSkinScrollbarH::~TSkinScrollbarH() = default;

void TSkinScrollbarH::InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm, ui::TCanvas* formCanvas) {
  if (Initialized) return;
  TSkinControl::InitHwnd(handle, skinData, skinForm, formCanvas);
  // Without a parent no panels are made, and this skin draws no bars.
  if (GetParent(Handle)) {
    HorzBar = std::make_unique<TWScrollbar>(this, Handle, kHorzWindowBar);
    VertBar = std::make_unique<TWScrollbar>(this, Handle, kVertWindowBar);
  }
}

void TSkinScrollbarH::AfterMessage(ui::TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
    case WM_NCPAINT:
      if (HorzBar) HorzBar->UpdatePosition();
      if (VertBar) VertBar->UpdatePosition();
      RepaintSkin();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (auto* bar = (m.Msg == WM_HSCROLL ? HorzBar : VertBar).get()) {
        bar->HotPart = static_cast<int>(m.WParam);
        bar->Repaint();
      }
      break;
    default:
      TSkinControl::AfterMessage(m);
      break;
  }
  // After every message, whatever it was, the panels are hidden while the window is not visible.
  if (Handle && IsWindow(Handle) && !IsWindowVisible(Handle)) {
    if (HorzBar) HorzBar->HidePanel();
    if (VertBar) VertBar->HidePanel();
  }
}

void TSkinScrollbarH::ForgetDrawings() const {
  TSkinControl::ForgetDrawings();
  if (HorzBar) HorzBar->ForgetPicture();
  if (VertBar) VertBar->ForgetPicture();
}

void TSkinScrollbarH::DrawControl(HDC dc, const RECT&) {
  if (HorzBar && HorzBar->Shown) HorzBar->Repaint();
  if (VertBar && VertBar->Shown) VertBar->Repaint();
  FillCorner(*this, dc, HorzBar.get(), VertBar.get(), 0);
}

void TSkinScrollbarH::RestoreControl() {
  TSkinControl::RestoreControl();
  if (State != kControlGone) {
    HorzBar.reset();
    VertBar.reset();
  }
}

bool ResetScrollSkin(TSkinForm& form, HWND window) {
  // Returns false when the window has no skin, the skin has no control, or its class name has no
  // registered family.
  TSkinControl* old = form.FindSkinControl(window);
  // The old window's end (WM_NCDESTROY) has already given the control its
  // colours back; the control itself lives on with its new window.
  if (!old || !old->Control) return false;
  const std::string family(old->ClassName());
  if (!HasControlFamily(family)) return false;
  TFamilySetUp s;
  s.Form = &form;
  s.SkinData = old->SkinData;
  s.Canvas = old->FormCanvas;
  s.Control = old->Control;
  // A grid's ChangeColor stands for its FixedColor, which the new skin takes
  // on its own; passed on, it would put the face into the grid's Color.
  const auto* scroll = base::As<TSkinScrollbar>(old);
  s.ChangeColor = old->ChangeColor && !(scroll && scroll->FixedColorSaved);
  // The old skin is restored unless its control is gone, then deleted; only after that is a new
  // one created.
  if (old->State != kControlGone) old->RestoreControl();
  delete old;
  // No new skin unless the control is a windowed control whose handle exists again.
  if (const auto* windowed = base::As<ui::TWinControl>(s.Control); !windowed || !windowed->HandleAllocated())
    return false;
  return CreateControlFamily(family, s) != nullptr;
}

void RegisterScrollFamilies() {
  // ResetScrollSkin finds these families again by the skin's class name.
  RegisterControlFamily("TSkinScrollbar", StandardCreator<TSkinScrollbar>());
  RegisterControlFamily("TSkinListView", StandardCreator<TSkinListView>());
  RegisterControlFamily("TSkinScrollbarH", StandardCreator<TSkinScrollbarH>());
}

}  // namespace skin
