// A list of items with columns of sub-items, shown in the system list view.
// Items live here and the control asks for their text when it paints, so a
// list of any length costs the window nothing; in owner-data mode the items
// are not held at all and OnData fills one on request (a million rows).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/image_list.h"
#include "ui/win_control.h"

namespace ui {

class TCustomListView;

struct TListColumn {
  std::wstring Caption;
  int Width = 50;
  TAlignment Alignment = TAlignment::taLeftJustify;
};

class TListItem {
 public:
  std::wstring Caption;
  std::vector<std::wstring> SubItems;
  std::intptr_t Data = 0;
  int ImageIndex = -1;
  // The position in the list (owner data: the row being asked for).
  int Index() const { return index_; }
  // The text of column `column` (0 is the caption).
  std::wstring ColumnText(int column) const;

 private:
  friend class TCustomListView;
  int index_ = -1;
};

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

using TLVOwnerDataEvent = std::function<void(TComponent* Sender, TListItem& Item)>;
using TLVSelectItemEvent = std::function<void(TComponent* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = std::function<void(TComponent* Sender, int Column)>;

class TCustomListView : public TWinControl {
  SMS_CLASS(TCustomListView, TWinControl)
 public:
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const TListColumn& Column(int index) const { return columns_.at(static_cast<size_t>(index)); }
  void AddColumn(const std::wstring& caption, int width, TAlignment alignment = TAlignment::taLeftJustify);
  void ClearColumns();

  // Stored items (not in owner-data mode).
  TListItem* AddItem(const std::wstring& caption, std::vector<std::wstring> subItems = {},
                     std::intptr_t data = 0);
  TListItem* Item(int index) const;
  void DeleteItem(int index);
  void ClearItems();

  // Owner-data mode: no items are stored; OnData fills a row when the
  // control needs it. SetItemCount gives the number of rows.
  bool OwnerData() const { return ownerData_; }
  void SetOwnerData(bool v);
  void SetItemCount(int count);
  TLVOwnerDataEvent OnData;
  int ItemCount() const;
  // The text of a cell, from the stored item or through OnData.
  std::wstring CellText(int index, int column);

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle v);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  TImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TImageList* images);

  // The focused-and-selected row; -1 when none.
  int ItemIndex();
  void SetItemIndex(int index);
  bool IsSelected(int index);
  void SetSelected(int index, bool value);
  int SelCount();
  void MakeVisible(int index);
  // The row at a client point, -1 when none.
  int ItemAt(int x, int y);

  TLVSelectItemEvent OnSelectItem;
  TNotifyEvent OnChange;
  TLVColumnClickEvent OnColumnClick;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void InsertColumn(int index);
  void UpdateExtendedStyle();
  const TListItem* RowFor(int index);
  std::vector<TListColumn> columns_;
  std::vector<std::unique_ptr<TListItem>> items_;
  TListItem dataItem_;  // the row OnData filled last
  std::wstring textBuffer_;  // keeps the text handed to the control alive
  int itemCount_ = 0;    // owner data
  bool ownerData_ = false;
  TViewStyle viewStyle_ = TViewStyle::vsIcon;
  bool rowSelect_ = false;
  bool gridLines_ = false;
  bool multiSelect_ = false;
  bool hideSelection_ = true;
  int itemIndex_ = -1;
  TImageList* smallImages_ = nullptr;
};

class TListView : public TCustomListView {
  SMS_CLASS(TListView, TCustomListView)
 public:
  using TCustomListView::TCustomListView;
};

}  // namespace ui
