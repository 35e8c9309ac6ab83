// A config.ini in a scratch folder for the settings tests: written as GBK
// bytes, read back key by key.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "support/temp_folder.h"

namespace settings_test {

class ConfigFile {
 public:
  void Write(const std::u16string& lines) {
    std::ofstream out(file_, std::ios::binary);
    out << base::text::ToGbk(lines);
  }
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The key's value, nullopt when the key is not there.
  std::optional<std::u16string> Key(std::u16string_view section, std::u16string_view key) const {
    if (!ini_.ValueExists(section, key)) return std::nullopt;
    return ini_.ReadString(section, key, u"");
  }
  base::text::TIniFile& Ini() { return ini_; }

 private:
  testing_support::TempFolder folder_;
  std::filesystem::path file_ = folder_ / "config.ini";
  base::text::TIniFile ini_{file_};
};

}  // namespace settings_test
