/*
 * Builds the import dialog's text lines from row counts with Decimal, and marks checkpoint rows.
 */
#include "shared/importdlg/import_progress.h"

#include "base/text/decimal.h"

namespace shared {

using base::text::Decimal;

std::u16string ImportProgressText(int done, int total) {
  return u"导入进度：" + Decimal(done) + u"/" + Decimal(total);
}

// Zero counts too: 0, 10 and 20 all return true.
bool IsImportCheckpoint(int done) { return done % 10 == 0; }

std::u16string ImportStoppedText(int kept) { return u"导入已终止，保留已导入的" + Decimal(kept) + u"条记录。"; }

std::u16string RowRefusedText(int sheetRow) { return u"第" + Decimal(sheetRow) + u"行数据由于数据不符合标准无法导入！"; }

}  // namespace shared
