// The received-message spool: a reply kept on disk exactly as it came, from
// the moment it arrives until every one of its messages is in the table or
// in the log. The service hands messages over only once, so a program that
// stops (or a database that refuses) between receiving and storing must not
// lose them: the spool is written and forced to disk before anything is
// stored, and a spool found later is stored first.
//
// File layout (bytes): the line "SMSRECV 1", then items, each
//   <decimal byte count> ":" <that many bytes> "\n"
// namely the account (UTF-8), the moment the reply came in ("YYYY-MM-DD
// hh:mm:ss"), the number of records (decimal), then one item per record of
// the reply after its header, as UTF-8. Counts make any text safe, commas,
// line breaks and NULs included; the record count tells a spool cut short
// from a whole one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TReceivedSpool {
  std::u16string LoginId;
  // When the reply came in; the stored rows' send time.
  std::u16string ReceivedAt;
  // The reply's elements after its header, as sent.
  std::vector<std::u16string> Records;

  bool operator==(const TReceivedSpool&) const = default;
};

std::string EncodeReceivedSpool(const TReceivedSpool& spool);

struct TSpoolDecode {
  TReceivedSpool Spool;  // what could be read: the header and the whole records before any damage
  // Empty for a whole spool; otherwise what is wrong, for the log.
  std::u16string Damage;
  // The number of records the head announces; nullopt when the head cannot be read.
  std::optional<std::size_t> Announced;
};

// Never throws. A spool cut short keeps its whole records; a spool whose
// head cannot be read gives no records.
TSpoolDecode DecodeReceivedSpool(std::string_view bytes);

// Writes the spool and forces it to the disk before returning, so that what
// is stored afterwards can always be found again. Throws std::runtime_error.
void WriteReceivedSpool(const std::filesystem::path& file, const TReceivedSpool& spool);

// The file's bytes; nullopt when there is no spool. Throws std::runtime_error
// when a spool is there but cannot be read.
std::optional<std::string> ReadReceivedSpool(const std::filesystem::path& file);

}  // namespace core
