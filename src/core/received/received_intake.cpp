#include "core/received/received_intake.h"

#include <exception>
#include <string>
#include <system_error>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/received/received_raw.h"
#include "core/soap/envelope_reader.h"
#include "core/soap/soap_error.h"

namespace core {

namespace {

std::u16string PathText(const std::filesystem::path& file) { return file.u16string(); }

std::u16string ErrorText(const std::error_code& ec) { return base::text::FromUtf8(ec.message()); }

// Logs what the store reports; true when every refused record's line is in
// the log (the problems are about rows that are stored: their lines only
// explain).
bool LogStore(const TReceiveStoreResult& store, const TReceivedLog& log) {
  for (const std::u16string& line : store.Problems) log(line);
  bool all = true;
  for (const std::u16string& line : store.Refused) all = log(line) && all;
  return all;
}

void RemoveSpool(const std::filesystem::path& file, const TReceivedLog& log) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (ec)
    log(u"the received-message file " + PathText(file) + u" cannot be removed (" + ErrorText(ec) +
        u"); its records are stored, so the next run stores none of them again");
}

// file + ".damaged", or ".damaged.2", ".damaged.3" ... when taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".damaged." + std::to_string(n);
  }
  return aside;
}

// Moves a damaged file aside and logs it; false when it cannot be moved.
bool MoveAside(const std::filesystem::path& file, std::u16string_view what, const std::u16string& damage,
               const TReceivedLog& log, TIntakeResult& result) {
  const std::filesystem::path aside = AsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  log(std::u16string(what) + PathText(file) + u" is damaged: " + damage +
      (ec ? u"; it cannot be moved aside (" + ErrorText(ec) + u")" : u"; moved to " + PathText(aside)));
  result.DamagedFile = ec ? file : aside;
  return !ec;
}

}  // namespace

std::filesystem::path ReceivedSpoolFile(const std::filesystem::path& logFolder) {
  return logFolder / "received.spool";
}

std::optional<TIntakeResult> StoreLeftReceivedSpool(core::db::TADOConnection& connection, const std::filesystem::path& file,
                                                    const TReceivedLog& log) {
  const std::optional<std::string> bytes = ReadReceivedSpool(file);
  if (!bytes) return std::nullopt;
  const TSpoolDecode decoded = DecodeReceivedSpool(*bytes);
  TIntakeResult result;
  result.Store = StoreReceivedSpool(connection, decoded.Spool, true);
  const bool logged = LogStore(result.Store, log);
  if (!decoded.Damage.empty()) {
    // Its bytes stay beside it for whoever looks into it; the readable
    // records are stored, so it is not read again.
    result.SpoolKept = !MoveAside(file, u"the received-message spool ", decoded.Damage, log, result);
    if (decoded.Announced && *decoded.Announced > decoded.Spool.Records.size())
      result.Unreadable = *decoded.Announced - decoded.Spool.Records.size();
    return result;
  }
  if (!logged) {
    result.SpoolKept = true;
    return result;
  }
  RemoveSpool(file, log);
  return result;
}

std::optional<TIntakeResult> StoreLeftReceivedRaw(core::db::TADOConnection& connection,
                                                  const std::filesystem::path& rawFile,
                                                  const std::filesystem::path& spoolFile, const TReceivedLog& log) {
  const std::optional<std::string> bytes = ReadReceivedSpool(rawFile);
  if (!bytes) return std::nullopt;
  TRawReply raw = DecodeRawReply(*bytes);
  TIntakeResult result;
  soap::StringArray reply;
  if (raw.Whole) {
    try {
      reply = std::get<soap::StringArray>(soap::ReadReply(raw.Body, soap::Operation::RecvSMS));
    } catch (const soap::Fault&) {
      // A refusal carries no messages: nothing to keep.
      RemoveSpool(rawFile, log);
      return result;
    } catch (const soap::Error& e) {
      raw.Whole = false;
      raw.Damage = u"the reply cannot be read: " + base::text::FromUtf8(e.what());
    }
  }
  if (!raw.Whole) {
    MoveAside(rawFile, u"the received reply ", raw.Damage, log, result);
    return result;
  }
  TReceivedSpool spool{raw.LoginId, raw.ReceivedAt, {}};
  if (reply.size() > 1) spool.Records.assign(reply.begin() + 1, reply.end());
  result = StoreReceivedReply(connection, spoolFile, spool, log, {}, true);
  // Its messages are stored, or in the spool the next run stores.
  RemoveSpool(rawFile, log);
  return result;
}

TIntakeResult StoreReceivedReply(core::db::TADOConnection& connection, const std::filesystem::path& file,
                                 const TReceivedSpool& spool, const TReceivedLog& log,
                                 const std::function<void()>& spooled, bool replay) {
  bool onDisk = true;
  try {
    WriteReceivedSpool(file, spool);
  } catch (const std::exception& e) {
    onDisk = false;
    log(u"the received messages cannot be spooled (" + base::text::FromUtf8(e.what()) +
        u"); they are stored without it");
  }
  if (spooled) spooled();
  TIntakeResult result;
  try {
    result.Store = StoreReceivedSpool(connection, spool, replay);
  } catch (...) {
    // Kept nowhere else: the log is the last place left.
    if (!onDisk)
      for (std::size_t r = 0; r < spool.Records.size(); ++r)
        log(u"record " + base::text::Decimal(r + 1) + u" not stored: " +
            RecordLogText(spool.Records[r]));
    throw;
  }
  const bool logged = LogStore(result.Store, log);
  if (!onDisk) return result;
  if (!logged) {
    result.SpoolKept = true;
    return result;
  }
  RemoveSpool(file, log);
  return result;
}

}  // namespace core
