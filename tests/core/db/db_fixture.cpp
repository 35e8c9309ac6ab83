/*
 * Gives each test a freshly delivered database in its own scratch folder, opened on one
 * connection. Query makes queries on it, handed to owner_ and not deleted here. Exec and Scalar
 * build on Query, so SetUp must run first.
 */
#include "db_fixture.h"

#include "core/db/schema.h"

namespace dbtest {

std::string OlderSchemaSql(int version) {
  std::string sql;
  // Newest first: each version drops what came after it.
  if (version <= 3) sql += "DROP INDEX callHistory_customerId; DROP INDEX callHistory_callnum;";
  if (version <= 2) sql += "DROP INDEX customer_txtuserdef1; DROP INDEX customer_txtuserdef2;";
  return sql + "PRAGMA user_version=" + std::to_string(version) + ";";
}

void DbTest::SetUp() {
  file_ = dir_.File(u"data.mdb");
  core::db::CreateDeliveredDatabase(file_);
  owner_ = std::make_unique<base::TComponent>(nullptr);
  con_ = std::make_unique<core::db::TADOConnection>(nullptr);
  con_->Open(file_);
}

core::db::TADOQuery& DbTest::Query(std::u16string sql) {
  auto* q = new core::db::TADOQuery(owner_.get());
  q->SetConnection(con_.get());
  q->SetSQL(std::move(sql));
  return *q;
}

void DbTest::Exec(std::u16string sql) { Query(std::move(sql)).ExecSQL(); }

std::u16string DbTest::Scalar(std::u16string sql) {
  auto& q = Query(std::move(sql));
  q.Open();
  EXPECT_EQ(q.RecordCount(), 1);
  return q.Fields(0).AsString();
}

}  // namespace dbtest
