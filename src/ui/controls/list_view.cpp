/*
 * Wraps the Win32 list-view common control, keeping columns and items in its own vectors so they
 * can be replayed into the window whenever the handle is created again. In owner-data mode it
 * keeps only a count and one cached row, which OnData fills on demand. Rows are inserted with
 * callback text and image, so the window asks for each cell through LVN_GETDISPINFOW, and WndProc
 * answers from RowFor. Style bits that cannot change live go through RecreateWnd; DestroyWnd saves
 * the selection so CreateHandleDone can restore it. Selection notifications update itemIndex_ and
 * then fire OnSelectItem and OnChange, in that order.
 */
#include "ui/controls/list_view.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {

// Column 0 is the caption and column n is SubItems[n-1]; for example column 2 reads SubItems[1]. A
// negative column, or one past the sub-items, yields an empty string.
std::wstring TListItem::ColumnText(int column) const {
  if (column == 0) return Caption;
  const size_t i = static_cast<size_t>(column - 1);
  return column > 0 && i < SubItems.size() ? SubItems[i] : std::wstring{};
}

TCustomListView::TCustomListView(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 250, 150);
  SetColor(clWindow);
  SetTabStop(true);
}

TCustomListView::~TCustomListView() { DestroyHandle(); }

void TCustomListView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.SystemClass = WC_LISTVIEWW;
  // Indexed by TViewStyle's order, which must match the names in DefineProperties and the same
  // table in SetViewStyle.
  static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  p.Style |= kViews[static_cast<int>(viewStyle_)] | LVS_SHAREIMAGELISTS;
  if (!multiSelect_) p.Style |= LVS_SINGLESEL;
  if (!hideSelection_) p.Style |= LVS_SHOWSELALWAYS;
  if (ownerData_) p.Style |= LVS_OWNERDATA;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

// Replays state kept while there was no window. Columns go in first, then rows, and the selection
// comes last, because it needs the rows to exist.
void TCustomListView::CreateHandleDone() {
  HWND h = Handle();
  ListView_SetBkColor(h, ColorToRGB(Color()));
  ListView_SetTextBkColor(h, ColorToRGB(Color()));
  UpdateExtendedStyle();
  if (smallImages_) ListView_SetImageList(h, smallImages_->Handle(), LVSIL_SMALL);
  for (int i = 0; i < ColumnCount(); ++i) InsertColumn(i);
  if (ownerData_) {
    ListView_SetItemCountEx(h, itemCount_, LVSICF_NOINVALIDATEALL);
  } else {
    for (size_t i = 0; i < items_.size(); ++i) {
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = static_cast<int>(i);
      // The window stores no text or image of its own and asks through LVN_GETDISPINFOW each time
      // it draws, so an edited TListItem shows up on the next repaint.
      item.pszText = LPSTR_TEXTCALLBACKW;
      item.iImage = I_IMAGECALLBACK;
      SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
}

void TCustomListView::DestroyWnd() {
  // Saves the first selected row before the window goes, so a recreate can restore it; with
  // multi-select only that one row survives.
  itemIndex_ = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
  TWinControl::DestroyWnd();
}

void TCustomListView::UpdateExtendedStyle() {
  if (!HandleAllocated()) return;
  DWORD ex = LVS_EX_DOUBLEBUFFER;
  if (rowSelect_) ex |= LVS_EX_FULLROWSELECT;
  if (gridLines_) ex |= LVS_EX_GRIDLINES;
  ListView_SetExtendedListViewStyle(Handle(), ex);
}

void TCustomListView::InsertColumn(int index) {
  // No bounds check: callers pass indexes within columns_.
  const TListColumn& c = columns_[static_cast<size_t>(index)];
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  col.pszText = const_cast<wchar_t*>(c.Caption.c_str());
  col.cx = c.Width;
  // Ties column index to the iSubItem that GETDISPINFO later passes to ColumnText.
  col.iSubItem = index;
  col.fmt = c.Alignment == TAlignment::taCenter         ? LVCFMT_CENTER
            : c.Alignment == TAlignment::taRightJustify ? LVCFMT_RIGHT
                                                        : LVCFMT_LEFT;
  SendMessageW(Handle(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col));
}

void TCustomListView::AddColumn(const std::wstring& caption, int width, TAlignment alignment) {
  columns_.push_back({caption, width, alignment});
  if (HandleAllocated()) InsertColumn(ColumnCount() - 1);
}

void TCustomListView::ClearColumns() {
  if (HandleAllocated())
    for (int i = ColumnCount() - 1; i >= 0; --i) ListView_DeleteColumn(Handle(), i);
  columns_.clear();
}

TListItem* TCustomListView::AddItem(const std::wstring& caption, std::vector<std::wstring> subItems,
                                    std::intptr_t data) {
  // In owner-data mode rows come only from OnData, so nothing is stored and nullptr is returned.
  if (ownerData_) return nullptr;
  auto item = std::make_unique<TListItem>();
  item->Caption = caption;
  item->SubItems = std::move(subItems);
  item->Data = data;
  item->index_ = static_cast<int>(items_.size());
  items_.push_back(std::move(item));
  if (HandleAllocated()) {
    LVITEMW lv{};
    lv.mask = LVIF_TEXT | LVIF_IMAGE;
    lv.iItem = items_.back()->index_;
    lv.pszText = LPSTR_TEXTCALLBACKW;
    lv.iImage = I_IMAGECALLBACK;
    SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&lv));
  }
  return items_.back().get();
}

