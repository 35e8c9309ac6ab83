// Mouse, keyboard and the in-place editor.
#include <algorithm>

#include "ui/data/dbgrid/db_grid.h"
#include "ui/data/dbgrid/db_grid_internal.h"
#include "ui/seams/message_box.h"
#include "base/text/encoding.h"

namespace ui {

// ---------------------------------------------------------------------------
// Moving and marking rows

void TCustomDBGrid::MoveToRow(int row) {
  // Leaves the row first, committing any open in-place edit, so the edited text reaches the query
  // before it moves; this happens even when the target is already the current row. A negative row
  // or an inactive query changes nothing. `row` is zero-based, and SetRecNo takes it plus one.
  core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active() || row < 0) return;
  if (editor_ && editor_->Visible()) HideEditor(true);
  if (row == q->DisplayRow()) return;
  // Leaving a changed row posts it (the query does so before it moves).
  q->SetRecNo(row + 1);
}

void TCustomDBGrid::NavigateTo(int row, TShiftState shift) {
  core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active()) return;
  const int from = q->DisplayRow();
  // Leaving a row being edited saves it first, so that `row` counts the rows
  // as they stand afterwards: an untouched new row is dropped, and the rows
  // below it move up by one.
  if (q->State() == core::db::TDataSetState::dsEdit || q->State() == core::db::TDataSetState::dsInsert) {
    if (q->Modified()) {
      q->Post();
    } else {
      // Cancelling an unmodified inserted row removes it. A target below it is counted one lower.
      // For example, from 2 to 5 lands on what was row 6 before the cancel, now row 5.
      if (q->State() == core::db::TDataSetState::dsInsert && row > from) --row;
      q->Cancel();
    }
  }
  // Nothing is clamped or moved on an empty result, so `RecordCount() - 1` is never below zero in
  // the clamp below.
  if (q->IsEmpty()) return;
  // Page keys and Ctrl+End can pass rows past either end. They are pinned to the first or last row
  // here.
  row = std::clamp(row, 0, q->RecordCount() - 1);
  MoveToRow(row);
  if (options_ & dgMultiSelect) {
    if (shift & ssShift) {
      // A shift-extended selection keeps its anchor across key presses. The first shifted move
      // anchors at the row it started from.
      if (anchorRow_ < 0) anchorRow_ = from;
      selected_.Clear();
      // The range is taken to the row the query actually reached, which may differ from `row`
      // after the clamp.
      selected_.SelectRange(anchorRow_, q->DisplayRow());
    } else {
      // An unshifted move in a multi-select grid drops the whole selection and forgets the anchor.
      selected_.Clear();
      anchorRow_ = -1;
    }
  }
  ShowCurrentRow();
}

// ---------------------------------------------------------------------------
// Mouse

void TCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (CanFocus() && !Focused()) SetFocus();
  const dbgrid::TGridGeometry g = Geometry();
  // Hit testing runs on a fresh geometry snapshot, so it matches what the last paint laid out for
  // the current scroll and column widths.
  const dbgrid::TGridHit hit = g.HitTest(x, y, RowCount());
  if (button == TMouseButton::mbLeft && hit.Area == dbgrid::TGridArea::Title) {
    // A left press on the title row starts a drag record as a plain press. MouseMove may turn it
    // into a move, or it starts as a resize when it lands on a column edge.
    drag_ = std::make_unique<TDrag>();
    drag_->startX = x;
    drag_->dropX = x;
    if (hit.ResizeColumn >= 0 && (options_ & dgColumnResize)) {
      drag_->kind = TDrag::Kind::Resize;
      drag_->column = hit.ResizeColumn;
      // The starting width is kept so the resize follows the pointer's distance from `startX`, not
      // its absolute position.
      drag_->startWidth = columns_[hit.ResizeColumn].Width;
    } else {
      drag_->column = hit.Column;
    }
    // The mouse is captured so MouseMove and MouseUp still arrive when the pointer leaves the grid
    // mid-drag.
    SetCapture(Handle());
  } else if (hit.Area == dbgrid::TGridArea::Cell || hit.Area == dbgrid::TGridArea::Indicator) {
    core::db::TADOQuery* q = DataSet();
    // The row before the click is read first, because MoveToRow changes it and Shift+click anchors
    // at the old row.
    const int from = CurrentRow();
    if (hit.Column >= 0) SetSelectedIndex(hit.Column);
    MoveToRow(hit.Row);
    if (q && q->Active() && (options_ & dgMultiSelect) && button == TMouseButton::mbLeft) {
      if (shift & ssShift) {
        // With no anchor and no current row, the clicked row anchors the range itself.
        if (anchorRow_ < 0) anchorRow_ = from < 0 ? hit.Row : from;
        // Shift alone replaces the selection with the range. Ctrl+Shift adds the range to what is
        // already selected.
        if (!(shift & ssCtrl)) selected_.Clear();
        selected_.SelectRange(anchorRow_, hit.Row);
      } else if (shift & ssCtrl) {
        // Ctrl+click toggles only the clicked row, found by its bookmark. It then becomes the
        // anchor for a later Shift+click.
        if (auto b = q->DisplayBookmark(hit.Row)) selected_.Toggle(*b);
        anchorRow_ = hit.Row;
      } else {
        selected_.Clear();
        selected_.SetCurrentRowSelected(true);
        anchorRow_ = hit.Row;
      }
    }
    if (button == TMouseButton::mbLeft && hit.Column >= 0 && OnCellClick) OnCellClick(columns_[hit.Column]);
  }
  TCustomGrid::MouseDown(button, shift, x, y);
}

void TCustomDBGrid::MouseMove(TShiftState shift, int x, int y) {
  if (drag_) {
    if (drag_->kind == TDrag::Kind::Resize) {
      TColumn& c = columns_[drag_->column];
      // The new width is the start width plus the pointer's travel, floored at kMinColumnWidth.
      // For example, 80 + (130 − 150) = 60, while a travel of −100 gives 4.
      const int width = std::max(kMinColumnWidth, drag_->startWidth + x - drag_->startX);
      if (width != c.Width) {
        c.Width = width;
        // Layout is redone only when the width really changed, so small moves inside one pixel do
        // not relayout.
        LayoutDone();
      }
    } else if (drag_->column >= 0 && (options_ & dgColumnResize)) {
      // A press becomes a move once the pointer travels kMoveThreshold pixels from the start. Once
      // a move, it stays a move even if the pointer comes back.
      if (drag_->kind == TDrag::Kind::Move || std::abs(x - drag_->startX) >= kMoveThreshold) {
        drag_->kind = TDrag::Kind::Move;
        drag_->dropX = x;
        Invalidate();
      }
    }
  }
  TCustomGrid::MouseMove(shift, x, y);
}

void TCustomDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (drag_ && button == TMouseButton::mbLeft) {
    // The drag record is taken out of `drag_` before any callback runs, so the grid has no drag in
    // progress while events fire.
    const std::unique_ptr<TDrag> drag = std::move(drag_);
    if (GetCapture() == Handle()) ReleaseCapture();
    if (drag->kind == TDrag::Kind::Move) {
      // The drop position counts visible columns; turn it into a collection index.
      const int position = Geometry().DropPosition(x);
      int target = columns_.Count();
      for (int i = 0, seen = 0; i < columns_.Count(); ++i) {
        if (!columns_[i].Visible) continue;
        if (seen++ == position) {
          target = i;
          break;
        }
      }
      // Removing the dragged column shifts everything after it left by one. With four visible
      // columns, dragging column 1 to drop position 3 gives target 3 and `to` 2. Dropping past the
      // end gives target 4 and `to` 3.
      int to = target > drag->column ? target - 1 : target;
      to = std::clamp(to, 0, columns_.Count() - 1);
      Invalidate();
      if (to != drag->column) {
        // The current column stays on its field, whichever column moved.
        const int from = drag->column;
        // Keeps `selectedIndex_` on the same column object across the rotate. For example, moving
        // 1 to 3 turns a selected 2 into 1, and moving 3 to 1 turns a selected 2 into 3.
        if (selectedIndex_ == from) selectedIndex_ = to;
        else if (from < selectedIndex_ && selectedIndex_ <= to) --selectedIndex_;
        else if (to <= selectedIndex_ && selectedIndex_ < from) ++selectedIndex_;
        columns_.Move(from, to);
        // The handler gets the old index and the new one.
        if (OnColumnMoved) OnColumnMoved(this, drag->column, to);
      }
    } else if (drag->kind == TDrag::Kind::Press && drag->column >= 0) {
      // A press that never became a move or resize counts as a title click. It fires on release,
      // not on press.
      if (OnTitleClick) OnTitleClick(columns_[drag->column]);
    } else if (drag->kind == TDrag::Kind::Resize) {
      // Change notification for a resize is sent once, on release, rather than on every mouse
      // move.
      columns_.Changed();
    }
  }
  TCustomGrid::MouseUp(button, shift, x, y);
}

// ---------------------------------------------------------------------------
// Keyboard

bool TCustomDBGrid::WantsKey(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return true;
    // Tab is claimed from dialog navigation only when the grid uses it to step between columns.
    case VK_TAB: return (options_ & dgTabs) != 0;
    default: return TCustomGrid::WantsKey(key);
  }
}

bool TCustomDBGrid::DoKeyDown(WORD& key, TShiftState shift) {
  // The base grid gets the key first. Anything it handles never reaches the data-aware keys below.
  if (TCustomGrid::DoKeyDown(key, shift)) return true;
  core::db::TADOQuery* q = DataSet();
  if (!q || !q->Active()) return false;
  const bool ctrl = (shift & ssCtrl) != 0;
  const int current = q->DisplayRow();
  const int page = std::max(1, VisibleRowCount());
  // A row-select grid only picks rows: it never edits, appends or deletes.
  const bool canAppend = (options_ & dgEditing) && !(options_ & dgRowSelect) && !readOnly_ && q->CanModify();
  switch (key) {
    case VK_UP: NavigateTo(current - 1, shift); break;
    case VK_DOWN:
      // Below the last row a new row opens; leaving a typed-in new row that
      // way saves it and opens the next. An untouched new row stays put.
      if (current >= q->DisplayRowCount() - 1 && canAppend && !(shift & ssShift)) {
        // Pressing Down on an untouched new row does nothing, so repeated presses never pile up
        // empty rows.
        if (q->State() == core::db::TDataSetState::dsInsert && !q->Modified()) break;
        q->Append();  // saves the row being edited first
        ShowCurrentRow();
      } else {
        NavigateTo(current + 1, shift);
      }
      break;
    case VK_PRIOR: NavigateTo(current - page, shift); break;
    case VK_NEXT: NavigateTo(current + page, shift); break;
    case VK_HOME:
      if (ctrl) NavigateTo(0, shift);
      else SetSelectedIndex(std::max(0, NextVisibleColumn(-1, 1)));
      break;
    case VK_END:
      if (ctrl) NavigateTo(q->RecordCount() - 1, shift);
      else SetSelectedIndex(std::max(0, NextVisibleColumn(columns_.Count(), -1)));
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const int step = key == VK_LEFT ? -1 : 1;
      if (options_ & dgRowSelect) {
        // A row-select grid has no current column, so Left and Right scroll the view sideways by
        // 20 instead.
        SetHorzOffset(horzOffset_ + step * 20);
      } else if (const int next = NextVisibleColumn(selectedIndex_, step); next >= 0) {
        SetSelectedIndex(next);
      }
      break;
    }
    case VK_TAB: {
      if (!(options_ & dgTabs)) return false;
      const int next = NextVisibleColumn(selectedIndex_, (shift & ssShift) ? -1 : 1);
      if (next >= 0) SetSelectedIndex(next);
      break;
    }
    case 'A':
      // Select-all answers only to plain Ctrl+A in a multi-select grid. With Shift or Alt also
      // held, the key is left to others.
      if (!(ctrl && !(shift & (ssShift | ssAlt)) && (options_ & dgMultiSelect))) return false;
      selected_.SelectAll();
      break;
    case VK_F2:
    case VK_RETURN:
      // When the cell cannot be edited, the key is reported unhandled, so Enter can still reach a
      // default button.
      if (!ShowEditor()) return false;
      break;
    case VK_ESCAPE:
      // Escape is passed on unless there is a pending edit or insert to cancel.
      if (q->State() != core::db::TDataSetState::dsEdit && q->State() != core::db::TDataSetState::dsInsert) return false;
      q->Cancel();
      break;
    case VK_INSERT:
      if (!canAppend || shift != 0) return false;
      q->Insert();
      ShowCurrentRow();
      break;
    case VK_DELETE:
      // Deleting needs Ctrl, because a bare Delete is left for other uses.
      if (!ctrl || !canAppend || q->IsEmpty()) return false;
      DeleteCurrentRow();
      break;
    default:
      return false;
  }
  // A handled key is zeroed and `true` returned, so the caller and the window do not act on it
  // again.
  key = 0;
  return true;
}

