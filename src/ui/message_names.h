// Readable names of window messages for logs and test failure output: the
// framework's CM_ and CN_ numbers, the common WM_ numbers, WM_USER+n and
// WM_APP+n, and hexadecimal for anything else.
#pragma once

#include <windows.h>

#include <string>

namespace ui {

std::string MessageName(UINT msg);

}  // namespace ui
