/*
 * Keeps a query's named parameters in a vector searched in order with SameSqlName. Lookups give
 * the first match or null, ParamByName raises when there is none, and Rebuild swaps in the list
 * for new SQL text.
 */
#include "core/db/parameters.h"

#include "core/db/date_value.h"
#include "core/db/db_error.h"
#include "core/db/sql_text.h"
#include "core/db/text_cat.h"
#include "base/text/encoding.h"

namespace core::db {

void TParameter::SetAsDateTime(base::text::TDateTime v) { SetValue(StoredDateValue(v)); }

TParameter* TParameters::FindParam(std::u16string_view name) {
  for (auto& p : items_)
    if (SameSqlName(p.Name(), name)) return &p;
  return nullptr;
}

const TParameter* TParameters::FindParam(std::u16string_view name) const {
  for (const auto& p : items_)
    if (SameSqlName(p.Name(), name)) return &p;
  return nullptr;
}

TParameter& TParameters::ParamByName(std::u16string_view name) {
  if (TParameter* p = FindParam(name)) return *p;
  throw EDatabaseError(Cat("parameter '", base::text::ToUtf8(name), "' not found"));
}

// Each new name gets a fresh parameter in the given order and spelling. The old value is copied
// only when it was assigned, so an unassigned parameter stays unassigned and still makes
// Open/ExecSQL fail.
void TParameters::Rebuild(const std::vector<std::u16string>& names) {
  std::vector<TParameter> fresh;
  for (const auto& name : names) {
    if (const TParameter* old = FindParam(name)) {
      TParameter kept(name);
      if (old->Assigned()) kept.SetValue(old->Value());
      fresh.push_back(std::move(kept));
    } else {
      fresh.emplace_back(name);
    }
  }
  // The old list is replaced only after the new one is complete, since FindParam searches the old
  // list during the loop.
  items_ = std::move(fresh);
}

}  // namespace core::db
