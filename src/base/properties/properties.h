// Published properties: the values of a component that other code reads and
// writes by name, the way the class library's type information allows. A
// class publishes by implementing IPublished::DefineProperties (calling its
// base first). Lookups ignore ASCII case. A property that is missing reads as
// -1 (ordinals), empty (texts) or none (objects), and writes to it are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/component/component.h"

namespace base {

// Objects that are property values without being components (fonts, pictures,
// string lists).
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  virtual std::string_view ClassName() const = 0;
};

enum class TTypeKind { tkInteger, tkEnumeration, tkSet, tkString, tkBoolean, tkClass };

// How an integer property reads and writes as text. Colours stay integers
// (callers that test for tkInteger keep working) but have names.
enum class TIntegerText { itDecimal, itColor };

struct TObjectRef {
  TComponent* Component = nullptr;
  TPersistent* Object = nullptr;
  bool Empty() const { return !Component && !Object; }
};

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::tkInteger;
  TIntegerText IntegerText = TIntegerText::itDecimal;  // integers only
  // Identifiers of an enumeration, or of a set's members, by ordinal.
  std::vector<std::wstring> Identifiers;
  std::function<std::int64_t(const TComponent&)> GetOrd;
  std::function<void(TComponent&, std::int64_t)> SetOrd;  // empty: read-only
  std::function<std::wstring(const TComponent&)> GetStr;
  std::function<void(TComponent&, const std::wstring&)> SetStr;
  std::function<TObjectRef(const TComponent&)> GetObj;
};

class TPropertyList {
 public:
  template <class C>
  TPropertyList& Integer(std::string name, std::function<std::int64_t(const C&)> get,
                         std::function<void(C&, std::int64_t)> set = {}) {
    return AddOrdinal<C>(std::move(name), TTypeKind::tkInteger, {}, std::move(get), std::move(set));
  }
  // A colour: an integer that reads as its identifier ("clBtnFace") or "$"
  // hex, and is written from either or from decimal.
  template <class C>
  TPropertyList& Color(std::string name, std::function<std::int64_t(const C&)> get,
                       std::function<void(C&, std::int64_t)> set = {}) {
    AddOrdinal<C>(std::move(name), TTypeKind::tkInteger, {}, std::move(get), std::move(set));
    items_.back().IntegerText = TIntegerText::itColor;
    return *this;
  }
  template <class C>
  TPropertyList& Boolean(std::string name, std::function<bool(const C&)> get,
                         std::function<void(C&, bool)> set = {}) {
    std::function<void(C&, std::int64_t)> setOrd;
    if (set) setOrd = [set](C& c, std::int64_t v) { set(c, v != 0); };
    return AddOrdinal<C>(std::move(name), TTypeKind::tkBoolean, {L"False", L"True"},
                         [get](const C& c) -> std::int64_t { return get(c) ? 1 : 0; }, setOrd);
  }
  // An enumeration read and written as the identifiers given, by ordinal.
  template <class C, class E>
  TPropertyList& Enumeration(std::string name, std::vector<std::wstring> identifiers,
                             std::function<E(const C&)> get, std::function<void(C&, E)> set = {}) {
    std::function<void(C&, std::int64_t)> setOrd;
    if (set) setOrd = [set](C& c, std::int64_t v) { set(c, static_cast<E>(v)); };
    return AddOrdinal<C>(std::move(name), TTypeKind::tkEnumeration, std::move(identifiers),
                         [get](const C& c) -> std::int64_t { return static_cast<std::int64_t>(get(c)); },
                         setOrd);
  }
  // A set of members named by `identifiers`; bit n is the member of ordinal n.
  template <class C>
  TPropertyList& Set(std::string name, std::vector<std::wstring> identifiers,
                     std::function<std::int64_t(const C&)> get,
                     std::function<void(C&, std::int64_t)> set = {}) {
    return AddOrdinal<C>(std::move(name), TTypeKind::tkSet, std::move(identifiers), std::move(get),
                         std::move(set));
  }
  template <class C>
  TPropertyList& String(std::string name, std::function<std::wstring(const C&)> get,
                        std::function<void(C&, const std::wstring&)> set = {}) {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkString);
    p.GetStr = [get](const TComponent& c) { return get(static_cast<const C&>(c)); };
    if (set) p.SetStr = [set](TComponent& c, const std::wstring& v) { set(static_cast<C&>(c), v); };
    return *this;
  }
  template <class C>
  TPropertyList& Object(std::string name, std::function<TObjectRef(const C&)> get) {
    TPropInfo& p = Add(std::move(name), TTypeKind::tkClass);
    p.GetObj = [get](const TComponent& c) { return get(static_cast<const C&>(c)); };
    return *this;
  }

  // The same through a member getter and setter pair, e.g.
  //   list.Boolean("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly);
  // without a setter the property is read-only. Getter and setter may come
  // from a class and its base; the property belongs to the derived one.
  template <class CG, class R, class CS = CG, class SR = void, class A = R>
  TPropertyList& Integer(std::string name, R (CG::*get)() const, SR (CS::*set)(A) = nullptr) {
    using C = MostDerived<CG, CS>;
    return Integer<C>(std::move(name), OrdGetter<C>(get), OrdSetter<C>(set));
  }
  template <class CG, class R, class CS = CG, class SR = void, class A = R>
  TPropertyList& Color(std::string name, R (CG::*get)() const, SR (CS::*set)(A) = nullptr) {
    using C = MostDerived<CG, CS>;
    return Color<C>(std::move(name), OrdGetter<C>(get), OrdSetter<C>(set));
  }
  template <class CG, class CS = CG, class SR = void>
  TPropertyList& Boolean(std::string name, bool (CG::*get)() const, SR (CS::*set)(bool) = nullptr) {
    using C = MostDerived<CG, CS>;
    std::function<void(C&, bool)> setter;
    if (set) setter = [set](C& c, bool v) { (c.*set)(v); };
    return Boolean<C>(std::move(name), [get](const C& c) { return (c.*get)(); }, std::move(setter));
  }
  template <class CG, class E, class CS = CG, class SR = void>
  TPropertyList& Enumeration(std::string name, std::vector<std::wstring> identifiers, E (CG::*get)() const,
                             SR (CS::*set)(E) = nullptr) {
    using C = MostDerived<CG, CS>;
    std::function<void(C&, E)> setter;
    if (set) setter = [set](C& c, E v) { (c.*set)(v); };
    return Enumeration<C, E>(std::move(name), std::move(identifiers), [get](const C& c) { return (c.*get)(); },
                             std::move(setter));
  }
  template <class CG, class R, class CS = CG, class SR = void>
  TPropertyList& String(std::string name, R (CG::*get)() const, SR (CS::*set)(const std::wstring&) = nullptr) {
    using C = MostDerived<CG, CS>;
    std::function<void(C&, const std::wstring&)> setter;
    if (set) setter = [set](C& c, const std::wstring& v) { (c.*set)(v); };
    return String<C>(std::move(name), [get](const C& c) { return std::wstring((c.*get)()); }, std::move(setter));
  }

  const TPropInfo* Find(std::string_view name) const;
  const std::vector<TPropInfo>& Items() const { return items_; }

 private:
  TPropInfo& Add(std::string name, TTypeKind kind);
  template <class A, class B>
  using MostDerived = std::conditional_t<std::is_base_of_v<A, B>, B, A>;
  template <class C, class CG, class R>
  static std::function<std::int64_t(const C&)> OrdGetter(R (CG::*get)() const) {
    return [get](const C& c) { return static_cast<std::int64_t>((c.*get)()); };
  }
  template <class C, class CS, class SR, class A>
  static std::function<void(C&, std::int64_t)> OrdSetter(SR (CS::*set)(A)) {
    if (!set) return {};
    return [set](C& c, std::int64_t v) { (c.*set)(static_cast<std::remove_cvref_t<A>>(v)); };
  }
  template <class C>
  TPropertyList& AddOrdinal(std::string name, TTypeKind kind, std::vector<std::wstring> identifiers,
                            std::function<std::int64_t(const C&)> get,
                            std::function<void(C&, std::int64_t)> set) {
    TPropInfo& p = Add(std::move(name), kind);
    p.Identifiers = std::move(identifiers);
    p.GetOrd = [get](const TComponent& c) { return get(static_cast<const C&>(c)); };
    if (set) p.SetOrd = [set](TComponent& c, std::int64_t v) { set(static_cast<C&>(c), v); };
    return *this;
  }
  std::vector<TPropInfo> items_;
};

