// Where the program's files are found: the directory of the running
// executable, with its trailing separator. Every relative file name of the
// program (config, log, database, skins) is appended to it as written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace shared {

// The log folder, relative to the program folder; the received-message
// spool is kept there too.
inline constexpr char16_t kLogFolder[] = u"..\\Log";

std::u16string ProgramDir();
// ProgramDir() + relativeName, e.g. ProgramPath(kConfigFile).
std::filesystem::path ProgramPath(std::u16string_view relativeName);

}  // namespace shared