void TCustomDBGrid::DeleteCurrentRow() {
  core::db::TADOQuery* q = DataSet();
  // A row still being inserted is never confirmed or deleted. Cancelling it is enough to make it
  // go away.
  if (q->State() == core::db::TDataSetState::dsInsert) {
    q->Cancel();
    return;
  }
  if ((options_ & dgConfirmDelete) &&
      ShowMessageBox(Handle(), L"删除这条记录吗？", L"确认", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  q->Delete();
}

bool TCustomDBGrid::DoKeyPress(wchar_t& key) {
  if (TCustomGrid::DoKeyPress(key)) return true;
  // Control characters such as Backspace, Tab or Enter never open the editor.
  if (key < L' ' || !CanEditCell()) return false;
  const wchar_t typed = key;
  // The character is saved before ShowEditor, which loads the cell's current text into the editor.
  if (!ShowEditor()) return false;
  // Typing into a cell replaces its text, as in a spreadsheet.
  editor_->SetText(std::wstring(1, typed));
  editor_->SetSel(1, 0);
  key = 0;
  return true;
}

// ---------------------------------------------------------------------------
// In-place editor

bool TCustomDBGrid::CanEditCell() const {
  const core::db::TADOQuery* q = DataSet();
  if (!(options_ & dgEditing) || readOnly_ || (options_ & dgRowSelect)) return false;
  if (!q || !q->Active() || !q->CanModify() || q->DisplayRow() < 0) return false;
  if (selectedIndex_ < 0 || selectedIndex_ >= columns_.Count()) return false;
  const TColumn& c = columns_[selectedIndex_];
  if (!c.Visible || c.FieldIndex < 0 || c.FieldIndex >= q->FieldCount()) return false;
  return !q->Fields(c.FieldIndex).ReadOnly();
}

bool TCustomDBGrid::EditorMode() const { return editor_ && editor_->Visible(); }

bool TCustomDBGrid::ShowEditor() {
  if (!CanEditCell() || !HandleAllocated()) return false;
  core::db::TADOQuery* q = DataSet();
  ShowCurrentRow();
  const dbgrid::TGridGeometry g = Geometry();
  const dbgrid::TCellBox box = g.CellBox(q->DisplayRow(), selectedIndex_);
  if (box.Right <= box.Left) return false;
  if (!editor_) {
    editor_ = new TEdit(this);
    editor_->SetVisible(false);
    editor_->SetBorderStyle(TBorderStyle::bsNone);
    editor_->SetParent(this);
    // Keys typed in the editor go through EditorKeyDown first. That is how Enter, Escape and the
    // navigation keys close it.
    editor_->OnKeyDown = [this](TComponent*, WORD& key, TShiftState shift) { EditorKeyDown(key, shift); };
    editor_->OnExit = [this](TComponent*) {
      // `editorClosing_` stops this from re-entering when HideEditor itself moves focus away from
      // the editor.
      if (!editorClosing_) HideEditor(true);
    };
  }
  const TColumn& c = columns_[selectedIndex_];
  editor_->SetText(base::text::ToWide(q->DisplayText(q->DisplayRow(), c.FieldIndex)));
  // The editor sits one pixel inside the cell on the left and top, so the grid lines around it
  // stay visible.
  editor_->SetBounds(box.Left + 1, box.Top + 1, box.Right - box.Left - 1, box.Bottom - box.Top - 1);
  editor_->SetVisible(true);
  editor_->BringToFront();
  editor_->SetFocus();
  // All text is selected, so typing right after F2 or Enter replaces the whole value.
  editor_->SelectAll();
  Invalidate();
  return true;
}

void TCustomDBGrid::ApplyEditor() {
  core::db::TADOQuery* q = DataSet();
  if (!editor_ || !q || !q->Active() || selectedIndex_ >= columns_.Count()) return;
  const TColumn& c = columns_[selectedIndex_];
  if (c.FieldIndex < 0 || c.FieldIndex >= q->FieldCount() || q->DisplayRow() < 0) return;
  const std::u16string typed = base::text::FromWide(editor_->Text());
  // Unchanged text never switches the query into edit state, so opening and closing the editor
  // leaves the row clean.
  if (typed == q->DisplayText(q->DisplayRow(), c.FieldIndex)) return;
  // The first real change puts a browsing row into edit mode. An inserted or already edited row is
  // written to as it is.
  if (q->State() == core::db::TDataSetState::dsBrowse) q->Edit();
  core::db::TField& f = q->Fields(c.FieldIndex);
  // An emptied cell of a non-text field is a null, not a conversion error.
  if (typed.empty() && f.DataType() != core::db::TFieldType::ftWideString)
    f.Clear();
  else
    f.SetAsString(typed);
}

void TCustomDBGrid::HideEditor(bool apply) {
  // Returns at once when no editor is open or a close is already under way. This makes the OnExit
  // path and a direct call safe to overlap.
  if (!editor_ || !editor_->Visible() || editorClosing_) return;
  editorClosing_ = true;
  try {
    if (apply) ApplyEditor();
  } catch (...) {
    // When applying throws, the flag is reset and the editor stays open with the typed text, so
    // the user can correct it.
    editorClosing_ = false;
    throw;
  }
  const bool hadFocus = editor_->Focused();
  editor_->SetVisible(false);
  // Focus comes back to the grid only when the editor held it. Losing focus to another control
  // does not pull it back.
  if (hadFocus && CanFocus()) SetFocus();
  editorClosing_ = false;
  Invalidate();
}

void TCustomDBGrid::EditorKeyDown(WORD& key, TShiftState shift) {
  switch (key) {
    case VK_RETURN:
      HideEditor(true);
      break;
    case VK_ESCAPE:
      HideEditor(false);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB: {
      // Navigation keys commit the edit and then act as in the grid itself, so Down both saves the
      // cell and moves a row.
      HideEditor(true);
      // A copy is forwarded because DoKeyDown zeroes what it handles. `key` is cleared below in
      // every handled case anyway.
      WORD forwarded = key;
      DoKeyDown(forwarded, shift);
      break;
    }
    default:
      return;
  }
  key = 0;
}

}  // namespace ui
