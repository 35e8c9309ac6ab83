// skingen: writes the program's four skins, skin0.skn to skin3.skn, into the
// given folder. With --pictures DIR it also writes each skin's pictures and a
// preview window as BMP files, for looking at them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/image/bmp_file.h"
#include "skingen/preview.h"
#include "skingen/skin_art.h"
#include "skingen/skin_file.h"

namespace {

// A failed open leaves the stream bad, so the write does nothing and the function returns false.
// An existing file is truncated.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WritePictures(const std::filesystem::path& folder, const skingen::TPalette& palette) {
  // Pictures go into a subfolder named after the skin file's stem, so "skin0.skn" gives "skin0".
  const std::filesystem::path dir = folder / std::filesystem::path(palette.fileName).stem();
  // This can throw instead of returning false. main catches the exception.
  std::filesystem::create_directories(dir);
  const std::vector<skingen::TSkinPicture> pictures = skingen::DrawSkinPictures(palette);
  for (const skingen::TSkinPicture& picture : pictures) {
    if (!WriteFile(dir / picture.name, skin::WriteBmp(picture.pixels))) return false;
  }
  // The preview is rendered from the same pictures that were just written.
  return WriteFile(dir / "preview.bmp", skin::WriteBmp(skingen::RenderPreview(palette, pictures)));
}

}  // namespace

int main(int argc, char** argv) {
  // Accepts exactly one argument, or three with "--pictures" in second place. A bad command line
  // exits with 2, and any other failure with 1.
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--pictures")) {
    std::fprintf(stderr, "usage: skingen OUTDIR [--pictures DIR]\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  try {
    std::filesystem::create_directories(outDir);
    // Skins are written in palette order, and the first failure stops the run, with earlier files
    // left on disk.
    for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
      if (!WriteFile(outDir / palette.fileName, skingen::BuildSkinFile(palette))) {
        std::fprintf(stderr, "skingen: cannot write %s\n", palette.fileName.c_str());
        return 1;
      }
      if (argc == 4 && !WritePictures(argv[3], palette)) {
        std::fprintf(stderr, "skingen: cannot write the pictures of %s\n", palette.fileName.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    // Filesystem calls such as create_directories report failures here.
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
