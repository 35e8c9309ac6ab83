// TSkinSpy: the mark a form placed inside a skinned window carries. It is
// owned by that child form (and goes with it) and names the form skin of
// the window that hosts it, whose list holds the child's control skins.
#pragma once

#include "base/component/component.h"

namespace skin {

class TSkinForm;

class TSkinSpy : public base::TComponent {
  SMS_CLASS(TSkinSpy, TComponent)
 public:
  explicit TSkinSpy(base::TComponent* owner) : base::TComponent(owner) {}
  TSkinForm* SkinForm = nullptr;
};

}  // namespace skin
