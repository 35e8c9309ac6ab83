// Controls with window scroll bars (memos, lists, grids, list views, tree
// views, and raw windows): a TWScrollbar panel over each visible bar, kept
// on it as the control moves, sizes, hides and shows, and a border in the
// skin's colours.
#pragma once

#include <windows.h>

#include <memory>

#include "skin/engine/controls/scroll_bar_view.h"
#include "skin/engine/controls/scroll_panel.h"
#include "skin/engine/controls/skin_control.h"

namespace skin {

class TSkinScrollbar : public TSkinControl {
  SMS_CLASS(TSkinScrollbar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScrollbar() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
  void RestoreControl() override;
  // A grid's FixedColor follows the new skin's face; its own Color stays.
  void SkinChanged() override;
  void ForgetDrawings() const override;

  std::unique_ptr<TWScrollbar> HorzBar, VertBar;
  bool DrawBorder = true;
  // The control's FixedColor is the skin's and SavedColor holds its own.
  bool FixedColorSaved = false;

 protected:
  void AttachBars();
  void UpdateBars();
  void DrawBorderInto(HDC dc);

 private:
  // Paints a shown bar's panel now, and notes what it shows.
  void RepaintBar(TWScrollbar* bar);
  // At the control's paint: the panel is painted again only when its bar
  // has changed since it was painted, or when the control may draw over it.
  void RefreshBar(TWScrollbar& bar);
  TScrollBarView& ViewOf(const TWScrollbar& bar) { return &bar == HorzBar.get() ? horzView_ : vertView_; }
  TScrollBarView horzView_, vertView_;
};

// List views: the same bars, and their header window skinned as a header
// control (that skin lives in the form skin's list like any raw window's).
class TSkinListView : public TSkinScrollbar {
  SMS_CLASS(TSkinListView, TSkinScrollbar)
 public:
  using TSkinScrollbar::TSkinScrollbar;
  ~TSkinListView() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;

  TSkinControl* Header = nullptr;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
};

// Raw windows with window scroll bars.
class TSkinScrollbarH : public TSkinControl {
  SMS_CLASS(TSkinScrollbarH, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScrollbarH() override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  void AfterMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
  void RestoreControl() override;
  void ForgetDrawings() const override;

  std::unique_ptr<TWScrollbar> HorzBar, VertBar;
};

// A control whose window was made again gets a fresh skin of the same
// family: the old one is given up and freed, a new one set up in its place.
// True when one was replaced.
bool ResetScrollSkin(TSkinForm& form, HWND window);

void RegisterScrollFamilies();

}  // namespace skin
