// A form skin's list of control skins: listing, sweeping the dead ones,
// restoring and freeing them all when the skin goes.
#include <algorithm>

#include "skin/engine/controls/control_assignment.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/controls/toolbar_painters.h"
#include "skin/engine/forms/skin_form.h"
#include "ui/forms.h"

namespace skin {

bool TSkinForm::AddControl(TSkinControl* controlSkin) {
  if (std::find(skinControls_.begin(), skinControls_.end(), controlSkin) != skinControls_.end())
    return true;
  skinControls_.push_back(controlSkin);
  return false;
}

void TSkinForm::RemoveControl(TSkinControl* controlSkin) {
  std::erase(skinControls_, controlSkin);
  if (hotControl_ == controlSkin) hotControl_ = nullptr;
}

TSkinControl* TSkinForm::FindSkinControl(HWND window) const {
  if (!window) return nullptr;
  for (TSkinControl* c : skinControls_)
    if (c->Handle == window) return c;
  return nullptr;
}

void TSkinForm::SweepControls() {
  // One at a time from the list as it is now: a skin may free others with
  // it (a tab skin its arrows skin), and those leave the list as they go.
  for (;;) {
    const auto gone =
        std::find_if(skinControls_.begin(), skinControls_.end(), [](const TSkinControl* c) { return c->State == kControlGone; });
    if (gone == skinControls_.end()) return;
    TSkinControl* c = *gone;
    skinControls_.erase(gone);
    delete c;
  }
}

void TSkinForm::FreeSkinControls() {
  hotControl_ = nullptr;
  while (!skinControls_.empty()) {
    TSkinControl* c = skinControls_.back();
    if (auto* bar = base::As<ui::TToolBar>(c->Control)) RemoveToolbarPainters(*bar);
    if (c->State != kControlGone) c->RestoreControl();
    // The destructor takes it off the list; make sure even if it does not.
    std::erase(skinControls_, c);
    c->SkinForm = nullptr;
    delete c;
  }
}

void TSkinForm::SkinControls() {
  if (!skinData_) return;
  TControlAssignment assignment(*this, *skinData_);
  if (form_)
    assignment.SkinFormControls(form_);
  else
    assignment.SkinChildWindows(window_);
}

void TSkinForm::SkinNativeWindow(HWND window) {
  if (!skinData_) return;
  TControlAssignment(*this, *skinData_).SkinNativeWindow(window);
}

void TSkinForm::SkinNestedForm(ui::TCustomForm* childForm) {
  if (!childForm || !skinData_) return;
  SweepControls();
  TControlAssignment assignment(*this, *skinData_);
  if (!assignment.AlreadySkinned(childForm)) {
    TFamilySetUp box;
    box.Form = this;
    box.SkinData = skinData_;
    box.Canvas = ControlCanvas();
    box.Control = childForm;
    box.ChangeColor = true;
    // Until the panel family paints boxes, the base control skin gives the
    // child form the skin's face colour (and takes it back with the skin).
    if (!CreateControlFamily("TSkinBox", box)) StandardCreator<TSkinControl>()(box);
  }
  std::vector<ui::TControl*> controls;
  for (int i = 0; i < childForm->ComponentCount(); ++i)
    if (auto* c = base::As<ui::TControl>(childForm->Components(i))) controls.push_back(c);
  for (ui::TControl* c : controls) assignment.SkinVCLControl(c, childForm);
  assignment.SkinPopupMenus(childForm, true);
}

}  // namespace skin
