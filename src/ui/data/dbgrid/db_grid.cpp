/*
 * Implements a grid window with fixed-cell colour, row height and border, and on top of it the
 * data grid. The data grid reads rows through its data link, whose Link* callbacks rebuild default
 * columns, relayout and keep the current row in view. Geometry is rebuilt on each call from the
 * options, client size, row heights, visible columns and scroll state. LayoutDone rebinds columns
 * to fields, clamps the current column and scroll position, updates the scroll bars and repaints.
 * Scrolling goes through SetTopRow and SetHorzOffset, which clamp and apply an open editor's text
 * first. WndProc routes scroll, wheel, size and cursor messages.
 */
#include "ui/data/dbgrid/db_grid.h"

#include <algorithm>

#include "ui/data/dbgrid/db_grid_internal.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"
#include "ui/graphics/gdi_scoped.h"

namespace ui {

RECT ToRect(const dbgrid::TCellBox& box) { return RECT{box.Left, box.Top, box.Right, box.Bottom}; }

// ---------------------------------------------------------------------------
// TCustomGrid

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
  // Defaults: window colour, tab stop and a 320 by 120 size.
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 320, 120);
}

void TCustomGrid::SetFixedColor(TColor color) {
  if (color == fixedColor_) return;
  fixedColor_ = color;
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
  // Heights below one pixel are raised to 1, so 0 becomes 1.
  height = std::max(1, height);
  if (height == defaultRowHeight_) return;
  defaultRowHeight_ = height;
  SizeChanged();
}

void TCustomGrid::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The border is a window style, so the window is rebuilt; CreateParams then adds
  // WS_EX_CLIENTEDGE for bsSingle.
  RecreateWnd();
}

void TCustomGrid::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  // Real window scroll bars: the system hides them while everything fits.
  p.Style |= WS_VSCROLL | WS_HSCROLL;
  if (borderStyle_ == TBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomGrid::DefineProperties(TPropertyList& list) const {
  TCustomControl::DefineProperties(list);
  list.Color("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor);
  list.Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight);
  list.Enumeration("BorderStyle", {L"bsNone", L"bsSingle"}, &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle);
}

// ---------------------------------------------------------------------------
// TCustomDBGrid: data, columns, scrolling

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TCustomGrid(owner), link_(std::make_unique<TGridDataLink>(*this)) {
  // Column edits relayout the grid; mark changes only need a repaint.
  columns_.OnChange = [this] { LayoutDone(); };
  selected_.OnChange = [this] { Invalidate(); };
}

TCustomDBGrid::~TCustomDBGrid() {
  // The editor outlives this body (children go with the base class); it must
  // not call back into a grid that is going away.
  if (editor_) {
    editor_->OnExit = nullptr;
    editor_->OnKeyDown = nullptr;
  }
  // With these cleared, later changes to the columns or marks no longer call LayoutDone or
  // Invalidate.
  columns_.OnChange = nullptr;
  selected_.OnChange = nullptr;
  // Notification checks link_, so once it is reset, removal notices are ignored.
  link_.reset();
  ReleaseBuffer();
}

core::db::TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }

void TCustomDBGrid::SetDataSource(core::db::TDataSource* source) {
  // Free notification is moved from the old source to the new one, so Notification can unhook a
  // source that is freed.
  if (core::db::TDataSource* old = link_->DataSource()) RemoveFreeNotification(old);
  if (source) FreeNotification(source);
  link_->SetDataSource(source);
}

core::db::TADOQuery* TCustomDBGrid::DataSet() const { return link_->DataSet(); }

void TCustomDBGrid::Notification(TComponent* component, TOperation operation) {
  TCustomGrid::Notification(component, operation);
  if (operation == TOperation::opRemove && link_ && component == link_->DataSource()) link_->SetDataSource(nullptr);
}

