// The program's four skins and the small hand-made one, written into a
// temporary folder for the tests that load skin files.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "support/temp_folder.h"

namespace skin_test {

// Opens in binary mode, so no line endings are translated, and truncates, so a file already at the
// path is replaced by exactly these bytes.
inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes every skin file once, at construction, into its own temporary folder; the accessors only
// build paths into that folder and never touch the disk.
class TSkinFiles {
 public:
  // Shipped skins are written in palette order, so Shipped(i) is the i-th palette's file. The
  // corrupt copy keeps the first half of the small skin's bytes, for example 1000 of 2000, which
  // cuts its data mid-way. The text file holds only an INI-style section header and a CRLF.
  TSkinFiles() {
    for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
      const std::filesystem::path path = folder_ / palette.fileName;
      WriteBytes(path, skingen::BuildSkinFile(palette));
      shipped_.push_back(path);
    }
    WriteBytes(Small(), skin_fixture::SmallSkin());
    std::vector<std::uint8_t> broken = skin_fixture::SmallSkin();
    broken.resize(broken.size() / 2);
    WriteBytes(Corrupt(), broken);
    WriteBytes(NotASkin(), std::vector<std::uint8_t>{'[', 'a', ']', '\r', '\n'});
  }
  // skin0.skn .. skin3.skn
  std::wstring Shipped(int index) const { return shipped_.at(static_cast<std::size_t>(index)).wstring(); }
  std::filesystem::path Small() const { return folder_ / "small.skn"; }
  std::filesystem::path Corrupt() const { return folder_ / "corrupt.skn"; }
  std::filesystem::path NotASkin() const { return folder_ / "text.skn"; }
  // Nothing is ever written under this name, so it names a file that does not exist.
  std::filesystem::path Missing() const { return folder_ / "missing.skn"; }
  const std::filesystem::path& Folder() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
  std::vector<std::filesystem::path> shipped_;
};

}  // namespace skin_test
