// What the user is told when the caller-ID modem's port does not open: the
// port by name, why in words (the port component's own reason is English),
// and where the port is set.
#pragma once

#include <string>

namespace mainwindow {

// `reason`: the port component's error text.
std::wstring ModemPortFailure(const std::wstring& port, const std::string& reason);

}  // namespace mainwindow
