// The phrase tables: phrase types (phrasetype) and the canned texts filed
// under them (phrase). Listing, the largest type id in use, adding and
// deleting types, counting and adding phrases, the grid's listing and the
// three export queries. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::phrases {

// What phrasetext holds, in UTF-16 units.
inline constexpr int kMaxPhraseLength = 160;

struct TPhraseTypeRow {
  int Id = 0;
  std::u16string Name;
};

// Every type, in the order the table returns them.
std::vector<TPhraseTypeRow> ReadPhraseTypes(core::db::TADOConnection& connection);
// The largest type id in use; none for an empty table.
std::optional<int> LargestPhraseTypeId(core::db::TADOConnection& connection);
// Rows affected (1 when made). The name is stored as given; an id already in
// use raises core::db::EDatabaseError.
int InsertPhraseType(core::db::TADOConnection& connection, int id, const std::u16string& name);
// The type row only.
int DeletePhraseType(core::db::TADOConnection& connection, int id);
// Phrases filed under the type.
int CountPhrases(core::db::TADOConnection& connection, int typeId);
int InsertPhrase(core::db::TADOConnection& connection, int typeId, const std::u16string& text);

// The grid's listing (phrasetypeID, phrasetext) of one type, opened on the
// query's connection; its rows can be appended, edited and deleted in place.
void OpenPhrases(core::db::TADOQuery& query, int typeId);

// The export queries, set up (not opened) on the query with their values
// bound; columns 短语内容 and 短语类型, the layout the import reads.
// No rows: the empty import layout.
void SetTemplateExport(core::db::TADOQuery& query);
// The phrases of one type, its name as given in the second column.
void SetTypeExport(core::db::TADOQuery& query, int typeId, const std::u16string& typeName);
// Every phrase with its type's name.
void SetAllExport(core::db::TADOQuery& query);

}  // namespace core::phrases
