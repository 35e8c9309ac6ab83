/*
 * Builds the statements of the default spreadsheet layout and reads one sheet row back into a
 * contact. The three Prepare functions share the middle columns and the user-field columns titled
 * by their captions. Only the second column and the filter differ between them. ReadDefaultRow
 * decides first on the mobile cell, then finds the group text, then copies the remaining cells.
 */
#include "core/addressbook/default_layout.h"

#include "core/addressbook/contact_columns.h"
#include "core/addressbook/group_tokens.h"
#include "core/db/query.h"

namespace core::addressbook {

namespace {

// A caption as a column title: a quoted identifier, inner quotes doubled.
std::u16string Title(const std::u16string& caption) {
  // Wraps the caption in double quotes, doubling inner ones: a"b becomes "a""b". The caption can
  // therefore never end the title early.
  std::u16string out = u"\"";
  for (char16_t c : caption) out += c == u'"' ? std::u16string(u"\"\"") : std::u16string(1, c);
  return out + u"\"";
}

// Gives ",txtuserdef1 as "<caption1>"" and so on for each user field, each starting with its own
// comma.
std::u16string UserColumns(const TUserCaptions& captions) {
  std::u16string out;
  for (int i = 0; i < kUserFieldCount; ++i)
    out += u",txtuserdef" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u" as " + Title(captions[i]);
  return out;
}

// Columns 3..9 of the layout.
constexpr char16_t kMiddleColumns[] =
    u"customer.sex as 性别, customer.birthday as 生日,customer.mobile as 手机号,customer.fposition as 职位, "
    u"customer.address as 地址, customer.postcode as 邮编,customer.company as 公司";

}  // namespace

void PrepareTemplateExport(core::db::TADOQuery& query, const TUserCaptions& captions) {
  query.Close();
  // The condition 1=2 yields the column titles with no rows; 组名 is an empty text column.
  query.SetSQL(u"SELECT customer.name as 姓名, '' as 组名," + std::u16string(kMiddleColumns) + UserColumns(captions) +
               u" from customer where 1=2");
}

void PrepareGroupExport(core::db::TADOQuery& query, const TUserCaptions& captions, int groupId,
                        const std::u16string& groupName) {
  query.Close();
  // The group name is bound as a parameter in the select list, so every row carries it as 组名.
  query.SetSQL(u"SELECT customer.name as 姓名, :groupname as 组名," + std::u16string(kMiddleColumns) +
               UserColumns(captions) + u" from customer where customergroupID like :pattern");
  query.ParamByName(u"groupname").SetAsString(groupName);
  query.ParamByName(u"pattern").SetAsString(GroupLikePattern(groupId));
}

void PrepareAllExport(core::db::TADOQuery& query, const TUserCaptions& captions) {
  query.Close();
  // Here column 2 is the raw stored group text, titled 组编号, which a later import can take back as
  // it stands.
  query.SetSQL(u"SELECT customer.name as 姓名, customer.customergroupID as 组编号," + std::u16string(kMiddleColumns) +
               UserColumns(captions) + u" from customer");
}

bool SheetHoldsGroupTexts(const core::workbook::IWorkbook& sheet) {
  // Exact match on header cell (1, 2) only; no trimming.
  return sheet.CellText(1, kGroupColumn) == u"组编号";
}

TDefaultRow ReadDefaultRow(const core::workbook::IWorkbook& sheet, int row, const TGroupResolver& groups,
                           const std::function<bool(std::u16string_view)>& validNumber) {
  TDefaultRow out;
  const std::u16string mobile = sheet.CellText(row, kMobileColumn);
  // An empty mobile cell leaves the default Skip verdict and an empty contact.
  if (mobile.empty()) return out;
  if (!validNumber(mobile)) {
    // A refused row carries an empty contact; no other cell is read.
    out.Verdict = TRowVerdict::Refuse;
    return out;
  }
  out.Verdict = TRowVerdict::Insert;
  TImportedContact& c = out.Contact;
  const std::u16string group = sheet.CellText(row, kGroupColumn);
  // An empty group cell falls back to the selected group's token, or to no group at all when none
  // is selected. Sheet texts are stored unchanged. A group name is resolved to an id, and so
  // possibly created, before its token is taken.
  if (group.empty()) c.Groups = groups.SelectedGroupId >= 0 ? GroupToken(groups.SelectedGroupId) : u"";
  else if (groups.GroupTextsInSheet) c.Groups = group;
  else c.Groups = GroupToken(groups.GroupIdOf(group));
  c.Name = sheet.CellText(row, 1);
  c.Sex = sheet.CellText(row, 3);
  c.Birthday = SheetBirthday(sheet.CellText(row, 4));
  c.Mobile = mobile;
  c.Position = sheet.CellText(row, 6);
  c.Address = sheet.CellText(row, 7);
  c.Postcode = sheet.CellText(row, 8);
  c.Company = sheet.CellText(row, 9);
  // User fields come from columns 10..14, one per field in order.
  for (int i = 0; i < kUserFieldCount; ++i) c.UserDef[i] = sheet.CellText(row, 10 + i);
  return out;
}

}  // namespace core::addressbook
