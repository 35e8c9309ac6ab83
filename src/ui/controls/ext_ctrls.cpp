/*
 * Implements panel, bevel, image, status bar, progress bar and tab controls. Painted controls draw
 * themselves in Paint from their own fields. Controls over system window classes pick the class
 * and styles in CreateParams and push their state into the window in CreateHandleDone or when it
 * changes; each keeps a copy, so state set before the window exists is not lost. TPageControl
 * keeps its tab sheets in order, shows only the active one and rebuilds the system tabs from that
 * list in UpdateTabs. Each TTabSheet holds a back pointer that ties insertion, removal and tab
 * visibility to its page control.
 */
#include "ui/controls/ext_ctrls.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <iterator>

#include "ui/exception.h"
#include "ui/graphics/canvas.h"
#include "ui/graphics/icon.h"
#include "ui/graphics/jpeg.h"

namespace ui {

namespace {
// Names in TBevelCut order, so an enumerator's value indexes its name.
const std::vector<std::wstring> kBevelCuts{L"bvNone", L"bvLowered", L"bvRaised", L"bvSpace"};

// Draws `width` nested one-pixel edges, moving r in by one each time, so r ends inside the bevel;
// bvSpace only moves it and bvNone leaves it.
void DrawCut(HDC dc, RECT& r, TBevelCut cut, int width) {
  for (int i = 0; i < width && cut != TBevelCut::bvNone; ++i) {
    if (cut != TBevelCut::bvSpace) DrawEdge(dc, &r, cut == TBevelCut::bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
}
}  // namespace

// --- Panel ------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

void TCustomPanel::SetBevelOuter(TBevelCut v) {
  bevelOuter_ = v;
  // Realign because the bevels change the client area children are aligned in, as AdjustClientRect
  // computes it.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v) {
  bevelInner_ = v;
  Realign();
  Invalidate();
}

void TCustomPanel::AdjustClientRect(RECT& r) const {
  // Example: BorderWidth 2 and both bevels on with BevelWidth 1 inset the children 4 px on every
  // side, the same band Paint draws in.
  int inset = BorderWidth;
  if (bevelOuter_ != TBevelCut::bvNone) inset += BevelWidth;
  if (bevelInner_ != TBevelCut::bvNone) inset += BevelWidth;
  InflateRect(&r, -inset, -inset);
}

void TCustomPanel::Paint() {
  TCanvas& c = Canvas();
  RECT r = ClientRect();
  c.Brush.Color = Color();
  c.FillRect(r);
  DrawCut(c.Handle(), r, bevelOuter_, BevelWidth);
  // The border width lies between the outer and the inner bevel.
  InflateRect(&r, -BorderWidth, -BorderWidth);
  DrawCut(c.Handle(), r, bevelInner_, BevelWidth);
  if (Caption().empty()) return;
  c.Brush.Style = TBrushStyle::bsClear;
  const UINT align =
      Alignment == TAlignment::taCenter ? DT_CENTER : Alignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
  RECT line = r;
  if (WordWrap) {
    // Too wide for one line: broken at the blanks, the block centred.
    c.DrawText(line, Caption(), DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    if (line.right - line.left > r.right - r.left) {
      RECT wrapped = r;
      c.DrawText(wrapped, Caption(), DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | align);
      const int height = wrapped.bottom - wrapped.top;
      // DT_VCENTER works only with single lines, so the wrapped block is measured and centred by
      // hand; example: area 100 high, text 40 high, block top at r.top + 30.
      RECT block{r.left, r.top + (r.bottom - r.top - height) / 2, r.right, 0};
      block.bottom = block.top + height;
      c.DrawText(block, Caption(), DT_WORDBREAK | DT_NOPREFIX | align);
      return;
    }
  }
  c.DrawText(r, Caption(), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
}

void TCustomPanel::DefineProperties(TPropertyList& list) const {
  TCustomControl::DefineProperties(list);
  list.Enumeration("BevelOuter", kBevelCuts, &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter);
  list.Enumeration("BevelInner", kBevelCuts, &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner);
  list.Boolean<TCustomPanel>("ParentBackground", [](const TCustomPanel& p) { return p.ParentBackground; },
                             [](TCustomPanel& p, bool v) { p.ParentBackground = v; });
  list.Enumeration<TCustomPanel, TAlignment>(
      "Alignment", {L"taLeftJustify", L"taRightJustify", L"taCenter"},
      [](const TCustomPanel& p) { return p.Alignment; }, [](TCustomPanel& p, TAlignment v) {
        p.Alignment = v;
        p.Invalidate();
      });
}

// --- Bevel ------------------------------------------------------------------

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

void TBevel::Paint() {
  HDC dc = Canvas().Handle();
  RECT r = ClientRect();
  // Frame and line shapes use the etched or bump edge; the box uses a single thin border instead.
  const UINT edge = Style == TBevelStyle::bsLowered ? EDGE_ETCHED : EDGE_BUMP;
  switch (Shape) {
    case TBevelShape::bsBox: DrawEdge(dc, &r, Style == TBevelStyle::bsLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT); break;
    case TBevelShape::bsFrame: DrawEdge(dc, &r, edge, BF_RECT); break;
    case TBevelShape::bsTopLine: DrawEdge(dc, &r, edge, BF_TOP); break;
    case TBevelShape::bsBottomLine: DrawEdge(dc, &r, edge, BF_BOTTOM); break;
    case TBevelShape::bsLeftLine: DrawEdge(dc, &r, edge, BF_LEFT); break;
    case TBevelShape::bsRightLine: DrawEdge(dc, &r, edge, BF_RIGHT); break;
    case TBevelShape::bsSpacer: break;
  }
}

void TBevel::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  list.Enumeration<TBevel, TBevelShape>(
      "Shape", {L"bsBox", L"bsFrame", L"bsTopLine", L"bsBottomLine", L"bsLeftLine", L"bsRightLine", L"bsSpacer"},
      [](const TBevel& b) { return b.Shape; }, [](TBevel& b, TBevelShape v) { b.Shape = v; b.Invalidate(); });
  list.Enumeration<TBevel, TBevelStyle>("Style", {L"bsLowered", L"bsRaised"},
                                        [](const TBevel& b) { return b.Style; },
                                        [](TBevel& b, TBevelStyle v) { b.Style = v; b.Invalidate(); });
}

// --- Image ------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

void TImage::SetTransparent(bool v) {
  picture_.Transparent = v;
  Invalidate();
}

void TImage::LoadFromFile(const std::wstring& path) {
  // The extension runs from the last dot, or is empty without a dot, and is lowercased for the
  // comparisons below.
  std::wstring ext = path.substr(path.find_last_of(L'.') == std::wstring::npos ? path.size() : path.find_last_of(L'.'));
  for (auto& ch : ext) ch = static_cast<wchar_t>(std::towlower(ch));
  if (ext == L".ico") {
    TIcon icon;
    icon.LoadFromFile(path);
    // The icon is drawn onto a bitmap filled with the control's colour, so its transparent parts
    // show that colour.
    picture_.SetSize(icon.Width(), icon.Height());
    RECT all{0, 0, icon.Width(), icon.Height()};
    picture_.Canvas().Brush.Color = Color();
    picture_.Canvas().FillRect(all);
    DrawIconEx(picture_.Canvas().Handle(), 0, 0, icon.Handle(), icon.Width(), icon.Height(), 0, nullptr, DI_NORMAL);
  } else if (ext == L".jpg" || ext == L".jpeg") {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) throw Exception(L"Cannot open file \"" + path + L"\"");
    // Reads the whole file into memory for the JPEG decoder.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodeJpeg(bytes, picture_);
  } else {
    // Any other extension goes to the bitmap's own loader.
    picture_.LoadFromFile(path);
  }
  Invalidate();
}

void TImage::Paint() {
  if (picture_.Empty()) return;
  RECT r = ClientRect();
  // Without Stretch the picture keeps its size at the top left or centred; example: a 125 px
  // picture in a 105 px control gets x -10 and loses 10 px on each side.
  if (!Stretch) {
    int x = 0, y = 0;
    if (Center) {
      x = (Width() - picture_.Width()) / 2;
      y = (Height() - picture_.Height()) / 2;
    }
    r = RECT{x, y, x + picture_.Width(), y + picture_.Height()};
  }
  Canvas().StretchDraw(r, picture_);
}

void TImage::DefineProperties(TPropertyList& list) const {
  TGraphicControl::DefineProperties(list);
  list.Boolean<TImage>("Stretch", [](const TImage& i) { return i.Stretch; }, [](TImage& i, bool v) { i.Stretch = v; i.Invalidate(); });
  list.Boolean<TImage>("Center", [](const TImage& i) { return i.Center; }, [](TImage& i, bool v) { i.Center = v; i.Invalidate(); });
  list.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent);
  list.Object<TImage>("Picture", [](const TImage& i) { return TObjectRef{nullptr, const_cast<TBitmap*>(&i.picture_)}; });
}

// --- Status bar -------------------------------------------------------------

TCustomStatusBar::TCustomStatusBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 200, 19);
  // A new status bar docks at the bottom of its parent.
  SetAlign(TAlign::alBottom);
}

void TCustomStatusBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = STATUSCLASSNAMEW;
  // The control's own sizing and placing are switched off, so the class library's alignment alone
  // sets its bounds.
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
  p.Style &= ~WS_CLIPCHILDREN;
}

void TCustomStatusBar::CreateHandleDone() { UpdatePanels(); }

TStatusPanel& TCustomStatusBar::AddPanel() {
  panels_.emplace_back();
  UpdatePanels();
  return panels_.back();
}

void TCustomStatusBar::SetPanelText(int index, const std::wstring& text) {
  panels_.at(static_cast<size_t>(index)).Text = text;
  UpdatePanels();
}

void TCustomStatusBar::SetPanelWidth(int index, int width) {
  panels_.at(static_cast<size_t>(index)).Width = width;
  UpdatePanels();
}

void TCustomStatusBar::SetSimplePanel(bool v) {
  simplePanel_ = v;
  UpdatePanels();
}

void TCustomStatusBar::SetSimpleText(const std::wstring& v) {
  simpleText_ = v;
  UpdatePanels();
}

void TCustomStatusBar::UpdatePanels() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  // In simple mode only the simple text is set; the panels are sent again by this method when the
  // mode is turned off.
  SendMessageW(h, SB_SIMPLE, simplePanel_, 0);
  if (simplePanel_) {
    SendMessageW(h, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(simpleText_.c_str()));
    return;
  }
  const std::vector<int> edges = PanelEdges();
  SendMessageW(h, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (size_t i = 0; i < panels_.size(); ++i) {
    const TStatusPanel& p = panels_[i];
    WPARAM kind = i;
    // The panel index fills the low bits of WPARAM and the border flags are combined with it.
    if (p.Bevel == TStatusPanelBevel::pbNone) kind |= SBT_NOBORDERS;
    if (p.Bevel == TStatusPanelBevel::pbRaised) kind |= SBT_POPOUT;
    if (p.Style == TStatusPanelStyle::psOwnerDraw) {
      // Owner-drawn panels carry no text; OnDrawPanel paints them when CN_DRAWITEM arrives, given
      // the item's itemID as panel index.
      SendMessageW(h, SB_SETTEXTW, kind | SBT_OWNERDRAW, static_cast<LPARAM>(i));
      continue;
    }
    std::wstring text = p.Text;
    // Tab characters before the text centre or right-align it within a status bar part.
    if (p.Alignment == TAlignment::taCenter) text = L"\t" + text;
    if (p.Alignment == TAlignment::taRightJustify) text = L"\t\t" + text;
    SendMessageW(h, SB_SETTEXTW, kind, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

std::vector<int> TCustomStatusBar::PanelEdges() {
  // The last panel ends at the bar's right edge, given as a place: the
  // control works out where its panels lie only when their edges change,
  // not when the bar is resized.
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right;
  // With no panels or no width yet, a single edge of -1 makes one part reaching to the right edge.
  if (panels_.empty() || width <= 0) return {-1};
  int before = 0;
  // Sums the widths of all panels but the last.
  for (size_t i = 0; i + 1 < panels_.size(); ++i) before += panels_[i].Width;
  // In a bar too narrow for them all, the panels before the last shrink in
  // proportion so that the last one keeps room for its text.
  int room = before;
  if (before > 0) {
    const TStatusPanel& last = panels_.back();
    int text = 0;
    // The last panel's text is measured in the bar's font, or the default GUI font when none is
    // set.
    if (HDC dc = GetDC(Handle())) {
      const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
      const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
      SIZE extent{};
      if (GetTextExtentPoint32W(dc, last.Text.c_str(), static_cast<int>(last.Text.size()), &extent)) text = extent.cx;
      SelectObject(dc, old);
      ReleaseDC(Handle(), dc);
    }
    // Room for the part's borders and padding, plus the size grip when the bar shows one.
    int margins = 4 * GetSystemMetrics(SM_CXEDGE) + 8;
    if (GetWindowLongW(Handle(), GWL_STYLE) & SBARS_SIZEGRIP) margins += GetSystemMetrics(SM_CXVSCROLL);
    const int lastNeeds = std::max(last.Width, text + margins);
    // Example: bar 300, panels 100 and 150 before the last, last needs 110: room is 190, the edges
    // are 100*190/250 = 76 and 250*190/250 = 190, and the last part runs to 300.
    room = std::clamp(width - lastNeeds, 0, before);
  }
  std::vector<int> edges;
  int x = 0;
  for (size_t i = 0; i + 1 < panels_.size(); ++i) {
    x += panels_[i].Width;
    edges.push_back(MulDiv(x, room, before));
  }
  edges.push_back(width);
  return edges;
}

void TCustomStatusBar::WndProc(TMessage& m) {
  if (m.Msg == WM_SIZE) {
    // The base class handles the resize first; the edges are then recomputed because the last one
    // is the bar's width.
    TWinControl::WndProc(m);
    if (!simplePanel_) {
      const std::vector<int> edges = PanelEdges();
      SendMessageW(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    }
    return;
  }
  if (m.Msg == CN_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
    if (OnDrawPanel) {
      TCanvas canvas(dis->hDC);
      canvas.Font.Assign(Font());
      OnDrawPanel(this, static_cast<int>(dis->itemID), canvas, dis->rcItem);
    }
    // Result TRUE even without a handler, and the panel is then left undrawn.
    m.Result = TRUE;
    return;
  }
  TWinControl::WndProc(m);
}

void TCustomStatusBar::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Boolean("SimplePanel", &TCustomStatusBar::SimplePanel, &TCustomStatusBar::SetSimplePanel);
  list.String("SimpleText", &TCustomStatusBar::SimpleText, &TCustomStatusBar::SetSimpleText);
}

// --- Progress bar -----------------------------------------------------------

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 16); }

void TProgressBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = PROGRESS_CLASSW;
}

