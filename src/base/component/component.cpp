/*
 * Implements ownership, name lookup and two-way free-notification links for TComponent. Ownership
 * is kept both in the owner's components_ list and in each child's owner_ pointer, and
 * InsertComponent and RemoveComponent keep the two in step. A destructor first tells its linked
 * components, then frees its owned ones, and then leaves its own owner. Links are stored on both
 * sides, so either destructor can remove the other's entry.
 */
#include "base/component/component.h"

#include <algorithm>

namespace base {

namespace {
template <typename Ch>
Ch FoldAscii(Ch c) {
  // Only ASCII A to Z are folded; every other character, Chinese ones included, must match
  // exactly.
  return (c >= 'A' && c <= 'Z') ? static_cast<Ch>(c - 'A' + 'a') : c;
}
template <typename View>
bool SameFolded(View a, View b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}
void Erase(std::vector<TComponent*>& list, TComponent* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

bool SameClassName(std::string_view a, std::string_view b) { return SameFolded(a, b); }
bool SameComponentName(std::wstring_view a, std::wstring_view b) { return SameFolded(a, b); }

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Tell everyone who asked; each drops its link back to us as it is told.
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // The link is dropped on the other side before it is told, so the other holds no pointer back
    // to this component once its handler runs.
    Erase(other->freeNotifies_, this);
    other->Notification(this, TOperation::opRemove);
  }
  // Owned components go before this one leaves its owner, and their RemoveComponent calls reach
  // this component, which is still alive.
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

bool TComponent::InheritsFrom(std::string_view name) const {
  // The root of the chain: each SMS_CLASS override tests its own name and then calls down to here.
  return SameClassName(name, "TComponent");
}

bool TComponent::SetName(std::wstring name) {
  // An empty name is never checked, so many unnamed siblings are allowed; the match ignores ASCII
  // case, so "Btn" clashes with "btn".
  if (owner_ && !name.empty()) {
    TComponent* same = owner_->FindComponent(name);
    if (same && same != this) return false;
  }
  name_ = std::move(name);
  return true;
}

TComponent* TComponent::FindComponent(std::wstring_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameComponentName(c->name_, name)) return c;
  return nullptr;
}

void TComponent::ChangeOwner(TComponent* newOwner) {
  if (newOwner == owner_) return;
  if (owner_) owner_->RemoveComponent(this);
  // The old owner gets opRemove before the child leaves it, and then the new owner gets opInsert.
  if (newOwner) newOwner->InsertComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  Erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  // Null and self are ignored; AddNotifyLink skips duplicates, so a second call keeps a single
  // link.
  if (!other || other == this) return;
  AddNotifyLink(other);
  other->AddNotifyLink(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  DropNotifyLink(other);
  other->DropNotifyLink(this);
}

void TComponent::AddNotifyLink(TComponent* other) {
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end())
    freeNotifies_.push_back(other);
}

void TComponent::DropNotifyLink(TComponent* other) { Erase(freeNotifies_, other); }

void TComponent::BeginLoading() {
  loading_ = true;
  for (TComponent* c : components_) c->BeginLoading();
}

void TComponent::EndLoading() {
  if (!loading_) return;
  loading_ = false;
  Loaded();
  // Copy: a Loaded handler may create or free components.
  std::vector<TComponent*> owned = components_;
  for (TComponent* c : owned)
    if (std::find(components_.begin(), components_.end(), c) != components_.end()) c->EndLoading();
}

void TComponent::DestroyComponents() {
  // back() is read again on each pass because every delete shortens the list.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    delete last;  // its destructor removes it from components_
  }
}

void TComponent::Notification(TComponent*, TOperation) {}
void TComponent::Loaded() {}

}  // namespace base
