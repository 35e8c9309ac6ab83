/*
 * The menu bar of a skinned form. Fill copies each top-level item of the window's menu into a
 * TMenuBtn and then detaches the menu from the window, so the system stops drawing it. Layout and
 * Paint both take each item's cell from Cells, which measures captions in the menu font and lines
 * them up from StartOffset, left to right or, on a right-to-left form, right to left. Paint also
 * keeps a caption-free copy of the bar in background_. The TNCObject mouse handlers move the
 * owner's single hot pointer and call Draw, which reaches DrawItem. DrawItem repaints one cell
 * from that copy, so it needs an earlier Paint.
 */
#include "skin/engine/menus/skin_menu.h"

#include <algorithm>

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/win_color.h"
#include "ui/menus.h"

namespace skin {

namespace {

COLORREF Resolve(TColor c) { return static_cast<COLORREF>(ResolveWinColor(c)); }

// DT_CALCRECT makes DrawTextW only compute the text rectangle into the RECT and draw nothing.
constexpr UINT kMeasureFlags = DT_CALCRECT | DT_NOCLIP;  // 0x500
// Single line, centred both ways inside the item's cell.
constexpr UINT kCaptionFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

// ---- TNCObject ------------------------------------------------------------

void TNCObject::MouseDown() {
  // Another hot object is told to leave first, so at most one object shows the hot state. A
  // disabled object still clears the previous one but never becomes hot itself.
  if (owner_->Hot() && owner_->Hot() != this) owner_->Hot()->MouseLeave();
  if (!Enabled) return;
  owner_->SetHot(this);
  State = kObjectPressed;
  Draw();
}

// The hot pointer is left alone; a pressed object goes back to hot while the mouse is still over
// it.
void TNCObject::MouseUp() {
  if (!Enabled) return;
  State = kObjectHot;
  Draw();
}

void TNCObject::MouseMove() {
  // Further moves over the object that is already hot do nothing, so the object is not redrawn on
  // every mouse move.
  if (owner_->Hot() == this) return;
  if (owner_->Hot()) owner_->Hot()->MouseLeave();
  if (!Enabled) return;
  owner_->SetHot(this);
  State = kObjectHot;
  Draw();
}

// This clears the owner's hot pointer without checking that this object is the one it points at.
void TNCObject::MouseLeave() {
  if (!Enabled) return;
  owner_->SetHot(nullptr);
  State = kObjectNormal;
  Draw();
}

void TMenuBtn::Draw() { owner_->DrawItem(*this); }

// ---- TSkinMenu ------------------------------------------------------------

TSkinMenu::TSkinMenu(TSkinForm* owner, TSkinData* skinData) : owner_(owner), skinData_(skinData) {}

// The hot pointer is dropped before the items it may point into are destroyed.
TSkinMenu::~TSkinMenu() {
  hot_ = nullptr;
  items_.clear();
}

HWND TSkinMenu::Window() const { return owner_->Window(); }

bool TSkinMenu::RightToLeft() const { return owner_->RightToLeft(); }

// Only the state is reset; nothing is drawn.
void TSkinMenu::ClearHot() {
  if (hot_) hot_->State = kObjectNormal;
  hot_ = nullptr;
}

void TSkinMenu::BuildItems() { Fill(false); }

void TSkinMenu::RebuildItems() {
  Fill(true);
  Layout();
}

void TSkinMenu::Fill(bool rebuild) {
  const HWND window = Window();
  // A menu still attached to the window replaces the kept one. After the first fill the window has
  // none, so later calls reuse menu_.
  if (HMENU current = GetMenu(window)) menu_ = current;
  if (!menu_) return;
  // When the owner reports a form but no main menu has been set, the existing items stay
  // untouched.
  if (owner_->Form() && !mainMenu_) return;
  // The hot pointer must be cleared before items_ is emptied, since it points at one of them.
  ClearHot();
  items_.clear();
  const int count = GetMenuItemCount(menu_);
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    // Captions are read into an 81-character buffer with cch 80, so longer texts come back cut
    // short.
    wchar_t text[81] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    info.dwTypeData = text;
    info.cch = 80;
    // If the read fails, the item is built from zeroed data: no submenu, command 0, enabled and no
    // caption.
    if (!GetMenuItemInfoW(menu_, static_cast<UINT>(i), TRUE, &info)) {
      info = MENUITEMINFOW{};
      text[0] = L'\0';
    }
    // Owner-drawn and bitmap items carry no text.
    if (info.fType & (MFT_OWNERDRAW | MFT_BITMAP)) text[0] = L'\0';
    auto item = std::make_unique<TMenuBtn>(this);
    item->SkinData = skinData_;
    item->Index = i;
    item->DropDown = info.hSubMenu;
    // Any MFS_GRAYED bit (mask 3) marks the item disabled. For example, fState 0 gives an enabled
    // item.
    item->ItemEnabled = (info.fState & 3) == 0;
    item->Enabled = true;
    item->Command = info.wID;
    item->Caption = text;
    // The framework's item of the same command says what the item shows.
    if (mainMenu_ && (!rebuild || item->Caption.empty()))
      if (ui::TMenuItem* found = mainMenu_->FindItem(info.wID, ui::TFindItemKind::fkCommand)) {
        item->Caption = found->Caption();
        item->ItemEnabled = found->Enabled();
        item->MenuItem = found;
        // The framework item decides the drop-down: it is null when that item has no children,
        // even if the window's menu had a submenu.
        item->DropDown = found->Count() > 0 ? found->Handle() : nullptr;
      }
    items_.push_back(std::move(item));
  }
  ::SetMenu(window, nullptr);
}

// Without a menu-bar element the offset is 6. Otherwise it is the element's Left + 4, or Right + 8
// for right-to-left. Example: Left 10 gives 14, but on a bar 10 wide it falls back to 12.
int TSkinMenu::StartOffset(int barWidth) const {
  const TDataSkinObject* bar = skinData_ ? skinData_->Element(TElementSlot::MenuBar) : nullptr;
  if (!bar) return 6;
  int offset = RightToLeft() ? bar->Right + 8 : bar->Left + 4;
  if (offset > barWidth) offset = 12;
  return offset;
}

// The font is made once from the system's menu font and cached. If creation fails, the stock GUI
// font is returned and creation is tried again on the next call.
HFONT TSkinMenu::MenuFont() {
  if (!font_) {
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
      font_.reset(CreateFontIndirectW(&ncm.lfMenuFont));
  }
  return font_ ? font_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The result is index-aligned with items_.
std::vector<int> TSkinMenu::ItemWidths(HDC dc) const {
  std::vector<int> widths;
  for (const auto& item : items_) {
    int w = 0;
    if (item->Enabled && !item->Caption.empty()) {
      RECT r{0, 0, 0, 0};
      DrawTextW(dc, item->Caption.c_str(), static_cast<int>(item->Caption.size()), &r, kMeasureFlags);
      // Example: a caption measuring 40 pixels gives a width of 50; centring leaves 5 pixels on
      // each side.
      w = (r.right - r.left) + 10;
    }
    widths.push_back(w);
  }
  return widths;
}

// Cells sit back to back and are bar-relative. Example, left to right, with start 4 and widths 50
// and 30: (4,54) and (54,84). Right to left, on a bar 300 wide with start 14: x begins at 286,
// giving (236,286) and (206,236).
std::vector<std::pair<int, int>> TSkinMenu::Cells(HDC dc, int barWidth) const {
  const std::vector<int> widths = ItemWidths(dc);
  std::vector<std::pair<int, int>> cells;
  const bool rtl = RightToLeft();
  const int start = StartOffset(barWidth);
  int x = rtl ? barWidth - start : start;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int w = widths[i];
    // A hidden item gets the cell (0,0) and does not move x.
    if (!items_[i]->Enabled) {
      cells.emplace_back(0, 0);
      continue;
    }
    if (rtl) {
      cells.emplace_back(x - w, x);
      x -= w;
    } else {
      cells.emplace_back(x, x + w);
      x += w;
    }
  }
  return cells;
}

// The bar rectangle lies inside the form's left, top and right borders, in window co-ordinates,
// one menu height tall.
void TSkinMenu::Layout() {
  RECT wr{};
  GetWindowRect(Window(), &wr);
  const RECT bar{owner_->LeftWidth(), owner_->TopHeight(),
                 (wr.right - wr.left) - owner_->RightWidth(), owner_->TopHeight() + owner_->MenuHeight()};
  const int w = bar.right - bar.left, h = bar.bottom - bar.top;
  // If the bar has no area, the item rectangles keep their old values.
  if (w < 1 || h < 1) return;
  // Measuring needs a DC holding the menu font. A memory DC compatible with the screen is used,
  // and the old font is selected back before the DC is deleted.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  const std::vector<std::pair<int, int>> cells = Cells(dc, w);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  barRect_ = bar;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TMenuBtn& item = *items_[i];
    if (!item.Enabled) {
      item.Rect = RECT{0, 0, 0, 0};
      continue;
    }
    // Cells are shifted by the bar's left edge and stop one pixel above the bar's bottom.
    item.Rect = RECT{bar.left + cells[i].first, bar.top, bar.left + cells[i].second, bar.bottom - 1};
  }
}

