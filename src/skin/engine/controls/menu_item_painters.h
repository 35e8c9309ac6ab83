// The painters the menu hooking gives to owner-drawn menu items: the item
// painter, the item measurer and the measurer of sub-menu items. With the
// skin's menu-item strip they paint an item as the skin paints the
// drop-downs of its own menu bar; without it in the skin's menu colours. A
// factory set through SetMenuItemPainters takes their place.
#pragma once

#include <functional>

#include "ui/menus.h"

namespace skin {

class TSkinData;

struct TMenuItemPainters {
  ui::TMenuDrawItemEvent Draw;
  ui::TMenuMeasureItemEvent Measure;
  ui::TMenuMeasureItemEvent MeasureSub;
};

using TMenuItemPainterFactory = std::function<TMenuItemPainters(TSkinData* skinData)>;

// The painters for items drawn with `skinData`.
TMenuItemPainters MenuItemPainters(TSkinData* skinData);
// Replaces the factory (an empty one restores the plain painters).
void SetMenuItemPainters(TMenuItemPainterFactory factory);

}  // namespace skin
