/*
 * Creates the main window's skin component with fixed settings, and finds and applies the numbered
 * skin file chosen in the configuration file.
 */
#include "skin/engine/main_skin_data.h"

#include <system_error>

#include "base/text/ini_file.h"

namespace skin {

TSkinData* CreateMainSkinData(base::TComponent* owner, const std::filesystem::path& skinFile) {
  // Read before the component is made: for an owner still loading, EndLoading is not called here,
  // so the component stays in its loading state when this returns.
  const bool ownerLoading = owner && owner->IsLoading();
  auto* data = new TSkinData(owner);
  data->SetName(L"SkinData");
  data->BeginLoading();
  data->SkinFormtype = TSkinFormType::sfMainform;
  data->DisableTag = 99;
  data->SkinControls = kAllSkinControls & ~Bit(TSkinControlType::xcFastReport);
  data->SetActive(true);
  // A stored skin stream of 0 bytes: the skin comes from the skin file.
  data->ReadSkinStream({});
  if (!skinFile.empty()) data->SetSkinFile(skinFile.wstring());
  if (!ownerLoading) data->EndLoading();
  return data;
}

std::filesystem::path SkinFaceFile(const std::filesystem::path& programDir, int faceIndex) {
  return programDir / (L"skin" + std::to_wstring(faceIndex) + L".skn");
}

int ReadSkinFaceIndex(const std::filesystem::path& configFile) {
  return base::text::TIniFile(configFile).ReadInteger(u"SKINFACE", u"iFaceIndex", 0);
}

bool ApplySkinFace(TSkinData& skinData, const std::filesystem::path& file) {
  std::error_code error;
  // With an error_code this check does not throw; a missing or unreadable path, or a directory,
  // turns skinning off and returns false.
  if (!std::filesystem::is_regular_file(file, error)) {
    skinData.SetActive(false);
    return false;
  }
  const bool loaded = skinData.SetSkinFile(file.wstring());
  skinData.SetActive(true);
  return loaded && !skinData.SkinMissing();
}

}  // namespace skin
