// The three carrier prefix lists of the number-domain dialog: checked before
// anything is stored, then put into the settings record (where the number
// test reads them at once) and into config.ini.
#pragma once

#include <string>

#include "base/text/ini_file.h"
#include "core/params/params.h"

namespace core::settings {

struct TPrefixLists {
  std::u16string ChinaMobile, ChinaUnicom, ChinaTelecom;
  bool operator==(const TPrefixLists&) const = default;
};

struct TPrefixCheck {
  // Empty when every list holds comma-separated 3-digit numbers; otherwise
  // what is wrong, naming the list and the entry.
  std::u16string Warning;
  // The lists as stored: entries without blanks, joined by ",".
  TPrefixLists Lists;
};

// Each list: one or more entries of exactly three ASCII digits, separated by
// "," (or the full-width "，"); blanks and line breaks around an entry are
// allowed.
TPrefixCheck CheckPrefixLists(const TPrefixLists& typed);

TPrefixLists PrefixListsOf(const TgParams& params);

// Into params and [SMS] ChinaMobileList, ChinaUnicomList, ChinaTelecomList,
// in one write of the file; params change only after the write succeeded.
void StorePrefixLists(const TPrefixLists& lists, TgParams& params, base::text::TIniFile& config);

}  // namespace core::settings