// The bar is composed in the work bitmap, then copied to dc in one blit.
void TSkinMenu::Paint(HDC dc, const RECT& barRect) {
  const int w = barRect.right - barRect.left, h = barRect.bottom - barRect.top;
  if (w < 1 || h < 1 || !dc) return;
  const RECT r{0, 0, w, h};
  // The work bitmap is reused while its size matches the bar and recreated when the size changes.
  if (!work_ || BitmapSize(work_.get()).cx != w || BitmapSize(work_.get()).cy != h) work_ = CreateDib24(w, h);
  if (!work_) return;
  ui::TMemoryDC mem = BitmapDC(work_.get(), dc);
  if (!mem.Valid()) return;
  HDC m = mem.Handle();

  const TDataSkinObject* element = skinData_ ? skinData_->Element(TElementSlot::MenuBar) : nullptr;
  if (element && element->HasPicture()) {
    // Frame 1 of the element's picture is used for an active form, frame 2 otherwise.
    const int frame = owner_->Active() ? 1 : 2;
    const TMargins margins{element->Left, 0, element->Right, 0};
    // A Tile of 1 draws through DrawSkinElement and any other value through DrawSkinBar; both keep
    // the element's left and right margins.
    if (element->Tile == 1)
      DrawSkinElement(m, r, element->Bitmap.get(), false, true, false, 2, frame, margins);
    else
      DrawSkinBar(m, r, element->Bitmap.get(), false, false, 2, frame, margins);
  } else {
    const ui::TOwnedBrush brush(CreateSolidBrush(Resolve(skinData_ ? skinData_->Colours().Menubar : 0)));
    FillRect(m, &r, brush.get());
  }

  barRect_ = barRect;
  // The copy is taken before any caption is drawn, so DrawItem restores a bare cell and draws the
  // caption itself. The copy is rebuilt on every Paint.
  background_ = CreateDib24(w, h);
  if (background_) {
    ui::TMemoryDC copy = BitmapDC(background_.get(), dc);
    if (copy.Valid()) BitBlt(copy.Handle(), 0, 0, w, h, m, 0, 0, SRCCOPY);
  }

  const ui::TSelectedObject font(m, MenuFont());
  SetBkMode(m, TRANSPARENT);
  // DrawItem returns at once while this flag is set.
  painting_ = true;
  const std::vector<std::pair<int, int>> cells = Cells(m, w);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TMenuBtn& item = *items_[i];
    if (!item.Enabled) {
      item.Rect = RECT{0, 0, 0, 0};
      continue;
    }
    RECT cell{cells[i].first, 0, cells[i].second, h - 1};
    SetTextColor(m, Resolve(item.ItemEnabled ? skinData_->Colours().MenuBarText
                                             : skinData_->Colours().ButtonShadow));
    if (!item.Caption.empty())
      DrawTextW(m, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &cell, kCaptionFlags);
    // The item rectangles are refreshed here as well, so hit testing matches what was just
    // painted.
    item.Rect = RECT{barRect.left + cell.left, barRect.top, barRect.left + cell.right, barRect.bottom - 1};
  }
  painting_ = false;
  BitBlt(dc, barRect.left, barRect.top, w, h, m, 0, 0, SRCCOPY);
}

