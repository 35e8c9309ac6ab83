/*
 * Runs a control's messages through its hook handlers before WndProc. The newest hook runs first
 * and passes the message on by calling the THookNext it gets, until the oldest one's next reaches
 * WndProc. Removing a hook clears its entry's control, so a dispatch already under way skips it.
 */
#include "ui/window_hook.h"

#include "ui/control.h"

namespace ui {

void TControl::DispatchHooks(TMessage& m) {
  if (hooks_.empty()) {
    WndProc(m);
    return;
  }
  // A copy, so hooks added or removed while the message runs leave this
  // walk intact; removed ones are skipped.
  const detail::THookChain chain = hooks_;
  RunHooks(m, chain, chain.size());
}

// With hooks at indices 0 to 2, the handler at 2 continues at 1. A handler that never calls its
// next keeps the message from WndProc.
void TControl::RunHooks(TMessage& m, const detail::THookChain& chain, std::size_t below) {
  while (below > 0) {
    const detail::THookEntry& entry = *chain[below - 1];
    if (entry.control == this) {
      entry.handler(m, THookNext(this, &chain, below - 1));
      return;
    }
    --below;
  }
  WndProc(m);
}

void THookNext::operator()(TMessage& m) const { control_->RunHooks(m, *chain_, below_); }

TWindowHook::TWindowHook(TControl& control, THookHandler handler)
    : entry_(std::make_shared<detail::THookEntry>(detail::THookEntry{&control, std::move(handler)})) {
  control.hooks_.push_back(entry_);
}

TWindowHook& TWindowHook::operator=(TWindowHook&& other) noexcept {
  if (this != &other) {
    Remove();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void TWindowHook::Remove() {
  if (!entry_) return;
  if (TControl* control = entry_->control) {
    entry_->control = nullptr;
    auto& hooks = control->hooks_;
    std::erase(hooks, entry_);
  }
  entry_.reset();
}

// Newest first, the order in which they run.
std::vector<const THookHandler*> TWindowHook::InstalledOn(const TControl& control) {
  std::vector<const THookHandler*> handlers;
  for (auto it = control.hooks_.rbegin(); it != control.hooks_.rend(); ++it)
    if ((*it)->control == &control) handlers.push_back(&(*it)->handler);
  return handlers;
}

}  // namespace ui