void TCustomDBGrid::SetOptions(TDBGridOptions options) {
  if (options == options_) return;
  options_ = options;
  // Marks only mean something in multi-select, so dropping that option clears them.
  if (!(options_ & dgMultiSelect)) selected_.Clear();
  // The editor closes without writing its text when editing is switched off; ReadOnly does the
  // same below.
  if (!(options_ & dgEditing)) HideEditor(false);
  LayoutDone();
}

void TCustomDBGrid::SetReadOnly(bool value) {
  readOnly_ = value;
  if (value) HideEditor(false);
}

void TCustomDBGrid::SetTitleRowHeight(int height) {
  height = std::max(1, height);
  if (height == titleRowHeight_) return;
  titleRowHeight_ = height;
  SizeChanged();
}

void TCustomDBGrid::SizeChanged() { LayoutDone(); }

int TCustomDBGrid::RowCount() const {
  const core::db::TADOQuery* q = DataSet();
  return q && q->Active() ? q->DisplayRowCount() : 0;
}

int TCustomDBGrid::CurrentRow() const {
  const core::db::TADOQuery* q = DataSet();
  return q && q->Active() ? q->DisplayRow() : -1;
}

dbgrid::TGridGeometry TCustomDBGrid::Geometry() {
  dbgrid::TGridSpec spec;
  const RECT client = ClientRect();
  spec.ClientWidth = RectWidth(client);
  spec.ClientHeight = RectHeight(client);
  // Each fixed strip gets one pixel more than its content; the default title of 18 takes 19.
  spec.IndicatorWidth = (options_ & dgIndicator) ? kIndicatorWidth + 1 : 0;
  spec.TitleHeight = (options_ & dgTitles) ? titleRowHeight_ + 1 : 0;
  spec.RowHeight = DefaultRowHeight();
  spec.LineWidth = 1;
  spec.HorzOffset = horzOffset_;
  spec.TopRow = topRow_;
  // Only visible columns take space, each paired with its index in Columns.
  std::vector<dbgrid::TShownColumn> shown;
  for (int i = 0; i < columns_.Count(); ++i)
    if (columns_[i].Visible) shown.push_back({i, columns_[i].Width});
  return dbgrid::TGridGeometry(spec, std::move(shown));
}

int TCustomDBGrid::VisibleRowCount() { return Geometry().PageRows(); }

void TCustomDBGrid::MakeDefaultColumns() {
  core::db::TADOQuery* q = DataSet();
  std::vector<std::u16string> names;
  if (q && q->Active())
    for (int i = 0; i < q->FieldCount(); ++i) names.push_back(q->Fields(i).FieldName());
  // Text is measured on a screen DC with the grid's font, so widths work before the grid has a
  // window.
  TCanvas measure(nullptr);
  TClientDC screen;
  measure.SetHandle(screen.Handle());
  measure.Font.Assign(Font());
  auto width = [&](const std::u16string& name) {
    // A column is the wider of kDefaultColumnWidth and its field name's text width plus 8 pixels.
    return std::max(dbgrid::kDefaultColumnWidth, measure.TextWidth(base::text::ToWide(name)) + 8);
  };
  // OnChange is muted during the rebuild so it does not trigger LayoutDone; callers run LayoutDone
  // afterwards.
  auto keep = columns_.OnChange;
  columns_.OnChange = nullptr;
  columns_.RebuildDefault(names, width);
  columns_.OnChange = keep;
  // The canvas lets go of the screen DC before screen, declared after it, is destroyed first.
  measure.SetHandle(nullptr);
}

void TCustomDBGrid::BindColumns() {
  const core::db::TADOQuery* q = DataSet();
  for (int i = 0; i < columns_.Count(); ++i) {
    TColumn& c = columns_[i];
    const core::db::TField* f = q && q->Active() ? q->FindField(c.FieldName) : nullptr;
    // -1 marks a column whose field the query lacks, or any column while no query is active.
    c.FieldIndex = f ? f->Index() : -1;
  }
}

