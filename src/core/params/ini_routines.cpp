#include "core/params/ini_routines.h"

#include "base/text/ini_file.h"

namespace core {

int IniReadInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident) {
  return base::text::TIniFile(file).ReadInteger(section, ident, 0);
}

void IniWriteInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                     int value) {
  base::text::TIniFile(file).WriteInteger(section, ident, value);
}

std::u16string IniReadString(const std::filesystem::path& file, std::u16string_view section,
                             std::u16string_view ident) {
  return base::text::TIniFile(file).ReadString(section, ident, u"");
}

void IniWriteString(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                    std::u16string_view value) {
  base::text::TIniFile(file).WriteString(section, ident, value);
}

}  // namespace core
