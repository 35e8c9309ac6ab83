/*
 * Keeps the tab texts and the current index in fields, so both outlive the window, and copies them
 * into the native tab control whenever a handle exists. UpdateTabs rebuilds the native items from
 * tabs_, and CreateHandleDone calls it so a new window gets the same tabs. While the window lives,
 * its selection is the true value: TabIndex and DestroyWnd read it back. Selection notices from
 * the window run OnChanging, which can veto the change, and then OnChange.
 */
#include "ui/controls/tab_control.h"

#include <commctrl.h>

namespace ui {

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner) {}

void TTabControl::AddTab(const std::wstring& text) {
  tabs_.push_back(text);
  // The first tab added to an empty control becomes the current one.
  if (tabIndex_ < 0) tabIndex_ = 0;
  UpdateTabs();
}

void TTabControl::SetTabs(const std::vector<std::wstring>& tabs) {
  tabs_ = tabs;
  // Keeps the index inside the new list: a current index of 4 with 3 new tabs becomes 2, and an
  // empty list gives -1.
  if (tabIndex_ >= TabCount()) tabIndex_ = TabCount() - 1;
  if (tabIndex_ < 0 && !tabs_.empty()) tabIndex_ = 0;
  UpdateTabs();
}

int TTabControl::TabIndex() {
  if (HandleAllocated()) tabIndex_ = TabCtrl_GetCurSel(Handle());
  return tabIndex_;
}

void TTabControl::SetTabIndex(int index) {
  // Any index out of range means no tab, so 5 with 3 tabs becomes -1.
  if (index < -1 || index >= TabCount()) index = -1;
  tabIndex_ = index;
  if (HandleAllocated()) TabCtrl_SetCurSel(Handle(), index);
}

void TTabControl::UpdateTabs() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  TabCtrl_DeleteAllItems(h);
  for (size_t i = 0; i < tabs_.size(); ++i) {
    // Copied because TCITEMW takes a non-const text pointer.
    std::wstring text = tabs_[i];
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(h, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  TabCtrl_SetCurSel(h, tabIndex_);
  Realign();
}

void TTabControl::CreateHandleDone() { UpdateTabs(); }

void TTabControl::DestroyWnd() {
  // Saves the window's selection before it goes, so UpdateTabs can select it again when the window
  // is re-created.
  tabIndex_ = TabCtrl_GetCurSel(Handle());
  TCustomTabControl::DestroyWnd();
}

void TTabControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
    if (hdr->code == static_cast<UINT>(TCN_SELCHANGING)) {
      bool allow = true;
      if (OnChanging) OnChanging(this, allow);
      // TRUE tells the tab control to refuse the switch.
      m.Result = allow ? FALSE : TRUE;
      return;
    }
    if (hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
      tabIndex_ = TabCtrl_GetCurSel(Handle());
      if (OnChange) OnChange(this);
      return;
    }
  }
  TCustomTabControl::WndProc(m);
}

void TTabControl::DefineProperties(TPropertyList& list) const {
  TCustomTabControl::DefineProperties(list);
  // The const_cast is needed because TabIndex may refresh the stored index from the window.
  list.Integer<TTabControl>("TabIndex", [](const TTabControl& t) { return const_cast<TTabControl&>(t).TabIndex(); },
                            [](TTabControl& t, std::int64_t v) { t.SetTabIndex(static_cast<int>(v)); });
}

}  // namespace ui
