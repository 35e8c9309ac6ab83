// Removable WindowProc hooks. A hook watches (or swallows) the messages of one
// control and passes the rest on; hooks live in a list the control owns, so
// they can be removed in any order: whoever frees its hook first never breaks
// the chain of the others. The newest hook sees a message first.
//
// The raw TControl::WindowProc stays on top of the hooks: replacing it still
// works, and whatever calls WindowProc runs the hooks below it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "ui/messages.h"

namespace ui {

class TControl;
class THookNext;

using THookHandler = std::function<void(TMessage& message, const THookNext& next)>;

namespace detail {
struct THookEntry {
  TControl* control = nullptr;  // null once removed or once the control is gone
  THookHandler handler;
};
using THookChain = std::vector<std::shared_ptr<THookEntry>>;
}  // namespace detail

// What lies below a hook: the older hooks, then the control's own WndProc.
// Valid only while the hook's handler runs.
class THookNext {
 public:
  void operator()(TMessage& message) const;

 private:
  friend class TControl;
  THookNext(TControl* control, const detail::THookChain* chain, std::size_t below)
      : control_(control), chain_(chain), below_(below) {}
  TControl* control_;
  const detail::THookChain* chain_;
  std::size_t below_;
};

// Owns one hook: installed by the constructor, removed by Remove or the
// destructor (a no-op when the control has gone first). Move-only.
class TWindowHook {
 public:
  TWindowHook() = default;
  TWindowHook(TControl& control, THookHandler handler);
  ~TWindowHook() { Remove(); }
  TWindowHook(TWindowHook&& other) noexcept = default;
  TWindowHook& operator=(TWindowHook&& other) noexcept;
  TWindowHook(const TWindowHook&) = delete;
  TWindowHook& operator=(const TWindowHook&) = delete;

  void Remove();
  bool Installed() const { return entry_ && entry_->control; }

  // The handlers of the hooks installed on `control` now, newest first, so
  // the owner of a kind of hook can tell whether a control carries one (by
  // the handler's target type). Valid until the next hook comes or goes.
  static std::vector<const THookHandler*> InstalledOn(const TControl& control);

 private:
  std::shared_ptr<detail::THookEntry> entry_;
};

}  // namespace ui
