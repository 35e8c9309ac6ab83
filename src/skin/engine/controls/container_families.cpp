// The container and tab families as control assignment asks for them by
// name.
#include "skin/engine/controls/adv_page_skin.h"
#include "skin/engine/controls/container_skins.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/tab_set_skin.h"

namespace skin {

void RegisterContainerFamilies() {
  RegisterControlFamily("TSkinBox", StandardCreator<TSkinBox>());
  RegisterControlFamily("TSkinBoxH", StandardCreator<TSkinBoxH>());
  RegisterControlFamily("TSkinGroupBox", StandardCreator<TSkinGroupBox>());
  RegisterControlFamily("TSkinTabSheet", StandardCreator<TSkinTabSheet>());
  RegisterControlFamily("TSkinTab", StandardCreator<TSkinTab>());
  RegisterControlFamily("TSkinTabBtn", StandardCreator<TSkinTabBtn>());
  RegisterTabSetFamily();
  RegisterAdvPageFamily();
}

}  // namespace skin
