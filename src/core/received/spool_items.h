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

// Flushes the stream and asks the system to put it on the disk.
bool ForceToDisk(std::FILE* f);

}  // namespace core::spool_items
