// The standard controls: labels, buttons, check boxes, radio buttons, edits,
// memos, combo boxes, list boxes and group boxes. Windowed ones are
// registered under their class names as superclasses of the system controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/win_control.h"

namespace ui {

enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl {
  SMS_CLASS(TCustomLabel, TGraphicControl)
 public:
  explicit TCustomLabel(TComponent* owner);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void TextChanged() override { AdjustSize(); }
  void FontChanged() override;
  void AdjustSize();
  UINT DrawFlags() const;

 private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TTextLayout layout_ = TTextLayout::tlTop;
  bool transparent_ = false;
  bool wordWrap_ = false;
  bool autoSize_ = true;
};

class TLabel : public TCustomLabel {
  SMS_CLASS(TLabel, TCustomLabel)
 public:
  using TCustomLabel::TCustomLabel;
};

class TButtonControl : public TWinControl {
  SMS_CLASS(TButtonControl, TWinControl)
 public:
  explicit TButtonControl(TComponent* owner);

 protected:
  void WndProc(TMessage& message) override;
};

class TButton : public TButtonControl {
  SMS_CLASS(TButton, TButtonControl)
 public:
  explicit TButton(TComponent* owner);
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel = false;
  // Clicking sets the parent form's ModalResult to this (when not mrNone).
  TModalResult ModalResult = mrNone;
  void Click() override;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

 private:
  bool default_ = false;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
  SMS_CLASS(TCustomCheckBox, TButtonControl)
 public:
  explicit TCustomCheckBox(TComponent* owner);
  TCheckBoxState State() const { return state_; }
  // Changing the state runs OnClick, as a click does.
  void SetState(TCheckBoxState v);
  bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
  void SetChecked(bool v) { SetState(v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  bool AllowGrayed = false;
  TAlignment Alignment = TAlignment::taRightJustify;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
  SMS_CLASS(TCheckBox, TCustomCheckBox)
 public:
  using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
  SMS_CLASS(TRadioButton, TButtonControl)
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const { return checked_; }
  // Checking unchecks the sibling radio buttons and runs OnClick.
  void SetChecked(bool v);
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;

 private:
  bool checked_ = false;
};

enum class TBorderStyle { bsNone, bsSingle };

class TCustomEdit : public TWinControl {
  SMS_CLASS(TCustomEdit, TWinControl)
 public:
  explicit TCustomEdit(TComponent* owner);
  wchar_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(wchar_t c);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle v);
  int SelStart();
  int SelLength();
  void SetSel(int start, int length);
  void SelectAll() { SetSel(0, -1); }
  void Clear() { SetText(L""); }
  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;
  void DoEnter() override;
  virtual void Change();

 private:
  wchar_t passwordChar_ = 0;
  int maxLength_ = 0;
  bool readOnly_ = false;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

class TEdit : public TCustomEdit {
  SMS_CLASS(TEdit, TCustomEdit)
 public:
  using TCustomEdit::TCustomEdit;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
  SMS_CLASS(TCustomMemo, TCustomEdit)
 public:
  explicit TCustomMemo(TComponent* owner);
  TScrollStyle ScrollBars = TScrollStyle::ssNone;
  bool WordWrap = true;
  int LineCount();
  std::wstring Line(int index);
  void AppendLine(const std::wstring& line);

 protected:
  void CreateParams(TCreateParams& params) override;
  bool WantsKey(WORD key) override;
  // Text set from code is a change too: a multi-line edit control reports
  // only what is typed or pasted, never text set through WM_SETTEXT.
  void TextChanged() override;
};

class TMemo : public TCustomMemo {
  SMS_CLASS(TMemo, TCustomMemo)
 public:
  using TCustomMemo::TCustomMemo;
};

// Items with a per-item value, kept by the control so they survive the
// window being re-created.
struct TListItemEntry {
  std::wstring Text;
  std::intptr_t Data = 0;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TCustomComboBox : public TWinControl {
  SMS_CLASS(TCustomComboBox, TWinControl)
 public:
  explicit TCustomComboBox(TComponent* owner);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle v);
  int Count() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(static_cast<size_t>(index)).Text; }
  std::intptr_t ItemData(int index) const { return items_.at(static_cast<size_t>(index)).Data; }
  int Add(const std::wstring& text, std::intptr_t data = 0);
  void Clear();
  int IndexOf(const std::wstring& text) const;
  int ItemIndex();
  void SetItemIndex(int index);
  int DropDownCount = 8;
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;

 private:
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  std::vector<TListItemEntry> items_;
  int itemIndex_ = -1;
};

class TComboBox : public TCustomComboBox {
  SMS_CLASS(TComboBox, TCustomComboBox)
 public:
  using TCustomComboBox::TCustomComboBox;
};

// lbVirtual (owner data): the list holds no items, only their count; the
// owner keeps them and hands each text over through OnData when the list
// needs it, so a list can show a million entries without copying them.
enum class TListBoxStyle { lbStandard, lbVirtual };

using TLBGetDataEvent = std::function<void(TWinControl* Control, int Index, std::wstring& Data)>;
using TLBGetDataObjectEvent = std::function<void(TWinControl* Control, int Index, std::intptr_t& DataObject)>;

class TCustomListBox : public TWinControl {
  SMS_CLASS(TCustomListBox, TWinControl)
 public:
  explicit TCustomListBox(TComponent* owner);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  bool MultiSelect = false;
  int Columns = 0;
  // Changing the style drops the items (and the count) the list had. Sorted
  // orders stored items; an owner-data list shows the owner's order.
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle v);
  int Count() const;
  // Owner data only: the number of entries the owner holds.
  void SetCount(int count);
  TLBGetDataEvent OnData;
  TLBGetDataObjectEvent OnDataObject;
  // The text and value of an entry, stored or asked of the owner; an index
  // out of range throws.
  std::wstring Item(int index) const;
  std::intptr_t ItemData(int index) const;
  // Stored items only (owner data throws): returns the index the item took
  // (sorted lists insert in order).
  int Add(const std::wstring& text, std::intptr_t data = 0);
  void Delete(int index);
  // Empties the list in either style (owner data: the count becomes 0).
  void Clear();
  int IndexOf(const std::wstring& text) const;
  int ItemIndex();
  void SetItemIndex(int index);
  bool Selected(int index);
  void SetSelected(int index, bool value);
  int SelCount();
  // The selected entries in ascending order (multi-select or not).
  std::vector<int> SelectedIndexes();
  void SelectAll();
  void ClearSelection();
  // The first entry in view.
  int TopIndex();
  void SetTopIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void DefineProperties(TPropertyList& list) const override;

