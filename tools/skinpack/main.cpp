// skinpack OUT.skn FILE...
// Packs the files into a skin file, each entry named by its file name, in the
// order given (the skin engine takes the first entry whose name contains
// ".ini" as the skin's ini). The packed file is unpacked again and compared
// with the container before it is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "skin/pack/container_writer.h"
#include "skin/pack/lzh_encoder.h"
#include "skin/pack/verify.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: skinpack OUT.skn FILE...\n");
    return 2;
  }
  if (argc - 2 > skin::kMaxSkinEntries) {
    std::fprintf(stderr, "skinpack: a skin holds at most %d entries\n", skin::kMaxSkinEntries);
    return 1;
  }
  try {
    std::vector<skin::TSkinEntry> entries;
    for (int i = 2; i < argc; ++i) {
      const std::filesystem::path path = argv[i];
      skin::TSkinEntry entry{path.filename().string(), {}};
      if (!ReadFile(path, entry.data)) {
        std::fprintf(stderr, "skinpack: cannot read %s\n", argv[i]);
        return 1;
      }
      entries.push_back(std::move(entry));
    }
    const std::vector<std::uint8_t> container = skin::BuildSkinContainer(entries);
    const std::vector<std::uint8_t> packed = skin::PackSkinFile(container);
    if (!skin::PackedFileMatches(packed, container)) {
      std::fprintf(stderr, "skinpack: the packed file does not unpack to its content\n");
      return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out) {
      std::fprintf(stderr, "skinpack: cannot write %s\n", argv[1]);
      return 1;
    }
    std::printf("%s: %zu entries, %zu bytes packed to %zu\n", argv[1], entries.size(), container.size(),
                packed.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinpack: %s\n", e.what());
    return 1;
  }
  return 0;
}
