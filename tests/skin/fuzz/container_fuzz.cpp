// Any bytes as a skin file: unpacking and parsing must refuse or succeed
// without a crash, a hang or unbounded memory, and every entry a loaded file
// names must be served from within its data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/container/skin_reader.h"
#include "skin/image/bmp_file.h"
#include "skin/ini/quick_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skin::TSkinReader reader;
  if (!reader.LoadFromStream(std::span(data, size))) return 0;
  std::vector<std::uint8_t> entry;
  for (const std::string& name : reader.Names()) {
    reader.ExtractEntry(name, entry);
    if (name.find(".bmp") != std::string::npos) (void)skin::ReadBmp(entry);
  }
  std::string found;
  reader.FindEntry(".ini", entry, found);
  skin::TQuickIni ini;
  ini.LoadFromStream(entry);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) (void)ini.ReadInteger(section, "Frame", 1);
  return 0;
}
