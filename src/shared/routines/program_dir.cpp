/*
 * Finds the executable's folder and builds the program's file paths from it.
 */
#include "shared/routines/program_dir.h"

#include <windows.h>

#include <stdexcept>

#include "core/params/shared_routines.h"
#include "base/text/encoding.h"

namespace shared {

std::u16string ProgramDir() {
  // Paths may be longer than MAX_PATH; grow until the name fits.
  std::wstring name(MAX_PATH, L'\0');
  while (true) {
    const DWORD got = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (got == 0) throw std::runtime_error("GetModuleFileNameW failed");
    // A result equal to the buffer size means the name was cut short. For a 300-unit path, a
    // 260-unit buffer returns 260, the buffer doubles to 520, and the next call returns 300, which
    // fits.
    if (got < name.size()) {
      name.resize(got);
      break;
    }
    name.resize(name.size() * 2);
  }
  return core::GetFilePath(base::text::FromWide(name));
}

std::filesystem::path ProgramPath(std::u16string_view relativeName) {
  // Joined as text rather than with the path operator, so relativeName is appended exactly as
  // written.
  return std::filesystem::path(ProgramDir() + std::u16string(relativeName));
}

}  // namespace shared
