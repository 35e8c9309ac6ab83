/*
 * AskText shows the input box, or, while a TAskTextScript lives, records the call and answers from
 * the script. Scripts stack through one static pointer, which each destructor restores to the
 * script it replaced.
 */
#include "ui/seams/input_query.h"

#include "ui/dialogs/input_box.h"

namespace ui {

namespace {
TAskTextScript*& ActiveScript() {
  static TAskTextScript* active = nullptr;
  return active;
}
}  // namespace

bool AskText(const std::wstring& caption, const std::wstring& prompt, std::wstring& value) {
  if (TAskTextScript* script = ActiveScript()) {
    script->calls_.push_back({caption, prompt, value});
    const size_t next = script->calls_.size() - 1;
    // Answers are matched by call index. With two answers, a third call finds none and acts as
    // Cancel, as a nullopt answer does, and value keeps its default.
    if (next >= script->answers_.size() || !script->answers_[next]) return false;
    value = *script->answers_[next];
    return true;
  }
  return InputQuery(caption, prompt, value);
}

TAskTextScript::TAskTextScript(std::vector<std::optional<std::wstring>> answers)
    : answers_(std::move(answers)), previous_(ActiveScript()) {
  ActiveScript() = this;
}
TAskTextScript::~TAskTextScript() { ActiveScript() = previous_; }

}  // namespace ui
