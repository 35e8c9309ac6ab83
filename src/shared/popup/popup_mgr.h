// TPopupBoxMgr: hands out the screen slots of the pop-up notices. Slot i
// lies (i div 5) box widths left of the work area's right edge and
// (i mod 5) box heights above its bottom. A slot is free when it holds no
// box or its box is no longer shown; the manager never touches a box that
// has gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/popup/popup_box.h"

namespace shared {

class TPopupBoxMgr {
 public:
  TPopupBoxMgr() = default;
  // Boxes still up are taken down; boxes already going are left to the
  // application.
  ~TPopupBoxMgr();
  TPopupBoxMgr(const TPopupBoxMgr&) = delete;
  TPopupBoxMgr& operator=(const TPopupBoxMgr&) = delete;

  TPopupBox* Popup(const std::wstring& Title, const std::wstring& Text, std::int32_t ClickParam,
                   ui::TColor FontColor, TPopupClickEvent OnClick, const std::wstring& Number);
  TPopupBox* GetFreeBox();

  int SlotCount() const { return static_cast<int>(slots_.size()); }
  // The box in a slot, or nullptr.
  TPopupBox* Slot(int index) const { return slots_.at(static_cast<std::size_t>(index)); }

 private:
  friend class TPopupBox;
  // Called by a box as it goes.
  void Forget(TPopupBox* box);
  TPopupBox* NewBoxIn(int slot);
  std::vector<TPopupBox*> slots_;
};

// The program's one manager: made by the main window's creation handler
// before the caller-ID port can deliver anything, freed by its destruction.
extern std::unique_ptr<TPopupBoxMgr> gPopupBoxMgr;

}  // namespace shared
