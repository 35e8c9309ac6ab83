// The component model at the root of the framework: ownership (owned
// components are freed with their owner), names, tags, free notification, the
// loading phase that ends with Loaded(), and class identity by class-library
// names (ClassName / InheritsFrom).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class TOperation { opInsert, opRemove };

// Declares a class's class-library name and its place in the chain that
// InheritsFrom walks. Use inside the class body:  SMS_CLASS(TButton, TButtonControl)
#define SMS_CLASS(Self, Base)                                                  \
 public:                                                                       \
  static constexpr std::string_view StaticClassName() { return #Self; }        \
  std::string_view ClassName() const override { return #Self; }                \
  bool InheritsFrom(std::string_view name) const override {                    \
    return ::base::SameClassName(name, #Self) || Base::InheritsFrom(name);       \
  }                                                                            \
                                                                               \
 private:

// Class names compare without regard to ASCII case, as the class library does.
bool SameClassName(std::string_view a, std::string_view b);
// Component names likewise (UTF-16 text, ASCII letters folded).
bool SameComponentName(std::wstring_view a, std::wstring_view b);

class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static constexpr std::string_view StaticClassName() { return "TComponent"; }
  virtual std::string_view ClassName() const { return "TComponent"; }
  virtual bool InheritsFrom(std::string_view name) const;

  TComponent* Owner() const { return owner_; }
  const std::wstring& Name() const { return name_; }
  // Renaming to a name another component of the same owner has fails.
  bool SetName(std::wstring name);
  std::intptr_t Tag = 0;

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  TComponent* FindComponent(std::wstring_view name) const;
  // Moves this component to another owner (nullptr: no owner).
  void ChangeOwner(TComponent* newOwner);

  // `other` is told through Notification(this, opRemove) when this component
  // is freed; the link is undone on both sides when either goes.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  // Loading: properties are being set from stored values. EndLoading calls
  // Loaded() on this component and every owned component still loading.
  void BeginLoading();
  void EndLoading();
  bool IsLoading() const { return loading_; }
  bool IsDestroying() const { return destroying_; }

  // Frees every owned component, last first.
  void DestroyComponents();

 protected:
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void Loaded();

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void AddNotifyLink(TComponent* other);
  void DropNotifyLink(TComponent* other);

  TComponent* owner_ = nullptr;
  std::wstring name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  bool loading_ = false;
  bool destroying_ = false;
};

// Casts by class identity, as the class library's "is" and "as".
template <typename T>
T* As(TComponent* c) {
  return (c && c->InheritsFrom(T::StaticClassName())) ? static_cast<T*>(c) : nullptr;
}

}  // namespace base
