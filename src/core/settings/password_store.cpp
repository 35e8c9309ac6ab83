/*
 * Sets params first, so it holds the new password even if the file edit throws, and keeps the file
 * copy only for an exact "1".
 */
#include "core/settings/password_store.h"

namespace core::settings {

void KeepChangedPassword(const std::u16string& newPassword, TgParams& params, base::text::TIniFile& config) {
  params.AccountPwd = newPassword;
  config.Edit([&](base::text::IniDocument& doc) {
    const bool keep = doc.Read(u"Account", u"SaveAccountPwd").value_or(u"") == u"1";
    doc.Write(u"Account", u"AccountPwd", keep ? newPassword : std::u16string());
  });
}

}  // namespace core::settings
