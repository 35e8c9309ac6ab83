// Writes the pictures of the program's own bitmap resources as BMP files
// into the given folder, for the resource compiler.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "skin/engine/elements/resource_art.h"
#include "skin/image/bmp_file.h"

namespace {

// Any existing file is truncated. The result is false when the file cannot be opened or the write
// fails.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 when a file cannot be written, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skin_resource_art OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Missing parent folders are created; a folder that already exists is no error.
  std::filesystem::create_directories(dir);
  // The chain stops at the first failed write, so the files after it are not written.
  const bool ok = WriteFile(dir / "track.bmp", skin::WriteBmp(skin::TrackPicture())) &&
                  WriteFile(dir / "trackvert.bmp", skin::WriteBmp(skin::TrackVertPicture())) &&
                  WriteFile(dir / "menuglyphs.bmp", skin::WriteBmp(skin::MenuGlyphPicture()));
  if (!ok) {
    std::fprintf(stderr, "skin_resource_art: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