// Implemented by every component class that publishes properties.
class IPublished {
 public:
  virtual ~IPublished() = default;
  // A later definition of a name replaces an earlier one, so derived classes
  // call their base first and may then redefine.
  virtual void DefineProperties(TPropertyList& list) const = 0;
};

// Colour identifiers: the standard colours by RGB value and the system
// colours as 0xFF000000 plus their index.
struct TColorIdent {
  std::wstring_view Name;
  std::int32_t Value;
};
std::span<const TColorIdent> ColorIdents();
// The identifier of a named colour, otherwise "$" and eight hex digits.
std::wstring ColorToString(std::int32_t color);
// An identifier (any case), a decimal number or a "$" hex number of at most
// eight digits; none for anything else.
std::optional<std::int32_t> StringToColor(std::wstring_view text);

// The published properties of `instance` (empty for nullptr or a component
// that publishes nothing).
TPropertyList PublishedProperties(const TComponent* instance);
std::optional<TPropInfo> GetPropInfo(const TComponent* instance, std::string_view name);
bool IsPublishedProp(const TComponent* instance, std::string_view name);

// Ordinal value (integer, enumeration, set, Boolean); -1 when missing or not ordinal.
std::int64_t GetOrdProp(const TComponent* instance, std::string_view name);
// Any kind as text: integers in decimal (colours by ColorToString),
// enumerations and Booleans by identifier, sets as "[a,b]", strings as they
// are; empty when missing.
std::wstring GetPropAsString(const TComponent* instance, std::string_view name);
// String properties only; empty when missing or of another kind.
std::wstring GetStrProp(const TComponent* instance, std::string_view name);
TObjectRef GetObjectProp(const TComponent* instance, std::string_view name);
// Writes from text: enumerations and Booleans by identifier (or ordinal),
// integers from decimal text (colours by StringToColor), sets from "[a,b]",
// strings as they are. Returns false, changing nothing, for a missing or
// read-only property or bad text.
bool SetPropByName(TComponent* instance, std::string_view name, std::wstring_view value);
bool SetOrdProp(TComponent* instance, std::string_view name, std::int64_t value);

}  // namespace base
