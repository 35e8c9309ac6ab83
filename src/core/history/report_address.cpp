/*
 * Builds a delivery-report address by appending the user, password and sequence as query values to
 * the base, which is copied unchanged. The display form puts a fixed mask where the password goes.
 */
#include "core/history/report_address.h"

#include "base/text/encoding.h"

namespace core {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The password arrives already in its final form (encoded or masked), so it is added as is; the
// user and sequence are encoded here.
std::u16string Address(std::u16string_view base, std::u16string_view user, const std::u16string& password,
                       std::u16string_view sequence) {
  std::u16string address(base);
  address += u"&usr=";
  address += PercentEncode(user);
  address += u"&pwd=";
  address += password;
  address += u"&FLD(sousequence).OP(EQUAL)=";
  address += PercentEncode(sequence);
  return address;
}

}  // namespace

std::u16string PercentEncode(std::u16string_view value) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  // Encoding works per UTF-8 byte: a blank becomes "%20", "&" becomes "%26", and "é" (bytes C3 A9)
  // becomes "%C3%A9".
  for (const char byte : base::text::ToUtf8(value)) {
    const auto c = static_cast<unsigned char>(byte);
    if (Unreserved(c)) {
      out += static_cast<char16_t>(c);
    } else {
      out += u'%';
      // The high nibble comes first, then the low one, in uppercase hex.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::u16string ReportAddress(std::u16string_view base, std::u16string_view user, std::u16string_view password,
                             std::u16string_view sequence) {
  return Address(base, user, PercentEncode(password), sequence);
}

std::u16string ReportAddressForDisplay(std::u16string_view base, std::u16string_view user,
                                       std::u16string_view sequence) {
  // The mask skips PercentEncode; "*" is not unreserved, so encoding it would give "%2A".
  return Address(base, user, u"******", sequence);
}

}  // namespace core
