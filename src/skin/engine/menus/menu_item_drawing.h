// Owner drawing of the items of the menus a skinned window opens itself
// (the menu bar's drop-downs and the skinned system menu). While a menu is
// open its items are marked owner-drawn; the window's WM_MEASUREITEM and
// WM_DRAWITEM then size and paint them from the skin: the pop-up's
// background picture, the selected-item colour, the menu text colours,
// glyphs for the system commands. The marks come off when the menu closes,
// so the menu is the window's own again afterwards.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace skin {

class TSkinData;
class TSkinManage;

class TOwnerDrawnMenu {
 public:
  // Marks every item of `menu`, submenus included. `glyphs` (may be null)
  // gives the system commands their pictures.
  TOwnerDrawnMenu(HMENU menu, TSkinData* skinData, TSkinManage* manager, HIMAGELIST glyphs);
  ~TOwnerDrawnMenu();
  TOwnerDrawnMenu(const TOwnerDrawnMenu&) = delete;
  TOwnerDrawnMenu& operator=(const TOwnerDrawnMenu&) = delete;

  // Answers the window's message for one of the marked items; false for
  // anything else.
  bool Measure(HWND window, MEASUREITEMSTRUCT& item) const;
  bool Draw(const DRAWITEMSTRUCT& item) const;
  std::size_t MarkedCount() const { return entries_.size(); }

  // The owner-drawn menu of this thread now open (null for none).
  static TOwnerDrawnMenu* Current();

 private:
  struct TEntry {
    HMENU menu;
    UINT position;
    UINT id;
    UINT type;        // the item's own type, given back
    ULONG_PTR data;   // the item's own data, given back
    std::wstring text;
    bool separator;
    bool popup;
  };
  void Mark(HMENU menu);
  const TEntry* Find(ULONG_PTR data) const;

  TSkinData* skinData_;
  TSkinManage* manager_;
  HIMAGELIST glyphs_;
  std::vector<TEntry> entries_;
  TOwnerDrawnMenu* previous_ = nullptr;
};

// How one menu item is to look.
struct TMenuItemLook {
  std::wstring Caption;
  std::wstring ShortCut;  // drawn to the right (empty for none)
  bool Separator = false;
  bool Selected = false;
  bool Disabled = false;
  bool Checked = false;
  // Items that are not selected show frame 1 of the skin's menu-item strip
  // too (the framework's items); otherwise only the background.
  bool NormalFrame = false;
  HIMAGELIST Glyphs = nullptr;
  int Glyph = -1;
};

// Paints the item into `rect` of `target`: the pop-up's picture behind it
// (`popupPicture`, may be null: the skin's menu colour then), the skin's
// menu-item frame, glyph or check mark, caption and shortcut. Drawn
// off-screen first, so the item never flickers.
void PaintMenuItem(HDC target, const RECT& rect, const TMenuItemLook& look, TSkinData* skinData,
                   HBITMAP popupPicture);

// The glyph of a system command in the skin's menu glyphs (-1 for none).
int SystemCommandGlyph(UINT command);

}  // namespace skin
