/*
 * Reads and writes a component's published properties by name. Each call builds the component's
 * property list through IPublished::DefineProperties, finds the entry, and calls its stored getter
 * or setter closures, which cast the TComponent back to the publishing class. Text is converted
 * according to the entry's kind. Integers use decimal or, for colours, a fixed name table and "$"
 * hex. Enumerations and Booleans use their identifier list. Sets use a bracketed list mapped to a
 * bit mask. TPropertyList keeps one entry per name, and the latest definition wins.
 */
#include "base/properties/properties.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/text/wide.h"

namespace base {

namespace {

// Identifiers and colour names are matched through SameComponentName, so they follow the same
// comparison as component names.
bool SameIdentifier(std::wstring_view a, std::wstring_view b) { return SameComponentName(a, b); }

// Accepts optional blanks around an optional sign and one to eighteen decimal digits. Eighteen
// nines stay below the int64 maximum, so the loop cannot overflow. " -42 " gives -42, while a lone
// sign, inner blanks or "1e3" give nullopt.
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

// System colours set the top byte, so they are negative as int32: SystemColor(15) is 0xFF00000F,
// which is -16777201.
constexpr std::int32_t SystemColor(std::int32_t index) {
  return static_cast<std::int32_t>(0xFF000000u | static_cast<std::uint32_t>(index));
}

// Ordered as the class library lists them; no value appears twice, so a
// colour reads back under the name it was written with.
constexpr std::array<TColorIdent, 52> kColorIdents{{
    {L"clBlack", 0x000000},
    {L"clMaroon", 0x000080},
    {L"clGreen", 0x008000},
    {L"clOlive", 0x008080},
    {L"clNavy", 0x800000},
    {L"clPurple", 0x800080},
    {L"clTeal", 0x808000},
    {L"clGray", 0x808080},
    {L"clSilver", 0xC0C0C0},
    {L"clRed", 0x0000FF},
    {L"clLime", 0x00FF00},
    {L"clYellow", 0x00FFFF},
    {L"clBlue", 0xFF0000},
    {L"clFuchsia", 0xFF00FF},
    {L"clAqua", 0xFFFF00},
    {L"clWhite", 0xFFFFFF},
    {L"clMoneyGreen", 0xC0DCC0},
    {L"clSkyBlue", 0xF0CAA6},
    {L"clCream", 0xF0FBFF},
    {L"clMedGray", 0xA4A0A0},
    {L"clNone", 0x1FFFFFFF},
    {L"clDefault", 0x20000000},
    {L"clScrollBar", SystemColor(0)},
    {L"clBackground", SystemColor(1)},
    {L"clActiveCaption", SystemColor(2)},
    {L"clInactiveCaption", SystemColor(3)},
    {L"clMenu", SystemColor(4)},
    {L"clWindow", SystemColor(5)},
    {L"clWindowFrame", SystemColor(6)},
    {L"clMenuText", SystemColor(7)},
    {L"clWindowText", SystemColor(8)},
    {L"clCaptionText", SystemColor(9)},
    {L"clActiveBorder", SystemColor(10)},
    {L"clInactiveBorder", SystemColor(11)},
    {L"clAppWorkSpace", SystemColor(12)},
    {L"clHighlight", SystemColor(13)},
    {L"clHighlightText", SystemColor(14)},
    {L"clBtnFace", SystemColor(15)},
    {L"clBtnShadow", SystemColor(16)},
    {L"clGrayText", SystemColor(17)},
    {L"clBtnText", SystemColor(18)},
    {L"clInactiveCaptionText", SystemColor(19)},
    {L"clBtnHighlight", SystemColor(20)},
    {L"cl3DDkShadow", SystemColor(21)},
    {L"cl3DLight", SystemColor(22)},
    {L"clInfoText", SystemColor(23)},
    {L"clInfoBk", SystemColor(24)},
    {L"clHotLight", SystemColor(26)},  // index 25 has no colour
    {L"clGradientActiveCaption", SystemColor(27)},
    {L"clGradientInactiveCaption", SystemColor(28)},
    {L"clMenuHighlight", SystemColor(29)},
    {L"clMenuBar", SystemColor(30)},
}};

// Takes at most eight hex digits of either case, so the value fits 32 bits. The cast keeps the bit
// pattern, so "FF00000F" becomes the negative system-colour value. Blanks or an empty string give
// nullopt.
std::optional<std::int32_t> ParseHexColor(std::wstring_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (wchar_t ch : digits) {
    std::uint32_t digit = 0;
    if (ch >= L'0' && ch <= L'9') digit = static_cast<std::uint32_t>(ch - L'0');
    else if (ch >= L'a' && ch <= L'f') digit = static_cast<std::uint32_t>(ch - L'a' + 10);
    else if (ch >= L'A' && ch <= L'F') digit = static_cast<std::uint32_t>(ch - L'A' + 10);
    else return std::nullopt;
    value = value << 4 | digit;
  }
  return static_cast<std::int32_t>(value);
}

// A name match is tried before the number form. With {"False","True"}, "True" gives 1, "1" gives
// 1, and "2" or "-1" give nullopt.
std::optional<std::int64_t> IdentifierOrdinal(const TPropInfo& p, std::wstring_view text) {
  for (size_t i = 0; i < p.Identifiers.size(); ++i)
    if (SameIdentifier(p.Identifiers[i], text)) return static_cast<std::int64_t>(i);
  if (auto n = ParseInteger(text); n && *n >= 0 && *n < static_cast<std::int64_t>(p.Identifiers.size()))
    return n;
  return std::nullopt;
}

// Parses "[a, b]" into a mask with bit n set for the member of ordinal n. Blanks around members
// are dropped and empty items are skipped, so "[]" is 0. Over {x,y,z}, "[x, z]" gives 1|4 = 5. One
// unknown member rejects the whole text.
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
      // Ordinals of 63 and up are refused, so every bit lands in 0..62 and the mask stays
      // non-negative.
      if (!ord || *ord >= 63) return std::nullopt;
      bits |= std::int64_t{1} << *ord;
    }
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return bits;
}

}  // namespace

