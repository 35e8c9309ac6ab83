// Names of grid views: each view is kept in the file name + ".cfg" in the
// settings folder, so a name must be a plain file name that no other layout
// file of that folder already uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core::addressbook {

inline constexpr char16_t kDefaultViewName[] = u"通用视图";
inline constexpr char16_t kViewListFile[] = u"ViewList.ini";
inline constexpr char16_t kViewBindingFile[] = u"AddressView.ini";
inline constexpr char16_t kViewBindingSection[] = u"groupview";
inline constexpr char16_t kOldDefaultLayoutFile[] = u"grdAddress.cfg";
inline constexpr char16_t kCallHistoryLayoutFile[] = u"grdCallHistory.cfg";
inline constexpr char16_t kLayoutExtension[] = u".cfg";

// The editor's warnings.
inline constexpr char16_t kViewNameMissing[] = u"请设定视图名称后再保存！";
inline constexpr char16_t kViewNameTaken[] = u"新建视图名称已经被占用，请重新设置！";

// Whether the trimmed name can be a file name of its own: not empty, no
// path separators, none of < > : " | ? * or control characters, no leading
// dot, no trailing dot or blank, no device name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, also with an extension).
bool IsPlainFileName(std::u16string_view name);

// The warning a new view name gets, empty when it is accepted. `existing`
// are the views already listed; the names of the other layout files of the
// folder (the old default layout, the call list's) are taken too. Names are
// compared without regard to ASCII case, as file names are.
std::u16string NewViewNameProblem(std::u16string_view name, const std::vector<std::u16string>& existing);

// The view list file's lines: one name per line, blank lines skipped,
// CR LF or LF.
std::vector<std::u16string> ParseViewList(std::u16string_view text);
std::u16string FormatViewList(const std::vector<std::u16string>& names);

}  // namespace core::addressbook
