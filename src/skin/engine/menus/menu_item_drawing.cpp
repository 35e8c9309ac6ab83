/*
 * Makes the items of a native menu tree owner-drawn for as long as a TOwnerDrawnMenu lives, and
 * paints them from the skin. The constructor keeps each plain item's own type and data and puts in
 * a mark built from the item's entry index; the destructor writes the saved values back. Measure
 * and Draw find items by that mark and refuse anything else. Each object becomes this thread's
 * current one, and PaintMenuItem builds an item off-screen before copying it to the menu's DC.
 */
#include "skin/engine/menus/menu_item_drawing.h"

#include <commctrl.h>

#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "ui/graphics/gdi_scoped.h"

namespace skin {

namespace {

// Top of this thread's stack of open owner-drawn menus; each object keeps the one below it in
// previous_.
thread_local TOwnerDrawnMenu* t_current = nullptr;

COLORREF Resolve(TColor c) { return static_cast<COLORREF>(ResolveWinColor(c)); }

// A mark in the item data that names the entry (the entry's index + 1 in
// the upper half keeps it apart from small framework values).
constexpr ULONG_PTR kMarkBase = 0x5A000000;

// The holder owns the created font and must outlive its selection; when the metrics or the font
// cannot be had, the stock GUI font is used.
HFONT MenuFont(ui::TOwnedFont& holder) {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
    holder.reset(CreateFontIndirectW(&ncm.lfMenuFont));
  return holder ? holder.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

int SystemCommandGlyph(UINT command) {
  // The low four bits of a system command, which the system uses internally, are masked off, so
  // SC_CLOSE with those bits set still gives glyph 3.
  switch (command & 0xFFF0) {
    case SC_RESTORE: return 0;
    case SC_MAXIMIZE: return 1;
    case SC_MINIMIZE: return 2;
    case SC_CLOSE: return 3;
    default: return -1;
  }
}

TOwnerDrawnMenu::TOwnerDrawnMenu(HMENU menu, TSkinData* skinData, TSkinManage* manager, HIMAGELIST glyphs)
    : skinData_(skinData), manager_(manager), glyphs_(glyphs) {
  if (menu) Mark(menu);
  // Objects nest: the newest becomes current, and the destructor restores the previous one only
  // while this one is still on top.
  previous_ = t_current;
  t_current = this;
}

TOwnerDrawnMenu::~TOwnerDrawnMenu() {
  for (const TEntry& e : entries_) {
    if (!IsMenu(e.menu)) continue;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    info.fType = e.type;
    info.dwItemData = e.data;
    SetMenuItemInfoW(e.menu, e.position, TRUE, &info);
  }
  if (t_current == this) t_current = previous_;
}

TOwnerDrawnMenu* TOwnerDrawnMenu::Current() { return t_current; }

void TOwnerDrawnMenu::Mark(HMENU menu) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[81] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 80;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    // Items someone else draws stay theirs.
    if (info.fType & (MFT_OWNERDRAW | MFT_BITMAP)) continue;
    TEntry e{menu, static_cast<UINT>(i), info.wID, info.fType, info.dwItemData, text,
             (info.fType & MFT_SEPARATOR) != 0, info.hSubMenu != nullptr};
    entries_.push_back(e);
    MENUITEMINFOW mark{};
    mark.cbSize = sizeof(mark);
    mark.fMask = MIIM_FTYPE | MIIM_DATA;
    // Separators lose MFT_SEPARATOR so they reach WM_MEASUREITEM and WM_DRAWITEM as owner-drawn
    // items; the entry keeps the flag for Measure and Draw.
    mark.fType = (info.fType & ~static_cast<UINT>(MFT_SEPARATOR)) | MFT_OWNERDRAW;
    // The mark is kMarkBase plus the one-based entry index: the first item marked gets kMarkBase +
    // 1, which Find maps back to entries_[0].
    mark.dwItemData = kMarkBase + entries_.size();
    SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mark);
    if (info.hSubMenu) Mark(info.hSubMenu);
  }
}

const TOwnerDrawnMenu::TEntry* TOwnerDrawnMenu::Find(ULONG_PTR data) const {
  // Rejects kMarkBase itself and anything past the last entry, so item data outside the range is
  // never taken for a mark.
  if (data <= kMarkBase || data > kMarkBase + entries_.size()) return nullptr;
  return &entries_[data - kMarkBase - 1];
}

bool TOwnerDrawnMenu::Measure(HWND window, MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU) return false;
  const TEntry* e = Find(item.itemData);
  if (!e) return false;
  if (e->separator) {
    item.itemWidth = 0;
    item.itemHeight = 8;
    return true;
  }
  HDC dc = GetDC(window);
  ui::TOwnedFont font;
  HGDIOBJ old = SelectObject(dc, MenuFont(font));
  // An empty caption is measured with a blank.
  const std::wstring text = e->text.empty() || e->text == L"&" ? e->text + L" " : e->text;
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  const TDataSkinObject* element = skinData_ ? skinData_->Element(TElementSlot::MenuItem) : nullptr;
  // Text width plus 26 pixels for the glyph column and the margins, plus the skin element's Left;
  // for example, 60-pixel text with Left 4 gives 90.
  item.itemWidth = static_cast<UINT>((r.right - r.left) + 26 + (element ? element->Left : 0));
  item.itemHeight = static_cast<UINT>((r.bottom - r.top) + 4);
  return true;
}