TListItem* TCustomListView::Item(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  if (!ownerData_) return items_[static_cast<size_t>(index)].get();
  // Returns the single shared dataItem_, whose contents are replaced on the next RowFor of a
  // different index. The const_casts are needed because RowFor may refill that cache.
  return const_cast<TListItem*>(const_cast<TCustomListView*>(this)->RowFor(index));
}

void TCustomListView::DeleteItem(int index) {
  if (ownerData_ || index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  // Renumbers the items after the removed one so each index_ again equals its position.
  for (size_t i = static_cast<size_t>(index); i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
  if (HandleAllocated()) ListView_DeleteItem(Handle(), index);
}

void TCustomListView::ClearItems() {
  items_.clear();
  itemCount_ = 0;
  // An index_ of -1 empties the one-row cache, so the next RowFor calls OnData again.
  dataItem_.index_ = -1;
  itemIndex_ = -1;
  if (HandleAllocated()) {
    if (ownerData_)
      ListView_SetItemCountEx(Handle(), 0, 0);
    else
      ListView_DeleteAllItems(Handle());
  }
}

// Switching modes drops all rows and the selection, and recreates the window because LVS_OWNERDATA
// is set only at creation.
void TCustomListView::SetOwnerData(bool v) {
  if (v == ownerData_) return;
  items_.clear();
  itemCount_ = 0;
  dataItem_.index_ = -1;
  itemIndex_ = -1;
  ownerData_ = v;
  RecreateWnd();
}

void TCustomListView::SetItemCount(int count) {
  if (!ownerData_) return;
  // Negative counts clamp to 0.
  itemCount_ = std::max(0, count);
  dataItem_.index_ = -1;  // the rows may be different ones now
  if (HandleAllocated()) {
    ListView_SetItemCountEx(Handle(), itemCount_, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
  }
}

int TCustomListView::ItemCount() const { return ownerData_ ? itemCount_ : static_cast<int>(items_.size()); }

const TListItem* TCustomListView::RowFor(int index) {
  if (index < 0 || index >= ItemCount()) return nullptr;
  if (!ownerData_) return items_[static_cast<size_t>(index)].get();
  // A one-row cache: drawing row 7 with four columns asks four times but calls OnData once.
  // Without a handler the row stays empty but is still cached.
  if (dataItem_.index_ != index) {
    dataItem_ = TListItem{};
    dataItem_.index_ = index;
    if (OnData) OnData(this, dataItem_);
  }
  return &dataItem_;
}

std::wstring TCustomListView::CellText(int index, int column) {
  const TListItem* row = RowFor(index);
  return row ? row->ColumnText(column) : std::wstring{};
}

void TCustomListView::SetViewStyle(TViewStyle v) {
  viewStyle_ = v;
  if (HandleAllocated()) {
    static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // Only the LVS_TYPEMASK bits are replaced, so the view changes live without a recreate.
    SetWindowLongPtrW(Handle(), GWL_STYLE, (style & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | kViews[static_cast<int>(v)]);
  }
}
void TCustomListView::SetRowSelect(bool v) {
  rowSelect_ = v;
  UpdateExtendedStyle();
}
void TCustomListView::SetGridLines(bool v) {
  gridLines_ = v;
  UpdateExtendedStyle();
}
void TCustomListView::SetMultiSelect(bool v) {
  multiSelect_ = v;
  // Single-select and show-selection-always are creation styles (see CreateParams), so the window
  // must be rebuilt.
  RecreateWnd();
}
void TCustomListView::SetHideSelection(bool v) {
  hideSelection_ = v;
  RecreateWnd();
}

void TCustomListView::SetSmallImages(TImageList* images) {
  // Moves the free notification from the old list to the new one, so Notification can drop the
  // pointer if the list is destroyed.
  if (smallImages_) smallImages_->RemoveFreeNotification(this);
  smallImages_ = images;
  if (images) images->FreeNotification(this);
  if (HandleAllocated()) ListView_SetImageList(Handle(), images ? images->Handle() : nullptr, LVSIL_SMALL);
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == smallImages_) SetSmallImages(nullptr);
}

int TCustomListView::ItemIndex() {
  // With a window, the first selected row is read live and stored; without one, the stored value
  // is returned.
  if (HandleAllocated()) itemIndex_ = ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
  return itemIndex_;
}

void TCustomListView::SetItemIndex(int index) {
  // Out-of-range values become -1; with 10 rows, SetItemIndex(10) clears the selection. All rows
  // are deselected before the one new row is set.
  if (index < -1 || index >= ItemCount()) index = -1;
  itemIndex_ = index;
  if (!HandleAllocated()) return;
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (index >= 0) ListView_SetItemState(Handle(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

bool TCustomListView::IsSelected(int index) {
  return (ListView_GetItemState(Handle(), index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void TCustomListView::SetSelected(int index, bool value) {
  ListView_SetItemState(Handle(), index, value ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int TCustomListView::SelCount() { return static_cast<int>(ListView_GetSelectedCount(Handle())); }

void TCustomListView::MakeVisible(int index) { ListView_EnsureVisible(Handle(), index, FALSE); }

int TCustomListView::ItemAt(int x, int y) {
  LVHITTESTINFO hit{};
  hit.pt = POINT{x, y};
  // The row under the point, even over a sub-item column, or -1 when the point is not on an item.
  return ListView_SubItemHitTest(Handle(), &hit) >= 0 && (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
}

void TCustomListView::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
    switch (hdr->code) {
      case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(m.LParam);
        const TListItem* row = RowFor(info->item.iItem);
        if (!row) return;
        if (info->item.mask & LVIF_TEXT) {
          // textBuffer_ keeps the string alive after the handler returns, until the next text
          // request overwrites it.
          textBuffer_ = row->ColumnText(info->item.iSubItem);
          // Hand over our own buffer: no copy, and no cut at cchTextMax.
          info->item.pszText = textBuffer_.data();
        }
        // Only column 0 shows the row's ImageIndex; the other columns get -1.
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = info->item.iSubItem == 0 ? row->ImageIndex : -1;
        return;
      }
      case LVN_ITEMCHANGED: {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(m.LParam);
        // Ignores changes that do not toggle the selected bit, such as focus-only changes.
        if (!(nm->uChanged & LVIF_STATE) || !((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED)) return;
        const bool selected = nm->uNewState & LVIS_SELECTED;
        // itemIndex_ follows selections only; a deselect leaves it unchanged.
        if (selected) itemIndex_ = nm->iItem;
        if (OnSelectItem) OnSelectItem(this, nm->iItem >= 0 ? Item(nm->iItem) : nullptr, selected);
        if (OnChange) OnChange(this);
        return;
      }
      case LVN_COLUMNCLICK: {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(m.LParam);
        if (OnColumnClick) OnColumnClick(this, nm->iSubItem);
        return;
      }
      case NM_DBLCLK:
        if (OnDblClick) OnDblClick(this);
        return;
      case NM_CLICK:
        Click();
        return;
      default:
        break;
    }
  }
  TWinControl::WndProc(m);
}

void TCustomListView::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Enumeration("ViewStyle", {L"vsIcon", L"vsSmallIcon", L"vsList", L"vsReport"}, &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle);
  list.Boolean("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect);
  list.Boolean("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines);
  list.Boolean("OwnerData", &TCustomListView::OwnerData, &TCustomListView::SetOwnerData);
  list.Boolean("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect);
}

}  // namespace ui
