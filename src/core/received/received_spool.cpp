/*
 * Keeps one reply's received records on disk until they are stored. The layout is a magic line,
 * then the account, the moment and the announced record count as items, then one UTF-8 item per
 * record. WriteReceivedSpool, or TSpoolWriter for large replies, writes the file, and
 * DecodeReceivedSpool or TSpoolReader (ReadHead before Next) reads it back. The readers report a
 * damaged head, an unreadable record or a count that does not match. Writers refuse a file that is
 * already there and remove what they wrote when writing fails.
 */
#include "core/received/received_spool.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "core/received/spool_items.h"

namespace core {

namespace {

using spool_items::AppendItem;
using spool_items::Count;
using spool_items::ReadItem;

// Readers report "not a received-message spool" for bytes that do not start with this line, and a
// damaged head for bytes that do.
constexpr std::string_view kMagic = "SMSRECV 1\n";

}  // namespace

std::string EncodeReceivedSpool(const TReceivedSpool& spool) {
  std::string out(kMagic);
  AppendItem(out, base::text::ToUtf8(spool.LoginId));
  AppendItem(out, base::text::ToUtf8(spool.ReceivedAt));
  // The count goes ahead of the records so that a reader can tell a spool cut off between two
  // records from a whole one.
  AppendItem(out, std::to_string(spool.Records.size()));
  for (const std::u16string& record : spool.Records) AppendItem(out, base::text::ToUtf8(record));
  return out;
}

TSpoolDecode DecodeReceivedSpool(std::string_view bytes) {
  TSpoolDecode result;
  std::size_t pos = 0;
  const auto head = spool_items::ReadHead(bytes, kMagic, pos);
  // The count is read only after a good head. If either step fails, count stays empty and the
  // damage branch below is taken.
  const auto countText = head ? ReadItem(bytes, pos) : std::nullopt;
  const auto count = countText ? Count(*countText) : std::nullopt;
  if (!count) {
    result.Damage = bytes.starts_with(kMagic) ? u"the head of the spool cannot be read" : u"not a received-message spool";
    return result;
  }
  result.Announced = *count;
  result.Spool.LoginId = base::text::FromUtf8(head->LoginId);
  result.Spool.ReceivedAt = base::text::FromUtf8(head->ReceivedAt);
  while (pos < bytes.size()) {
    const auto record = ReadItem(bytes, pos);
    if (!record) {
      // Records are numbered from one: with two records read, a failing third one is reported as
      // record 3 of the announced count.
      result.Damage = u"record " + base::text::Decimal(result.Spool.Records.size() + 1) + u" of " + base::text::Decimal(*count) +
                      u" cannot be read (the spool is cut short or damaged at byte " + base::text::Decimal(pos) + u")";
      return result;
    }
    result.Spool.Records.push_back(base::text::FromUtf8(*record));
  }
  // A spool cut off exactly between two records reads without error, and only this comparison
  // catches it, e.g. "holds 2 of 3 records".
  if (result.Spool.Records.size() != *count)
    result.Damage = u"the spool holds " + base::text::Decimal(result.Spool.Records.size()) + u" of " + base::text::Decimal(*count) +
                    u" records";
  return result;
}

void WriteReceivedSpool(const std::filesystem::path& file, const TReceivedSpool& spool) {
  const std::string bytes = EncodeReceivedSpool(spool);
  std::error_code ec;
  // An error while looking is raised rather than taken as absence, so an existing spool is never
  // overwritten.
  const bool there = std::filesystem::exists(file, ec);
  if (ec) throw std::runtime_error("cannot look for " + file.string() + ": " + ec.message());
  // One spool at a time: one left behind is stored before the service is asked again.
  if (there) throw std::runtime_error("a received-message spool is already there: " + file.string());
  std::filesystem::create_directory(file.parent_path(), ec);
  spool_items::TFile out = spool_items::OpenForWriting(file);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && spool_items::ForceToDisk(out.get());
  // The file is closed whether or not the write and the force worked. It is kept only when the
  // write, the force and the close all did.
  if (std::fclose(out.release()) == 0 && written) return;
  // A part of a spool would be taken for one the program left behind.
  std::filesystem::remove(file, ec);
  throw std::runtime_error("cannot write " + file.string());
}

namespace {

constexpr std::size_t kWriteBuffer = 256u << 10;
constexpr std::size_t kMaxHeadItemBytes = 4096;
// No record of a reply is longer (the reader refuses longer items).
constexpr std::size_t kMaxRecordBytes = 16u << 20;

}  // namespace

TSpoolWriter::TSpoolWriter(std::filesystem::path file, const std::u16string& loginId, const std::u16string& receivedAt,
                           std::size_t count)
    : file_(std::move(file)), count_(count) {
  std::error_code ec;
  const bool there = std::filesystem::exists(file_, ec);
  if (ec) throw std::runtime_error("cannot look for " + file_.string() + ": " + ec.message());
  if (there) throw std::runtime_error("a received-message spool is already there: " + file_.string());
  std::filesystem::create_directory(file_.parent_path(), ec);
  out_ = spool_items::OpenForWriting(file_);
  if (!out_) throw std::runtime_error("cannot create " + file_.string());
  buffer_ = kMagic;
  AppendItem(buffer_, base::text::ToUtf8(loginId));
  AppendItem(buffer_, base::text::ToUtf8(receivedAt));
  AppendItem(buffer_, std::to_string(count));
}

// out_ is still set only when Finish did not complete, so an unfinished spool is removed here.
TSpoolWriter::~TSpoolWriter() {
  if (!out_) return;
  out_.reset();
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

void TSpoolWriter::Flush() {
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_.get()) != buffer_.size())
    throw std::runtime_error("cannot write " + file_.string());
  buffer_.clear();
}