void TProgressBar::CreateHandleDone() {
  // Range and position kept before the window existed are sent to the new window.
  SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
  SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::SetRange(int min, int max) {
  min_ = min;
  // A max below min is raised to min, then the position is clamped; example: SetRange(10, 5) gives
  // the range 10 to 10 and position 10.
  max_ = std::max(min, max);
  position_ = std::clamp(position_, min_, max_);
  if (HandleAllocated()) CreateHandleDone();
}

int TProgressBar::Position() {
  // While the window exists its position is read back into position_.
  if (HandleAllocated()) position_ = static_cast<int>(SendMessageW(Handle(), PBM_GETPOS, 0, 0));
  return position_;
}

void TProgressBar::SetPosition(int v) {
  // Clamped into the range before it is kept or sent.
  position_ = std::clamp(v, min_, max_);
  if (HandleAllocated()) SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Integer<TProgressBar>("Min", [](const TProgressBar& p) { return p.Min(); },
                             [](TProgressBar& p, std::int64_t v) { p.SetRange(static_cast<int>(v), p.Max()); });
  list.Integer<TProgressBar>("Max", [](const TProgressBar& p) { return p.Max(); },
                             [](TProgressBar& p, std::int64_t v) { p.SetRange(p.Min(), static_cast<int>(v)); });
  list.Integer<TProgressBar>("Position", [](const TProgressBar& p) { return const_cast<TProgressBar&>(p).Position(); },
                             [](TProgressBar& p, std::int64_t v) { p.SetPosition(static_cast<int>(v)); });
}

// --- Tabs -------------------------------------------------------------------

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

void TCustomTabControl::SetTabPosition(TTabPosition v) {
  tabPosition_ = v;
  // The tab position is a window style, so the window is recreated.
  RecreateWnd();
}

void TCustomTabControl::SetStyle(TTabStyle v) {
  // An unchanged style returns early and saves recreating the window.
  if (v == style_) return;
  style_ = v;
  RecreateWnd();
}

void TCustomTabControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = WC_TABCONTROLW;
  if (tabPosition_ == TTabPosition::tpBottom) p.Style |= TCS_BOTTOM;
  if (style_ == TTabStyle::tsButtons) p.Style |= TCS_BUTTONS;
  if (style_ == TTabStyle::tsFlatButtons) p.Style |= TCS_BUTTONS | TCS_FLATBUTTONS;
}

