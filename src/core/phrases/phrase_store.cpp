/*
 * Runs fixed SQL with bound values against the phrasetype and phrase tables. The functions that
 * take a connection each build their own query through StoreQuery and return rows or a count. The
 * functions that take a TADOQuery close the caller's query and replace its SQL. OpenPhrases then
 * opens it, while the export setters leave it closed for the caller to open.
 */
#include "core/phrases/phrase_store.h"

#include "core/db/query.h"
#include "core/db/store_query.h"

namespace core::phrases {

std::vector<TPhraseTypeRow> ReadPhraseTypes(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select phrasetypeid,phrasetypename from phrasetype");
  q->Open();
  std::vector<TPhraseTypeRow> rows;
  for (; !q->Eof(); q->Next())
    rows.push_back({q->FieldByName(u"phrasetypeid").AsInteger(), q->FieldByName(u"phrasetypename").AsString()});
  return rows;
}

std::optional<int> LargestPhraseTypeId(core::db::TADOConnection& connection) {
  auto q = core::db::StoreQuery(connection, u"select max(phrasetypeid) as maxid from phrasetype");
  q->Open();
  // max over an empty table yields NULL, which becomes nullopt rather than 0.
  if (q->FieldByName(u"maxid").IsNull()) return std::nullopt;
  return q->FieldByName(u"maxid").AsInteger();
}

int InsertPhraseType(core::db::TADOConnection& connection, int id, const std::u16string& name) {
  auto q = core::db::StoreQuery(connection, u"insert into phrasetype (phrasetypeID,phrasetypeName) values (:id, :name)");
  q->ParamByName(u"id").SetAsInteger(id);
  q->ParamByName(u"name").SetAsString(name);
  return q->ExecSQL();
}

int DeletePhraseType(core::db::TADOConnection& connection, int id) {
  auto q = core::db::StoreQuery(connection, u"delete from phrasetype where phrasetypeid = :id");
  q->ParamByName(u"id").SetAsInteger(id);
  return q->ExecSQL();
}

int CountPhrases(core::db::TADOConnection& connection, int typeId) {
  // count(*) always returns one row, so n is read without an Eof check; a type with no phrases
  // gives 0.
  auto q = core::db::StoreQuery(connection, u"select count(*) as n from phrase where phrasetypeid = :id");
  q->ParamByName(u"id").SetAsInteger(typeId);
  q->Open();
  return q->FieldByName(u"n").AsInteger();
}

int InsertPhrase(core::db::TADOConnection& connection, int typeId, const std::u16string& text) {
  auto q = core::db::StoreQuery(connection, u"insert into phrase (phrasetypeID,phrasetext) values (:id, :text)");
  q->ParamByName(u"id").SetAsInteger(typeId);
  q->ParamByName(u"text").SetAsString(text);
  return q->ExecSQL();
}

void OpenPhrases(core::db::TADOQuery& query, int typeId) {
  // Closing first lets the SQL and parameter be replaced on a query that is still open from an
  // earlier call.
  query.Close();
  query.SetSQL(u"select phrasetypeID,phrasetext from phrase where phrasetypeid = :pid");
  query.ParamByName(u"pid").SetAsInteger(typeId);
  query.Open();
}

void SetTemplateExport(core::db::TADOQuery& query) {
  query.Close();
  // The condition 1=2 is never true, so the query yields the two named columns with no rows.
  query.SetSQL(
      u"SELECT phrase.phrasetext as 短语内容, phrasetype.phrasetypename as 短语类型 FROM phrase "
      u"INNER JOIN phrasetype ON phrase.phrasetypeID = phrasetype.phrasetypeID where 1=2");
}

void SetTypeExport(core::db::TADOQuery& query, int typeId, const std::u16string& typeName) {
  query.Close();
  // The type name is bound as a value, so every row carries the name passed in rather than the
  // stored one, and no join is needed.
  query.SetSQL(u"SELECT phrase.phrasetext as 短语内容, :name as 短语类型 FROM phrase where phrasetypeID = :id");
  query.ParamByName(u"name").SetAsString(typeName);
  query.ParamByName(u"id").SetAsInteger(typeId);
}

void SetAllExport(core::db::TADOQuery& query) {
  query.Close();
  query.SetSQL(
      u"SELECT phrase.phrasetext as 短语内容, phrasetype.phrasetypename as 短语类型 FROM phrase "
      u"INNER JOIN phrasetype ON phrase.phrasetypeID = phrasetype.phrasetypeID");
}

}  // namespace core::phrases