void TCustomDBGrid::LayoutDone() {
  BindColumns();
  // Example: with 3 columns an index of 5 becomes 2; if column 2 is hidden, the next visible one
  // after it is taken, or 0 when there is none.
  if (columns_.Count() == 0) selectedIndex_ = 0;
  else selectedIndex_ = std::clamp(selectedIndex_, 0, columns_.Count() - 1);
  if (selectedIndex_ < columns_.Count() && !columns_[selectedIndex_].Visible)
    selectedIndex_ = std::max(0, NextVisibleColumn(selectedIndex_, 1));
  // Scroll limits depend on the real client size, so they are clamped only once the window exists.
  if (HandleAllocated()) {
    const dbgrid::TGridGeometry g = Geometry();
    horzOffset_ = std::clamp(horzOffset_, 0, g.MaxHorzOffset());
    topRow_ = dbgrid::TGridGeometry::ClampTopRow(topRow_, RowCount(), g.PageRows());
  }
  UpdateScrollBars();
  Invalidate();
}

void TCustomDBGrid::LinkActiveChanged() {
  // A query opened or closed: the editor is discarded, the marks are rebound to the new query and
  // cleared, and the Shift anchor and top row reset.
  HideEditor(false);
  selected_.SetDataSet(DataSet());
  selected_.Clear();
  anchorRow_ = -1;
  topRow_ = 0;
  // Only default columns follow the query's fields; designed columns are kept as they are.
  if (columns_.State() == dbgrid::TColumnsState::csDefault) MakeDefaultColumns();
  LayoutDone();
  ShowCurrentRow();
}

void TCustomDBGrid::LinkLayoutChanged() {
  if (columns_.State() == dbgrid::TColumnsState::csDefault) MakeDefaultColumns();
  LayoutDone();
}

void TCustomDBGrid::LinkDataSetChanged() {
  // Marks of rows that are gone are dropped, and an anchor past the last row is forgotten.
  selected_.Refresh();
  if (anchorRow_ >= RowCount()) anchorRow_ = -1;
  LayoutDone();
  ShowCurrentRow();
}

void TCustomDBGrid::LinkScrolled() {
  ShowCurrentRow();
  Invalidate();
}

void TCustomDBGrid::LinkStateChanged() {
  const core::db::TADOQuery* q = DataSet();
  // When the query has left editing (browse or inactive), or there is none, the editor closes
  // without writing.
  if (!q || q->State() == core::db::TDataSetState::dsBrowse || q->State() == core::db::TDataSetState::dsInactive)
    HideEditor(false);
  Invalidate();
}

void TCustomDBGrid::ShowCurrentRow() {
  if (!HandleAllocated()) return;
  const int row = CurrentRow();
  const dbgrid::TGridGeometry g = Geometry();
  const int top = dbgrid::TGridGeometry::TopRowShowing(row, topRow_, g.PageRows());
  SetTopRow(top);
}

void TCustomDBGrid::SetTopRow(int row) {
  // Without a window the page counts as one row.
  const int page = HandleAllocated() ? Geometry().PageRows() : 1;
  row = dbgrid::TGridGeometry::ClampTopRow(row, RowCount(), page);
  if (row == topRow_) return;
  topRow_ = row;
  // An open editor writes its text into the row before its cell scrolls away.
  if (editor_ && editor_->Visible()) HideEditor(true);
  UpdateScrollBars();
  Invalidate();
}

void TCustomDBGrid::SetHorzOffset(int offset) {
  offset = std::clamp(offset, 0, HandleAllocated() ? Geometry().MaxHorzOffset() : 0);
  if (offset == horzOffset_) return;
  horzOffset_ = offset;
  if (editor_ && editor_->Visible()) HideEditor(true);
  UpdateScrollBars();
  Invalidate();
}

