// A group box holding one radio button per item, laid out in columns; the
// checked item is the group's ItemIndex.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/std_ctrls.h"

namespace ui {

class TCustomRadioGroup : public TCustomGroupBox {
  SMS_CLASS(TCustomRadioGroup, TCustomGroupBox)
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const std::wstring& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  void AddItem(const std::wstring& text);
  void SetItems(const std::vector<std::wstring>& items);
  void ClearItems() { SetItems({}); }
  // -1: none checked. Setting it checks that button and runs OnClick.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // The radio button of an item (for focus and tests).
  TRadioButton* Button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void BoundsChanged() override;
  void FontChanged() override;
  void EnabledChanged() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(TRadioButton* button);
  std::vector<std::wstring> items_;
  std::vector<TRadioButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
  SMS_CLASS(TRadioGroup, TCustomRadioGroup)
 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace ui
