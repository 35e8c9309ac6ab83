// Counts the program's own calls of a few GDI functions (objects made, and
// copies between device contexts) while a tally is alive: the entries of the
// program's import table are pointed at counting stand-ins and put back at
// the end. What the system's controls do inside the system's libraries is
// not counted, so the counts show what our code (the skin) adds to a paint.
#pragma once

#include <windows.h>

#include <array>
#include <cstring>
#include <string_view>

namespace bench_support {

// The values index `counts`, `real` and kGdiCallNames, and kGdiCallKinds must stay last because it
// gives the size of those arrays.
enum TGdiCall : int {
  kGdiCreateCompatibleDC,
  kGdiCreateDIBSection,
  kGdiCreateCompatibleBitmap,
  kGdiCreateBitmap,
  kGdiCreateSolidBrush,
  kGdiBitBlt,
  kGdiStretchBlt,
  kGdiMaskBlt,
  kGdiCallKinds
};

// These are matched byte for byte against the import names in ForEachSlot, in the same order as
// TGdiCall.
inline constexpr std::array<const char*, kGdiCallKinds> kGdiCallNames = {
    "CreateCompatibleDC", "CreateDIBSection", "CreateCompatibleBitmap", "CreateBitmap",
    "CreateSolidBrush",   "BitBlt",           "StretchBlt",             "MaskBlt"};

namespace gdi_tally_detail {

// Both arrays are process-wide and shared by every tally, and constructing a tally zeroes
// `counts`.
inline std::array<long, kGdiCallKinds> counts{};
inline std::array<void*, kGdiCallKinds> real{};

// Valid only after the constructor has stored the original address for `c`; before that the slot
// is null.
template <class F>
F Real(TGdiCall c) {
  return reinterpret_cast<F>(real[c]);
}

inline HDC WINAPI CountCreateCompatibleDC(HDC dc) {
  ++counts[kGdiCreateCompatibleDC];
  return Real<decltype(&CreateCompatibleDC)>(kGdiCreateCompatibleDC)(dc);
}
inline HBITMAP WINAPI CountCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                            DWORD offset) {
  ++counts[kGdiCreateDIBSection];
  return Real<decltype(&CreateDIBSection)>(kGdiCreateDIBSection)(dc, info, usage, bits, section, offset);
}
inline HBITMAP WINAPI CountCreateCompatibleBitmap(HDC dc, int w, int h) {
  ++counts[kGdiCreateCompatibleBitmap];
  return Real<decltype(&CreateCompatibleBitmap)>(kGdiCreateCompatibleBitmap)(dc, w, h);
}
inline HBITMAP WINAPI CountCreateBitmap(int w, int h, UINT planes, UINT bits, const void* data) {
  ++counts[kGdiCreateBitmap];
  return Real<decltype(&CreateBitmap)>(kGdiCreateBitmap)(w, h, planes, bits, data);
}
inline HBRUSH WINAPI CountCreateSolidBrush(COLORREF c) {
  ++counts[kGdiCreateSolidBrush];
  return Real<decltype(&CreateSolidBrush)>(kGdiCreateSolidBrush)(c);
}
inline BOOL WINAPI CountBitBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, DWORD rop) {
  ++counts[kGdiBitBlt];
  return Real<decltype(&BitBlt)>(kGdiBitBlt)(d, x, y, w, h, s, sx, sy, rop);
}
inline BOOL WINAPI CountStretchBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, int sw, int sh,
                                   DWORD rop) {
  ++counts[kGdiStretchBlt];
  return Real<decltype(&StretchBlt)>(kGdiStretchBlt)(d, x, y, w, h, s, sx, sy, sw, sh, rop);
}
inline BOOL WINAPI CountMaskBlt(HDC d, int x, int y, int w, int h, HDC s, int sx, int sy, HBITMAP mask, int mx,
                                int my, DWORD rop) {
  ++counts[kGdiMaskBlt];
  return Real<decltype(&MaskBlt)>(kGdiMaskBlt)(d, x, y, w, h, s, sx, sy, mask, mx, my, rop);
}

