/*
 * Writes number-list files through raw file descriptors, using CRT calls on Windows and POSIX
 * calls elsewhere. CreateNumberListFile builds a stamped name and opens it exclusively, retrying
 * one millisecond later while the name exists. AppendNumberListFile opens for append instead. Both
 * stream numbers from a TLineSource through WriteLines, which encodes them to GBK in bounded
 * chunks and closes explicitly so that close errors throw. Times are day counts, converted to
 * whole milliseconds for the stamp steps.
 */
#include "core/messaging/number_list_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include "base/text/encoding.h"

namespace core::messaging {
namespace {

// Milliseconds per day; multiplying a TDateTime by this gives a millisecond count.
constexpr double kMsPerDay = 86400000.0;

// A file descriptor closed with the object.
class TFileHandle {
 public:
  // Exclusive mode adds O_EXCL, so an existing file fails with EEXIST; otherwise the file is
  // appended to and created when missing.
  TFileHandle(const std::filesystem::path& file, bool exclusive) {
#ifdef _WIN32
    const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | (exclusive ? _O_EXCL : _O_APPEND);
    fd_ = _wopen(file.c_str(), flags, _S_IREAD | _S_IWRITE);
#else
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_APPEND);
    fd_ = ::open(file.c_str(), flags, 0666);
#endif
    // errno is captured at once because later calls may change it.
    error_ = fd_ < 0 ? errno : 0;
  }
  ~TFileHandle() {
    if (fd_ >= 0) {
#ifdef _WIN32
      _close(fd_);
#else
      ::close(fd_);
#endif
    }
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  bool Open() const { return fd_ >= 0; }
  int Error() const { return error_; }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
#ifdef _WIN32
      // _write takes an unsigned count, so each call is capped at 1 MiB.
      const int n = _write(fd_, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1 << 20)));
#else
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
#endif
      // A call interrupted by a signal is retried. Zero or a failure throws, and a partial write
      // loops over the remainder.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error(std::string("cannot write a number-list file: ") + std::strerror(errno));
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  // Closes now so that a write error on close is reported.
  void Close() {
    if (fd_ < 0) return;
#ifdef _WIN32
    const int rc = _close(fd_);
#else
    const int rc = ::close(fd_);
#endif
    // fd_ is cleared before the possible throw, so the destructor never closes the descriptor a
    // second time.
    fd_ = -1;
    if (rc != 0) throw std::runtime_error(std::string("cannot close a number-list file: ") + std::strerror(errno));
  }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// Writes the lines in GBK in pieces of a few thousand numbers.
void WriteLines(TFileHandle& file, const TLineSource& numbers) {
  std::u16string chunk;
  const auto flush = [&] {
    file.Write(base::text::ToGbk(chunk));
    chunk.clear();
  };
  numbers([&](std::u16string_view number) {
    chunk += number;
    chunk += u"\r\n";
    // A flush happens at 64 * 1024 UTF-16 units, so memory stays bounded however many numbers the
    // source yields.
    if (chunk.size() >= 64 * 1024) flush();
  });
  if (!chunk.empty()) flush();
  // Closing here, not in the destructor, lets a failing close throw; the destructor then finds fd_
  // at -1.
  file.Close();
}

std::string PathText(const std::filesystem::path& p) { return base::text::ToUtf8(p.u16string()); }

}  // namespace

std::u16string StampText(base::text::TDateTime when) {
  const std::string s = base::text::FormatDateTime("yyyymmddhhnnsszzz", when);
  // Widens each byte to one char16_t, which holds for the stamp's ASCII digits.
  return std::u16string(s.begin(), s.end());
}

base::text::TDateTime AddMilliseconds(base::text::TDateTime when, long long ms) {
  // The time is rounded to whole milliseconds before adding, so attempt 3 gives a stamp exactly 3
  // ms after the rounded start.
  const long long at = std::llround(when * kMsPerDay) + ms;
  return static_cast<double>(at) / kMsPerDay;
}

std::filesystem::path CreateNumberListFile(const std::filesystem::path& folder, std::u16string_view suffix,
                                           base::text::TDateTime when, const TLineSource& numbers) {
  std::error_code ec;
  // The error from making the folder is dropped; an unusable folder surfaces as the open failure
  // below.
  std::filesystem::create_directories(folder, ec);
  // Up to 100000 names, which is 100 seconds' worth of millisecond stamps.
  for (int attempt = 0; attempt < 100000; ++attempt) {
    const std::filesystem::path file =
        folder / std::filesystem::path(StampText(AddMilliseconds(when, attempt)) + std::u16string(suffix));
    TFileHandle handle(file, true);
    if (!handle.Open()) {
      // A taken name moves on to the next millisecond; any other open failure throws at once.
      if (handle.Error() == EEXIST) continue;
      throw std::runtime_error("cannot create " + PathText(file) + ": " + std::strerror(handle.Error()));
    }
    WriteLines(handle, numbers);
    return file;
  }
  throw std::runtime_error("no free number-list file name in " + PathText(folder));
}

void AppendNumberListFile(const std::filesystem::path& file, const TLineSource& numbers) {
  TFileHandle handle(file, false);
  if (!handle.Open()) throw std::runtime_error("cannot open " + PathText(file) + ": " + std::strerror(handle.Error()));
  WriteLines(handle, numbers);
}

TLineSource LinesOf(const std::vector<std::u16string>& numbers) {
  // Captures the vector by reference, so the source may be called only while that vector is alive.
  return [&numbers](const std::function<void(std::u16string_view)>& line) {
    for (const auto& n : numbers) line(n);
  };
}

}  // namespace core::messaging
