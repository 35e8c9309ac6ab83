// The delivery-report address of one sent message: the configured report
// base with the account and the message's sequence appended as query
// values. The values are percent-encoded (UTF-8), so a password or id with
// "&", "#", "%" or a blank cannot change the address's meaning.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Every byte of the UTF-8 form except A-Z a-z 0-9 - . _ ~ becomes %XX.
std::u16string PercentEncode(std::u16string_view value);

// base + "&usr=" + user + "&pwd=" + password + "&FLD(sousequence).OP(EQUAL)=" + sequence.
std::u16string ReportAddress(std::u16string_view base, std::u16string_view user, std::u16string_view password,
                             std::u16string_view sequence);

// The same address with the password's value shown as "******", for display.
std::u16string ReportAddressForDisplay(std::u16string_view base, std::u16string_view user,
                                       std::u16string_view sequence);

}  // namespace core
