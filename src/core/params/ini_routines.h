// One-call ini access: each routine opens the named file, does its one read
// or write and lets it go. A missing or unreadable file reads as missing
// keys; a failed write (a file that is there but cannot be read is never
// replaced) is logged through gLogMgr and throws std::runtime_error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// 0 when the key is missing or not an integer.
int IniReadInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident);
void IniWriteInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                     int value);
// Empty when the key is missing.
std::u16string IniReadString(const std::filesystem::path& file, std::u16string_view section,
                             std::u16string_view ident);
void IniWriteString(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                    std::u16string_view value);

}  // namespace core
