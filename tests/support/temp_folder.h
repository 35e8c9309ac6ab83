// A fresh folder under the system temporary folder, removed with the object.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    // Atomic so objects made at once on several threads get distinct names; the clock stamp keeps
    // a restarted counter in a new process from repeating old names.
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("sms-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // Throws filesystem_error if the folder cannot be made.
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Errors are swallowed because a destructor must not throw; a folder that cannot be removed
    // stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
