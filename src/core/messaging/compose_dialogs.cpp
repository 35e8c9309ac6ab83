/*
 * Turns the inputs and service replies of the compose page's small dialogs into values: the
 * preview's operator and its eight memos, library groups and numbers, and the picker's OK check.
 * Replies are comma-separated records, and element 0 is skipped. Groups are parsed in reply order,
 * so a parent is linked by index only when it comes before its child.
 */
#include "core/messaging/compose_dialogs.h"

#include "base/text/decimal.h"
#include "core/webinterface/str_to_int_safe.h"

namespace core::messaging {
namespace {

using base::text::Decimal;

// The text before the first comma; `rest` keeps what follows it.
std::u16string TakeField(std::u16string& rest) {
  // With no comma the whole text is the field and rest becomes empty, so the last field also comes
  // out. A field past the end is empty.
  const std::size_t comma = rest.find(u',');
  std::u16string field = rest.substr(0, comma);
  rest = comma == std::u16string::npos ? std::u16string() : rest.substr(comma + 1);
  return field;
}

}  // namespace

// Items 0 and 1 are swapped and every other item passes through, so item 0 gives 1 and item 3
// gives 3.
int PreviewOperator(int radioItem) {
  switch (radioItem) {
    case 0:
      return 1;
    case 1:
      return 0;
    default:
      return radioItem;
  }
}

TPreviewPage PreviewParts(const TPartList& parts) {
  TPreviewPage page;
  // Stops at eight even when there are more parts; with fewer parts the later memos stay empty.
  for (std::size_t k = 0; k < parts.size() && k < kPreviewMemos; ++k) page.Memos[k] = parts[k];
  // The hint appears only past eight parts: exactly eight parts show no hint.
  if (parts.size() > kPreviewMemos) page.Hint = u"第九条以后的内容不再展示，请谅解！";
  return page;
}

std::u16string TMobileLibGroup::NodeText() const { return GroupName + u"(" + Decimal(MobileCount) + u")"; }

std::vector<TMobileLibGroup> ParseMobileLibGroups(const std::vector<std::u16string>& reply) {
  std::vector<TMobileLibGroup> groups;
  for (std::size_t i = 1; i < reply.size(); ++i) {
    std::u16string rest = reply[i];
    TMobileLibGroup g;
    g.GroupID = TakeField(rest);
    g.ParentID = TakeField(rest);
    g.GroupName = TakeField(rest);
    // Everything after the third comma goes to StrToIntSafe, commas included.
    g.MobileCount = StrToIntSafe(rest);
    // A linear search over the groups parsed so far; a parent that is listed after its child is
    // not found and leaves -1.
    if (g.ParentID != u"-1") {
      for (std::size_t j = 0; j < groups.size(); ++j) {
        if (groups[j].GroupID == g.ParentID) {
          g.ParentIndex = static_cast<int>(j);
          break;
        }
      }
    }
    groups.push_back(std::move(g));
  }
  return groups;
}

std::vector<std::u16string> ParseLibraryMobiles(const std::vector<std::u16string>& reply) {
  std::vector<std::u16string> numbers;
  for (std::size_t i = 1; i < reply.size(); ++i) {
    const std::size_t comma = reply[i].find(u',');
    // A record without a comma still adds an empty entry, so the result keeps one entry per record
    // after the header.
    numbers.push_back(comma == std::u16string::npos ? std::u16string() : reply[i].substr(comma + 1));
  }
  return numbers;
}

std::optional<std::u16string> CheckLibrarySelection(const TMobileLibGroup* selected, std::u16string_view countText) {
  if (selected == nullptr) return u"请先选择一个号码库分组！";
  const std::optional<int> count = ParseInt32(countText);
  // Rejects text that does not parse, zero, and counts above the group's size; for a group of 0
  // every count fails.
  if (!count || *count < 1 || *count > selected->MobileCount) {
    return u"选用号码个数应在1到" + Decimal(selected->MobileCount) + u"之间！";
  }
  return std::nullopt;
}

}  // namespace core::messaging
