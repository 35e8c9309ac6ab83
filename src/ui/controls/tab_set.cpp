/*
 * Lays out, paints and hit-tests a row of self-drawn tabs, all through LayTabs, so painting and
 * clicks always agree on where each tab sits. Tab widths are measured again from the current font
 * on each layout. UpdateScroller decides whether the tabs overflow, then shows or hides the
 * up-down scroller and sets its range from LastFirstIndex. SetFirstIndex clamps the first visible
 * tab to that range and keeps the scroller's position in step. SetTabIndex scrolls the new tab
 * into view and runs OnChange.
 */
#include "ui/controls/tab_set.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/graphics/canvas.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {

// Tabs are placed with no gaps, and the first one that does not fit ends the row even if a later
// tab is narrower. Example: widths {40,50,60}, first 1, start 5, limit 100 gives tab 1 at 5..55;
// tab 2 would end at 115, so the row holds one span.
std::vector<TTabSpan> LayTabs(const std::vector<int>& widths, int first, int start, int limit) {
  std::vector<TTabSpan> spans;
  int x = start;
  for (int i = std::max(first, 0); i < static_cast<int>(widths.size()); ++i) {
    const int right = x + widths[static_cast<std::size_t>(i)];
    if (right > limit) break;
    spans.push_back(TTabSpan{i, x, right});
    x = right;
  }
  return spans;
}

TTabSetScroller::TTabSetScroller(TComponent* owner) : TCustomUpDown(owner) {
  SetOrientation(TUDOrientation::udHorizontal);
  SetBounds(0, 0, TTabSet::kScrollerWidth, 16);
}

TTabSet::TTabSet(TComponent* owner) : TCustomControl(owner) {
  // The scroller is the first child; it shows only when the tabs overflow.
  scroller_ = new TTabSetScroller(this);
  scroller_->SetVisible(false);
  scroller_->SetParent(this);
  scroller_->SetMin(0);
  scroller_->SetMax(0);
  // An arrow click makes the scroller's new position the first visible tab.
  scroller_->OnClick = [this](TComponent*, TUDBtnType) {
    SetFirstIndex(scroller_->Position());
  };
  SetBounds(0, 0, 185, 21);
}

void TTabSet::SetTabs(const std::vector<std::wstring>& tabs) {
  tabs_ = tabs;
  // OnChange runs only when the clamp moves the index; replacing the texts with the index
  // unchanged runs nothing.
  const int before = tabIndex_;
  if (tabIndex_ >= TabCount()) tabIndex_ = TabCount() - 1;
  if (tabIndex_ < 0 && !tabs_.empty()) tabIndex_ = 0;
  UpdateScroller();
  Invalidate();
  if (tabIndex_ != before && OnChange) OnChange(this);
}

void TTabSet::SetTabIndex(int index) {
  if (index < -1 || index >= TabCount()) index = -1;
  // Setting the current tab again runs no OnChange.
  if (index == tabIndex_) return;
  tabIndex_ = index;
  ScrollIntoView(index);
  Invalidate();
  if (OnChange) OnChange(this);
}

void TTabSet::SetFirstIndex(int index) {
  // While the scroller is hidden, the only reachable first tab is 0.
  const int last = scroller_ && scroller_->Visible() ? LastFirstIndex(Widths()) : 0;
  index = std::clamp(index, 0, last);
  // The position is set even when the index does not change, so the scroller shows the clamped
  // value.
  if (scroller_) scroller_->SetPosition(index);
  if (index == firstIndex_) return;
  firstIndex_ = index;
  Invalidate();
}

void TTabSet::SetStartMargin(int value) {
  startMargin_ = std::max(0, value);
  UpdateScroller();
  Invalidate();
}

void TTabSet::SetEndMargin(int value) {
  endMargin_ = std::max(0, value);
  UpdateScroller();
  Invalidate();
}

