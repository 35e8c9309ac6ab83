/*
 * Stores imported contacts in the customer table, with one prepared insert per store object.
 * TContactImportStore fills the fixed fourteen columns from a TImportedContact. TSheetRowStore
 * builds its statement from a chosen list of columns. Both bind every parameter on each Insert and
 * pass each text through CheckColumnLength first, so a row with a value that is too long throws
 * before ExecSQL and the table is untouched.
 */
#include "core/addressbook/import_store.h"

#include <algorithm>
#include <stdexcept>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/addressbook/contact_columns.h"
#include "core/db/db_error.h"
#include "core/db/store_query.h"

namespace core::addressbook {

namespace {

constexpr char16_t kInsertImportedSql[] =
    u"insert into customer(customergroupid,name,sex,birthday,mobile,fposition,address,postcode,company,"
    u"txtuserdef1,txtuserdef2,txtuserdef3,txtuserdef4,txtuserdef5) "
    u"values(:pgroupid,:pname,:psex,:pbirthday,:pmobile,:pposition,:paddress,:ppostcode,:pcompany,"
    u":pdef1,:pdef2,:pdef3,:pdef4,:pdef5)";

// The length is checked before the value is set. On a throw the parameter still holds the previous
// row's value, and the statement is not run.
void Bind(core::db::TADOQuery& q, std::u16string_view param, std::u16string_view column, const std::u16string& value) {
  CheckColumnLength(column, value);
  q.ParamByName(param).SetAsString(value);
}

void BindBirthday(core::db::TADOQuery& q, std::u16string_view param, const std::optional<base::text::TDateTime>& when) {
  if (when) q.ParamByName(param).SetAsDateTime(*when);
  else q.ParamByName(param).Clear();
}

}  // namespace

// A limit of zero or less means the column has no cap. The size counts UTF-16 units: with a limit
// of 20, a 21-unit value throws and a 20-unit value passes.
void CheckColumnLength(std::u16string_view column, std::u16string_view value) {
  const int limit = ContactColumnLimit(column);
  if (limit > 0 && value.size() > static_cast<std::size_t>(limit))
    throw core::db::EDatabaseError(base::text::ToUtf8(u"字段 " + std::u16string(column) + u" 最多容纳 " +
                                                      base::text::Decimal(limit) + u" 个字符，值过长"));
}

TContactImportStore::TContactImportStore(core::db::TADOConnection& connection)
    : query_(core::db::StoreQuery(connection, kInsertImportedSql)) {}

TContactImportStore::~TContactImportStore() = default;

void TContactImportStore::Insert(const TImportedContact& c) {
  // Every parameter is set on each call, and the birthday is cleared when absent, so nothing from
  // the previous row carries into this one.
  core::db::TADOQuery& q = *query_;
  Bind(q, u"pgroupid", u"customergroupid", c.Groups);
  Bind(q, u"pname", u"name", c.Name);
  Bind(q, u"psex", u"sex", c.Sex);
  BindBirthday(q, u"pbirthday", c.Birthday);
  Bind(q, u"pmobile", u"mobile", c.Mobile);
  Bind(q, u"pposition", u"fposition", c.Position);
  Bind(q, u"paddress", u"address", c.Address);
  Bind(q, u"ppostcode", u"postcode", c.Postcode);
  Bind(q, u"pcompany", u"company", c.Company);
  // The user fields bind to pdef1..pdef5, each checked against the column that UserFieldName gives
  // for indexes 0..4.
  for (int i = 0; i < kUserFieldCount; ++i)
    Bind(q, u"pdef" + base::text::Decimal(i + 1), UserFieldName(i), c.UserDef[static_cast<std::size_t>(i)]);
  q.ExecSQL();
}

TSheetRowStore::TSheetRowStore(core::db::TADOConnection& connection, std::vector<std::u16string> columns)
    : columns_(std::move(columns)) {
  // :p0 always carries the group text, and the chosen columns follow as :p1.. in order. For
  // example, {name, mobile} gives "insert into customer (customergroupid,name,mobile) values
  // (:p0,:p1,:p2)".
  std::u16string names = u"customergroupid", values = u":p0";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Only the table's own column names reach the statement's text.
    if (!IsImportTargetColumn(columns_[i])) throw std::invalid_argument("TSheetRowStore: no import column");
    // The count runs over the whole list, so a repeated name is refused at its first occurrence,
    // before any statement text is set.
    if (std::count(columns_.begin(), columns_.end(), columns_[i]) > 1)
      throw std::invalid_argument("TSheetRowStore: a column named twice");
    names += u"," + columns_[i];
    values += u",:p" + base::text::Decimal(static_cast<long long>(i + 1));
  }
  query_ = std::make_unique<core::db::TADOQuery>(nullptr);
  query_->SetConnection(&connection);
  query_->SetSQL(u"insert into customer (" + names + u") values (" + values + u")");
}

TSheetRowStore::~TSheetRowStore() = default;

void TSheetRowStore::Insert(const std::u16string& groups, const std::vector<std::u16string>& values) {
  // This is checked before anything is bound, so a value list of the wrong size leaves the query
  // untouched and unrun.
  if (values.size() != columns_.size()) throw std::invalid_argument("TSheetRowStore: one value per column");
  core::db::TADOQuery& q = *query_;
  Bind(q, u"p0", u"customergroupid", groups);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const std::u16string param = u"p" + base::text::Decimal(static_cast<long long>(i + 1));
    // The birthday text goes to SheetBirthday instead of the length check. Other empty texts
    // become Null, also unchecked. Only non-empty texts are measured against their column.
    if (columns_[i] == u"birthday") BindBirthday(q, param, SheetBirthday(values[i]));
    else if (values[i].empty()) q.ParamByName(param).Clear();
    else Bind(q, param, columns_[i], values[i]);
  }
  q.ExecSQL();
}

}  // namespace core::addressbook
