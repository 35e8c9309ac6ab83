// A second connection that keeps writing sub-account rows in transactions of
// `batch` rows (login ids 1, 2, 3, ... in order, each row padded to make the
// file grow) until it is stopped or reaches `lastId`, for tests that copy a
// database while it is being written. After each transaction it rests for
// `pause`, so that a reader waiting for the file gets its turn. Committed() is
// the last login id of the last transaction that went through; a transaction
// that meets a busy file is rolled back and tried again.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_db {

class BatchWriter {
 public:
  // `utf8File` is the database's path as sqlite3_open takes it.
  BatchWriter(std::string utf8File, int batch, int lastId,
              std::chrono::milliseconds pause = std::chrono::milliseconds(0))
      : thread_([this, file = std::move(utf8File), batch, lastId, pause] { Run(file, batch, lastId, pause); }) {}
  ~BatchWriter() { Stop(); }
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  int Committed() const { return committed_; }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run(const std::string& file, int batch, int lastId, std::chrono::milliseconds pause) {
    sqlite3* h = nullptr;
    if (sqlite3_open(file.c_str(), &h) != SQLITE_OK) return;
    sqlite3_busy_timeout(h, 5000);
    const std::string filler(1500, 'x');
    int next = 1;
    while (!stop_ && next < lastId) {
      std::string sql = "BEGIN IMMEDIATE;";
      for (int i = 0; i < batch; ++i)
        sql += "insert into subaccount (parentid, loginid, address) values ('w', '" + std::to_string(next + i) +
               "', '" + filler + "');";
      sql += "COMMIT;";
      if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        continue;
      }
      next += batch;
      committed_ = next - 1;
      if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    sqlite3_close(h);
  }

  std::atomic<int> committed_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testing_db