 protected:
  struct TListBoxItem {
    std::wstring Text;
    std::intptr_t Data = 0;
    TCheckBoxState State = TCheckBoxState::cbUnchecked;  // check lists
  };
  TListBoxItem& Entry(int index);
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;
  void FontChanged() override;
  // Owner-drawn lists (owner data, check lists) paint their entries here.
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  virtual bool OwnerDrawn() const { return style_ == TListBoxStyle::lbVirtual; }
  virtual bool CanBeVirtual() const { return true; }
  void DrawItemText(HDC dc, RECT r, int index, bool selected);
  void InvalidateItem(int index);

 private:
  void CheckIndex(int index) const;
  void RequireStored(const wchar_t* operation) const;
  void UpdateItemHeight();
  bool sorted_ = false;
  TListBoxStyle style_ = TListBoxStyle::lbStandard;
  std::vector<TListBoxItem> items_;
  int count_ = 0;  // owner data
  std::vector<bool> selected_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int itemHeight_ = 16;
  // The font's line height, and a width no character of it exceeds.
  int textHeight_ = 14;
  int widestChar_ = 16;
};

class TListBox : public TCustomListBox {
  SMS_CLASS(TListBox, TCustomListBox)
 public:
  using TCustomListBox::TCustomListBox;
};

// A list box with a check box on each item. Clicking the box or pressing
// the space bar moves the item on to its next state and runs OnClickCheck;
// setting a state from code runs nothing.
class TCheckListBox : public TCustomListBox {
  SMS_CLASS(TCheckListBox, TCustomListBox)
 public:
  explicit TCheckListBox(TComponent* owner);
  bool AllowGrayed = false;
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  bool Checked(int index) const { return State(index) == TCheckBoxState::cbChecked; }
  void SetChecked(int index, bool value);
  TNotifyEvent OnClickCheck;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  bool DoKeyPress(wchar_t& key) override;
  bool OwnerDrawn() const override { return true; }
  bool CanBeVirtual() const override { return false; }
  // Unchecked -> checked -> grayed (when allowed) -> unchecked.
  void ToggleClickCheck(int index);
  int CheckWidth() const;
};

class TCustomGroupBox : public TCustomControl {
  SMS_CLASS(TCustomGroupBox, TCustomControl)
 public:
  explicit TCustomGroupBox(TComponent* owner);
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void AdjustClientRect(RECT& rect) const override;
};

class TGroupBox : public TCustomGroupBox {
  SMS_CLASS(TGroupBox, TCustomGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace ui
