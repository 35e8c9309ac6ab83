// Painting: into an off-screen bitmap of the client's size, then one copy to
// the window, so that scrolling does not flicker. Only the rows and columns
// in view are read from the query.
#include <algorithm>

#include "ui/data/dbgrid/db_grid.h"
#include "ui/data/dbgrid/db_grid_internal.h"
#include "ui/graphics/canvas.h"
#include "base/text/encoding.h"

namespace ui {
namespace {

UINT AlignmentFormat(gridlayout::TAlignment a) {
  switch (a) {
    case gridlayout::TAlignment::taRightJustify: return DT_RIGHT;
    case gridlayout::TAlignment::taCenter: return DT_CENTER;
    // taLeftJustify and any other value draw left-aligned.
    default: return DT_LEFT;
  }
}

// A raised 3-D edge, as fixed cells have.
void RaisedEdge(TCanvas& c, const RECT& r) {
  c.Pen.Color = clBtnHighlight;
  // Highlight goes along the left and top edges, shadow along the right and bottom, each inset one
  // pixel at the far end.
  c.MoveTo(r.left, r.bottom - 1);
  c.LineTo(r.left, r.top);
  c.LineTo(r.right, r.top);
  c.Pen.Color = clBtnShadow;
  c.MoveTo(r.right - 1, r.top);
  c.LineTo(r.right - 1, r.bottom - 1);
  c.LineTo(r.left - 1, r.bottom - 1);
}

// Restricts drawing to one cell, so an owner-drawn cell cannot spill.
class TCellClip {
 public:
  // SelectClipRgn copies the region into the DC, so the region can be freed when the constructor
  // ends.
  TCellClip(HDC dc, const RECT& r) : dc_(dc) {
    const TOwnedRegion region(CreateRectRgnIndirect(&r));
    SelectClipRgn(dc_, region.get());
  }
  // Clipping is removed entirely rather than restored. Nesting two clips would lose the outer one.
  ~TCellClip() { SelectClipRgn(dc_, nullptr); }
  TCellClip(const TCellClip&) = delete;
  TCellClip& operator=(const TCellClip&) = delete;

