/*
 * Keeps a vector of raw box pointers indexed by slot. Boxes are made on demand with no owner, a
 * reused slot's old box is let go first, and boxes clear their own slot through Forget as they go.
 */
#include "shared/popup/popup_mgr.h"

#include <algorithm>

namespace shared {

std::unique_ptr<TPopupBoxMgr> gPopupBoxMgr;

TPopupBoxMgr::~TPopupBoxMgr() {
  // Each slot is emptied and its box detached before deletion, so the box's destructor skips
  // Forget; boxes already released are left for the application to free.
  for (TPopupBox*& box : slots_) {
    if (!box) continue;
    TPopupBox* going = box;
    box = nullptr;
    going->manager_ = nullptr;
    if (!going->released_) delete going;
  }
}

TPopupBox* TPopupBoxMgr::Popup(const std::wstring& Title, const std::wstring& Text, std::int32_t ClickParam,
                               ui::TColor FontColor, TPopupClickEvent OnClick, const std::wstring& Number) {
  TPopupBox* box = GetFreeBox();
  box->ShowPopup(Title, Text, ClickParam, FontColor, true, std::move(OnClick), Number);
  return box;
}

TPopupBox* TPopupBoxMgr::GetFreeBox() {
  for (int i = 0; i < SlotCount(); ++i) {
    TPopupBox* held = slots_[static_cast<std::size_t>(i)];
    // The first free slot wins: with [A shown, empty, C shown], the new box goes in slot 1.
    if (!held || !held->Visible() || held->Closing()) {
      // A box merely hidden there is let go; it is not the manager's any more.
      if (held) {
        held->manager_ = nullptr;
        if (!held->released_) {
          held->released_ = true;
          held->Release();
        }
      }
      return NewBoxIn(i);
    }
  }
  // When all slots are busy a slot is added; for example, the sixth slot starts a column 200
  // pixels to the left.
  slots_.push_back(nullptr);
  return NewBoxIn(SlotCount() - 1);
}

TPopupBox* TPopupBoxMgr::NewBoxIn(int slot) {
  auto* box = ui::CreateForm<TPopupBox>(nullptr);
  box->manager_ = this;
  box->SlotIndex = slot;
  const TPopupOffset offset = PopupSlotOffset(slot);
  box->OffsetX = offset.X;
  box->OffsetY = offset.Y;
  slots_[static_cast<std::size_t>(slot)] = box;
  return box;
}

void TPopupBoxMgr::Forget(TPopupBox* box) {
  std::replace(slots_.begin(), slots_.end(), box, static_cast<TPopupBox*>(nullptr));
}

}  // namespace shared
