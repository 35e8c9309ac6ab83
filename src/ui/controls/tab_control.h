// A row of tabs without pages: the owner shows what belongs to TabIndex.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/ext_ctrls.h"

namespace ui {

using TTabChangingEvent = std::function<void(TComponent* Sender, bool& AllowChange)>;

class TTabControl : public TCustomTabControl {
  SMS_CLASS(TTabControl, TCustomTabControl)
 public:
  explicit TTabControl(TComponent* owner);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  const std::wstring& Tab(int index) const { return tabs_.at(static_cast<size_t>(index)); }
  void AddTab(const std::wstring& text);
  void SetTabs(const std::vector<std::wstring>& tabs);
  // -1: none. Setting it from code runs neither OnChanging nor OnChange.
  int TabIndex();
  void SetTabIndex(int index);
  TTabChangingEvent OnChanging;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;

 private:
  void UpdateTabs();
  std::vector<std::wstring> tabs_;
  int tabIndex_ = -1;
};

}  // namespace ui
