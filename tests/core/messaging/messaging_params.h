// Settings as after an offline login: the default prefix lists and the
// limits 70, 70, 70 and 56.
#pragma once

#include <string>

#include "core/params/params.h"

namespace messaging_test {

inline core::TgParams DefaultParams() {
  core::TgParams p;
  p.ChinaMobileList = core::kDefaultChinaMobileList;
  p.ChinaUnicomList = core::kDefaultChinaUnicomList;
  p.ChinaTelecomList = core::kDefaultChinaTelecomList;
  p.SMSLengthLimit = {70, 70, 70, 56};
  p.SMSEashSendCount = 1000;
  p.SmallSendLimit = 5000;
  p.SmallSendCount = 0;
  p.Balance = 1e9;
  p.LoginID = u"user";
  p.AccountPwd = u"pwd";
  p.Online = true;
  return p;
}

inline std::u16string Repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

}  // namespace messaging_test
