/*
 * Turns the serial component's English error text into a Chinese message that names the port,
 * gives the cause and says where the port is set.
 */
#include "mainwindow/modem_port_failure.h"

#include "base/text/wide.h"

namespace mainwindow {

namespace {

// rfind at position 0 is a prefix test; a reason matching neither prefix is shown as given, in
// brackets.
std::wstring Why(const std::string& reason) {
  if (reason.rfind("Error opening serial port", 0) == 0) return L"端口不存在，或正被其他程序使用。";
  if (reason.rfind("File handle is not a comm handle", 0) == 0) return L"这个名称不是串口。";
  return L"端口无法设置（" + base::text::WideFromUtf8(reason) + L"）。";
}

}  // namespace

std::wstring ModemPortFailure(const std::wstring& port, const std::string& reason) {
  return L"无法打开来电显示的调制解调器端口“" + port + L"”：" + Why(reason) +
         L"\r\n来电显示暂时不能使用。请在菜单“系统”→“系统设置”的“基本设置”页，把“调制解调器端口：”改为调制解调器所接的端口（如 "
         L"COM1）。";
}

}  // namespace mainwindow