// This gives the counting function for a kind, or nullptr for a value outside the enum.
inline void* Stand_in(int c) {
  switch (c) {
    case kGdiCreateCompatibleDC: return reinterpret_cast<void*>(&CountCreateCompatibleDC);
    case kGdiCreateDIBSection: return reinterpret_cast<void*>(&CountCreateDIBSection);
    case kGdiCreateCompatibleBitmap: return reinterpret_cast<void*>(&CountCreateCompatibleBitmap);
    case kGdiCreateBitmap: return reinterpret_cast<void*>(&CountCreateBitmap);
    case kGdiCreateSolidBrush: return reinterpret_cast<void*>(&CountCreateSolidBrush);
    case kGdiBitBlt: return reinterpret_cast<void*>(&CountBitBlt);
    case kGdiStretchBlt: return reinterpret_cast<void*>(&CountStretchBlt);
    case kGdiMaskBlt: return reinterpret_cast<void*>(&CountMaskBlt);
    default: return nullptr;
  }
}

// Calls `visit(kind, slot)` for every import-table slot of the program's
// module that holds one of the counted gdi32 functions.
template <class Visit>
void ForEachSlot(Visit visit) {
  // GetModuleHandleW(nullptr) is the executable itself, so only its import table is patched, and
  // calls made from inside other DLLs pass uncounted.
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // A module that imports nothing has no import directory, and nothing is visited.
  if (!dir.VirtualAddress) return;
  // The descriptor array ends with an all-zero entry, which the zero Name detects.
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "gdi32.dll") != 0) continue;
    // OriginalFirstThunk keeps the import names after loading, while FirstThunk has been
    // overwritten with addresses; when it is zero, the names are read from FirstThunk.
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk
                                                                                            : d->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // Imports by ordinal carry no name to compare and are skipped.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      const std::string_view name(reinterpret_cast<const char*>(byName->Name));
      for (int c = 0; c < kGdiCallKinds; ++c)
        if (name == kGdiCallNames[c]) visit(c, reinterpret_cast<void**>(&slots->u1.Function));
    }
  }
}

// Import slots usually sit in read-only pages, so the page is made writable for the write and then
// given its old protection back; if VirtualProtect fails, the slot is left unchanged.
inline void Put(void** slot, void* value) {
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

}  // namespace gdi_tally_detail

// While alive, the counted calls of this thread's program code are tallied.
class TGdiCallTally {
 public:
  TGdiCallTally() {
    namespace d = gdi_tally_detail;
    d::counts.fill(0);
    d::ForEachSlot([](int c, void** slot) {
      if (*slot == d::Stand_in(c)) return;
      d::real[c] = *slot;
      d::Put(slot, d::Stand_in(c));
    });
  }
  ~TGdiCallTally() {
    namespace d = gdi_tally_detail;
    d::ForEachSlot([](int c, void** slot) {
      // Only kinds whose original was recorded are put back, so a slot that was never patched is
      // left alone.
      if (d::real[c]) d::Put(slot, d::real[c]);
    });
  }
  TGdiCallTally(const TGdiCallTally&) = delete;
  TGdiCallTally& operator=(const TGdiCallTally&) = delete;
  long Of(TGdiCall c) const { return gdi_tally_detail::counts[c]; }
  // Five creation kinds count as objects and three blit kinds as copies: one CreateCompatibleDC,
  // one CreateCompatibleBitmap and two BitBlt give Objects() 2 and Copies() 2.
  long Objects() const {
    return Of(kGdiCreateCompatibleDC) + Of(kGdiCreateDIBSection) + Of(kGdiCreateCompatibleBitmap) +
           Of(kGdiCreateBitmap) + Of(kGdiCreateSolidBrush);
  }
  long Copies() const { return Of(kGdiBitBlt) + Of(kGdiStretchBlt) + Of(kGdiMaskBlt); }
};

}  // namespace bench_support
