// A password the service accepted: the program sends it from now on, and
// config.ini holds it only where the user asked the password remembered.
#include "core/settings/password_store.h"

#include <gtest/gtest.h>

#include "config_file.h"

namespace core::settings {
namespace {

TEST(ChangedPassword, ReplacesTheSentPasswordAndIsKeptInTheFileOnlyWhenRemembered) {
  const struct {
    const char16_t* account;  // the [Account] section before
    std::optional<std::u16string> stored;
  } cases[] = {
      {u"LoginID=demo\r\nSaveAccountPwd=1\r\nAccountPwd=old\r\n", u"新口令'1"},
      {u"LoginID=demo\r\nSaveAccountPwd=0\r\nAccountPwd=old\r\n", u""},
      {u"LoginID=demo\r\nAccountPwd=old\r\n", u""},
      {u"LoginID=demo\r\nSaveAccountPwd=1\r\n", u"新口令'1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.account));
    settings_test::ConfigFile config;
    config.Write(std::u16string(u"[Account]\r\n") + c.account);
    TgParams params;
    params.AccountPwd = u"old";
    KeepChangedPassword(u"新口令'1", params, config.Ini());
    EXPECT_EQ(params.AccountPwd, u"新口令'1");
    EXPECT_EQ(config.Key(u"Account", u"AccountPwd"), c.stored);
    EXPECT_EQ(config.Key(u"Account", u"LoginID"), u"demo");
  }
}

}  // namespace
}  // namespace core::settings
