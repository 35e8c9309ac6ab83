// The data grid: a window of our own that shows the rows of a query through a
// data source, one column per field or per designed column. It keeps its own
// window scroll bars (the skin engine lays its skinned bars over them) and a
// FixedColor for the title row and the row indicator. Only the rows that show
// are read and painted, so a result of any size scrolls at the same cost.
//
// Class names matter: the skin engine recognises grids by "TCustomGrid" and
// the window class is registered as "TDBGrid".
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/db/data_source.h"
#include "core/db/query.h"
#include "ui/controls/std_ctrls.h"
#include "ui/data/dbgrid/bookmark_list.h"
#include "ui/data/dbgrid/grid_columns.h"
#include "ui/data/dbgrid/grid_geometry.h"
#include "ui/graphics/gdi_scoped.h"
#include "ui/win_control.h"

namespace ui {

enum TDBGridOption : unsigned {
  dgEditing = 1u << 0,
  dgAlwaysShowEditor = 1u << 1,
  dgTitles = 1u << 2,
  dgIndicator = 1u << 3,
  dgColumnResize = 1u << 4,  // the user may resize and drag-move columns
  dgColLines = 1u << 5,
  dgRowLines = 1u << 6,
  dgTabs = 1u << 7,
  dgRowSelect = 1u << 8,
  dgAlwaysShowSelection = 1u << 9,
  dgConfirmDelete = 1u << 10,
  dgCancelOnExit = 1u << 11,
  dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;
inline constexpr TDBGridOptions kDefaultDBGridOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize |
                                                        dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                                                        dgCancelOnExit;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

using dbgrid::TColumn;

// Rect is the cell's box on the grid's Canvas; DataCol the column's index.
using TDrawColumnCellEvent =
    std::function<void(TComponent* Sender, const RECT& Rect, int DataCol, TColumn& Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn& Column)>;
using TMovedEvent = std::function<void(TComponent* Sender, int FromIndex, int ToIndex)>;

// What every grid has: its window with scroll bars and border, the colour of
// its fixed cells and its row height.
class TCustomGrid : public TCustomControl {
  SMS_CLASS(TCustomGrid, TCustomControl)
 public:
  explicit TCustomGrid(TComponent* owner);

  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor color);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  // Row height or another size changed.
  virtual void SizeChanged() { Invalidate(); }

 private:
  TColor fixedColor_ = clBtnFace;
  int defaultRowHeight_ = 18;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

class TCustomDBGrid : public TCustomGrid {
  SMS_CLASS(TCustomDBGrid, TCustomGrid)
 public:
  explicit TCustomDBGrid(TComponent* owner);
  ~TCustomDBGrid() override;

  core::db::TDataSource* DataSource() const;
  void SetDataSource(core::db::TDataSource* source);
  core::db::TADOQuery* DataSet() const;

  dbgrid::TDBGridColumns& Columns() { return columns_; }
  // The marked rows of a multi-select grid.
  dbgrid::TBookmarkList& SelectedRows() { return selected_; }

  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions options);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool value) { defaultDrawing_ = value; Invalidate(); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  int TitleRowHeight() const { return titleRowHeight_; }
  void SetTitleRowHeight(int height);

  // The current column (index in Columns).
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);
  // The first display row shown, and the pixels the columns are scrolled by.
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  int HorzOffset() const { return horzOffset_; }
  // Rows that fit whole into the window.
  int VisibleRowCount();

  // Values of the row being painted while OnDrawColumnCell runs, else of the
  // current row. A field the query lacks reads as null / empty.
  const core::db::TFieldValue& RowValue(std::u16string_view fieldName) const;
  std::wstring RowText(std::u16string_view fieldName) const;
  // The display row being painted, -1 outside painting.
  int DrawingRow() const { return drawingRow_; }
  // Draws a cell the grid's own way with the Canvas's brush and font.
  void DefaultDrawColumnCell(const RECT& rect, int dataCol, TColumn& column, TGridDrawState state);

  // The in-place editor of the current cell.
  bool EditorMode() const;
  // Opens the editor on the current cell; false when that cell cannot be edited.
  bool ShowEditor();
  // Closes the editor, writing its text into the row first when `apply`.
  void HideEditor(bool apply);
  TEdit* InplaceEditor() const { return editor_; }

  TDrawColumnCellEvent OnDrawColumnCell;
  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  TMovedEvent OnColumnMoved;

  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;
  void CreateHandleDone() override;
  bool WantsKey(WORD key) override;
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  bool DoKeyPress(wchar_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;
  void SizeChanged() override;

 private:
  class TGridDataLink;
  friend class TGridDataLink;
  struct TDrag;

  // Data link events.
  void LinkActiveChanged();
  void LinkLayoutChanged();
  void LinkDataSetChanged();
  void LinkScrolled();
  void LinkStateChanged();

  dbgrid::TGridGeometry Geometry();
  int RowCount() const;
  int CurrentRow() const;
  void BindColumns();
  void MakeDefaultColumns();
  void LayoutDone();
  void UpdateScrollBars();
  void ShowCurrentRow();
  void Scroll(int bar, int code);
  void SetHorzOffset(int offset);
  void MoveToRow(int row);
  void NavigateTo(int row, TShiftState shift);
  int NextVisibleColumn(int from, int step) const;
  bool CanEditCell() const;
  void ApplyEditor();
  void EditorKeyDown(WORD& key, TShiftState shift);
  void DeleteCurrentRow();
  void ReleaseBuffer();

  void PaintTitles(const dbgrid::TGridGeometry& g);
  void PaintRows(const dbgrid::TGridGeometry& g);
  void PaintIndicator(const RECT& box, int row);
  void PaintLines(const dbgrid::TGridGeometry& g, int lastRowBottom);
  void PaintDragMarker(const dbgrid::TGridGeometry& g);

  std::unique_ptr<TGridDataLink> link_;
  dbgrid::TDBGridColumns columns_;
  dbgrid::TBookmarkList selected_;
  TDBGridOptions options_ = kDefaultDBGridOptions;
  bool defaultDrawing_ = true;
  bool readOnly_ = false;
  int titleRowHeight_ = 18;
  int selectedIndex_ = 0;
  int topRow_ = 0;
  int horzOffset_ = 0;
  int anchorRow_ = -1;  // where a Shift range starts
  int drawingRow_ = -1;
  TEdit* editor_ = nullptr;
  bool editorClosing_ = false;
  std::unique_ptr<TDrag> drag_;
  TOwnedBitmap bufferBitmap_;
  TMemoryDC bufferDc_;  // with bufferBitmap_ selected
  SIZE bufferSize_{0, 0};
};

class TDBGrid : public TCustomDBGrid {
  SMS_CLASS(TDBGrid, TCustomDBGrid)
 public:
  using TCustomDBGrid::TCustomDBGrid;
};

}  // namespace ui
