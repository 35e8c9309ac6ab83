// A timer component: OnTimer every Interval milliseconds while Enabled.
// Interval 0 means off. Ticks arrive through the message loop on the GUI
// thread; an exception in OnTimer goes to the application's catch-all.
#pragma once

#include <windows.h>

#include "ui/component_names.h"
#include "ui/types.h"

namespace ui {

class TTimer : public TComponent, public IPublished {
  SMS_CLASS(TTimer, TComponent)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);
  // Whether a system timer is running now.
  bool Running() const { return running_; }

  void DefineProperties(TPropertyList& list) const override;

 private:
  void UpdateTimer();
  static LRESULT CALLBACK TimerWindowProc(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
  bool enabled_ = true;
  unsigned interval_ = 1000;
  bool running_ = false;
  TNotifyEvent onTimer_;
};

}  // namespace ui
