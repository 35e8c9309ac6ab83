// The pieces the received-message files share: counted items
// (<decimal byte count> ":" <bytes> "\n"), the moment's shape, and a file
// written and forced to the disk.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core::spool_items {

void AppendItem(std::string& out, std::string_view bytes);

// Reads one item at `pos`; nullopt (pos unchanged) when none is there whole.
std::optional<std::string_view> ReadItem(std::string_view bytes, std::size_t& pos);

// The first line (`magic`), then the account and the moment, read from the
// start; pos is then after them. nullopt (pos unchanged) when the line is
// not there, the two are not there whole, or the moment is no moment.
struct THead {
  std::string_view LoginId;
  std::string_view ReceivedAt;
};
std::optional<THead> ReadHead(std::string_view bytes, std::string_view magic, std::size_t& pos);

// A decimal count of at most ten digits.
std::optional<std::size_t> Count(std::string_view text);

// "YYYY-MM-DD hh:mm:ss" by shape; the table checks the same shape.
bool IsMomentShape(std::string_view t);

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using TFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates (or empties) the file for writing bytes; null when it cannot.
TFile OpenForWriting(const std::filesystem::path& file);
// Opens the file for reading bytes; null when it cannot.
TFile OpenForReading(const std::filesystem::path& file);

// Items read from a file a piece at a time, so that a file of any size is
// read in bounded memory.
class TItemReader {
 public:
  explicit TItemReader(std::FILE* f) : f_(f) {}
  enum class Head { Item, End, Damaged };
  // The next item's count and colon: End when the file ends right here.
  Head Begin(std::size_t& length);
  // Up to `most` more bytes of the item begun; the '\n' after its last byte
  // is checked when it is reached. False when the file ends or is damaged first.
  bool Read(std::size_t most, std::string& out);
  // Bytes of the item begun that are not read yet.
  std::size_t Left() const { return left_; }
  // The whole item, when it is at most `most` bytes.
  std::optional<std::string> Whole(std::size_t most);
  // Whether the file has no more bytes.
  bool AtEnd();
  std::size_t Offset() const { return offset_; }

 private:
  std::FILE* f_;
  std::size_t left_ = 0;
  bool endDue_ = false;  // the item's '\n' is not read yet
  std::size_t offset_ = 0;
};

// Flushes the stream and asks the system to put it on the disk.
bool ForceToDisk(std::FILE* f);

}  // namespace core::spool_items