void TCustomTabControl::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Enumeration("Style", {L"tsTabs", L"tsButtons", L"tsFlatButtons"}, &TCustomTabControl::Style, &TCustomTabControl::SetStyle);
  list.Enumeration("TabPosition", {L"tpTop", L"tpBottom"}, &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition);
}

void TCustomTabControl::AdjustClientRect(RECT& r) const {
  if (HandleAllocated()) {
    // The system tab control computes the display area from its tabs; before the window exists a 4
    // px inset and a 20 px tab strip are assumed.
    TabCtrl_AdjustRect(const_cast<TCustomTabControl*>(this)->Handle(), FALSE, &r);
  } else {
    InflateRect(&r, -4, -4);
    if (tabPosition_ == TTabPosition::tpTop) r.top += 20; else r.bottom -= 20;
  }
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
  // The sheets go with the base class; they must not call back into us.
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->SetParent(this);
  page->SetAlign(TAlign::alClient);
  // The first page with a visible tab inserted becomes active; any other is hidden unless it is
  // already the active one.
  if (!active_ && page->tabVisible_) SetActivePage(page);
  else page->SetVisible(page == active_);
  UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
  // Removing the active page activates the first page left with a visible tab, or none.
  std::erase(pages_, page);
  if (active_ == page) {
    active_ = nullptr;
    for (TTabSheet* p : pages_)
      if (p->tabVisible_) {
        SetActivePage(p);
        break;
      }
  }
  UpdateTabs();
}

