// A scratch folder per test with a freshly delivered database in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/db/connection.h"
#include "core/db/query.h"
#include "support/temp_folder.h"

namespace dbtest {

class ScratchDir : public testing_support::TempFolder {
 public:
  std::u16string File(const char16_t* name) const { return (*this / name).u16string(); }
};

// The statements that turn a freshly delivered file into one as the
// program's schema `version` (2 or 3) made it: the indexes added since
// dropped and the version set back.
std::string OlderSchemaSql(int version);

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A query on the test connection with the given SQL.
  core::db::TADOQuery& Query(std::u16string sql);
  // Runs one statement with positional-free SQL (no parameters).
  void Exec(std::u16string sql);
  // The single value of a one-row, one-column select, as text.
  std::u16string Scalar(std::u16string sql);

  ScratchDir dir_;
  std::u16string file_;
  std::unique_ptr<core::db::TADOConnection> con_;
  std::unique_ptr<base::TComponent> owner_;
};

}  // namespace dbtest
