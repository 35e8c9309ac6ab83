// A tool bar of windowless tool buttons laid out left to right. Buttons are
// usually bound to actions (caption, image, enabled, checked and the command
// come from the action). The bar and each button can be drawn by handlers,
// which the skin engine uses.
#pragma once

#include <functional>

#include "ui/controls/button_press.h"
#include "ui/graphics/image_list.h"
#include "ui/win_control.h"

namespace ui {

class TToolBar;
class TMenuItem;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
  SMS_CLASS(TToolButton, TGraphicControl)
 public:
  explicit TToolButton(TComponent* owner);
  TToolBar* ToolBar() const;
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  // Check buttons stay down after a click until clicked again.
  bool Down() const { return down_; }
  void SetDown(bool v);
  // Pressed by the mouse right now.
  bool Pressed() const { return press_.Pressed(); }
  TMenuItem* MenuItem = nullptr;
  void ActionChanged() override;
  void Click() override;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;

 private:
  friend class TToolBar;
  TToolButtonStyle style_ = TToolButtonStyle::tbsButton;
  int imageIndex_ = -1;
  bool down_ = false;
  TButtonPress press_;
};

// The states of a button being drawn, numbered as the common controls
// number them.
enum TCustomDrawStateFlag : unsigned {
  cdsSelected = 1,
  cdsGrayed = 2,
  cdsDisabled = 4,
  cdsChecked = 8,
  cdsFocused = 16,
  cdsDefault = 32,
  cdsHot = 64
};
using TCustomDrawState = unsigned;
using TTBCustomDrawEvent = std::function<void(TToolBar* Sender, const RECT& ARect, bool& DefaultDraw)>;
using TTBCustomDrawBtnEvent =
    std::function<void(TToolBar* Sender, TToolButton* Button, TCustomDrawState State, bool& DefaultDraw)>;

class TToolBar : public TCustomControl {
  SMS_CLASS(TToolBar, TCustomControl)
 public:
  explicit TToolBar(TComponent* owner);
  int ButtonCount() const;
  TToolButton* Buttons(int index) const;
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int v);
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonHeight(int v);
  bool ShowCaptions() const { return showCaptions_; }
  void SetShowCaptions(bool v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // The menu whose top items the bar shows as buttons (skinned with it).
  TMenuItem* Menu() const { return menu_; }
  void SetMenu(TMenuItem* menu);
  TTBCustomDrawEvent OnCustomDraw;
  TTBCustomDrawBtnEvent OnCustomDrawButton;
  // Lays the buttons out again (after adding or changing them).
  void ArrangeButtons();
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  void AlignControls(RECT& rect) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TToolButton;
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  bool showCaptions_ = false;
  bool flat_ = false;
  TImageList* images_ = nullptr;
  TMenuItem* menu_ = nullptr;
};

}  // namespace ui
