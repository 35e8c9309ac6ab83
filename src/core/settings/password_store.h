// Where a password the service accepted in a change goes: the password the
// program sends with every later call, and config.ini's copy only where the
// user asked the password to be remembered.
#pragma once

#include <string>

#include "base/text/ini_file.h"
#include "core/params/params.h"

namespace core::settings {

// params.AccountPwd becomes newPassword. [Account] AccountPwd becomes
// newPassword when [Account] SaveAccountPwd is "1", and is emptied
// otherwise (as the write-back at exit does). Throws what a failed write
// throws, after params changed (the service already has the new password).
void KeepChangedPassword(const std::u16string& newPassword, TgParams& params, base::text::TIniFile& config);

}  // namespace core::settings