int TPageControl::ActivePageIndex() const {
  auto it = std::find(pages_.begin(), pages_.end(), active_);
  // -1 when no page is active.
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range deactivates every page.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // Pages of another page control are ignored; nullptr hides all pages.
  if (page && page->pageControl_ != this) return;
  active_ = page;
  for (TTabSheet* p : pages_) p->SetVisible(p == page);
  if (page) page->BringToFront();
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  // Tabs are rebuilt from scratch and only pages with a visible tab get one, so a tab index can
  // differ from the page index; each tab keeps its page pointer in lParam.
  TabCtrl_DeleteAllItems(h);
  int tab = 0, selected = -1;
  for (TTabSheet* p : pages_) {
    if (!p->tabVisible_) continue;
    std::wstring text = p->Caption();
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text.data();
    item.lParam = reinterpret_cast<LPARAM>(p);
    SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    if (p == active_) selected = tab;
    ++tab;
  }
  // Cleared first: the tab control moves its focus tab (the one a strip
  // drawn by hand marks as current) only when the selection changes, and a
  // tab picked by a click before the tabs were laid out again keeps it.
  TabCtrl_SetCurSel(h, -1);
  TabCtrl_SetCurSel(h, selected);
  // Realign because a change in the tabs can change the display area.
  Realign();
}