int TTabSet::TabWidth(int index) {
  const std::wstring& text = tabs_.at(static_cast<std::size_t>(index));
  // Measures on a screen DC with the tab set's font selected, so it works before the window
  // exists.
  const TClientDC screen;
  const TSelectedObject font(screen.Handle(), Font().Handle());
  SIZE size{};
  GetTextExtentPoint32W(screen.Handle(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx + 9;
}

std::vector<int> TTabSet::Widths() {
  std::vector<int> widths;
  widths.reserve(tabs_.size());
  for (int i = 0; i < TabCount(); ++i) widths.push_back(TabWidth(i));
  return widths;
}

int TTabSet::Limit() const {
  // Room is kept for the scroller only while it shows.
  return Width() - endMargin_ - (scroller_ && scroller_->Visible() ? kScrollerWidth : 0);
}

std::vector<TTabSpan> TTabSet::VisibleTabs() { return LayTabs(Widths(), firstIndex_, startMargin_, Limit()); }

int TTabSet::ItemAtPos(POINT p) {
  if (p.y < 0 || p.y >= Height()) return -1;
  for (const TTabSpan& s : VisibleTabs())
    if (p.x >= s.Left && p.x < s.Right) return s.Index;
  return -1;
}

int TTabSet::LastFirstIndex(const std::vector<int>& widths) const {
  // The smallest first tab from which every remaining tab still fits.
  const int limit = Width() - endMargin_ - kScrollerWidth;
  int last = static_cast<int>(widths.size()) - 1;
  while (last > 0) {
    const auto spans = LayTabs(widths, last - 1, startMargin_, limit);
    // An empty row means not even the first tab fits, and going further left cannot help.
    if (spans.empty() || spans.back().Index != static_cast<int>(widths.size()) - 1) break;
    --last;
  }
  return std::max(last, 0);
}

void TTabSet::UpdateScroller() {
  // updating_ blocks a nested run while the scroller is being changed. scroller_ is null once the
  // scroller has been freed.
  if (updating_ || !scroller_) return;
  updating_ = true;
  const std::vector<int> widths = Widths();
  const int fullLimit = Width() - endMargin_;
  const auto all = LayTabs(widths, 0, startMargin_, fullLimit);
  // Overflow is judged against the full width, with no room kept for the scroller.
  const bool overflow = static_cast<int>(all.size()) < TabCount();
  // The scroller sits at the right edge and is at most 16 pixels high.
  scroller_->SetBounds(std::max(0, Width() - kScrollerWidth), 0, kScrollerWidth, std::min(Height(), 16));
  scroller_->SetVisible(overflow);
  const int last = overflow ? LastFirstIndex(widths) : 0;
  scroller_->SetMax(last);
  firstIndex_ = std::clamp(firstIndex_, 0, last);
  scroller_->SetPosition(firstIndex_);
  updating_ = false;
}

void TTabSet::ScrollIntoView(int index) {
  if (index < 0) return;
  if (index < firstIndex_) {
    SetFirstIndex(index);
    return;
  }
  const std::vector<int> widths = Widths();
  int first = firstIndex_;
  auto shown = [&] {
    const auto spans = LayTabs(widths, first, startMargin_, Limit());
    return !spans.empty() && spans.back().Index >= index;
  };
  while (first < index && !shown()) ++first;
  SetFirstIndex(first);
}

void TTabSet::Paint() {
  TCanvas& c = Canvas();
  const RECT all = ClientRect();
  c.Brush.Color = Color();
  c.FillRect(all);
  const int h = Height();
  // The edge the tabs hang from.
  c.Pen.Color = clBtnShadow;
  c.MoveTo(0, 0);
  c.LineTo(Width(), 0);
  // Lets each tab's fill show through behind its text.
  SetBkMode(c.Handle(), TRANSPARENT);
  for (const TTabSpan& s : VisibleTabs()) {
    const bool current = s.Index == tabIndex_;
    // The current tab is raised: taller, lighter and joined to the edge.
    RECT r{s.Left, current ? 0 : 1, s.Right, current ? h - 1 : h - 3};
    c.Brush.Color = current ? clBtnHighlight : Color();
    c.FillRect(r);
    c.Pen.Color = clBtnShadow;
    c.MoveTo(r.left, r.top);
    c.LineTo(r.left, r.bottom);
    c.LineTo(r.right - 1, r.bottom);
    // LineTo leaves out its end point, so ending at r.top - 1 makes the right edge reach r.top.
    c.LineTo(r.right - 1, r.top - 1);
    RECT text = r;
    c.DrawText(text, tabs_[static_cast<std::size_t>(s.Index)], DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void TTabSet::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  const int index = ItemAtPos(POINT{x, y});
  // Clicks outside every tab do nothing, and a click on the current tab runs no OnChange.
  if (index >= 0) SetTabIndex(index);
}

void TTabSet::Resized() {
  UpdateScroller();
  Invalidate();
  TCustomControl::Resized();
}

void TTabSet::FontChanged() {
  TCustomControl::FontChanged();
  UpdateScroller();
  Invalidate();
}

void TTabSet::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // The scroller goes before the tab set when the tab set is freed.
  if (operation == TOperation::opRemove && component == scroller_) scroller_ = nullptr;
}

void TTabSet::CreateHandleDone() {
  TCustomControl::CreateHandleDone();
  UpdateScroller();
}

void TTabSet::DefineProperties(TPropertyList& list) const {
  TCustomControl::DefineProperties(list);
  list.String<TTabSet>(
      "Tabs",
      [](const TTabSet& t) {
        std::wstring text;
        // Every tab, the last one too, ends with CR LF.
        for (const std::wstring& s : t.Tabs()) text += s + L"\r\n";
        return text;
      },
      [](TTabSet& t, const std::wstring& text) {
        std::vector<std::wstring> tabs;
        std::size_t from = 0;
        // Lines may end in CR LF, LF or CR. A trailing line break adds no empty tab, but an empty
        // line between two texts gives an empty tab: "a\r\n\r\nb" gives "a", "" and "b".
        while (from < text.size()) {
          std::size_t end = text.find_first_of(L"\r\n", from);
          if (end == std::wstring::npos) end = text.size();
          tabs.push_back(text.substr(from, end - from));
          from = end;
          if (from < text.size() && text[from] == L'\r') ++from;
          if (from < text.size() && text[from] == L'\n') ++from;
        }
        t.SetTabs(tabs);
      });
  list.Integer("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex);
  list.Integer("FirstIndex", &TTabSet::FirstIndex, &TTabSet::SetFirstIndex);
  list.Integer("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin);
  list.Integer("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin);
}

}  // namespace ui
