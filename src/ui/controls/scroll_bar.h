// A scroll bar standing on its own (the system's scroll-bar control): a
// position between Min and Max, moved by its arrows (SmallChange), its page
// areas (LargeChange), its thumb and its keys. The control tells its parent
// what the user did; the parent reflects that back here, where the new
// position is worked out, offered to OnScroll and then set.
#pragma once

#include <functional>

#include "ui/win_control.h"

namespace ui {

enum class TScrollBarKind { sbHorizontal, sbVertical };
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
// ScrollPos comes in as the position the user asked for; the handler may
// change it before it is set.
using TScrollEvent = std::function<void(TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
  SMS_CLASS(TScrollBar, TWinControl)
 public:
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind v);
  int Position() const { return position_; }
  void SetPosition(int v);
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int v);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int v);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v);
  // Range, page and position at once (one update of the bar).
  void SetParams(int position, int min, int max);
  // The highest position the bar can stand at: Max with no page, else the
  // last position that still shows a whole page.
  int LastPosition() const;
  TScrollEvent OnScroll;
  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;

 private:
  void Apply();
  void Scroll(int code);
  TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
  int position_ = 0, min_ = 0, max_ = 100, pageSize_ = 0, smallChange_ = 1, largeChange_ = 1;
};

}  // namespace ui
