/*
 * Keeps one radio button per item string, creating, captioning and deleting buttons to match the
 * item list, and lays them out top to bottom and then left to right in Columns columns inside the
 * group's frame. ItemIndex is held here. SetItemIndex pushes it out to the buttons, and a user
 * click reaches ButtonClicked, which reads it back from the clicked button's place in buttons_.
 * The updating_ flag marks checks the group makes itself, so that they are not taken for user
 * clicks.
 */
#include "ui/controls/radio_group.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner) {}

void TCustomRadioGroup::AddItem(const std::wstring& text) {
  items_.push_back(text);
  UpdateButtons();
}

void TCustomRadioGroup::SetItems(const std::vector<std::wstring>& items) {
  items_ = items;
  // A shorter list drops a checked index that no longer has a button. An index still in range is
  // kept, and UpdateButtons checks it again.
  if (itemIndex_ >= ItemCount()) itemIndex_ = -1;
  UpdateButtons();
}

void TCustomRadioGroup::SetColumns(int columns) {
  columns_ = std::clamp(columns, 1, 16);
  ArrangeButtons();
}

void TCustomRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= ItemCount()) index = -1;
  if (index == itemIndex_) return;
  // SetChecked(true) on a button runs its OnClick, which leads to ButtonClicked. updating_ stops
  // that call from acting while itemIndex_ is half changed, so Click runs once, at the end.
  updating_ = true;
  if (itemIndex_ >= 0) buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(false);
  itemIndex_ = index;
  if (index >= 0) buttons_[static_cast<size_t>(index)]->SetChecked(true);
  updating_ = false;
  Click();
}

void TCustomRadioGroup::ButtonClicked(TRadioButton* button) {
  // A button that gets unchecked runs no Click, so only the newly checked one arrives here. A
  // button that is not in buttons_ is ignored.
  if (updating_ || !button->Checked()) return;
  auto it = std::find(buttons_.begin(), buttons_.end(), button);
  if (it == buttons_.end()) return;
  itemIndex_ = static_cast<int>(it - buttons_.begin());
  Click();
}

void TCustomRadioGroup::UpdateButtons() {
  // Buttons are ours: owned and parented by the group.
  while (buttons_.size() > items_.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (buttons_.size() < items_.size()) {
    auto* b = new TRadioButton(this);
    // Each button's click comes back with its own pointer, and ButtonClicked finds its index by
    // position.
    b->OnClick = [this, b](TComponent*) { ButtonClicked(b); };
    b->SetEnabled(Enabled());
    b->SetParent(this);
    buttons_.push_back(b);
  }
  // The checks set in this loop run under updating_, so ButtonClicked ignores them.
  updating_ = true;
  for (size_t i = 0; i < items_.size(); ++i) {
    buttons_[i]->SetCaption(items_[i]);
    buttons_[i]->SetChecked(static_cast<int>(i) == itemIndex_);
  }
  updating_ = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int count = ItemCount();
  // Items fill a column before moving to the next. For example, 5 items in 2 columns give
  // perColumn 3, so items 0 to 2 go in column 0 and items 3 and 4 go in column 1.
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = std::abs(Font().Height()) + 4;
  const int columnWidth = (Width() - 10) / columns_;
  const int room = Height() - textHeight - 5;
  const int rowHeight = std::max(1, room / perColumn);
  // The pixels that rows of equal height cannot share are split above and below. For example, room
  // 100 over 3 rows gives rows of 33 with 1 spare pixel, and half of that rounds to 0.
  const int topMargin = textHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    const int column = i / perColumn, row = i % perColumn;
    buttons_[static_cast<size_t>(i)]->SetBounds(column * columnWidth + 8, row * rowHeight + topMargin,
                                                std::max(0, columnWidth - 4), rowHeight);
  }
}

void TCustomRadioGroup::BoundsChanged() {
  TCustomGroupBox::BoundsChanged();
  ArrangeButtons();
}

void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  ArrangeButtons();
}

void TCustomRadioGroup::EnabledChanged() {
  TCustomGroupBox::EnabledChanged();
  for (TRadioButton* b : buttons_) b->SetEnabled(Enabled());
}

void TCustomRadioGroup::DefineProperties(TPropertyList& list) const {
  TCustomGroupBox::DefineProperties(list);
  list.Integer("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex);
  list.Integer("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns);
}

}  // namespace ui
