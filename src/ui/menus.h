// Menus: a main menu bar and pop-up menus made of menu items with command
// ids, radio and check items, hidden items, items added at run time,
// shortcuts and owner-draw hooks. The native menu is rebuilt whenever the
// items change.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/component_names.h"
#include "ui/types.h"

namespace ui {

class TCanvas;
class TMenu;
class TBasicAction;

// Shortcuts: a virtual key plus these modifier bits.
inline constexpr WORD scShift = 0x2000;
inline constexpr WORD scCtrl = 0x4000;
inline constexpr WORD scAlt = 0x8000;
std::wstring ShortCutToText(WORD shortcut);
// The shortcut of a key pressed now (modifiers from the keyboard state).
WORD ShortCutOf(WORD key);

using TMenuDrawItemEvent = std::function<void(TComponent* Sender, TCanvas& canvas, RECT rect, bool selected)>;
using TMenuMeasureItemEvent = std::function<void(TComponent* Sender, TCanvas& canvas, int& width, int& height)>;

enum class TFindItemKind { fkCommand, fkHandle, fkShortCut };

class TMenuItem : public TComponent, public IPublished {
  SMS_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  std::wstring Caption() const { return caption_; }
  void SetCaption(const std::wstring& v);
  bool IsSeparator() const { return caption_ == L"-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool RadioItem() const { return radio_; }
  void SetRadioItem(bool v);
  int GroupIndex = 0;
  bool AutoCheck = false;
  WORD ShortCut() const { return shortcut_; }
  void SetShortCut(WORD v);
  std::wstring Hint;
  int ImageIndex = -1;

  UINT Command() const { return command_; }
  // The item's own submenu (nullptr without children).
  HMENU Handle() const { return submenu_; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  TMenuItem* Parent() const { return parent_; }
  int IndexOf(const TMenuItem* item) const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  void Clear();  // frees the children
  TMenuItem* Find(const std::wstring& caption) const;
  TMenu* Menu() const;

  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* action);
  void ActionChanged();

  // AutoCheck and radio grouping, then the action or OnClick.
  virtual void Click();
  TNotifyEvent OnClick;
  TMenuDrawItemEvent OnDrawItem;
  TMenuMeasureItemEvent OnMeasureItem;

  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenu;
  void Changed();
  void Build(HMENU into, bool ownerDraw);
  void DestroySubmenu();
  std::wstring caption_;
  bool checked_ = false, enabled_ = true, visible_ = true, radio_ = false;
  WORD shortcut_ = 0;
  UINT command_;
  HMENU submenu_ = nullptr;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item
  std::vector<TMenuItem*> items_;
  TBasicAction* action_ = nullptr;
};

class TMenu : public TComponent, public IPublished {
  SMS_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  TMenuItem* Items() const { return items_; }
  HMENU Handle();
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool v);
  TMenuItem* FindItem(UINT_PTR value, TFindItemKind kind) const;
  // Runs the item with this shortcut; false when none.
  bool IsShortCut(WORD shortcut);

  // Routing from window messages to the items of every live menu.
  static bool DispatchCommand(UINT command);
  static bool DispatchDrawItem(const DRAWITEMSTRUCT& dis);
  static bool DispatchMeasureItem(MEASUREITEMSTRUCT& mis);
  static void DispatchPopup(HMENU menu);

  void DefineProperties(TPropertyList& list) const override;

 protected:
  friend class TMenuItem;
  // Items changed: rebuild the native menu.
  virtual void MenuChanged();
  virtual HMENU CreateMenuHandle() = 0;
  void Rebuild();
  HMENU handle_ = nullptr;
  bool ownerDraw_ = false;

 private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
  SMS_CLASS(TMainMenu, TMenu)
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}

 protected:
  void MenuChanged() override;
  HMENU CreateMenuHandle() override { return CreateMenu(); }
};

class TPopupMenu : public TMenu {
  SMS_CLASS(TPopupMenu, TMenu)
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  // Shows the menu at a screen point and runs the chosen item.
  virtual void Popup(int x, int y);
  // A key pressed in `control` whose pop-up menu this is: when an entry has
  // this shortcut, the entries are brought up to date (OnPopup, as before
  // showing) and the entry runs if it is enabled. False when no entry has it.
  bool ShortCutFrom(TComponent* control, WORD shortcut);
  TComponent* PopupComponent = nullptr;
  TNotifyEvent OnPopup;

 protected:
  HMENU CreateMenuHandle() override { return CreatePopupMenu(); }
};

}  // namespace ui