// This draws straight onto the window DC. Nothing happens before a Paint has produced background_.
void TSkinMenu::DrawItem(const TMenuBtn& item) {
  if (!background_ || painting_) return;
  const HWND window = Window();
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // The cell covers the full bar height, while item.Rect stops one pixel short.
  const RECT cell{item.Rect.left, barRect_.top, item.Rect.right, barRect_.bottom};
  {
    ui::TMemoryDC src = BitmapDC(background_.get(), dc);
    // The source offset turns window co-ordinates into background co-ordinates. Example: bar left
    // 4 and item left 20 give source x 16.
    if (src.Valid())
      BitBlt(dc, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, src.Handle(),
             cell.left - barRect_.left, cell.top - barRect_.top, SRCCOPY);
  }
  // Hot and pressed items get a ButtonHilight frame; a normal item shows only the restored
  // background and its caption.
  if (item.State == kObjectHot || item.State == kObjectPressed) {
    const ui::TOwnedBrush frame(CreateSolidBrush(Resolve(skinData_->Colours().ButtonHilight)));
    FrameRect(dc, &item.Rect, frame.get());
  }
  {
    const ui::TSelectedObject font(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Resolve(item.ItemEnabled ? skinData_->Colours().MenuBarText
                                              : skinData_->Colours().ButtonShadow));
    RECT text{item.Rect.left, barRect_.top, item.Rect.right, barRect_.bottom - 1};
    if (!item.Caption.empty())
      DrawTextW(dc, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &text, kCaptionFlags);
  }
  ReleaseDC(window, dc);
}

// Items without a caption are never hit, and hidden items have empty rectangles.
TMenuBtn* TSkinMenu::ItemAtPoint(POINT p) const {
  for (const auto& item : items_)
    if (!item->Caption.empty() && PtInRect(&item->Rect, p)) return item.get();
  return nullptr;
}

}  // namespace skin
