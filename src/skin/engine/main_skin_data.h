// The main window's skin component and the choice of its skin file: the
// skins "skin0.skn" to "skin3.skn" beside the program, picked by [SKINFACE]
// iFaceIndex of the configuration file.
#pragma once

#include <filesystem>
#include <string>

#include "skin/engine/skin_data.h"

namespace skin {

// A skin component owned by the main window with the main window's stored
// values: main-form type, DisableTag 99, Active, every control kind but
// xcFastReport skinned, and the skin file when one is given and exists. When
// the owner is still being constructed its Loaded runs at the end of the
// owner's construction, else at once.
TSkinData* CreateMainSkinData(base::TComponent* owner, const std::filesystem::path& skinFile = {});

// programDir + "skin" + index + ".skn".
std::filesystem::path SkinFaceFile(const std::filesystem::path& programDir, int faceIndex);
// [SKINFACE] iFaceIndex of the configuration file; 0 when missing.
int ReadSkinFaceIndex(const std::filesystem::path& configFile);

// Applies a skin file: when it exists SkinFile takes it and Active becomes
// true; when it does not, Active becomes false and the program runs
// unskinned. Returns whether the skin is in use; a file that exists but does
// not read keeps the skin in use before (and returns false).
bool ApplySkinFace(TSkinData& skinData, const std::filesystem::path& file);

}  // namespace skin
