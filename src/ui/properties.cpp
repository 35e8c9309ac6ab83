/*
 * Gives by-name, text-based access to the properties a component describes in DefineProperties as
 * TPropInfo entries with getter and setter callbacks. Each access builds a fresh list and copies
 * out the matching entry. Text is parsed by kind: decimal integers, enumeration identifiers or
 * their ordinals, and bracketed sets that become bit masks.
 */
#include "ui/properties.h"

#include <algorithm>

namespace ui {

namespace {

bool SameIdentifier(std::wstring_view a, std::wstring_view b) { return SameComponentName(a, b); }

// Each char becomes a wide char by value, with no decoding; this is exact for ASCII.
std::wstring Widen(std::string_view s) { return std::wstring(s.begin(), s.end()); }

// Trims spaces only and takes one optional sign. At most 18 digits are allowed, so the accumulated
// value stays within int64. " -42 " gives -42; "", "-" and "1e3" give nullopt.
std::optional<std::int64_t> ParseInteger(std::wstring_view text) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == L'-' || text.front() == L'+') {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (wchar_t ch : text) {
    if (ch < L'0' || ch > L'9') return std::nullopt;
    value = value * 10 + (ch - L'0');
  }
  return negative ? -value : value;
}

// Tries names first, then an in-range number: with {False, True}, "1" gives 1 and "2" gives
// nullopt.
std::optional<std::int64_t> IdentifierOrdinal(const TPropInfo& p, std::wstring_view text) {
  for (size_t i = 0; i < p.Identifiers.size(); ++i)
    if (SameIdentifier(p.Identifiers[i], text)) return static_cast<std::int64_t>(i);
  if (auto n = ParseInteger(text); n && *n >= 0 && *n < static_cast<std::int64_t>(p.Identifiers.size()))
    return n;
  return std::nullopt;
}

// Items are split at commas and trimmed, and empty ones are skipped, so "[]" gives 0. With
// {a,b,c}, "[a, c]" gives 1|4 = 5. Ordinals of 63 and up are rejected because bit 63 is the sign
// bit.
std::optional<std::int64_t> ParseSet(const TPropInfo& p, std::wstring_view text) {
  if (text.size() < 2 || text.front() != L'[' || text.back() != L']') return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::int64_t bits = 0;
  while (!text.empty()) {
    const size_t comma = text.find(L',');
    std::wstring_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == L' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == L' ') item.remove_suffix(1);
    if (!item.empty()) {
      auto ord = IdentifierOrdinal(p, item);
      if (!ord || *ord >= 63) return std::nullopt;
      bits |= std::int64_t{1} << *ord;
    }
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return bits;
}

}  // namespace

// A redefined name is erased and appended again, so it moves last. The returned reference is
// invalidated by a later Add.
TPropInfo& TPropertyList::Add(std::string name, TTypeKind kind) {
  auto same = std::find_if(items_.begin(), items_.end(),
                           [&](const TPropInfo& p) { return SameClassName(p.Name, name); });
  if (same != items_.end()) items_.erase(same);
  items_.push_back(TPropInfo{});
  items_.back().Name = std::move(name);
  items_.back().Kind = kind;
  return items_.back();
}

const TPropInfo* TPropertyList::Find(std::string_view name) const {
  for (const TPropInfo& p : items_)
    if (SameClassName(p.Name, name)) return &p;
  return nullptr;
}

TPropertyList PublishedProperties(const TComponent* instance) {
  TPropertyList list;
  // A component without IPublished gets an empty list.
  if (auto* published = dynamic_cast<const IPublished*>(instance)) published->DefineProperties(list);
  return list;
}

std::optional<TPropInfo> GetPropInfo(const TComponent* instance, std::string_view name) {
  TPropertyList list = PublishedProperties(instance);
  if (const TPropInfo* p = list.Find(name)) return *p;
  return std::nullopt;
}

bool IsPublishedProp(const TComponent* instance, std::string_view name) {
  return GetPropInfo(instance, name).has_value();
}

std::int64_t GetOrdProp(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  // A missing property or getter returns -1, indistinguishable from a real -1.
  if (!p || !p->GetOrd) return -1;
  return p->GetOrd(*instance);
}

std::wstring GetPropAsString(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  if (!p) return {};
  switch (p->Kind) {
    case TTypeKind::tkInteger:
      return std::to_wstring(p->GetOrd(*instance));
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkBoolean: {
      const std::int64_t v = p->GetOrd(*instance);
      // Out-of-range enumeration values print as numbers.
      if (v >= 0 && v < static_cast<std::int64_t>(p->Identifiers.size()))
        return p->Identifiers[static_cast<size_t>(v)];
      return std::to_wstring(v);
    }
    case TTypeKind::tkSet: {
      const std::int64_t bits = p->GetOrd(*instance);
      std::wstring text = L"[";
      // Bits past the identifier list or above 62 are not printed; bits 5 with {a,b,c} give
      // "[a,c]".
      for (size_t i = 0; i < p->Identifiers.size() && i < 63; ++i) {
        if (!(bits & (std::int64_t{1} << i))) continue;
        if (text.size() > 1) text += L',';
        text += p->Identifiers[i];
      }
      return text + L"]";
    }
    case TTypeKind::tkString:
      return p->GetStr(*instance);
    case TTypeKind::tkClass: {
      TObjectRef ref = p->GetObj(*instance);
      // The text is the class name of whatever is referenced, or empty.
      if (ref.Component) return Widen(ref.Component->ClassName());
      if (ref.Object) return Widen(ref.Object->ClassName());
      return {};
    }
  }
  return {};
}

std::wstring GetStrProp(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  if (!p || p->Kind != TTypeKind::tkString) return {};
  return p->GetStr(*instance);
}

TObjectRef GetObjectProp(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  if (!p || p->Kind != TTypeKind::tkClass) return {};
  return p->GetObj(*instance);
}

// Returns false when parsing fails or no setter exists; class properties cannot be set from text.
bool SetPropByName(TComponent* instance, std::string_view name, std::wstring_view value) {
  auto p = GetPropInfo(instance, name);
  if (!p) return false;
  switch (p->Kind) {
    case TTypeKind::tkInteger: {
      auto v = ParseInteger(value);
      if (!v || !p->SetOrd) return false;
      p->SetOrd(*instance, *v);
      return true;
    }
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkBoolean: {
      auto v = IdentifierOrdinal(*p, value);
      if (!v || !p->SetOrd) return false;
      p->SetOrd(*instance, *v);
      return true;
    }
    case TTypeKind::tkSet: {
      auto v = ParseSet(*p, value);
      if (!v || !p->SetOrd) return false;
      p->SetOrd(*instance, *v);
      return true;
    }
    case TTypeKind::tkString:
      if (!p->SetStr) return false;
      p->SetStr(*instance, std::wstring(value));
      return true;
    case TTypeKind::tkClass:
      return false;
  }
  return false;
}

// There is no kind or range check; the value goes to the setter unchanged.
bool SetOrdProp(TComponent* instance, std::string_view name, std::int64_t value) {
  auto p = GetPropInfo(instance, name);
  if (!p || !p->SetOrd) return false;
  p->SetOrd(*instance, value);
  return true;
}

}  // namespace ui
