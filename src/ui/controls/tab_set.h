// A tab set: a row of tabs along the bottom edge of whatever it serves (the
// tabs hang from the control's top edge), painted by the control itself.
// Each tab is its text width + 9 pixels wide; the current tab is raised.
// When the tabs do not all fit, a scroller (horizontal arrows, the tab set's
// first child) appears at the right end and moves the first visible tab.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/up_down.h"
#include "ui/win_control.h"

namespace ui {

// A tab as laid out: its index and its left and right client edges.
struct TTabSpan {
  int Index = 0;
  int Left = 0;
  int Right = 0;
};

// Lays tabs of the given widths side by side from `first`, starting at
// `start`; a tab whose right edge would pass `limit` ends the row.
std::vector<TTabSpan> LayTabs(const std::vector<int>& widths, int first, int start, int limit);

// The scroller of a tab set: its own class, so that whoever paints the tab
// set can tell it from any other child.
class TTabSetScroller : public TCustomUpDown {
  SMS_CLASS(TTabSetScroller, TCustomUpDown)
 public:
  explicit TTabSetScroller(TComponent* owner);
};

class TTabSet : public TCustomControl {
  SMS_CLASS(TTabSet, TCustomControl)
 public:
  explicit TTabSet(TComponent* owner);

  const std::vector<std::wstring>& Tabs() const { return tabs_; }
  void SetTabs(const std::vector<std::wstring>& tabs);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  // The current tab (-1: none). A change, from code or a click, runs
  // OnChange once; the new tab is scrolled into view.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);
  // The first tab shown; 0 whenever all tabs fit.
  int FirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int index);
  int StartMargin() const { return startMargin_; }
  void SetStartMargin(int value);
  int EndMargin() const { return endMargin_; }
  void SetEndMargin(int value);

  // Text width + 9 in the tab set's font.
  int TabWidth(int index);
  // The tabs shown now, left to right.
  std::vector<TTabSpan> VisibleTabs();
  // The tab at a client point, -1 for none.
  int ItemAtPos(POINT p);
  TTabSetScroller* Scroller() const { return scroller_; }
  // Width the scroller takes at the right end while it shows.
  static constexpr int kScrollerWidth = 24;

  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Resized() override;
  void FontChanged() override;
  void CreateHandleDone() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::vector<int> Widths();
  int Limit() const;
  // Shows or hides the scroller for the current size and tabs, and keeps
  // FirstIndex within what the scroller can reach.
  void UpdateScroller();
  int LastFirstIndex(const std::vector<int>& widths) const;
  void ScrollIntoView(int index);

  std::vector<std::wstring> tabs_;
  int tabIndex_ = -1;
  int firstIndex_ = 0;
  int startMargin_ = 5;
  int endMargin_ = 5;
  TTabSetScroller* scroller_ = nullptr;
  bool updating_ = false;
};

}  // namespace ui
