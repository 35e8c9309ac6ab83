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

constexpr std::string_view kMagic = "SMSRECV 1\n";

}  // namespace

std::string EncodeReceivedSpool(const TReceivedSpool& spool) {
  std::string out(kMagic);
  AppendItem(out, base::text::ToUtf8(spool.LoginId));
  AppendItem(out, base::text::ToUtf8(spool.ReceivedAt));
  AppendItem(out, std::to_string(spool.Records.size()));
  for (const std::u16string& record : spool.Records) AppendItem(out, base::text::ToUtf8(record));
  return out;
}

TSpoolDecode DecodeReceivedSpool(std::string_view bytes) {
  TSpoolDecode result;
  std::size_t pos = 0;
  const auto head = spool_items::ReadHead(bytes, kMagic, pos);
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
      result.Damage = u"record " + base::text::Decimal(result.Spool.Records.size() + 1) + u" of " + base::text::Decimal(*count) +
                      u" cannot be read (the spool is cut short or damaged at byte " + base::text::Decimal(pos) + u")";
      return result;
    }
    result.Spool.Records.push_back(base::text::FromUtf8(*record));
  }
  if (result.Spool.Records.size() != *count)
    result.Damage = u"the spool holds " + base::text::Decimal(result.Spool.Records.size()) + u" of " + base::text::Decimal(*count) +
                    u" records";
  return result;
}

void WriteReceivedSpool(const std::filesystem::path& file, const TReceivedSpool& spool) {
  const std::string bytes = EncodeReceivedSpool(spool);
  std::error_code ec;
  const bool there = std::filesystem::exists(file, ec);
  if (ec) throw std::runtime_error("cannot look for " + file.string() + ": " + ec.message());
  // One spool at a time: one left behind is stored before the service is asked again.
  if (there) throw std::runtime_error("a received-message spool is already there: " + file.string());
  std::filesystem::create_directory(file.parent_path(), ec);
  spool_items::TFile out = spool_items::OpenForWriting(file);
  if (!out) throw std::runtime_error("cannot create " + file.string());
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size() && spool_items::ForceToDisk(out.get());
  if (std::fclose(out.release()) == 0 && written) return;
  // A part of a spool would be taken for one the program left behind.
  std::filesystem::remove(file, ec);
  throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> ReadReceivedSpool(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  std::optional<std::string> bytes = base::text::ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

}  // namespace core
