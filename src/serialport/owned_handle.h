// TOwnedHandle: one kernel handle (a port, an event, a thread) closed when its
// owner goes, so an error road that throws or returns early leaves nothing
// open. Move-only. A failed CreateFile's INVALID_HANDLE_VALUE and a failed
// CreateEvent's null both read as no handle.
#pragma once

#include <windows.h>

#include <utility>

namespace serialport {

class TOwnedHandle {
 public:
  TOwnedHandle() = default;
  explicit TOwnedHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~TOwnedHandle() { Reset(); }
  TOwnedHandle(TOwnedHandle&& other) noexcept : handle_(other.Release()) {}
  TOwnedHandle& operator=(TOwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TOwnedHandle(const TOwnedHandle&) = delete;
  TOwnedHandle& operator=(const TOwnedHandle&) = delete;

  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives the handle up without closing it.
  HANDLE Release() { return std::exchange(handle_, nullptr); }
  // Closes the handle held (if any) and takes `handle` in its place.
  void Reset(HANDLE handle = nullptr) {
    if (handle == INVALID_HANDLE_VALUE) handle = nullptr;
    if (handle_ && handle_ != handle) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace serialport
