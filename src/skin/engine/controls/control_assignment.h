// Control assignment: which control skin each control of a skinned window
// gets, or whether it keeps its own look. A framework form's controls go
// through the exclusion tests, the application's OnSkinControl, the skin
// data's Skin3rd class-name rows and then the built-in chain of class tests,
// each gated by one member of the skin data's SkinControls; raw child
// windows are mapped by their Win32 class name and style. Menus get their
// items hooked for owner drawing.
#pragma once

#include <windows.h>

#include <string>

namespace base {
class TComponent;
}
namespace ui {
class TControl;
class TCustomForm;
class TMenuItem;
class TWinControl;
}  // namespace ui

namespace skin {

class TSkinData;
class TSkinForm;
struct TFamilySetUp;

class TControlAssignment {
 public:
  TControlAssignment(TSkinForm& form, TSkinData& skinData) : form_(form), data_(skinData) {}

  // The walk over a framework form's controls at the start of skinning.
  void SkinFormControls(ui::TWinControl* form);
  // One control (recursing into some containers); `parent` is the form or
  // container it was reached from.
  void SkinVCLControl(ui::TControl* control, ui::TControl* parent);
  // The Skin3rd mapping; true when a row matched, whether or not a skin was
  // made.
  bool Skin3rdControl(const std::wstring& className, ui::TControl* control);
  void SkinChildren(ui::TWinControl* container);
  void SkinComponents(base::TComponent* component);
  // Raw windows.
  void SkinChildWindows(HWND window);
  void SkinNativeWindow(HWND window);
  // Owner drawing of menus.
  void SkinPopupMenus(base::TComponent* component, bool enable);
  void HookMainMenus(ui::TCustomForm* form, bool enable);
  void HookMenuItems(ui::TMenuItem* item, bool enable);

  // Whether the control answers the skin query or has a listed skin.
  bool AlreadySkinned(ui::TControl* control) const;

 private:
  bool Gate(int member) const;
  bool HasTabElement() const;
  // Makes family `name` for the control; false when nothing was made.
  bool Make(const char* name, ui::TControl* control, bool changeColor, int kind = 0);
  bool MakeRaw(const char* name, HWND window);
  bool Create(const char* name, TFamilySetUp& setUp);
  bool ScrollCapable(ui::TControl* control) const;

  TSkinForm& form_;
  TSkinData& data_;
};

}  // namespace skin
