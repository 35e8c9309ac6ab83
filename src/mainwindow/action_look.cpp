/*
 * BindKeepingLook sets a control's or menu item's caption and visibility once and routes its click
 * to the action's Execute. It then attaches a hidden TActionFollower, owned by that control or
 * item, whose ActionChanged copies Enabled (and, for a menu item, Checked) from the action.
 * Caption and visibility are never taken from the action.
 */
#include "mainwindow/action_look.h"

#include <functional>

namespace mainwindow {

namespace {

// A windowless, parentless control that only listens to its action and
// hands the new state on.
class TActionFollower : public ui::TControl {
  SMS_CLASS(TActionFollower, ui::TControl)
 public:
  TActionFollower(base::TComponent* owner, std::function<void(const ui::TAction&)> apply)
      : ui::TControl(owner), apply_(std::move(apply)) {}
  void ActionChanged() override {
    // Actions that are not a TAction are ignored.
    if (auto* action = dynamic_cast<ui::TAction*>(Action())) apply_(*action);
  }

 private:
  std::function<void(const ui::TAction&)> apply_;
};

}  // namespace

void BindKeepingLook(ui::TAction* action, ui::TControl* control, const std::wstring& caption, bool visible) {
  control->SetCaption(caption);
  control->SetVisible(visible);
  control->OnClick = [action](base::TComponent*) { action->Execute(); };
  // Owned by the control, so the follower is freed with it.
  auto* follower = new TActionFollower(control, [control](const ui::TAction& a) { control->SetEnabled(a.Enabled()); });
  follower->SetAction(action);
}

void BindKeepingLook(ui::TAction* action, ui::TMenuItem* item, const std::wstring& caption, bool visible) {
  item->SetCaption(caption);
  item->SetVisible(visible);
  item->OnClick = [action](base::TComponent*) { action->Execute(); };
  auto* follower = new TActionFollower(item, [item](const ui::TAction& a) {
    item->SetEnabled(a.Enabled());
    item->SetChecked(a.Checked());
  });
  follower->SetAction(action);
}

}  // namespace mainwindow
