// Up-down arrows, optionally tied to an edit that shows their position, and
// the track bar (a slider over a range).
#pragma once

#include <functional>

#include "ui/win_control.h"

namespace ui {

enum class TUDBtnType { btNext, btPrev };
enum class TUDOrientation { udHorizontal, udVertical };
using TUDClickEvent = std::function<void(TComponent* Sender, TUDBtnType Button)>;

class TCustomUpDown : public TWinControl {
  SMS_CLASS(TCustomUpDown, TWinControl)
 public:
  explicit TCustomUpDown(TComponent* owner);
  ~TCustomUpDown() override;
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position();
  void SetPosition(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool v);
  bool Thousands() const { return thousands_; }
  void SetThousands(bool v);
  TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUDOrientation v);
  // The edit that shows the position; the arrows sit on its right edge.
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* control);
  TUDClickEvent OnClick;
  TNotifyEvent OnChanging;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void Attach();
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  bool wrap_ = false;
  bool thousands_ = true;
  TUDOrientation orientation_ = TUDOrientation::udVertical;
  TWinControl* associate_ = nullptr;
};

class TUpDown : public TCustomUpDown {
  SMS_CLASS(TUpDown, TCustomUpDown)
 public:
  using TCustomUpDown::TCustomUpDown;
};

enum class TTrackBarOrientation { trHorizontal, trVertical };

class TTrackBar : public TWinControl {
  SMS_CLASS(TTrackBar, TWinControl)
 public:
  explicit TTrackBar(TComponent* owner);
  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Position();
  void SetPosition(int v);
  int Frequency() const { return frequency_; }
  void SetFrequency(int v);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int v);
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation v);
  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;

 private:
  void ApplyRange();
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, pageSize_ = 2;
  TTrackBarOrientation orientation_ = TTrackBarOrientation::trHorizontal;
};

}  // namespace ui
