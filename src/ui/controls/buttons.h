// Buttons that show a glyph beside their caption: the windowed glyph button
// (an owner-drawn push button) and the windowless speed button, which can
// stay down and work in groups.
#pragma once

#include <memory>

#include "ui/controls/button_layout.h"
#include "ui/controls/button_press.h"
#include "ui/controls/std_ctrls.h"
#include "ui/graphics/bitmap.h"

namespace ui {

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The glyph of a button: a strip of NumGlyphs equal frames (up, disabled,
// clicked, down), keyed on its bottom-left pixel. A state without a frame of
// its own uses the first one; disabled is then drawn greyed.
class TButtonGlyph {
 public:
  TBitmap& Glyph() { return glyph_; }
  const TBitmap& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n) { numGlyphs_ = n < 1 ? 1 : (n > 4 ? 4 : n); }
  int FrameWidth() const { return glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_; }
  int FrameHeight() const { return glyph_.Empty() ? 0 : glyph_.Height(); }
  void Draw(HDC dc, int x, int y, TButtonState state) const;

  TButtonLayout Layout = TButtonLayout::blGlyphLeft;
  int Margin = -1;
  int Spacing = 4;

  // Lays out and draws glyph and caption in `client`; returns the caption's
  // rectangle.
  RECT DrawButton(TCanvas& canvas, const RECT& client, const std::wstring& caption, TButtonState state,
                  bool enabled) const;

 private:
  TBitmap glyph_;
  int numGlyphs_ = 1;
};

class TBitBtn : public TButton {
  SMS_CLASS(TBitBtn, TButton)
 public:
  explicit TBitBtn(TComponent* owner);
  TBitmap& Glyph() { return glyph_.Glyph(); }
  // Call after drawing into Glyph().
  void GlyphChanged() { Invalidate(); }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return glyph_.Layout; }
  void SetLayout(TButtonLayout v);
  int Margin() const { return glyph_.Margin; }
  void SetMargin(int v);
  int Spacing() const { return glyph_.Spacing; }
  void SetSpacing(int v);
  void DefineProperties(TPropertyList& list) const override;
  const TButtonGlyph& ButtonGlyph() const { return glyph_; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

 private:
  void DrawItem(const DRAWITEMSTRUCT& item);
  TButtonGlyph glyph_;
};

class TSpeedButton : public TGraphicControl {
  SMS_CLASS(TSpeedButton, TGraphicControl)
 public:
  explicit TSpeedButton(TComponent* owner);
  TBitmap& Glyph() { return glyph_.Glyph(); }
  void GlyphChanged() { Invalidate(); }
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return glyph_.Layout; }
  void SetLayout(TButtonLayout v);
  int Margin() const { return glyph_.Margin; }
  void SetMargin(int v);
  int Spacing() const { return glyph_.Spacing; }
  void SetSpacing(int v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Buttons of one parent with the same non-zero GroupIndex work as a group:
  // putting one down lifts the others. AllowAllUp lets the last one come up.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  bool Down() const { return down_; }
  void SetDown(bool v);
  // Pressed by the mouse right now (the button is drawn sunk).
  bool Pressed() const { return press_.Pressed(); }
  void DefineProperties(TPropertyList& list) const override;
  const TButtonGlyph& ButtonGlyph() const { return glyph_; }

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;

 private:
  void UpdateExclusive();
  TButtonGlyph glyph_;
  bool flat_ = false;
  bool transparent_ = true;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  TButtonPress press_;
};

}  // namespace ui
