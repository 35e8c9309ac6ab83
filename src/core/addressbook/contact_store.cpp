/*
 * Database access for contact rows. The listing and search are built from fixed statement
 * fragments plus bound values, and the searched column must pass IsSearchField before it is
 * spliced into the text. A new contact is inserted from a TContactRow with its group stored as a
 * token. The mobile lists share FirstColumn to collect the first field of every row.
 */
#include "core/addressbook/contact_store.h"

#include <stdexcept>

#include "base/text/trim.h"
#include "core/addressbook/group_tokens.h"
#include "core/db/store_query.h"
#include "core/addressbook/user_field_store.h"
#include "core/addressbook/view_names.h"
#include "core/db/query.h"

namespace core::addressbook {

const char16_t kInsertContactSql[] =
    u"insert into customer(customergroupid,name,mobile,sex,birthday,fposition,company,address,postcode,"
    u"txtuserdef1,txtuserdef2,txtuserdef3,txtuserdef4,txtuserdef5)\r\n"
    u"values(:pgroupid,:pname,:pmobile,:psex,:pbirthday,:pposition,:pcompany,:paddress,:ppostcode,:pdef1,:pdef2,"
    u":pdef3,:pdef4,:pdef5)";

namespace {

// Reads from the current row to the end, advancing the query. The query must already be open.
std::vector<std::u16string> FirstColumn(core::db::TADOQuery& q) {
  std::vector<std::u16string> out;
  for (; !q.Eof(); q.Next()) out.push_back(q.Fields(0).AsString());
  return out;
}

}  // namespace

bool IsSearchField(const std::u16string& field) {
  if (field == u"mobile" || field == u"name" || field == u"birthday") return true;
  for (int i = 0; i < kUserFieldCount; ++i)
    if (field == UserFieldName(i)) return true;
  return false;
}

void OpenContacts(core::db::TADOQuery& query, const TContactSearch& search) {
  query.Close();
  const bool group = search.GroupId >= 0;
  // The "1=1 " form lets both branches take " and ..." conditions alike.
  std::u16string sql = group ? u"select * from customer where customergroupid like :pgroup"
                             : u"select * from customer where 1=1 ";
  // A value of blanks alone means no search: Field is then not checked and no condition is added.
  const bool searching = !base::text::TrimBlanks(search.Value).empty();
  std::u16string value = search.Value;
  if (searching) {
    if (!IsSearchField(search.Field)) throw std::invalid_argument("not a contact search field");
    // The operator index is clamped: anything outside 0..3 becomes "包含".
    const int op = search.Op < 0 || search.Op > kQueryContains ? kQueryContains : search.Op;
    if (op == kQueryContains) value = u"%" + value + u"%";
    // For a birthday the operator is ignored and like is always used. The value "05-01" becomes
    // "%05-01" (the text ends with it), or "%%05-01%" with "包含".
    if (search.Field == u"birthday") {
      // The date text must end with the value (anywhere in it with "包含").
      sql += u" and format(birthday,'yyyy-mm-dd') like :pvalue";
      value = u"%" + value;
    } else {
      // Splicing the column name is only reached after IsSearchField accepted it. The operator
      // comes from kQueryOps by its clamped index.
      sql += u" and " + search.Field + u" " + kQueryOps[op] + u" :pvalue";
    }
  }
  query.SetSQL(sql);
  if (group) query.ParamByName(u"pgroup").SetAsString(GroupLikePattern(search.GroupId));
  if (searching) query.ParamByName(u"pvalue").SetAsString(value);
  query.Open();
}

void OpenContactColumns(core::db::TADOQuery& query) {
  // The condition is never true, so only the column layout comes back.
  query.SetSQL(u"select * from customer where 1<>1");
  query.Open();
}

int InsertContact(core::db::TADOConnection& connection, const TContactRow& row) {
  auto q = core::db::StoreQuery(connection, kInsertContactSql);
  q->ParamByName(u"pgroupid").SetAsString(GroupToken(row.GroupId));
  q->ParamByName(u"pname").SetAsString(row.Name);
  q->ParamByName(u"pmobile").SetAsString(row.Mobile);
  q->ParamByName(u"psex").SetAsString(row.Sex);
  // No birthday binds Null through Clear instead of a date.
  if (row.Birthday) q->ParamByName(u"pbirthday").SetAsDateTime(*row.Birthday);
  else q->ParamByName(u"pbirthday").Clear();
  q->ParamByName(u"pposition").SetAsString(row.Position);
  q->ParamByName(u"pcompany").SetAsString(row.Company);
  q->ParamByName(u"paddress").SetAsString(row.Address);
  q->ParamByName(u"ppostcode").SetAsString(row.Postcode);
  // Binds pdef1..pdef5 from UserDef[0..4], building each name's digit from '1' plus the index.
  for (int i = 0; i < 5; ++i)
    q->ParamByName(u"pdef" + std::u16string(1, static_cast<char16_t>(u'1' + i)))
        .SetAsString(row.UserDef[static_cast<std::size_t>(i)]);
  return q->ExecSQL();
}

std::vector<std::u16string> GroupMobiles(core::db::TADOConnection& connection, int groupId) {
  auto q = core::db::StoreQuery(connection, u"select mobile from customer where customergroupid like :pgroup");
  q->ParamByName(u"pgroup").SetAsString(GroupLikePattern(groupId));
  q->Open();
  return FirstColumn(*q);
}

std::vector<std::u16string> AllMobiles(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select mobile from customer");
  q->Open();
  return FirstColumn(*q);
}

std::vector<std::u16string> BirthdayMobiles(core::db::TADOConnection& connection, int month, int day) {
  // Matches month and day only, so every year's contacts on that date are returned.
  auto q = core::db::StoreQuery(connection, u"select mobile from customer where  month(birthday) = :pmonth and day(birthday) = :pday");
  q->ParamByName(u"pmonth").SetValue(static_cast<std::int64_t>(month));
  q->ParamByName(u"pday").SetValue(static_cast<std::int64_t>(day));
  q->Open();
  return FirstColumn(*q);
}

}  // namespace core::addressbook
