// The menu bar of a skinned window. The form skin takes the window's menu
// away and keeps it here as a row of item objects (TMenuBtn), laid out from
// the skin's start offset, painted from the skin's menu-bar element into the
// skinned non-client area, hit-tested and hover-highlighted. TNCObject is
// the mouse behaviour the caption-area objects share.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/gdi/gdi_handles.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {
class TMainMenu;
class TMenuItem;
}  // namespace ui

namespace skin {

class TSkinData;
class TSkinForm;
class TSkinMenu;

// Object states.
enum : int { kObjectNormal = 1, kObjectPressed = 2, kObjectHot = 3 };

class TNCObject {
 public:
  explicit TNCObject(TSkinMenu* owner) : owner_(owner) {}
  virtual ~TNCObject() = default;
  TNCObject(const TNCObject&) = delete;
  TNCObject& operator=(const TNCObject&) = delete;

  virtual void MouseDown();
  virtual void MouseUp();
  virtual void MouseMove();
  virtual void MouseLeave();
  virtual void Draw() {}

  RECT Rect{};          // window co-ordinates; all 0 for a hidden item
  bool Enabled = true;  // reacts to the mouse; for a bar item: shown
  int State = kObjectNormal;

 protected:
  TSkinMenu* owner_;
};

// One item of the menu bar.
class TMenuBtn : public TNCObject {
 public:
  using TNCObject::TNCObject;
  void Draw() override;

  ui::TMenuItem* MenuItem = nullptr;
  TSkinData* SkinData = nullptr;
  int Index = 0;
  std::wstring Caption;
  bool ItemEnabled = true;  // a disabled item is drawn grey
  HMENU DropDown = nullptr;
  UINT Command = 0;
};

class TSkinMenu {
 public:
  TSkinMenu(TSkinForm* owner, TSkinData* skinData);
  ~TSkinMenu();
  TSkinMenu(const TSkinMenu&) = delete;
  TSkinMenu& operator=(const TSkinMenu&) = delete;

  void SetMainMenu(ui::TMainMenu* menu) { mainMenu_ = menu; }
  ui::TMainMenu* MainMenu() const { return mainMenu_; }
  // The menu the bar shows (the window's own, taken away from it).
  HMENU Menu() const { return menu_; }
  void SetMenu(HMENU menu) { menu_ = menu; }

  // Fills the items from the window's menu (or the one kept) and takes the
  // menu away from the window.
  void BuildItems();
  // As BuildItems, the main menu consulted only for items without text;
  // then the layout.
  void RebuildItems();
  // The item rectangles without painting.
  void Layout();
  // Paints the bar at `barRect` (window co-ordinates) into `dc`.
  void Paint(HDC dc, const RECT& barRect);
  // The first item with a caption whose rectangle holds the point (window
  // co-ordinates), or null.
  TMenuBtn* ItemAtPoint(POINT p) const;
  // Where the first item starts in a bar `barWidth` wide.
  int StartOffset(int barWidth) const;

  const std::vector<std::unique_ptr<TMenuBtn>>& Items() const { return items_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const RECT& BarRect() const { return barRect_; }
  HWND Window() const;
  bool RightToLeft() const;
  // The item under the mouse (hover frame), null for none.
  TNCObject* Hot() const { return hot_; }
  void SetHot(TNCObject* object) { hot_ = object; }
  // Forgets the hot item without drawing (the bar is repainted anyway).
  void ClearHot();
  void DrawItem(const TMenuBtn& item);

 private:
  void Fill(bool rebuild);
  HFONT MenuFont();
  // Item widths in the bar's font: text width + 10, 0 for no text or a
  // hidden item.
  std::vector<int> ItemWidths(HDC dc) const;
  // Each item's cell left and right in bar co-ordinates.
  std::vector<std::pair<int, int>> Cells(HDC dc, int barWidth) const;

  TSkinForm* owner_;
  TSkinData* skinData_;
  ui::TMainMenu* mainMenu_ = nullptr;
  HMENU menu_ = nullptr;
  std::vector<std::unique_ptr<TMenuBtn>> items_;
  RECT barRect_{};
  TOwnedBitmap background_;  // the bar as last painted, no hover frames
  TOwnedBitmap work_;
  ui::TOwnedFont font_;
  bool painting_ = false;
  TNCObject* hot_ = nullptr;
};

}  // namespace skin
