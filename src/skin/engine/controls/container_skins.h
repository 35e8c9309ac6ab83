// Containers and tabs: panels and sheets take the skin's face colour, group
// boxes draw a rounded frame with the caption over its line, and tab
// controls draw their tabs from the skin's Tabs strip with the page pane
// (the strip flipped for tabs along the bottom, the pane turned for tabs
// down a side), optionally with a close cross on every tab.
#pragma once

#include <windows.h>

#include <vector>

#include "skin/engine/controls/skin_control.h"

namespace skin {

// Tab positions as the tab window's style gives them.
enum : int { kTabsTop = 0, kTabsBottom = 1, kTabsLeft = 2, kTabsRight = 3 };

// A page control whose Tag is this value shows a close cross on its tabs.
inline constexpr std::intptr_t kCloseButtonsTag = 7777;

// The position of the tabs from TCS_BOTTOM and TCS_VERTICAL.
int TabPositionFromStyle(LONG_PTR style);

// A tab rectangle of the window (width by height) in the horizontal layout
// the tabs are drawn in before the picture is turned for side tabs, and back.
RECT TabRectToStrip(const RECT& r, int position, int width, int height);
RECT StripRectToTab(const RECT& r, int position, int width, int height);

// Panels, containers and nested forms: their colour is the whole skin.
class TSkinBox : public TSkinControl {
  SMS_CLASS(TSkinBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void RestoreControl() override;
};

// Raw panel windows (dialog panels): the face colour under them and under
// their static children.
class TSkinBoxH : public TSkinControl {
  SMS_CLASS(TSkinBoxH, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
};

class TSkinGroupBox : public TSkinControl {
  SMS_CLASS(TSkinGroupBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
};

class TSkinTabSheet : public TSkinControl {
  SMS_CLASS(TSkinTabSheet, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;
};

// Tab controls and page controls.
class TSkinTab : public TSkinControl {
  SMS_CLASS(TSkinTab, TSkinControl)
 public:
  explicit TSkinTab(base::TComponent* owner);
  ~TSkinTab() override;
  void InitControl(TSkinForm* skinForm, TSkinData* skinData, bool changeColor,
                   ui::TCanvas* formCanvas) override;
  void InitHwnd(HWND handle, TSkinData* skinData, TSkinForm* skinForm,
                ui::TCanvas* formCanvas) override;
  void SkinChanged() override;
  bool BeforeMessage(ui::TMessage& message) override;
  void DrawControl(HDC dc, const RECT& rect) override;

  void PrepareTabBitmaps();
  // Skins the tab control's scroll arrows; whether they are visible.
  bool AttachUpDown();

  // Close-cross rectangles in the window's client coordinates, one per tab.
  std::vector<RECT> CloseRects;
  int TabPosition = kTabsTop;
  bool UnicodeTabs = true;
  TOwnedBitmap TabBitmap, PaneBitmap, WorkBitmap;
  // The arrows' skin: freed here, or by the form's list first (then this
  // one is told and lets go of it).
  TSkinControl* UpDown = nullptr;
  bool CloseButtons = false;

 protected:
  // The tab's picture; the button-style tabs draw from another element.
  virtual void DrawTab(HDC dc, const RECT& rect, int frame);
  virtual COLORREF TabTextColour(int frame) const;
  virtual bool DrawsPane() const { return true; }
  void Notification(base::TComponent* component, base::TOperation operation) override;

 private:
  void ClosePage(int index);
  HWND upDownWindow_ = nullptr;
};

// Tab controls whose tabs are push buttons.
class TSkinTabBtn : public TSkinTab {
  SMS_CLASS(TSkinTabBtn, TSkinTab)
 public:
  using TSkinTab::TSkinTab;

 protected:
  void DrawTab(HDC dc, const RECT& rect, int frame) override;
  COLORREF TabTextColour(int frame) const override;
  bool DrawsPane() const override { return false; }
};

// Registers the families above by name.
void RegisterContainerFamilies();

}  // namespace skin
