/*
 * Sorts a telephone number into an operator by its first three characters, checked against the
 * three prefix lists in the settings. It also checks whether a text can serve as a recipient
 * number, by its digits, its length and the same lists.
 */
#include "core/carrier/carrier.h"

namespace core {
namespace {

// An empty prefix occurs nowhere, as in the class library's Pos.
bool OccursIn(std::u16string_view prefix, std::u16string_view list) {
  return !prefix.empty() && list.find(prefix) != std::u16string_view::npos;
}

std::u16string_view TrimControls(std::u16string_view s) {
  while (!s.empty() && s.front() <= u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() <= u' ') s.remove_suffix(1);
  return s;
}

bool AllAsciiDigits(std::u16string_view s) {
  if (s.empty()) return false;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

std::uint8_t GetCarrier(std::u16string_view number, const TgParams& params) {
  // substr clamps, so a number shorter than three characters is its own prefix. For example "010…"
  // gives fixed line, while "0138…" goes on to the lists.
  const std::u16string_view prefix = number.substr(0, 3);
  if (!number.empty() && number.front() == u'0' && prefix != u"013" && prefix != u"015" && prefix != u"018" &&
      prefix != u"014") {
    return kCarrierFixedLine;
  }
  if (OccursIn(prefix, params.ChinaMobileList)) return kCarrierChinaMobile;
  if (OccursIn(prefix, params.ChinaUnicomList)) return kCarrierChinaUnicom;
  if (OccursIn(prefix, params.ChinaTelecomList)) return kCarrierChinaTelecom;
  // An empty number, or one whose prefix is in no list, falls back to China Mobile.
  return kCarrierChinaMobile;
}

bool IsValidPhoneNumber(std::u16string_view number, const TgParams& params) {
  const std::u16string_view s = TrimControls(number);
  if (!AllAsciiDigits(s)) return false;
  const std::u16string_view prefix = s.substr(0, 3);
  if (s.size() == 11 && (OccursIn(prefix, params.ChinaMobileList) || OccursIn(prefix, params.ChinaUnicomList) ||
                         OccursIn(prefix, params.ChinaTelecomList))) {
    return true;
  }
  // s cannot be empty here, because AllAsciiDigits refused empty text. For example "02012345678"
  // (11 digits starting with 0) passes.
  return s.front() == u'0' && (s.size() == 11 || s.size() == 12);
}

}  // namespace core
