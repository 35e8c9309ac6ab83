// Panels with bevels, bevels, images and status/progress/page controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/bitmap.h"
#include "ui/win_control.h"

namespace ui {

// Choices for each of a panel's two bevels, the outer and the inner one.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// The two bevel kinds are private and change only through their setters. BevelWidth, BorderWidth,
// Alignment, WordWrap and ParentBackground are plain public fields, so assigning one runs no code
// of its own.
class TCustomPanel : public TCustomControl {
  SMS_CLASS(TCustomPanel, TCustomControl)
 public:
  explicit TCustomPanel(TComponent* owner);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut v);
  int BevelWidth = 1;
  int BorderWidth = 0;
  TAlignment Alignment = TAlignment::taCenter;
  // A caption too wide for the panel goes on more lines, broken at blanks.
  bool WordWrap = false;
  bool ParentBackground = true;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
  // Const override, so it can only reshape the rectangle it is handed and cannot change the
  // panel's state.
  void AdjustClientRect(RECT& rect) const override;

 private:
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
};

// Adds nothing but the inherited constructors.
class TPanel : public TCustomPanel {
  SMS_CLASS(TPanel, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

// Shape and Style are plain fields with no setters, so changing them runs no code of the bevel's
// own.
class TBevel : public TGraphicControl {
  SMS_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* owner);
  TBevelShape Shape = TBevelShape::bsBox;
  TBevelStyle Style = TBevelStyle::bsLowered;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;
};

class TImage : public TGraphicControl {
  SMS_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* owner);
  // A mutable reference to the bitmap the image owns; it is valid only as long as the TImage
  // lives.
  TBitmap& Picture() { return picture_; }
  // .bmp, .jpg/.jpeg or .ico, by extension; throws ui::Exception on failure.
  void LoadFromFile(const std::wstring& path);
  bool Stretch = false;
  bool Center = false;
  // Reads the flag stored on the bitmap itself, so the getter and picture_.Transparent always
  // agree.
  bool Transparent() const { return picture_.Transparent; }
  void SetTransparent(bool v);
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void Paint() override;

 private:
  TBitmap picture_;
};

enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum class TStatusPanelStyle { psText, psOwnerDraw };

// Plain value type; a new panel is 50 wide, lowered, left-aligned text.
struct TStatusPanel {
  std::wstring Text;
  int Width = 50;
  TStatusPanelBevel Bevel = TStatusPanelBevel::pbLowered;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TStatusPanelStyle Style = TStatusPanelStyle::psText;
};

class TCanvas;
using TDrawPanelEvent = std::function<void(TComponent* Sender, int panel, TCanvas& canvas, RECT rect)>;

class TCustomStatusBar : public TWinControl {
  SMS_CLASS(TCustomStatusBar, TWinControl)
 public:
  explicit TCustomStatusBar(TComponent* owner);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Uses at(), so a bad index throws std::out_of_range; a negative one such as -1 becomes a huge
  // size_t and throws too.
  const TStatusPanel& Panel(int index) const { return panels_.at(static_cast<size_t>(index)); }
  // The returned reference points into panels_, a std::vector, so adding further panels may move
  // it; do not keep it across later adds.
  TStatusPanel& AddPanel();
  void SetPanelText(int index, const std::wstring& text);
  void SetPanelWidth(int index, int width);
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool v);
  std::wstring SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::wstring& v);
  TDrawPanelEvent OnDrawPanel;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;

 private:
  void UpdatePanels();
  // The right edge of each panel as the bar's width allows.
  std::vector<int> PanelEdges();
  std::vector<TStatusPanel> panels_;
  bool simplePanel_ = false;
  // Kept apart from panels_, so switching SimplePanel on and off leaves the panel list unchanged.
  std::wstring simpleText_;
};

class TStatusBar : public TCustomStatusBar {
  SMS_CLASS(TStatusBar, TCustomStatusBar)
 public:
  using TCustomStatusBar::TCustomStatusBar;
};

class TProgressBar : public TWinControl {
  SMS_CLASS(TProgressBar, TWinControl)
 public:
  explicit TProgressBar(TComponent* owner);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Position();
  void SetPosition(int v);
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  // Defaults give a range of 0 to 100 with the position at 0.
  int min_ = 0, max_ = 100, position_ = 0;
};

class TPageControl;

// pageControl_ is a non-owning back pointer, null while the sheet belongs to no page control;
// TPageControl is a friend so it can set it directly.
class TTabSheet : public TCustomControl {
  SMS_CLASS(TTabSheet, TCustomControl)
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* control);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  int PageIndex() const;

 protected:
  void TextChanged() override;

 private:
  // Friendship runs both ways: the sheet may also call TPageControl's private InsertPage and
  // RemovePage.
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

enum class TTabPosition { tpTop, tpBottom };
// Tabs drawn as tabs, as push buttons, or as flat buttons.
enum class TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TCustomTabControl : public TWinControl {
  SMS_CLASS(TCustomTabControl, TWinControl)
 public:
  explicit TCustomTabControl(TComponent* owner);
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition v);
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle v);
  TNotifyEvent OnChange;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AdjustClientRect(RECT& rect) const override;

 private:
  TTabPosition tabPosition_ = TTabPosition::tpTop;
  TTabStyle style_ = TTabStyle::tsTabs;
};

// pages_ holds raw sheet pointers in tab order; active_ starts null, meaning no active page.
class TPageControl : public TCustomTabControl {
  SMS_CLASS(TPageControl, TCustomTabControl)
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Uses at(), so an index outside 0..PageCount()-1 throws std::out_of_range.
  TTabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The next (or previous) page with a visible tab, round the end, made
  // active as a click on its tab would.
  void SelectNextPage(bool forward);

 protected:
  void CreateHandleDone() override;
  void WndProc(TMessage& message) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTabs();
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

}  // namespace ui
