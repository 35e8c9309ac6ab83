// The message store's statements: listing one folder of one account, the
// folder table (create, rename, delete, clear) and the bulk operations on
// the rows a grid has marked (delete, move). Every value is bound. Bulk
// operations read the marked rows' keys in one pass over the open list and
// change them in one transaction, so their cost grows with the row count
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "core/db/query.h"

namespace core::db {
class TADOConnection;
}

namespace core {

// The folder listing's statement, with the parameters pid, pFolderID,
// pStartTime, pEndTime and psendtext.
extern const char16_t kFolderMessagesSql[];

struct TFolderFilter {
  std::u16string LoginId;
  int FolderId = 0;
  base::text::TDateTime StartDay = 0;  // only the day counts
  base::text::TDateTime EndDay = 0;
  std::u16string Keyword;  // matched anywhere in the text
};

// "YYYY-MM-DD 00:00:00" and "YYYY-MM-DD 23:59:59" of the given days.
std::u16string DayStartText(base::text::TDateTime day);
std::u16string DayEndText(base::text::TDateTime day);
// "%" + keyword + "%".
std::u16string LikeAnywhere(const std::u16string& keyword);

// Sets the query's statement (when it differs) and parameters and opens it,
// its rows read on demand.
void OpenFolderMessages(core::db::TADOQuery& query, const TFolderFilter& filter);

struct TFolderRow {
  int Id = 0;
  std::u16string Name;
  int Type = 0;
};
std::vector<TFolderRow> ReadFolders(core::db::TADOConnection& connection);
// The largest folder id in use (0 for none).
int LargestFolderId(core::db::TADOConnection& connection);
// Rows affected (1 when made).
int InsertFolder(core::db::TADOConnection& connection, int id, const std::u16string& name);
int RenameFolder(core::db::TADOConnection& connection, int id, const std::u16string& name);
int DeleteFolder(core::db::TADOConnection& connection, int id);
// Rows of `loginId` in the folder, whatever any filter shows.
int CountFolderMessages(core::db::TADOConnection& connection, const std::u16string& loginId, int folderId);
// Rows of every account in the folder.
int CountMessagesInFolder(core::db::TADOConnection& connection, int folderId);
// Deletes the folder's rows of `loginId` only; the number deleted.
int ClearFolder(core::db::TADOConnection& connection, const std::u16string& loginId, int folderId);

// The key (编号) of each marked row of the open query, in list order.
std::vector<std::int64_t> MarkedKeys(const core::db::TADOQuery& query, const std::vector<core::db::TBookmark>& marked);
// One transaction each; the number of rows changed. Database failures roll
// back and raise core::db::EDatabaseError.
int DeleteMessages(core::db::TADOConnection& connection, const std::vector<std::int64_t>& keys);
int MoveMessages(core::db::TADOConnection& connection, const std::vector<std::int64_t>& keys, int folderId);

}  // namespace core
