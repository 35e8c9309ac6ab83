// Any bytes as a skin ini: every section listed can be read with keys taken
// from the text itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/ini/quick_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skin::TQuickIni ini;
  ini.LoadFromStream(std::span(data, size));
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A few sections and keys are enough to reach every path; more would only
  // slow the run down.
  if (sections.size() > 8) sections.resize(8);
  for (const std::string& section : sections) {
    // Keys: the words in front of the first "=" signs of the input.
    int keys = 0;
    for (std::size_t eq = text.find('='); eq != std::string_view::npos && keys++ < 16;
         eq = text.find('=', eq + 1)) {
      const std::size_t start = text.find_last_of("\r\n", eq);
      const std::string key(text.substr(start == std::string_view::npos ? 0 : start + 1,
                                        eq - (start == std::string_view::npos ? 0 : start + 1)));
      (void)ini.ReadString(section, key, "default");
      (void)ini.ReadInteger(section, key, -1);
    }
  }
  return 0;
}
