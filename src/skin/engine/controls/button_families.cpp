// The button and check-mark families as control assignment asks for them by
// name.
#include "skin/engine/controls/button_skins.h"
#include "skin/engine/controls/check_skins.h"
#include "skin/engine/controls/control_families.h"

namespace skin {

void RegisterButtonFamilies() {
  RegisterControlFamily("TSkinButton", StandardCreator<TSkinButton>());
  RegisterControlFamily("TSkinMenuButton", StandardCreator<TSkinMenuButton>());
  RegisterControlFamily("TSkinSpeedButton", StandardCreator<TSkinSpeedButton>());
  RegisterControlFamily("TSkinCheckBox", StandardCreator<TSkinCheckBox>());
  RegisterControlFamily("TSkinRadioButton", StandardCreator<TSkinRadioButton>());
  RegisterControlFamily("TSkinBitButton", [](const TFamilySetUp& s) -> TSkinControl* {
    auto* made = static_cast<TSkinBitButton*>(StandardCreator<TSkinBitButton>()(s));
    // "Glyph" is the control's own strip; another name is a graphic property.
    if (made && s.GlyphProperty != L"Glyph") made->GlyphProperty = s.GlyphProperty;
    return made;
  });
  RegisterControlFamily("TSkinObjImage", [](const TFamilySetUp& s) -> TSkinControl* {
    if (!s.Control) return nullptr;
    auto* made = new TSkinObjImage(s.Control);
    made->GlyphKind = s.Kind;
    made->InitControl(s.Form, s.SkinData, s.ChangeColor, s.Canvas);
    return made;
  });
}

}  // namespace skin
