// The control skin families by name ("TSkinButton", "TSkinCheckBox", ...).
// Control assignment decides which family a control gets and asks for it by
// name; each family registers a creator that makes its object and sets it
// up (InitControl for a framework control, InitHwnd for a raw window, or a
// set-up of its own). A family that is not registered leaves the control
// with its own look.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "ui/control.h"

namespace ui {
class TCanvas;
}  // namespace ui

namespace skin {

class TSkinControl;
class TSkinData;
class TSkinForm;

// Everything a creator needs to make and set up one control skin.
struct TFamilySetUp {
  TSkinForm* Form = nullptr;
  TSkinData* SkinData = nullptr;
  ui::TCanvas* Canvas = nullptr;
  // The framework control (owner of the skin), or null for a raw window.
  ui::TControl* Control = nullptr;
  // The raw window; null for a framework control.
  HWND Window = nullptr;
  bool ChangeColor = false;
  // The family's kind field where the assignment sets one (tab kinds,
  // object-image kinds); 0 otherwise.
  int Kind = 0;
  // The single-bar flag of the scroll-bar family.
  bool SingleBar = false;
  // The published property a bit button takes its glyph from ("Glyph"
  // unless the mapping names another).
  std::wstring GlyphProperty = L"Glyph";
};

using TFamilyCreator = std::function<TSkinControl*(const TFamilySetUp&)>;

// Registers (or replaces) a family; returns the creator it replaced.
TFamilyCreator RegisterControlFamily(std::string_view name, TFamilyCreator creator);
bool HasControlFamily(std::string_view name);
// The control skin made and set up, or null when the family is not
// registered (or its creator made nothing).
TSkinControl* CreateControlFamily(std::string_view name, const TFamilySetUp& setUp);

// The usual creator: a T owned by the control (or by nobody for a raw
// window, whose skin the form skin frees), set up by InitControl or
// InitHwnd; `prepare`, when given, sets fields of the new object first.
template <class T>
TFamilyCreator StandardCreator(void (*prepare)(T&, const TFamilySetUp&) = nullptr) {
  return [prepare](const TFamilySetUp& s) -> TSkinControl* {
    T* made = new T(static_cast<base::TComponent*>(s.Control));
    try {
      if (prepare) prepare(*made, s);
      if (s.Window)
        made->InitHwnd(s.Window, s.SkinData, s.Form, s.Canvas);
      else
        made->InitControl(s.Form, s.SkinData, s.ChangeColor, s.Canvas);
    } catch (...) {
      delete made;
      throw;
    }
    return made;
  };
}

}  // namespace skin
