// A scratch database with a customer list of a chosen size, for the grid's
// tests and its benchmark.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/db/connection.h"
#include "core/db/data_source.h"
#include "core/db/query.h"
#include "core/db/schema.h"

namespace gridtest {

class TScratchDatabase {
 public:
  TScratchDatabase() {
    // The counter is shared by every instance in the process, so two databases made in the same
    // clock tick still get different directory names.
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("sms-grid-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
            std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    // The database file is created before the connection is opened on it; the connection object is
    // owned by connection_ and freed with the fixture.
    core::db::CreateDeliveredDatabase((dir_ / "data.mdb").u16string());
    connection_ = std::make_unique<core::db::TADOConnection>(nullptr);
    connection_->Open((dir_ / "data.mdb").u16string());
  }
  ~TScratchDatabase() {
    // The connection is released before the directory is removed, so it holds nothing in the
    // directory at that point; the error_code overload keeps a failed removal from throwing out of
    // the destructor.
    connection_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TScratchDatabase(const TScratchDatabase&) = delete;
  TScratchDatabase& operator=(const TScratchDatabase&) = delete;

  core::db::TADOConnection& Connection() { return *connection_; }
  // Extra files such as layout files go in the same scratch directory, so the destructor removes
  // them with the database.
  std::u16string File(const char16_t* name) const { return (dir_ / name).u16string(); }

  // Customers named "客户<i>" with mobile 13800000000 + i, i = 0..count-1.
  void AddCustomers(int count) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(connection_.get());
    q.SetSQL(u"insert into customer (name, mobile, company) values (:name, :mobile, :company)");
    // All inserts share one transaction committed after the loop; a count of zero begins and
    // commits an empty one. Example: i = 7 gives name 客户7 and mobile 13800000007.
    connection_->BeginTrans();
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      // 13800000000 does not fit in an int, hence the long long literal; both strings hold only
      // ASCII digits, so widening each char to char16_t keeps them exact.
      const std::string m = std::to_string(13800000000LL + i);
      q.ParamByName(u"name").SetValue(u"客户" + std::u16string(n.begin(), n.end()));
      q.ParamByName(u"mobile").SetValue(std::u16string(m.begin(), m.end()));
      q.ParamByName(u"company").SetValue(std::u16string(u"公司"));
      q.ExecSQL();
    }
    connection_->CommitTrans();
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<core::db::TADOConnection> connection_;
};

}  // namespace gridtest
