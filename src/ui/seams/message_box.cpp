/*
 * ShowMessageBox shows a real box, or, while a TMessageBoxScript lives, lets Take record the call
 * and answer it. Scripts stack through a static pointer that each destructor restores.
 */
#include "ui/seams/message_box.h"

namespace ui {

namespace {
TMessageBoxScript*& ActiveScript() {
  static TMessageBoxScript* active = nullptr;
  return active;
}
}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
  if (TMessageBoxScript* script = ActiveScript()) return script->Take({owner, text, caption, flags});
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

TMessageBoxScript::TMessageBoxScript(std::vector<int> answers, int fallback)
    : answers_(std::move(answers)), fallback_(fallback), previous_(ActiveScript()) {
  ActiveScript() = this;
}

TMessageBoxScript::~TMessageBoxScript() { ActiveScript() = previous_; }

int TMessageBoxScript::Take(TMessageBoxCall call) {
  calls_.push_back(std::move(call));
  // With answers {IDYES} and fallback IDOK, the first box gets IDYES and every later one IDOK.
  // next_ never passes answers_.size(), so Answer can extend the queue midway.
  return next_ < answers_.size() ? answers_[next_++] : fallback_;
}

}  // namespace ui