 private:
  HDC dc_;
};

}  // namespace

void TCustomDBGrid::ReleaseBuffer() {
  bufferDc_ = TMemoryDC();  // selects the bitmap out before it goes
  bufferBitmap_.reset();
  bufferSize_ = SIZE{0, 0};
}

void TCustomDBGrid::Paint() {
  TCanvas& canvas = Canvas();
  HDC target = canvas.Handle();
  const RECT client = ClientRect();
  const int w = std::max(1, RectWidth(client));
  const int h = std::max(1, RectHeight(client));
  // The buffer only grows. Shrinking the window keeps the larger bitmap, while widening from
  // 800×600 to 900×600 rebuilds it. Sizes are floored at 1, so a zero-size client still gets a
  // valid bitmap.
  if (!bufferDc_.Handle() || bufferSize_.cx < w || bufferSize_.cy < h) {
    ReleaseBuffer();
    bufferBitmap_.reset(CreateCompatibleBitmap(target, w, h));
    bufferDc_ = TMemoryDC(target, bufferBitmap_.get());
    bufferSize_ = SIZE{w, h};
  }
  // All painting below goes to the memory DC through the same canvas. The window DC is put back
  // before the final copy.
  canvas.SetHandle(bufferDc_.Handle());
  canvas.Font.Assign(Font());
  try {
    const dbgrid::TGridGeometry g = Geometry();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(client);
    PaintRows(g);
    PaintTitles(g);
    PaintDragMarker(g);
  } catch (...) {
    // If a paint step throws, `drawingRow_` is cleared and the canvas is pointed back at the
    // window DC. Otherwise later draws would hit the buffer or read the wrong row.
    drawingRow_ = -1;
    canvas.SetHandle(target);
    throw;
  }
  canvas.SetHandle(target);
  // Only the client-sized part of a possibly larger buffer is copied.
  BitBlt(target, 0, 0, w, h, bufferDc_.Handle(), 0, 0, SRCCOPY);
}

void TCustomDBGrid::PaintTitles(const dbgrid::TGridGeometry& g) {
  TCanvas& c = Canvas();
  const int titleHeight = g.Spec().TitleHeight;
  // A grid without a title row draws neither the corner nor any title.
  if (titleHeight <= 0) return;
  c.Brush.Color = FixedColor();
  c.Font.SetColor(clBtnText);
  const int indicator = g.Spec().IndicatorWidth;
  if (indicator > 0) {
    const RECT corner{0, 0, indicator, titleHeight};
    c.FillRect(corner);
    RaisedEdge(c, corner);
  }
  for (const auto& [column, box] : g.ColumnsInView()) {
    RECT r = ToRect(box);
    r.right += 1;  // the title's edge covers the column line
    // Columns scrolled partly under the indicator are cut at its edge. One scrolled fully under it
    // is skipped.
    r.left = std::max<LONG>(r.left, indicator);
    if (r.right <= r.left) continue;
    TCellClip clip(c.Handle(), r);
    c.Brush.Color = FixedColor();
    c.FillRect(r);
    RaisedEdge(c, RECT{box.Left, box.Top, box.Right + 1, box.Bottom});
    RECT textBox{box.Left + 2, box.Top, box.Right - 2, box.Bottom};
    const TColumn& col = columns_[column.Column];
    SetBkMode(c.Handle(), TRANSPARENT);
    // A title with its own font colour overrides the fixed-cell text colour just for that title.
    c.Font.SetColor(col.Title.FontColorSet ? static_cast<TColor>(col.Title.FontColor) : clBtnText);
    c.Font.SetStyle(col.Title.Bold ? TFontStyles{fsBold} : TFontStyles{0});
    c.DrawText(textBox, base::text::ToWide(col.Title.Caption),
               AlignmentFormat(col.Title.Alignment) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  // Bold titles leave the canvas font changed, so its style is reset to the grid's before rows or
  // lines are drawn later.
  c.Font.SetStyle(Font().Style());
}

void TCustomDBGrid::PaintIndicator(const RECT& box, int row) {
  TCanvas& c = Canvas();
  c.Brush.Color = FixedColor();
  c.FillRect(box);
  RaisedEdge(c, box);
  const core::db::TADOQuery* q = DataSet();
  // Rows other than the current one get no state glyph. They get at most the selection dot.
  if (!q || row != q->DisplayRow()) {
    if ((options_ & dgMultiSelect) && q) {
      const auto b = q->DisplayBookmark(row);
      if (b && selected_.Contains(*b)) {
        // A small dot marks a selected row that is not the current one.
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        c.Brush.Color = clBlack;
        // The dot is 3×3 pixels, from cx−1 up to cx+2 exclusive.
        c.FillRect(RECT{cx - 1, cy - 1, cx + 2, cy + 2});
      }
    }
    return;
  }
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  c.Brush.Color = clBlack;
  c.Pen.Color = clBlack;
  switch (q->State()) {
    case core::db::TDataSetState::dsInsert:  // a star-like cross for a new row
      c.MoveTo(cx - 3, cy);
      c.LineTo(cx + 4, cy);
      c.MoveTo(cx, cy - 3);
      c.LineTo(cx, cy + 4);
      break;
    case core::db::TDataSetState::dsEdit:  // an I-beam for a row being changed
      c.MoveTo(cx, cy - 4);
      c.LineTo(cx, cy + 5);
      c.MoveTo(cx - 2, cy - 4);
      c.LineTo(cx + 3, cy - 4);
      c.MoveTo(cx - 2, cy + 4);
      c.LineTo(cx + 3, cy + 4);
      break;
    default:  // a triangle pointing at the current row
      // Four vertical strokes shrink from seven pixels to one as they step right, which forms a
      // right-pointing triangle.
      for (int i = 0; i < 4; ++i) {
        c.MoveTo(cx - 2 + i, cy - 3 + i);
        c.LineTo(cx - 2 + i, cy + 4 - i);
      }
      break;
  }
}

void TCustomDBGrid::PaintRows(const dbgrid::TGridGeometry& g) {
  TCanvas& c = Canvas();
  const core::db::TADOQuery* q = DataSet();
  const int rows = RowCount();
  const int first = g.Spec().TopRow;
  const int last = std::min(rows, first + g.PaintRows());
  const int current = CurrentRow();
  const bool focused = Focused() || (editor_ && editor_->Focused());
  const auto columns = g.ColumnsInView();
  const int indicator = g.Spec().IndicatorWidth;
  const bool multi = (options_ & dgMultiSelect) != 0;
  // Starts at the title height, so with no rows in view the column lines end under the titles.
  int bottom = g.Spec().TitleHeight;
  for (int row = first; row < last; ++row) {
    const int top = g.RowTop(row);
    // After the loop, `bottom` is the lower edge of the last painted row including its grid line.
    // PaintLines draws down to it.
    bottom = top + g.Spec().RowHeight + g.Spec().LineWidth;
    const auto bookmark = q->DisplayBookmark(row);
    const bool marked = multi && bookmark && selected_.Contains(*bookmark);
    for (const auto& [shown, titleBox] : columns) {
      TColumn& col = columns_[shown.Column];
      RECT r{titleBox.Left, top, titleBox.Right, top + g.Spec().RowHeight};
      TGridDrawState state = 0;
      const bool currentCell = row == current && ((options_ & dgRowSelect) || shown.Column == selectedIndex_);
      // Multi-selected rows are always highlighted. The current cell is highlighted only when
      // focused, or with dgAlwaysShowSelection, or in a row-select grid.
      if (marked || (currentCell && (focused || (options_ & dgAlwaysShowSelection) || (options_ & dgRowSelect))))
        state |= gdSelected;
      if (currentCell && focused) state |= gdFocused;
      RECT clipBox = r;
      clipBox.left = std::max<LONG>(clipBox.left, indicator);
      if (clipBox.right <= clipBox.left) continue;
      TCellClip clip(c.Handle(), clipBox);
      c.Font.SetColor(Font().Color());
      if (state & gdSelected) {
        c.Brush.Color = clHighlight;
        c.Font.SetColor(clHighlightText);
      } else {
        c.Brush.Color = col.Color;
      }
      c.Brush.Style = TBrushStyle::bsSolid;
      // Set for the duration of the draw, so DefaultDrawColumnCell reads this row's text rather
      // than the current row's.
      drawingRow_ = row;
      // Default drawing runs first when enabled or when there is no handler. A handler then draws
      // on top, or alone when default drawing is off.
      if (defaultDrawing_ || !OnDrawColumnCell) DefaultDrawColumnCell(r, shown.Column, col, state);
      if (OnDrawColumnCell) OnDrawColumnCell(this, r, shown.Column, col, state);
      drawingRow_ = -1;
      // The dotted focus frame is skipped in row-select grids and while the editor covers the
      // cell.
      if ((state & gdFocused) && !(options_ & dgRowSelect) && !EditorMode()) c.DrawFocusRect(r);
    }
    // The indicator is drawn after the cells, so nothing scrolled left overlaps it. It is one
    // pixel taller so its edge meets the row line.
    if (indicator > 0) PaintIndicator(RECT{0, top, indicator, top + g.Spec().RowHeight + 1}, row);
  }
  PaintLines(g, bottom);
}

void TCustomDBGrid::PaintLines(const dbgrid::TGridGeometry& g, int lastRowBottom) {
  TCanvas& c = Canvas();
  c.Pen.Color = kGridLineColor;
  const int indicator = g.Spec().IndicatorWidth;
  const int titleHeight = g.Spec().TitleHeight;
  if (options_ & dgColLines) {
    for (const auto& [shown, box] : g.ColumnsInView()) {
      if (box.Right < indicator) continue;
      c.MoveTo(box.Right, titleHeight);
      c.LineTo(box.Right, lastRowBottom);
    }
  }
  if (options_ & dgRowLines) {
    // Row lines end at the last column's right edge or the client's edge, whichever comes first.
    const int right = std::min(g.Spec().ClientWidth, indicator - g.Spec().HorzOffset + g.TotalWidth());
    // The first line sits one row height below the titles, then every row pitch down to the last
    // painted row.
    for (int y = titleHeight + g.Spec().RowHeight; y < lastRowBottom; y += g.RowPitch()) {
      c.MoveTo(indicator, y);
      c.LineTo(right, y);
    }
  }
}

void TCustomDBGrid::PaintDragMarker(const dbgrid::TGridGeometry& g) {
  if (!drag_ || drag_->kind != TDrag::Kind::Move) return;
  const int position = g.DropPosition(drag_->dropX);
  // Adds each visible column's width plus one line pixel before the drop position, starting from
  // the scrolled left edge.
  int x = g.Spec().IndicatorWidth - g.Spec().HorzOffset;
  int seen = 0;
  for (int i = 0; i < columns_.Count() && seen < position; ++i)
    if (columns_[i].Visible) {
      x += columns_[i].Width + 1;
      ++seen;
    }
  TCanvas& c = Canvas();
  c.Brush.Color = clHighlight;
  // The marker is three pixels wide, centred on the line just left of the drop point, and runs the
  // full client height.
  c.FillRect(RECT{x - 2, 0, x + 1, g.Spec().ClientHeight});
}

void TCustomDBGrid::DefaultDrawColumnCell(const RECT& rect, int, TColumn& column, TGridDrawState) {
  TCanvas& c = Canvas();
  c.FillRect(rect);
  const core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active() || column.FieldIndex < 0 || column.FieldIndex >= q->FieldCount()) return;
  // Outside a row paint, the cell draws the query's current row.
  const int row = drawingRow_ >= 0 ? drawingRow_ : q->DisplayRow();
  if (row < 0 || row >= q->DisplayRowCount()) return;
  const std::wstring text = base::text::ToWide(q->DisplayText(row, column.FieldIndex));
  RECT box{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom};
  SetBkMode(c.Handle(), TRANSPARENT);
  c.DrawText(box, text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace ui
