// Any bytes as an unpacked skin container: the parser is reached directly,
// without the decoder in front of it, so the fuzzer spends its time on the
// header, the name list and the size table. Parsing must refuse or succeed
// without a crash, and every entry a loaded container names must be served
// from within its data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "skin/container/skin_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skin::TSkinReader reader;
  int messages = 0;
  reader.SetMessageHandler([&messages](std::u16string_view) { ++messages; });
  const bool loaded = reader.LoadUnpacked(std::span(data, size));
  if (!loaded) {
    if (reader.Count() != 0 || !reader.Names().empty()) std::abort();  // a refusal leaves it empty
    return 0;
  }
  if (messages != 0) std::abort();  // the older-file notice comes only with a refusal
  std::vector<std::uint8_t> entry;
  for (const std::string& name : reader.Names()) {
    reader.ExtractEntry(name, entry);
    if (entry.size() > size) std::abort();
  }
  std::string found;
  reader.FindEntry(".ini", entry, found);
  return 0;
}
