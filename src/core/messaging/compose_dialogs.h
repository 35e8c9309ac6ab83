// The values behind the compose page's small dialogs: the split preview's
// memos, the number library's groups and numbers from the service's replies,
// and the library picker's OK check.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/split.h"

namespace core::messaging {

// Texts the page and its progress window show.
inline constexpr char16_t kNoNumbersText[] = u"没有手机号码！";
inline constexpr char16_t kNoContentToPreviewText[] = u"当前没有短信内容!";
inline constexpr char16_t kSendingCaption[] = u"正在发送短信";
inline constexpr char16_t kSendingLabel[] = u"短信发送进度：";
inline constexpr char16_t kFilteringLabel[] = u"开始过滤重复号码...";
inline constexpr char16_t kFilteredLabel[] = u"过滤重复号码结束，开始发送短信，当前进度:";
inline constexpr char16_t kLibraryMaskedHistoryText[] =
    u"刚才的历史记录中包含从号码库中获取的号码，由于号码被隐藏，无法二次引用。";

// The preview: the operator list shown for radio item 0 "中国移动手机",
// 1 "中国联通手机", 2 "中国电信手机", 3 "小灵通".
int PreviewOperator(int radioItem);

inline constexpr int kPreviewMemos = 8;
struct TPreviewPage {
  std::array<std::u16string, kPreviewMemos> Memos;  // Memo1..Memo8; the rest empty
  std::u16string Hint;  // lblHint: set when there are more than eight parts
};
TPreviewPage PreviewParts(const TPartList& parts);

// One group of the service's number library (a record of the GetMobileGroups
// reply: "GroupID,ParentID,GroupName,MobileCount").
struct TMobileLibGroup {
  std::u16string GroupID;
  std::u16string GroupName;
  std::u16string ParentID;
  int MobileCount = 0;
  // Index of the group's parent in the parsed list: the first earlier group
  // whose GroupID is ParentID; -1 for a root ("-1") or when none precedes it.
  int ParentIndex = -1;
  // The tree node's text: name + "(" + count + ")".
  std::u16string NodeText() const;
};

// The records of a GetMobileGroups reply (element 0 is a header).
std::vector<TMobileLibGroup> ParseMobileLibGroups(const std::vector<std::u16string>& reply);

// The full numbers of a GetMobiles reply: the text after each record's first
// comma (element 0 is a header). Shown masked, sent in full.
std::vector<std::u16string> ParseLibraryMobiles(const std::vector<std::u16string>& reply);

// The library picker's OK: a group must be selected and the count must be a
// number from 1 to the group's size. The warning text, or nothing when fine.
std::optional<std::u16string> CheckLibrarySelection(const TMobileLibGroup* selected, std::u16string_view countText);

}  // namespace core::messaging
