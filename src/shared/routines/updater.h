// Starts the updater, SMSUpdate.exe beside the program, when a newer
// version is offered. An updater that is missing or does not start is told
// to the user with its path, instead of nothing happening.
#pragma once

namespace shared {

// The file name of the updater in the program folder.
inline constexpr char16_t kUpdaterFile[] = u"SMSUpdate.exe";

// True when the shell started the updater; otherwise a warning has said why.
bool StartUpdater();

}  // namespace shared