void TSpoolWriter::Add(std::u16string_view record) {
  // The count is already in the head, so a record beyond it is refused. out_ is empty once Finish
  // has released it.
  if (!out_ || written_ == count_) throw std::runtime_error("more records than announced in " + file_.string());
  AppendItem(buffer_, base::text::ToUtf8(record));
  ++written_;
  if (buffer_.size() >= kWriteBuffer) Flush();
}

void TSpoolWriter::Finish() {
  // After this throw, out_ is still held, so the destructor removes the file.
  if (!out_ || written_ != count_) throw std::runtime_error("fewer records than announced in " + file_.string());
  Flush();
  const bool forced = spool_items::ForceToDisk(out_.get());
  // Closed here, as its outcome counts: a failed close may lose what was written.
  const bool closed = std::fclose(out_.release()) == 0;
  if (forced && closed) return;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
  throw std::runtime_error("cannot write " + file_.string());
}

TSpoolReader::TSpoolReader(const std::filesystem::path& file) : in_(spool_items::OpenForReading(file)) {
  if (!in_) throw std::runtime_error("cannot read " + file.string());
}

TSpoolReader::~TSpoolReader() = default;

bool TSpoolReader::ReadHead() {
  spool_items::TItemReader items(in_.get());
  std::string magic(kMagic.size(), '\0');
  const bool isSpool = std::fread(magic.data(), 1, magic.size(), in_.get()) == magic.size() && magic == kMagic;
  std::optional<std::string> head[3];
  // Each head item is read only while the one before it was, and each is capped at 4096 bytes. A
  // parsed count means all three items were read, so head[1] is set below whenever count is.
  for (std::size_t i = 0; i < 3 && isSpool && (i == 0 || head[i - 1]); ++i) {
    std::size_t length = 0;
    if (items.Begin(length) == spool_items::TItemReader::Head::Item) head[i] = items.Whole(kMaxHeadItemBytes);
  }
  const auto count = head[2] ? Count(*head[2]) : std::nullopt;
  if (!count || !spool_items::IsMomentShape(*head[1])) {
    damage_ = isSpool ? u"the head of the spool cannot be read" : u"not a received-message spool";
    ended_ = true;
    return false;
  }
  loginId_ = base::text::FromUtf8(*head[0]);
  receivedAt_ = base::text::FromUtf8(*head[1]);
  announced_ = *count;
  return true;
}

bool TSpoolReader::Next(std::u16string& record) {
  if (ended_) return false;
  spool_items::TItemReader items(in_.get());
  std::size_t length = 0;
  const auto head = items.Begin(length);
  std::optional<std::string> bytes;
  // A record over 16 MiB is refused by Whole and reported as damage, the same as a record that is
  // cut short.
  if (head == spool_items::TItemReader::Head::Item) bytes = items.Whole(kMaxRecordBytes);
  // A clean end of the file still counts as damage when fewer records were read than announced.
  if (head == spool_items::TItemReader::Head::End) {
    ended_ = true;
    if (read_ != announced_)
      damage_ = u"the spool holds " + base::text::Decimal(read_) + u" of " + base::text::Decimal(announced_) + u" records";
    return false;
  }
  if (!bytes) {
    ended_ = true;
    damage_ = u"record " + base::text::Decimal(read_ + 1) + u" of " + base::text::Decimal(announced_) +
              u" cannot be read (the spool is cut short or damaged)";
    return false;
  }
  record = base::text::FromUtf8(*bytes);
  ++read_;
  return true;
}

std::optional<std::string> ReadReceivedSpool(const std::filesystem::path& file) {
  std::error_code ec;
  // Absence is returned only when the check itself worked. A failed check falls through to the
  // read, which raises if it cannot read the file.
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  std::optional<std::string> bytes = base::text::ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

}  // namespace core
