// A database of the delivered schema in a folder of its own under the
// temporary folder, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace bench_support {

class FreshDatabase {
 public:
  // `prefix` names the folder: <prefix>-<clock>.
  explicit FreshDatabase(const std::string& prefix = "sms-bench");
  ~FreshDatabase();
  FreshDatabase(const FreshDatabase&) = delete;
  FreshDatabase& operator=(const FreshDatabase&) = delete;
  const std::u16string& File() const { return file_; }

 private:
  std::filesystem::path dir_;
  std::u16string file_;
};

}  // namespace bench_support
