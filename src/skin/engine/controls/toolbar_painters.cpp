/*
 * Holds the two custom-draw handlers a skinned tool bar gets, and the functions that set them on a
 * bar and take them off. Both painters hold raw pointers to the skin data, and the button painter
 * also to the skin form, and they read the skin's elements at each call. Removal recognises a
 * handler by its stored painter type, so handlers the bar had of its own are left in place.
 */
#include "skin/engine/controls/toolbar_painters.h"

#include "skin/engine/forms/skin_form.h"
#include "skin/engine/skin_data.h"
#include "skin/gdi/draw_routines.h"
#include "skin/gdi/gdi_handles.h"
#include "ui/graphics/canvas.h"

namespace skin {

// The checks run in order: grayed or disabled wins over selected, and selected wins over focused
// or hot. So a selected hot button gets frame 2.
int ToolButtonFrame(ui::TCustomDrawState state) {
  if (state & (ui::cdsGrayed | ui::cdsDisabled)) return 0;
  if (state & ui::cdsSelected) return 2;
  if (state & (ui::cdsFocused | ui::cdsHot)) return 4;
  if (state & ui::cdsDefault) return 1;
  return 0;
}

void TToolbarBackgroundPainter::operator()(ui::TToolBar* sender, const RECT& rect, bool& defaultDraw) const {
  // With the xoToolbarBK option set, the background is left to the bar's default drawing.
  if (!sender || !SkinData || (SkinData->Options & Bit(TSkinOption::xoToolbarBK))) return;
  const TDataSkinObject* element = SkinData->Element(TElementSlot::Toolbar);
  if (!element || !element->HasPicture()) return;
  BITMAP info{};
  // A picture whose size cannot be read, or is zero, returns with defaultDraw untouched.
  if (!GetObjectW(element->Bitmap.get(), sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  HDC dc = sender->Canvas().Handle();
  ui::TMemoryDC source = BitmapDC(element->Bitmap.get(), dc);
  if (!source.Valid()) return;
  // The stretch mode is saved and restored around the stretch.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source.Handle(), 0, 0,
             info.bmWidth, info.bmHeight, SRCCOPY);
  SetStretchBltMode(dc, oldMode);
  defaultDraw = false;
}

void TToolbarButtonPainter::operator()(ui::TToolBar*, ui::TToolButton* button, ui::TCustomDrawState state,
                                       bool&) const {
  // Buttons are painted only while the skin form's state is kStateRunning.
  if (!button || !SkinData || !SkinForm || SkinForm->State() != kStateRunning) return;
  const TDataSkinObject* element = SkinData->Element(TElementSlot::ToolBars);
  if (!element || !element->HasPicture()) return;
  const int frame = ToolButtonFrame(state);
  if (frame == 0) return;
  ui::TCanvas& canvas = button->Canvas();
  // Frame 1 uses NormalColour, frame 4 MouseOverColour and frame 2 PressedColour; a negative value
  // keeps the canvas's font colour.
  const std::int32_t colour = frame == 1 ? element->NormalColour
                              : frame == 4 ? element->MouseOverColour
                                           : element->PressedColour;
  if (colour >= 0) canvas.Font.SetColor(static_cast<ui::TColor>(colour));
  RECT r = button->ClientRect();
  InflateRect(&r, -1, -1);
  // The frame is drawn one pixel inside the button from a strip of five frames.
  DrawSkinElement(canvas.Handle(), r, element->Bitmap.get(), false, element->Tile != 0, element->Trans != 0, 5,
                  frame, element->Margins());
}

void AssignToolbarPainters(ui::TToolBar& bar, TSkinData* skinData, TSkinForm* skinForm) {
  if (!bar.OnCustomDraw) bar.OnCustomDraw = TToolbarBackgroundPainter{skinData};
  if (!bar.OnCustomDrawButton) bar.OnCustomDrawButton = TToolbarButtonPainter{skinData, skinForm};
}

void RemoveToolbarPainters(ui::TToolBar& bar) {
  // The target check succeeds only for the skin's own painter types.
  if (bar.OnCustomDraw.target<TToolbarBackgroundPainter>()) bar.OnCustomDraw = nullptr;
  if (bar.OnCustomDrawButton.target<TToolbarButtonPainter>()) bar.OnCustomDrawButton = nullptr;
}

}  // namespace skin
