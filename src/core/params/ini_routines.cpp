/*
 * Wraps single ini reads and writes, each on a freshly opened file, and logs failed writes before
 * rethrowing them.
 */
#include "core/params/ini_routines.h"

#include <stdexcept>

#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/log/log_mgr.h"

namespace core {
namespace {

// A write that fails is logged before it reaches the caller.
template <typename Write>
void LoggedWrite(const std::filesystem::path& file, Write write) {
  // Only std::runtime_error is logged, at level 1 under "ini" and only when the global log manager
  // exists; it is rethrown either way, and other exception types pass through unlogged.
  try {
    write(base::text::TIniFile(file));
  } catch (const std::runtime_error& e) {
    if (gLogMgr) gLogMgr->WriteLog(1, u"ini", base::text::FromUtf8(e.what()));
    throw;
  }
}

}  // namespace

int IniReadInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident) {
  // Reads are not wrapped: a missing key gives back the default 0 or the empty string.
  return base::text::TIniFile(file).ReadInteger(section, ident, 0);
}

void IniWriteInteger(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                     int value) {
  LoggedWrite(file, [&](base::text::TIniFile ini) { ini.WriteInteger(section, ident, value); });
}

std::u16string IniReadString(const std::filesystem::path& file, std::u16string_view section,
                             std::u16string_view ident) {
  return base::text::TIniFile(file).ReadString(section, ident, u"");
}

void IniWriteString(const std::filesystem::path& file, std::u16string_view section, std::u16string_view ident,
                    std::u16string_view value) {
  LoggedWrite(file, [&](base::text::TIniFile ini) { ini.WriteString(section, ident, value); });
}

}  // namespace core
