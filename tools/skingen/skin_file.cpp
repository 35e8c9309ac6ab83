/*
 * Turns a palette into a finished skin: the ini text and each drawn picture, encoded as BMP,
 * become named container entries, and the container is packed and checked by unpacking.
 * BuildSkinFile relies on SkinEntries and throws with the skin's file name when the check fails.
 */
#include "skingen/skin_file.h"

#include <stdexcept>

#include "skin/image/bmp_file.h"
#include "skin/pack/lzh_encoder.h"
#include "skin/pack/verify.h"
#include "skingen/skin_art.h"
#include "skingen/skin_ini.h"

namespace skingen {

std::vector<skin::TSkinEntry> SkinEntries(const TPalette& palette) {
  std::vector<skin::TSkinEntry> entries;
  const std::string ini = SkinIniText(palette);
  entries.push_back({kIniEntryName, std::vector<std::uint8_t>(ini.begin(), ini.end())});
  for (const TSkinPicture& picture : DrawSkinPictures(palette)) {
    entries.push_back({picture.name, skin::WriteBmp(picture.pixels)});
  }
  return entries;
}

std::vector<std::uint8_t> BuildSkinFile(const TPalette& palette) {
  const std::vector<std::uint8_t> container = skin::BuildSkinContainer(SkinEntries(palette));
  std::vector<std::uint8_t> file = skin::PackSkinFile(container);
  if (!skin::PackedFileMatches(file, container)) {
    throw std::runtime_error("packed skin does not unpack to its container: " + palette.fileName);
  }
  return file;
}

}  // namespace skingen