void TCustomDBGrid::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  const dbgrid::TGridGeometry g = Geometry();
  // The vertical bar counts rows and the horizontal one pixels; with 100 rows and 20 per page the
  // range is 0..99 with a page of 20.
  SCROLLINFO v{sizeof(v), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, RowCount() - 1),
               static_cast<UINT>(std::max(1, g.PageRows())), topRow_, 0};
  SetScrollInfo(Handle(), SB_VERT, &v, TRUE);
  SCROLLINFO h{sizeof(h), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, g.TotalWidth() - 1),
               static_cast<UINT>(std::max(1, g.DataWidth())), horzOffset_, 0};
  SetScrollInfo(Handle(), SB_HORZ, &h, TRUE);
}

void TCustomDBGrid::Scroll(int bar, int code) {
  const dbgrid::TGridGeometry g = Geometry();
  const bool vertical = bar == SB_VERT;
  // A line is one row vertically, 20 pixels horizontally.
  const int line = vertical ? 1 : 20;
  const int page = vertical ? std::max(1, g.PageRows()) : std::max(1, g.DataWidth());
  const int pos = vertical ? topRow_ : horzOffset_;
  int next = pos;
  switch (code) {
    case SB_LINEUP: next = pos - line; break;
    case SB_LINEDOWN: next = pos + line; break;
    case SB_PAGEUP: next = pos - page; break;
    case SB_PAGEDOWN: next = pos + page; break;
    case SB_TOP: next = 0; break;
    // The bottom target overshoots on purpose of nothing else: SetTopRow and SetHorzOffset clamp
    // it to the last valid position.
    case SB_BOTTOM: next = vertical ? RowCount() : g.TotalWidth(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // nTrackPos carries the full 32-bit thumb position, unlike the 16-bit one in the message's
      // wParam.
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(Handle(), bar, &si);
      next = si.nTrackPos;
      break;
    }
    // Other codes, such as SB_ENDSCROLL, change nothing.
    default: return;
  }
  if (vertical)
    SetTopRow(next);
  else
    SetHorzOffset(next);
}

void TCustomDBGrid::CreateHandleDone() {
  TCustomGrid::CreateHandleDone();
  // Layout clamps scroll only with a window, so it is redone once the window exists.
  LayoutDone();
  ShowCurrentRow();
}

void TCustomDBGrid::SetSelectedIndex(int index) {
  if (columns_.Count() == 0) return;
  index = std::clamp(index, 0, columns_.Count() - 1);
  if (index == selectedIndex_) return;
  // The editor's text is applied to the old cell before the current column moves.
  if (editor_ && editor_->Visible()) HideEditor(true);
  selectedIndex_ = index;
  if (HandleAllocated()) {
    // Scroll the column into view.
    const dbgrid::TGridGeometry g = Geometry();
    const dbgrid::TCellBox box = g.TitleBox(index);
    // Only a title box with width is scrolled into view.
    if (box.Right > box.Left) {
      const int left = g.Spec().IndicatorWidth;
      // Example: indicator width 12 and box.Left 5 scroll left by 7 pixels; box.Right 350 in a
      // 320-pixel client scrolls right by 30.
      if (box.Left < left) SetHorzOffset(horzOffset_ - (left - box.Left));
      else if (box.Right > g.Spec().ClientWidth) SetHorzOffset(horzOffset_ + box.Right - g.Spec().ClientWidth);
    }
  }
  Invalidate();
}

int TCustomDBGrid::NextVisibleColumn(int from, int step) const {
  // The scan starts one step past from and returns -1 when it leaves the column range.
  for (int i = from + step; i >= 0 && i < columns_.Count(); i += step)
    if (columns_[i].Visible) return i;
  return -1;
}

const core::db::TFieldValue& TCustomDBGrid::RowValue(std::u16string_view fieldName) const {
  // A static null lets every missing case return a reference that outlives the call.
  static const core::db::TFieldValue kNull;
  const core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active()) return kNull;
  // While a cell is painted the painted row is read, otherwise the query's current row.
  const int row = drawingRow_ >= 0 ? drawingRow_ : q->DisplayRow();
  const core::db::TField* f = q->FindField(fieldName);
  if (!f || row < 0 || row >= q->DisplayRowCount()) return kNull;
  return q->DisplayValue(row, f->Index());
}

