/*
 * Checks the three carrier prefix lists, each split on ASCII or full-width commas into trimmed
 * three-digit entries and rejoined with ",". The first bad list gives its warning and empty lists.
 * StorePrefixLists writes config.ini first and copies into params only after that succeeds.
 */
#include "core/settings/prefix_lists.h"

#include "base/text/decimal.h"
#include "base/text/trim.h"

namespace core::settings {

namespace {

constexpr char16_t kExample[] = u"号码前缀须为3位数字，多个前缀用逗号分隔，例如：134,135,136。";

bool IsSeparator(char16_t c) { return c == u',' || c == u'\uFF0C'; }

// The list in stored form, or the warning for what is wrong with it.
std::u16string CheckList(std::u16string_view name, std::u16string_view typed, std::u16string& stored) {
  stored.clear();
  // A list that is only blanks gets the empty-list warning, not the extra-comma one.
  if (base::text::TrimBlanks(typed).empty()) return std::u16string(name) + u"号码前缀不能为空！" + kExample;
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < typed.size() && !IsSeparator(typed[end])) ++end;
    const std::u16string_view entry = base::text::TrimBlanks(typed.substr(start, end - start));
    // An empty entry comes from "134,,135", a leading comma or a trailing one such as "134,".
    if (entry.empty()) return std::u16string(name) + u"号码前缀中有多余的逗号！" + kExample;
    if (entry.size() != 3 || !base::text::AllDigits(entry))
      return std::u16string(name) + u"号码前缀“" + std::u16string(entry) + u"”不是3位数字！" + kExample;
    if (!stored.empty()) stored += u',';
    stored += entry;
    // For example, "134， 135 " gives the entries "134" and "135", stored as "134,135".
    if (end == typed.size()) return {};
    // A separator is one char16_t, so the next entry starts just past it.
    start = end + 1;
  }
}

}  // namespace

TPrefixCheck CheckPrefixLists(const TPrefixLists& typed) {
  TPrefixCheck check;
  const struct {
    const char16_t* name;
    const std::u16string* typed;
    std::u16string* stored;
  } lists[] = {{u"中国移动", &typed.ChinaMobile, &check.Lists.ChinaMobile},
               {u"中国联通", &typed.ChinaUnicom, &check.Lists.ChinaUnicom},
               {u"中国电信", &typed.ChinaTelecom, &check.Lists.ChinaTelecom}};
  // The lists are checked in the order mobile, unicom, telecom, and only the first faulty list is
  // reported.
  for (const auto& list : lists) {
    check.Warning = CheckList(list.name, *list.typed, *list.stored);
    if (!check.Warning.empty()) {
      // Lists already checked are dropped, so a warning never comes with partial lists.
      check.Lists = {};
      return check;
    }
  }
  return check;
}

TPrefixLists PrefixListsOf(const TgParams& params) {
  return {params.ChinaMobileList, params.ChinaUnicomList, params.ChinaTelecomList};
}

void StorePrefixLists(const TPrefixLists& lists, TgParams& params, base::text::TIniFile& config) {
  config.Edit([&](base::text::IniDocument& doc) {
    doc.Write(u"SMS", u"ChinaMobileList", lists.ChinaMobile);
    doc.Write(u"SMS", u"ChinaUnicomList", lists.ChinaUnicom);
    doc.Write(u"SMS", u"ChinaTelecomList", lists.ChinaTelecom);
  });
  params.ChinaMobileList = lists.ChinaMobile;
  params.ChinaUnicomList = lists.ChinaUnicom;
  params.ChinaTelecomList = lists.ChinaTelecom;
}

}  // namespace core::settings
