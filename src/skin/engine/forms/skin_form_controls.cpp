// A form skin's list of control skins: listing, sweeping the dead ones,
// restoring and freeing them all when the skin goes.
#include <algorithm>

#include "skin/engine/controls/skin_control.h"
#include "skin/engine/forms/skin_form.h"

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
  std::vector<TSkinControl*> gone;
  for (TSkinControl* c : skinControls_)
    if (c->State == kControlGone) gone.push_back(c);
  // Each one leaves the list as it is freed.
  for (TSkinControl* c : gone) delete c;
}

void TSkinForm::FreeSkinControls() {
  hotControl_ = nullptr;
  while (!skinControls_.empty()) {
    TSkinControl* c = skinControls_.back();
    if (c->State != kControlGone) c->RestoreControl();
    // The destructor takes it off the list; make sure even if it does not.
    std::erase(skinControls_, c);
    c->SkinForm = nullptr;
    delete c;
  }
}

void TSkinForm::SkinControls() {}

}  // namespace skin
