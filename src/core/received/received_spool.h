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

#include "core/received/spool_items.h"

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

// Writes a spool a record at a time, for a reply of any size.
class TSpoolWriter {
 public:
  // Creates the spool with its head; `count` records must follow. Throws
  // std::runtime_error when it cannot, or when a spool is already there.
  TSpoolWriter(std::filesystem::path file, const std::u16string& loginId, const std::u16string& receivedAt,
               std::size_t count);
  // A spool not finished is removed: a part would be taken for one the
  // program left behind.
  ~TSpoolWriter();
  TSpoolWriter(const TSpoolWriter&) = delete;
  TSpoolWriter& operator=(const TSpoolWriter&) = delete;

  void Add(std::u16string_view record);
  // Forces the whole spool to the disk. Throws std::runtime_error.
  void Finish();

 private:
  std::filesystem::path file_;
  spool_items::TFile out_;
  std::size_t count_;
  std::size_t written_ = 0;
  std::string buffer_;
  void Flush();
};

// Reads a spool a record at a time, in bounded memory.
class TSpoolReader {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit TSpoolReader(const std::filesystem::path& file);
  ~TSpoolReader();
  TSpoolReader(const TSpoolReader&) = delete;
  TSpoolReader& operator=(const TSpoolReader&) = delete;

  // False (Damage says why) when the head cannot be read.
  bool ReadHead();
  const std::u16string& LoginId() const { return loginId_; }
  const std::u16string& ReceivedAt() const { return receivedAt_; }
  std::size_t Announced() const { return announced_; }
  // The next record; false at the end, and where the spool is cut short or
  // damaged (Damage then says how).
  bool Next(std::u16string& record);
  std::size_t Read() const { return read_; }
  const std::u16string& Damage() const { return damage_; }

 private:
  spool_items::TFile in_;
  std::u16string loginId_;
  std::u16string receivedAt_;
  std::size_t announced_ = 0;
  std::size_t read_ = 0;
  bool ended_ = false;
  std::u16string damage_;
};

// The file's bytes; nullopt when there is no spool. Throws std::runtime_error
// when a spool is there but cannot be read.
std::optional<std::string> ReadReceivedSpool(const std::filesystem::path& file);

}  // namespace core
