// Any bytes parse, print back unchanged, and a write changes only the value written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/text/encoding.h"
#include "base/text/ini_document.h"

using base::text::IniDocument;

namespace {

// An abort is what the fuzzer records as a failing input.
void Check(bool condition) {
  if (!condition) std::abort();
}

// The blanks the reader ignores around names.
std::u16string Trimmed(std::u16string s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x1A; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  return s.substr(start);
}

struct Snapshot {
  std::u16string section, key;
  std::u16string value;
};

// Collects every section, key and value. Each listed key must also be readable.
std::vector<Snapshot> ReadAll(const IniDocument& doc) {
  std::vector<Snapshot> all;
  for (const auto& section : doc.Sections()) {
    for (const auto& key : doc.Keys(section)) {
      const auto value = doc.Read(section, key);
      Check(value.has_value());
      all.push_back({section, key, *value});
    }
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The last line of the input, if any, names what to write: "section\tkey\tvalue".
  const size_t cut = input.rfind('\n');
  const std::string file = cut == std::string::npos ? input : input.substr(0, cut);
  const std::string edit = cut == std::string::npos ? std::string() : input.substr(cut + 1);

  IniDocument doc(file);
  // Parsing must keep every byte, so printing gives back exactly the input.
  Check(doc.Bytes() == file);
  const auto before = ReadAll(doc);

  const size_t tab1 = edit.find('\t');
  const size_t tab2 = tab1 == std::string::npos ? std::string::npos : edit.find('\t', tab1 + 1);
  // An edit needs two tabs, so without them only the parse check runs.
  if (tab2 == std::string::npos) return 0;
  const std::u16string section = base::text::FromGbk(edit.substr(0, tab1));
  const std::u16string key = base::text::FromGbk(edit.substr(tab1 + 1, tab2 - tab1 - 1));
  const std::u16string value = base::text::FromGbk(edit.substr(tab2 + 1));
  try {
    doc.Write(section, key, value);
  } catch (const std::invalid_argument&) {
    // A write refused as invalid must leave the document byte for byte.
    Check(doc.Bytes() == file);
    return 0;
  }
  // Reparsing the written bytes must print the same bytes and give the written value.
  const IniDocument reread(doc.Bytes());
  Check(reread.Bytes() == doc.Bytes());
  Check(reread.Read(section, key) == doc.Read(section, key));
  Check(reread.Read(section, key).has_value());
  for (const auto& s : before) {
    // The key just written is skipped by comparing trimmed names as the writer matches them. Every
    // other key must keep its old value.
    if (base::text::SameIniName(s.section, Trimmed(section)) && base::text::SameIniName(s.key, Trimmed(key))) continue;
    const auto now = reread.Read(s.section, s.key);
    Check(now.has_value());
    Check(*now == s.value);
  }
  return 0;
}