bool TOwnerDrawnMenu::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU) return false;
  const TEntry* e = Find(item.itemData);
  if (!e || !skinData_) return false;
  const HMENU menu = reinterpret_cast<HMENU>(item.hwndItem);
  // The pop-up showing this menu now gets its menu handle.
  if (manager_ && !manager_->FindPopupBitmap(menu)) manager_->SetPopupMenuHandle(menu);
  TMenuItemLook look;
  // A tab splits the caption from the shortcut, for example "Open\tCtrl+O".
  const std::size_t tab = e->text.find(L'\t');
  look.Caption = e->text.substr(0, tab);
  if (tab != std::wstring::npos) look.ShortCut = e->text.substr(tab + 1);
  look.Separator = e->separator;
  look.Selected = (item.itemState & ODS_SELECTED) != 0 && !e->separator;
  look.Disabled = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  look.Checked = (item.itemState & ODS_CHECKED) != 0;
  look.Glyphs = glyphs_;
  look.Glyph = glyphs_ ? SystemCommandGlyph(e->id) : -1;
  PaintMenuItem(item.hDC, item.rcItem, look, skinData_, manager_ ? manager_->FindPopupBitmap(menu) : nullptr);
  return true;
}

void PaintMenuItem(HDC target, const RECT& r, const TMenuItemLook& look, TSkinData* skinData, HBITMAP popupPicture) {
  if (!skinData) return;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  TOwnedBitmap work = CreateDib24(w, h);
  if (!work) return;
  ui::TMemoryDC mem = BitmapDC(work.get(), target);
  if (!mem.Valid()) return;
  HDC dc = mem.Handle();
  const TSkinColours& c = skinData->Colours();
  const RECT cell{0, 0, w, h};

  // Background: the pop-up's picture at the item's place, else the menu
  // colour.
  bool background = false;
  if (popupPicture) {
    ui::TMemoryDC src = BitmapDC(popupPicture, target);
    if (src.Valid()) {
      // The picture covers the whole window; the items sit in its client
      // area.
      POINT origin{0, 0};
      HWND popup = WindowFromDC(target);
      if (popup) {
        RECT wr{};
        GetWindowRect(popup, &wr);
        ClientToScreen(popup, &origin);
        origin.x -= wr.left;
        origin.y -= wr.top;
      }
      BitBlt(dc, 0, 0, w, h, src.Handle(), origin.x + r.left, origin.y + r.top, SRCCOPY);
      background = true;
    }
  }
  if (!background) {
    const ui::TOwnedBrush brush(CreateSolidBrush(Resolve(c.Menu)));
    FillRect(dc, &cell, brush.get());
  }

  const bool selected = look.Selected && !look.Separator;
  if (look.Separator) {
    RECT line{4, 4, w - 4, h};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
  } else {
    const TDataSkinObject* element = skinData->Element(TElementSlot::MenuItem);
    const bool strip = element && element->HasPicture();
    // A selected item gets frame 4 of the 5-frame strip; an unselected one gets frame 1 only when
    // NormalFrame asks for it. Without a picture, only a selected item is filled.
    if (strip && (selected || look.NormalFrame)) {
      DrawSkinElement(dc, cell, element->Bitmap.get(), false, element->Tile == 1, element->Trans != 0, 5,
                      selected ? 4 : 1, element->Margins());
    } else if (selected) {
      const ui::TOwnedBrush brush(CreateSolidBrush(Resolve(c.Hilight)));
      FillRect(dc, &cell, brush.get());
    }
    // Glyph column: a system command's picture, or a check mark.
    if (look.Glyphs && look.Glyph >= 0) {
      int gw = 0, gh = 0;
      ImageList_GetIconSize(look.Glyphs, &gw, &gh);
      ImageList_Draw(look.Glyphs, look.Glyph, dc, 2 + (18 - gw) / 2, (h - gh) / 2, ILD_TRANSPARENT);
    } else if (look.Checked) {
      const ui::TSelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, Resolve(c.ButtonText));
      RECT mark{2, 0, 20, h};
      DrawTextW(dc, L"\u2713", 1, &mark, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ui::TOwnedFont fontHolder;
    const ui::TSelectedObject font(dc, MenuFont(fontHolder));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.Disabled ? GetSysColor(COLOR_GRAYTEXT) : Resolve(selected ? c.HilightText : c.MenuText));
    // Text starts at 22, right of the glyph column, and ends 8 pixels short of the edge, where the
    // shortcut is right-aligned in the same rectangle.
    RECT text{22, 0, w - 8, h};
    // The caption, and the shortcut to the right.
    DrawTextW(dc, look.Caption.c_str(), static_cast<int>(look.Caption.size()), &text, DT_SINGLELINE | DT_VCENTER);
    if (!look.ShortCut.empty())
      DrawTextW(dc, look.ShortCut.c_str(), static_cast<int>(look.ShortCut.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
  BitBlt(target, r.left, r.top, w, h, dc, 0, 0, SRCCOPY);
}

}  // namespace skin
