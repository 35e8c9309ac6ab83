// Keeps a file there but unreadable by this process for the object's life:
// on Windows through an open handle that shares writing and deleting but not
// reading; elsewhere by taking the read permission away and, for a superuser,
// by setting aside (for the lock's life only) the capabilities that let it
// read whatever the rights say. Held() tells whether a read really fails.
#pragma once

#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace testing_support {

class ReadLock {
 public:
  explicit ReadLock(std::filesystem::path file) : file_(std::move(file)) {
#ifdef _WIN32
    handle_ = CreateFileW(file_.wstring().c_str(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
    std::filesystem::permissions(file_, std::filesystem::perms::owner_write, std::filesystem::perm_options::replace);
    SetReadOverride(false);
#endif
  }
  ~ReadLock() { Release(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

  // True when a read of the file really fails now.
  bool Held() const {
    std::ifstream in(file_, std::ios::binary);
    return !in;
  }

  void Release() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
#else
    SetReadOverride(true);
    std::error_code ignored;
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
#endif
  }

 private:
#ifndef _WIN32
  // The effective DAC_OVERRIDE and DAC_READ_SEARCH capabilities (kept in the
  // permitted set, so they can be taken up again).
  void SetReadOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (on) {
      if (!dropped_) return;
      data[0].effective |= mask & data[0].permitted;
      dropped_ = false;
    } else {
      if ((data[0].effective & mask) == 0) return;
      data[0].effective &= ~mask;
      dropped_ = true;
    }
    syscall(SYS_capset, &header, data);
  }
  bool dropped_ = false;
#endif
  std::filesystem::path file_;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

}  // namespace testing_support