std::wstring TCustomDBGrid::RowText(std::u16string_view fieldName) const {
  const core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active()) return {};
  const int row = drawingRow_ >= 0 ? drawingRow_ : q->DisplayRow();
  const core::db::TField* f = q->FindField(fieldName);
  if (!f || row < 0 || row >= q->DisplayRowCount()) return {};
  return base::text::ToWide(q->DisplayText(row, f->Index()));
}

void TCustomDBGrid::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
      // LParam 0 means the window's own scroll bars sent it; messages from scroll bar controls go
      // to the base class.
      if (m.LParam == 0) {
        Scroll(m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(m.WParam));
        m.Result = 0;
        return;
      }
      break;
    case WM_MOUSEWHEEL: {
      // Example: a delta of 240 is 2 notches and moves the top row up 6 rows; a delta under
      // WHEEL_DELTA gives 0 notches.
      const int notches = GET_WHEEL_DELTA_WPARAM(m.WParam) / WHEEL_DELTA;
      SetTopRow(topRow_ - notches * 3);
      m.Result = 0;
      return;
    }
    case WM_SIZE:
      // The base class runs first so the new client size is in place before the relayout.
      TCustomGrid::WndProc(m);
      LayoutDone();
      return;
    case WM_ERASEBKGND:
      m.Result = 1;  // Paint covers the whole client area
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Focus changes the look, so the grid repaints and the message still reaches the base class.
      Invalidate();
      break;
    case WM_SETCURSOR:
      if (LOWORD(m.LParam) == HTCLIENT && (options_ & dgColumnResize)) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(Handle(), &p);
        const dbgrid::TGridHit hit = Geometry().HitTest(p.x, p.y, RowCount());
        // The size cursor stays during a resize drag even after the pointer leaves the column
        // border.
        if ((drag_ && drag_->kind == TDrag::Kind::Resize) || hit.ResizeColumn >= 0) {
          ::SetCursor(CursorHandle(crSizeWE));
          m.Result = 1;
          return;
        }
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing the mouse capture to another window ends any drag.
      if (drag_ && reinterpret_cast<HWND>(m.LParam) != Handle()) {
        drag_.reset();
        Invalidate();
      }
      break;
    default:
      break;
  }
  TCustomGrid::WndProc(m);
}

void TCustomDBGrid::DefineProperties(TPropertyList& list) const {
  TCustomGrid::DefineProperties(list);
  // Names follow TDBGridOption's bits, from dgEditing at bit 0 to dgMultiSelect at bit 12.
  static const std::vector<std::wstring> options{
      L"dgEditing",     L"dgAlwaysShowEditor", L"dgTitles", L"dgIndicator",          L"dgColumnResize",
      L"dgColLines",    L"dgRowLines",         L"dgTabs",   L"dgRowSelect",          L"dgAlwaysShowSelection",
      L"dgConfirmDelete", L"dgCancelOnExit",   L"dgMultiSelect"};
  list.Set<TCustomDBGrid>("Options", options, [](const TCustomDBGrid& g) { return g.Options(); },
                          [](TCustomDBGrid& g, std::int64_t v) { g.SetOptions(static_cast<TDBGridOptions>(v)); });
  list.Boolean("DefaultDrawing", &TCustomDBGrid::DefaultDrawing, &TCustomDBGrid::SetDefaultDrawing);
  list.Boolean("ReadOnly", &TCustomDBGrid::ReadOnly, &TCustomDBGrid::SetReadOnly);
  // DataSource is given only a getter here.
  list.Object<TCustomDBGrid>("DataSource",
                             [](const TCustomDBGrid& g) { return TObjectRef{g.DataSource(), nullptr}; });
}

}  // namespace ui
