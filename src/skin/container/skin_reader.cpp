/*
 * Turns a packed skin file into named entries and hands out copies of them. LoadFromStream clears
 * the reader, Unpack reads a little-endian size prefix and decodes the rest with the LZH decoder,
 * and LoadUnpacked checks the container's version, name block and size table before keeping
 * anything. Only after every check passes are names_, count_, sizes_ and data_ set together.
 * Lookups then walk sizes_ in name order, summing sizes to find each entry's offset in data_.
 */
#include "skin/container/skin_reader.h"

#include <algorithm>

#include "skin/lzh/lzh.h"

namespace skin {

namespace {

// Little-endian: bytes 01 00 00 00 give 1, and FF FF FF FF give -1 after the cast to signed, which
// callers treat as a bad size.
std::int32_t ReadInt32(const std::uint8_t* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) |
                          (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(v);
}

// Each symbol of the code takes at least one bit and a 60-byte match at most
// ten, so a body cannot unpack to more than 48 bytes per byte; 64 leaves room.
constexpr std::int64_t kMaxExpansion = 64;

}  // namespace

// Only 'A' to 'Z' change and other bytes pass through untouched, so name matching ignores case for
// ASCII letters only.
std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  // Everything from the first NUL on is dropped, so "a\0b" yields just "a".
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one break, but LF CR counts as two: "a\n\nb" gives "a", "", "b", and
    // "a\r\nb\n" gives "a", "b".
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

bool TSkinReader::Unpack(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& dest) {
  dest.clear();
  // Fewer than four bytes cannot hold the size prefix.
  if (source.size() < 4) return false;
  const std::int64_t outSize = ReadInt32(source.data());
  const std::span<const std::uint8_t> body = source.subspan(4);
  // Checked before any memory is taken: a 10-byte body may claim at most 10 * 64 + 64 = 704 bytes,
  // so a prefix of 1000 is refused.
  if (outSize < 0 || outSize > kMaxUnpackedSize ||
      outSize > static_cast<std::int64_t>(body.size()) * kMaxExpansion + 64) {
    return false;
  }
  // Decoded straight into place; the decoder reads up to two bytes ahead of
  // what it needs, so running out by more than the allowance means the stated
  // size does not belong to the body.
  dest.resize(static_cast<std::size_t>(outSize) + TLZH::kDecodeOverrun);
  // On failure dest is emptied so no caller sees a partly decoded buffer.
  if (!TLZH::DecodeBuffer(body, outSize, dest, kReadPastEndAllowance)) {
    dest.clear();
    return false;
  }
  // A final match may run past the stated size; those bytes belong to no
  // entry.
  dest.resize(static_cast<std::size_t>(outSize));
  return true;
}

void TSkinReader::Clear() {
  names_.clear();
  count_ = 0;
  sizes_.fill(0);
  data_.clear();
}

bool TSkinReader::LoadFromStream(std::span<const std::uint8_t> source) {
  // Cleared first so a failed unpack leaves the reader empty, not holding the previous skin.
  Clear();
  std::vector<std::uint8_t> unpacked;
  if (!Unpack(source, unpacked)) return false;
  return LoadUnpacked(unpacked);
}

bool TSkinReader::LoadUnpacked(std::span<const std::uint8_t> unpacked) {
  Clear();
  const auto total = static_cast<std::int64_t>(unpacked.size());
  // The 16-byte header holds the version at 0 and the name-block length at 4; bytes 8 to 15 are
  // not read.
  if (total < 16) return false;

  const std::int32_t version = ReadInt32(unpacked.data());
  if (version != kVersion) {
    if (onMessage_) onMessage_(u"This is Older Skin File\rPlease update to new version !");
    return false;
  }
  const std::int64_t nameLength = ReadInt32(unpacked.data() + 4);
  // nameLength is held in 64 bits, so 16 + nameLength cannot overflow even for a prefix near the
  // int32 limit.
  if (nameLength < 0 || 16 + nameLength > total) return false;

  const std::string_view nameText(reinterpret_cast<const char*>(unpacked.data()) + 16,
                                  static_cast<std::size_t>(nameLength));
  // Lower-cased before splitting, so stored names match ExtractEntry's lowered query and
  // FindEntry's lower-case part.
  std::vector<std::string> names = SplitLines(LowerCase(nameText));
  // sizes_ has room for kMaxEntries sizes only.
  if (names.size() > static_cast<std::size_t>(kMaxEntries)) return false;
  const auto count = static_cast<std::int64_t>(names.size());
  // A 4-byte size per name follows the name block and the data follows that: nameLength 20 with
  // three names puts the table at 36 and the data at 48.
  const std::int64_t dataStart = 16 + nameLength + 4 * count;
  if (dataStart > total) return false;

  std::int64_t dataSize = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int32_t size = ReadInt32(unpacked.data() + 16 + nameLength + 4 * i);
    // A negative size would move every later entry's offset backwards.
    if (size < 0) return false;
    sizes_[static_cast<std::size_t>(i)] = size;
    dataSize += size;
  }
  // The loop has already written into sizes_, so it is zeroed again to leave the reader empty;
  // bytes beyond the summed sizes are accepted and kept in data_.
  if (dataStart + dataSize > total) {
    sizes_.fill(0);
    return false;
  }

  names_ = std::move(names);
  count_ = static_cast<int>(count);
  data_.assign(unpacked.begin() + dataStart, unpacked.end());
  return true;
}

void TSkinReader::CopyEntry(int index, std::int64_t offset, std::vector<std::uint8_t>& dest) const {
  const auto begin = data_.begin() + offset;
  dest.assign(begin, begin + sizes_[static_cast<std::size_t>(index)]);
}

void TSkinReader::ExtractEntry(std::string_view name, std::vector<std::uint8_t>& dest) const {
  dest.clear();
  // Stored names are already lower case; with duplicate names the first one wins.
  const std::string wanted = LowerCase(name);
  std::int64_t offset = 0;
  for (int i = 0; i < count_; ++i) {
    if (names_[static_cast<std::size_t>(i)] == wanted) {
      CopyEntry(i, offset, dest);
      return;
    }
    // Offsets are running sums: sizes 5, 3, 7 put the third entry at 8.
    offset += sizes_[static_cast<std::size_t>(i)];
  }
}

void TSkinReader::FindEntry(std::string_view part, std::vector<std::uint8_t>& dest,
                            std::string& foundName) const {
  dest.clear();
  std::int64_t offset = 0;
  for (int i = 0; i < count_; ++i) {
    const std::string& name = names_[static_cast<std::size_t>(i)];
    // part is not lowered here; an empty part matches the first entry.
    if (name.find(part) != std::string::npos) {
      CopyEntry(i, offset, dest);
      foundName = name;
      return;
    }
    offset += sizes_[static_cast<std::size_t>(i)];
  }
}

}  // namespace skin
