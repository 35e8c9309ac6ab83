// The program's start-up: name, single-instance guard, icon, the hidden main
// window, the login dialog, and the message loop after a login.
#pragma once

#include <string>

namespace app {

// The program's name from version.dat ([version] softname): the name of the
// single-instance mutex.
extern std::wstring gSoftName;

// Runs the program to its end; returns the process exit code.
int ProgramMain();

}  // namespace app