std::span<const TColorIdent> ColorIdents() { return kColorIdents; }

// The table is searched first, so a named value never appears as hex. Otherwise the string starts
// as nine '$' and the loop fills positions 8 down to 1 from the lowest nibble up, keeping the
// leading '$': 0x000001 becomes "$00000001".
std::wstring ColorToString(std::int32_t color) {
  for (const TColorIdent& ident : kColorIdents)
    if (ident.Value == color) return std::wstring(ident.Name);
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring text(9, L'$');
  auto bits = static_cast<std::uint32_t>(color);
  for (size_t i = 8; i > 0; --i, bits >>= 4) text[i] = kHex[bits & 0xF];
  return text;
}

// Tries a colour name, then "$" hex, then decimal within int32. "clBtnFace", "$FF00000F" and
// "-16777201" give the same value, while "4294967295" gives nullopt.
std::optional<std::int32_t> StringToColor(std::wstring_view text) {
  while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == L' ') text.remove_suffix(1);
  for (const TColorIdent& ident : kColorIdents)
    if (SameIdentifier(ident.Name, text)) return ident.Value;
  if (!text.empty() && text.front() == L'$') return ParseHexColor(text.substr(1));
  auto n = ParseInteger(text);
  if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

// A redefinition erases the earlier entry and appends a fresh one, so the name keeps only the
// latest closures and moves to the end of Items. The new entry is always last, which Color relies
// on through items_.back(). The returned reference is only good until the next Add.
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
  if (auto* published = dynamic_cast<const IPublished*>(instance)) published->DefineProperties(list);
  return list;
}

// Returns a copy because the list is local and is destroyed on return. Every accessor below goes
// through here, so each lookup runs DefineProperties once.
std::optional<TPropInfo> GetPropInfo(const TComponent* instance, std::string_view name) {
  TPropertyList list = PublishedProperties(instance);
  if (const TPropInfo* p = list.Find(name)) return *p;
  return std::nullopt;
}

bool IsPublishedProp(const TComponent* instance, std::string_view name) {
  return GetPropInfo(instance, name).has_value();
}

// String and object entries have no GetOrd, so they also read as -1.
std::int64_t GetOrdProp(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  if (!p || !p->GetOrd) return -1;
  return p->GetOrd(*instance);
}

std::wstring GetPropAsString(const TComponent* instance, std::string_view name) {
  auto p = GetPropInfo(instance, name);
  if (!p) return {};
  switch (p->Kind) {
    case TTypeKind::tkInteger: {
      const std::int64_t v = p->GetOrd(*instance);
      // A colour is shown by name or hex only when the value fits int32; otherwise it falls back
      // to decimal.
      const bool fitsColor = v >= std::numeric_limits<std::int32_t>::min() &&
                             v <= std::numeric_limits<std::int32_t>::max();
      if (p->IntegerText == TIntegerText::itColor && fitsColor)
        return ColorToString(static_cast<std::int32_t>(v));
      return std::to_wstring(v);
    }
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkBoolean: {
      const std::int64_t v = p->GetOrd(*instance);
      if (v >= 0 && v < static_cast<std::int64_t>(p->Identifiers.size()))
        return p->Identifiers[static_cast<size_t>(v)];
      return std::to_wstring(v);
    }
    case TTypeKind::tkSet: {
      const std::int64_t bits = p->GetOrd(*instance);
      std::wstring text = L"[";
      // Members are joined with a bare comma in ordinal order, so mask 5 over {x,y,z} reads
      // "[x,z]". Bits beyond the identifier list or above 62 are not shown.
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
      if (ref.Component) return text::WideFromUtf8(ref.Component->ClassName());
      if (ref.Object) return text::WideFromUtf8(ref.Object->ClassName());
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

bool SetPropByName(TComponent* instance, std::string_view name, std::wstring_view value) {
  auto p = GetPropInfo(instance, name);
  if (!p) return false;
  switch (p->Kind) {
    case TTypeKind::tkInteger: {
      std::optional<std::int64_t> v;
      if (p->IntegerText == TIntegerText::itColor) {
        if (auto color = StringToColor(value)) v = *color;
      } else {
        v = ParseInteger(value);
      }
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

// The value goes to the setter closure unchecked against Identifiers or the int32 colour range.
bool SetOrdProp(TComponent* instance, std::string_view name, std::int64_t value) {
  auto p = GetPropInfo(instance, name);
  if (!p || !p->SetOrd) return false;
  p->SetOrd(*instance, value);
  return true;
}

}  // namespace base
