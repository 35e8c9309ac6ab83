// The address book's default spreadsheet layout: fourteen columns, headers
// in row 1, one contact per row from row 2.
//
//   1 姓名  2 组名 (group export, template) or 组编号 (export of all)  3 性别
//   4 生日  5 手机号  6 职位  7 地址  8 邮编  9 公司  10-14 the user fields
//
// The export statements (the user-field captions become the column titles)
// and the reading of one sheet row back into a contact.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/text/datetime.h"
#include "core/addressbook/user_field_store.h"
#include "core/workbook/workbook.h"

namespace core::db {
class TADOQuery;
}

namespace core::addressbook {

inline constexpr int kDefaultLayoutColumns = 14;
inline constexpr int kMobileColumn = 5;
inline constexpr int kGroupColumn = 2;

// The user-field captions as the page keeps them, txtuserdef1..5.
using TUserCaptions = std::array<std::u16string, kUserFieldCount>;

// Sets the query's statement and parameters (the query stays closed).
// Template: the columns with no rows, 组名 empty. Group: the contacts of the
// group, 组名 its name (bound). All: every contact, 组编号 the stored group
// text. A caption is a column title only: quotes or blanks in it stay text.
void PrepareTemplateExport(core::db::TADOQuery& query, const TUserCaptions& captions);
void PrepareGroupExport(core::db::TADOQuery& query, const TUserCaptions& captions, int groupId,
                        const std::u16string& groupName);
void PrepareAllExport(core::db::TADOQuery& query, const TUserCaptions& captions);

// A contact as an import stores it: the group text is stored as it stands.
struct TImportedContact {
  std::u16string Groups;
  std::u16string Name;
  std::u16string Sex;
  std::optional<base::text::TDateTime> Birthday;  // none: stored as Null
  std::u16string Mobile;
  std::u16string Position;
  std::u16string Address;
  std::u16string Postcode;
  std::u16string Company;
  std::array<std::u16string, kUserFieldCount> UserDef;
};

enum class TRowVerdict {
  Skip,     // no number: left out without a word
  Refuse,   // the number is no valid number: the row gets its refusal line
  Insert,   // Contact is to be stored
};

struct TDefaultRow {
  TRowVerdict Verdict = TRowVerdict::Skip;
  TImportedContact Contact;
};

// How the rows of one sheet find their group: the selected group's id (-1:
// none, such rows belong to no group), whether column 2 holds group texts
// (its header reads exactly "组编号") and, otherwise, the id of a group found
// or made by its name.
struct TGroupResolver {
  int SelectedGroupId = -1;
  bool GroupTextsInSheet = false;
  std::function<int(const std::u16string& name)> GroupIdOf;
};

// Whether the sheet's column 2 holds group texts: header cell (1, 2) reads
// exactly "组编号".
bool SheetHoldsGroupTexts(const core::workbook::IWorkbook& sheet);

// Sheet row `row` (from 2) of the active sheet. `validNumber` judges column
// 5. Cell texts are taken as they stand (not trimmed); the birthday only
// when its text is a date alone (SheetBirthday). GroupIdOf is asked only for
// rows that are inserted.
TDefaultRow ReadDefaultRow(const core::workbook::IWorkbook& sheet, int row, const TGroupResolver& groups,
                           const std::function<bool(std::u16string_view)>& validNumber);

}  // namespace core::addressbook
