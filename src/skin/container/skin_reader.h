// TSkinReader: unpacks a whole skin file held in memory and serves its
// entries (the ini text and the bitmaps) by exact name or by part of a name.
//
// A skin file is outside input. Anything that does not add up (a size prefix
// beyond what the body can hold, a body that runs out well before the stated
// size, container fields pointing outside the data, more than 1001 entries)
// makes LoadFromStream return false and leaves the reader empty.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

class TSkinReader {
 public:
  static constexpr std::int32_t kVersion = 20000;
  static constexpr int kMaxEntries = 1001;
  // No skin needs more; a larger size prefix is refused before any memory is
  // taken for it.
  static constexpr std::int64_t kMaxUnpackedSize = 64 * 1024 * 1024;
  // The decoder reads up to two bytes ahead of what it needs; running out by
  // more than this means the stated size does not belong to the body.
  static constexpr int kReadPastEndAllowance = 8;

  using TMessageHandler = std::function<void(std::u16string_view text)>;

  // Told "This is Older Skin File" CR "Please update to new version !" when a
  // file of another container version is loaded. Nothing by default.
  void SetMessageHandler(TMessageHandler handler) { onMessage_ = std::move(handler); }

  // Unpacks and parses a whole skin file; true on success. On failure the
  // reader holds no entries.
  bool LoadFromStream(std::span<const std::uint8_t> source);
  // Parses an unpacked container (what Unpack produces); true on success. On
  // failure the reader holds no entries.
  bool LoadUnpacked(std::span<const std::uint8_t> unpacked);

  // Reads the 4-byte unpacked size and decodes that many bytes of the body
  // after it into dest (replacing its content). False when the size is absurd
  // or the body runs out too early.
  static bool Unpack(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest);

  // The entry whose name equals the lower-cased name, or dest left empty.
  void ExtractEntry(std::string_view name, std::vector<std::uint8_t>& dest) const;
  // The first entry whose name contains `part` (given in lower case). When none
  // matches dest stays empty and foundName unchanged.
  void FindEntry(std::string_view part, std::vector<std::uint8_t>& dest,
                 std::string& foundName) const;

  int Count() const { return count_; }
  const std::vector<std::string>& Names() const { return names_; }

 private:
  void Clear();
  void CopyEntry(int index, std::int64_t offset, std::vector<std::uint8_t>& dest) const;

  std::vector<std::string> names_;
  int count_ = 0;
  std::array<std::int32_t, kMaxEntries> sizes_{};
  std::vector<std::uint8_t> data_;
  TMessageHandler onMessage_;
};

// Splits text into lines as the class library's string list does: CR LF, CR
// and LF each end a line, a final line break adds no empty line, and the text
// ends at the first NUL.
std::vector<std::string> SplitLines(std::string_view text);

// ASCII lower case, as the class library's LowerCase.
std::string LowerCase(std::string_view text);

}  // namespace skin
