/*
 * Builds the draw and measure handlers given to owner-drawn menu items. MenuItemPainters uses an
 * installed factory when one is set, and otherwise the skin painters. The skin painters wrap the
 * plain painter and choose between them at every draw, depending on whether the skin has a
 * menu-item picture. The skin path builds a TMenuItemLook from the item and finds the pop-up's
 * picture through the skin manager, registering the menu's handle first when no picture is found.
 */
#include "skin/engine/controls/menu_item_painters.h"

#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/menus/menu_item_drawing.h"
#include "skin/engine/skin_data.h"
#include "ui/graphics/canvas.h"

namespace skin {

namespace {

TMenuItemPainterFactory& Factory() {
  // The function-local static starts empty, so the skin painters apply until a factory is set.
  static TMenuItemPainterFactory factory;
  return factory;
}

TMenuItemPainters PlainPainters(TSkinData* skinData) {
  TMenuItemPainters p;
  // Fills with the highlight or menu colour. A separator is one shadow line across the middle, 4
  // pixels in. Text runs from 20 pixels in to 8 from the right, with the shortcut right-aligned in
  // the same box. A check or radio mark fills the 4..18 column.
  p.Draw = [skinData](base::TComponent* sender, ui::TCanvas& canvas, RECT rect, bool selected) {
    const auto* item = base::As<ui::TMenuItem>(sender);
    if (!item) return;
    const TSkinColours& c = skinData->Colours();
    canvas.Brush.Style = ui::TBrushStyle::bsSolid;
    canvas.Brush.Color = static_cast<ui::TColor>(selected ? c.Hilight : c.Menu);
    canvas.FillRect(rect);
    if (item->IsSeparator()) {
      canvas.Pen.Color = static_cast<ui::TColor>(c.ButtonShadow);
      const int y = (rect.top + rect.bottom) / 2;
      canvas.MoveTo(rect.left + 4, y);
      canvas.LineTo(rect.right - 4, y);
      return;
    }
    canvas.Brush.Style = ui::TBrushStyle::bsClear;
    canvas.Font.SetColor(!item->Enabled() ? ui::clGrayText
                                          : static_cast<ui::TColor>(selected ? c.HilightText : c.MenuText));
    RECT text = rect;
    text.left += 20;
    text.right -= 8;
    canvas.DrawText(text, item->Caption(), DT_SINGLELINE | DT_VCENTER);
    if (item->ShortCut()) canvas.DrawText(text, ui::ShortCutToText(item->ShortCut()), DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (item->Checked()) {
      RECT mark{rect.left + 4, rect.top, rect.left + 18, rect.bottom};
      canvas.DrawText(mark, item->RadioItem() ? L"\u25CF" : L"\u2713", DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
  };
  // The framework's measure already fits caption and check column.
  p.Measure = [](base::TComponent*, ui::TCanvas&, int&, int&) {};
  p.MeasureSub = p.Measure;
  return p;
}

bool HasMenuStrip(const TSkinData* skinData) {
  const TDataSkinObject* element = skinData ? skinData->Element(TElementSlot::MenuItem) : nullptr;
  // True only when the skin has a MenuItem element with a picture.
  return element && element->HasPicture();
}

// With the skin's menu-item strip the items are painted as the skin paints
// the drop-downs of its own menu bar (over the pop-up's picture, frame 1
// normal and 4 selected); without it by the plain painter. Asked at each
// paint: a new skin may bring or take the strip.
TMenuItemPainters SkinPainters(TSkinData* skinData) {
  TMenuItemPainters p = PlainPainters(skinData);
  // The plain painter is captured by value, so the fallback keeps working after p.Draw is
  // replaced.
  p.Draw = [skinData, plain = p.Draw](base::TComponent* sender, ui::TCanvas& canvas, RECT rect, bool selected) {
    const auto* item = base::As<ui::TMenuItem>(sender);
    if (!item) return;
    if (!HasMenuStrip(skinData)) {
      plain(sender, canvas, rect, selected);
      return;
    }
    TMenuItemLook look;
    look.Caption = item->Caption();
    if (item->ShortCut()) look.ShortCut = ui::ShortCutToText(item->ShortCut());
    look.Separator = item->IsSeparator();
    look.Selected = selected;
    look.Disabled = !item->Enabled();
    look.Checked = item->Checked();
    look.NormalFrame = true;
    HBITMAP picture = nullptr;
    // Without a manager or a parent menu the picture stays null and the item is painted without
    // one.
    if (TSkinManage* manager = TSkinManage::Instance(); manager && item->Parent()) {
      const HMENU menu = item->Parent()->Handle();
      picture = manager->FindPopupBitmap(menu);
      // An unknown menu is registered with the manager and the lookup is tried again.
      if (!picture && menu) {
        manager->SetPopupMenuHandle(menu);
        picture = manager->FindPopupBitmap(menu);
      }
    }
    PaintMenuItem(canvas.Handle(), rect, look, skinData, picture);
  };
  // Room for the strip's left part and the glyph column.
  p.Measure = [skinData](base::TComponent* sender, ui::TCanvas&, int& width, int&) {
    const auto* item = base::As<ui::TMenuItem>(sender);
    if (!item || item->IsSeparator() || !HasMenuStrip(skinData)) return;
    // Worked example: a Left of 10 adds 45 pixels. Separators, and skins without the strip, keep
    // the framework's width.
    width += skinData->Element(TElementSlot::MenuItem)->Left + 35;
  };
  p.MeasureSub = p.Measure;
  return p;
}

}  // namespace

TMenuItemPainters MenuItemPainters(TSkinData* skinData) {
  // A non-empty factory replaces both the skin and plain painters entirely.
  if (Factory()) return Factory()(skinData);
  return SkinPainters(skinData);
}

// Moved in. An empty function returns MenuItemPainters to the skin painters.
void SetMenuItemPainters(TMenuItemPainterFactory factory) { Factory() = std::move(factory); }

}  // namespace skin
