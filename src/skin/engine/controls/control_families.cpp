/*
 * Keeps one process-wide map from family name to creator, filled with the built-in families the
 * first time any of the three entry points runs. Registering swaps or erases a creator and hands
 * back the one it replaced, so a caller can put it back later. Creating looks the name up and runs
 * its creator, giving null for an unknown name or an empty creator. The transparent comparator
 * lets string_view names be found without building a std::string.
 */
#include "skin/engine/controls/control_families.h"

#include <map>
#include <string>

#include "skin/engine/controls/button_skins.h"
#include "skin/engine/controls/container_skins.h"
#include "skin/engine/controls/field_skins.h"
#include "skin/engine/controls/status_bar_skin.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/controls/scroll_control_skin.h"
#include "skin/engine/controls/date_time_skin.h"
#include "skin/engine/controls/up_down_skin.h"
#include "skin/engine/controls/header_skin.h"
#include "skin/engine/controls/track_bar_skin.h"
#include "skin/engine/controls/combo_list_scroll.h"
#include "skin/engine/controls/skin_control.h"

namespace skin {

namespace {

// A function-local static, so the map is built on first call whatever order other files' statics
// are initialised in.
std::map<std::string, TFamilyCreator, std::less<>>& Families() {
  static std::map<std::string, TFamilyCreator, std::less<>> families;
  return families;
}

// The families built into the engine, registered before the first use of
// the list (a test may then replace any of them).
void EnsureBuiltInFamilies() {
  static bool registered = false;
  if (registered) return;
  // The flag is set before the register calls because they call RegisterControlFamily
  // (RegisterDateTimeFamily does), which calls back here; setting it first stops the recursion.
  registered = true;
  RegisterButtonFamilies();
  RegisterContainerFamilies();
  RegisterFieldFamilies();
  RegisterStatusBarFamily();
  RegisterScrollFamilies();
  RegisterScrollControlFamily();
  RegisterDateTimeFamily();
  RegisterUpDownFamily();
  RegisterHeaderFamily();
  RegisterTrackBarFamily();
  RegisterComboListScrollFamily();
}

}  // namespace

TFamilyCreator RegisterControlFamily(std::string_view name, TFamilyCreator creator) {
  EnsureBuiltInFamilies();
  auto& families = Families();
  TFamilyCreator previous;
  if (auto it = families.find(name); it != families.end()) previous = std::move(it->second);
  // An empty creator removes the family, so HasControlFamily then says false and
  // CreateControlFamily returns null.
  if (creator)
    families[std::string(name)] = std::move(creator);
  else
    families.erase(std::string(name));
  return previous;
}

bool HasControlFamily(std::string_view name) {
  EnsureBuiltInFamilies();
  return Families().find(name) != Families().end();
}

TSkinControl* CreateControlFamily(std::string_view name, const TFamilySetUp& setUp) {
  EnsureBuiltInFamilies();
  auto it = Families().find(name);
  if (it == Families().end() || !it->second) return nullptr;
  return it->second(setUp);
}

}  // namespace skin
