// The sent history's statements: the account's accepted sends of a day
// range whose text holds a keyword, newest first, and the clearing of
// exactly those rows. Every value is bound.
#pragma once

#include <string>

#include "base/text/datetime.h"
#include "core/db/query.h"

namespace core::db {
class TADOConnection;
}

namespace core {

extern const char16_t kSentHistorySql[];

struct THistoryFilter {
  std::u16string LoginId;
  base::text::TDateTime StartDay = 0;
  base::text::TDateTime EndDay = 0;
  std::u16string Keyword;
};

void OpenSentHistory(core::db::TADOQuery& query, const THistoryFilter& filter);
// Deletes the rows the same filter lists, nothing else; the number deleted.
int ClearSentHistory(core::db::TADOConnection& connection, const THistoryFilter& filter);

}  // namespace core
