// The rows a spreadsheet import adds to the customer table. One statement is
// prepared per import and run for every row, every value bound; a value
// longer than its column holds is refused with EDatabaseError, as the table
// would, and the row is not stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/addressbook/default_layout.h"

namespace core::db {
class TADOConnection;
class TADOQuery;
}  // namespace core::db

namespace core::addressbook {

// The default layout's rows: all fourteen columns.
class TContactImportStore {
 public:
  explicit TContactImportStore(core::db::TADOConnection& connection);
  ~TContactImportStore();
  void Insert(const TImportedContact& contact);

 private:
  std::unique_ptr<core::db::TADOQuery> query_;
};

// The any-layout rows: the group text and the chosen columns. Every column
// must be an import target (IsImportTargetColumn), else
// std::invalid_argument; a column appears once. Empty text is stored as
// Null; the birthday column takes a value from SheetBirthday or Null.
class TSheetRowStore {
 public:
  TSheetRowStore(core::db::TADOConnection& connection, std::vector<std::u16string> columns);
  ~TSheetRowStore();
  // One value per column, in the order given to the constructor.
  void Insert(const std::u16string& groups, const std::vector<std::u16string>& values);

 private:
  std::vector<std::u16string> columns_;
  std::unique_ptr<core::db::TADOQuery> query_;
};

// Raises core::db::EDatabaseError when `value` is longer than `column` holds.
void CheckColumnLength(std::u16string_view column, std::u16string_view value);

}  // namespace core::addressbook