void TPageControl::CreateHandleDone() { UpdateTabs(); }

void TPageControl::SelectNextPage(bool forward) {
  const int count = PageCount();
  if (count == 0) return;
  const int start = ActivePageIndex();
  for (int step = 1; step <= count; ++step) {
    // Without an active page, forward starts at index 0 and backward at the last; otherwise the
    // search wraps from the active one, so with 4 pages and page 3 active forward visits 0, 1, 2,
    // 3.
    const int i = start < 0 ? (forward ? step - 1 : count - step)
                            : (forward ? (start + step) % count : (start - step + count) % count);
    TTabSheet* page = pages_[static_cast<size_t>(i)];
    if (!page->tabVisible_) continue;
    // Back at the active page: it has the only visible tab, and nothing changes.
    if (page == active_) return;
    // The focus leaves the page that goes out of sight for the tabs.
    const HWND focus = GetFocus();
    // Checked before switching, because SetActivePage hides the old page.
    const bool focusOnOldPage = active_ && active_->HandleAllocated() && focus &&
                                (focus == active_->Handle() || IsChild(active_->Handle(), focus));
    SetActivePage(page);
    // Focus goes to the page control itself, not into the new page.
    if (focusOnOldPage && CanFocus()) SetFocus();
    if (OnChange) OnChange(this);
    return;
  }
}

void TPageControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
    if (hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
      TCITEMW item{};
      item.mask = TCIF_PARAM;
      const int sel = TabCtrl_GetCurSel(Handle());
      if (sel >= 0 && SendMessageW(Handle(), TCM_GETITEMW, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(&item)))
        SetActivePage(reinterpret_cast<TTabSheet*>(item.lParam));
      if (OnChange) OnChange(this);
    }
    // Every CN_NOTIFY stops here, so the base class never sees tab notifications.
    return;
  }
  // Ctrl+Tab moves to the next page and Ctrl+Shift+Tab to the previous one, only while focus is in
  // the page control or one of its children.
  if (m.Msg == CM_DIALOGKEY && m.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && HandleAllocated()) {
    const HWND focus = GetFocus();
    if (focus && (focus == Handle() || IsChild(Handle(), focus))) {
      SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
      m.Result = 1;
      return;
    }
  }
  TCustomTabControl::WndProc(m);
}

// A sheet stays hidden until its page control makes it active.
TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) { SetVisible(false); }

TTabSheet::~TTabSheet() {
  // Unregisters from its page control; that control's destructor clears pageControl_ first, so no
  // call is made while it is destroyed.
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* control) {
  if (control == pageControl_) return;
  if (pageControl_) pageControl_->RemovePage(this);
  // Set before InsertPage, whose SetActivePage accepts only pages whose pageControl_ is the
  // calling control.
  pageControl_ = control;
  if (control) control->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (pageControl_) {
    // Hiding the active page's tab activates the first other page with a visible tab, or none.
    if (!v && pageControl_->active_ == this) {
      TTabSheet* next = nullptr;
      for (TTabSheet* p : pageControl_->pages_)
        if (p != this && p->tabVisible_) {
          next = p;
          break;
        }
      pageControl_->SetActivePage(next);
    }
    pageControl_->UpdateTabs();
  }
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& p = pageControl_->pages_;
  // Position in the page list, counting pages whose tab is hidden.
  return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::TextChanged() {
  // A caption change rebuilds the tabs so the tab text follows.
  if (pageControl_) pageControl_->UpdateTabs();
}

}  // namespace ui
