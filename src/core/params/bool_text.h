// Boolean settings as the class library's boolean text conversion reads and
// writes them: true is "-1", false "0"; reading accepts any integer (0 is
// false) and "True"/"False" in any letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text/ini_file.h"

namespace core {

std::u16string BoolToText(bool value);
// nullopt for a text that is no boolean.
std::optional<bool> BoolFromText(std::u16string_view text);

// The Boolean keys of the [SMS] section (UseSMSSIGN, LimitSingle, UsePage);
// nullopt when missing or not a boolean text.
std::optional<bool> ReadSmsBool(const base::text::TIniFile& config, std::u16string_view ident);
void WriteSmsBool(base::text::TIniFile& config, std::u16string_view ident, bool value);

}  // namespace core
