// The program's icon, drawn in code: a white speech bubble with three dots on
// a rounded blue square, as a Windows .ico file (32-bit images with alpha at
// 16, 32 and 48 pixels).
#pragma once

#include <string>

namespace app::dist {

std::string MakeProgramIcon();

}  // namespace app::dist
