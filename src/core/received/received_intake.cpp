#include "core/received/received_intake.h"

#include <exception>
#include <string>
#include <system_error>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/received/received_raw.h"
#include "core/soap/array_reply_stream.h"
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
  result.Damage = damage;
  return !ec;
}

}  // namespace

std::filesystem::path ReceivedSpoolFile(const std::filesystem::path& logFolder) {
  return logFolder / "received.spool";
}

namespace {

// Records stored in one transaction: a reply of any size is stored in
// bounded memory, and a failure loses the work of one batch at most.
constexpr std::size_t kBatchRecords = 5000;

// Takes records one at a time, from whatever reads them, and stores them a
// batch at a time: each batch's lines go to the log at once (only the
// refusals are kept in `total`, to be counted).
class TBatchedStore {
 public:
  TBatchedStore(core::db::TADOConnection& connection, std::u16string loginId, std::u16string receivedAt, bool replay,
                const TReceivedLog& log, TReceiveStoreResult& total)
      : rows_(connection, std::move(loginId), std::move(receivedAt), replay), log_(log), total_(total) {}

  void Add(std::u16string&& record) {
    batch_.push_back(std::move(record));
    if (batch_.size() == kBatchRecords) Flush();
  }
  // Stores what is left; true when every refusal's line reached the log.
  bool Finish() {
    Flush();
    return logged_;
  }

 private:
  void Flush() {
    if (batch_.empty()) return;
    TReceiveStoreResult stored = rows_.Store(batch_, first_);
    logged_ = LogStore(stored, log_) && logged_;
    total_.Stored += stored.Stored;
    total_.AlreadyStored += stored.AlreadyStored;
    for (std::u16string& line : stored.Refused) total_.Refused.push_back(std::move(line));
    first_ += batch_.size();
    batch_.clear();
  }

  TReceivedStore rows_;
  const TReceivedLog& log_;
  TReceiveStoreResult& total_;
  std::vector<std::u16string> batch_;
  std::size_t first_ = 1;
  bool logged_ = true;
};

// Stores the spool at `file` batch by batch. `Logged` is false when a
// refusal did not reach the log. Raises as StoreReceivedSpool does.
struct TSpoolStore {
  bool HeadRead = false;
  bool Logged = true;
  std::u16string Damage;
  std::size_t Announced = 0;
  std::size_t Read = 0;
};

TSpoolStore StoreSpoolFile(core::db::TADOConnection& connection, const std::filesystem::path& file, bool replay,
                           const TReceivedLog& log, TReceiveStoreResult& store) {
  TSpoolStore outcome;
  TSpoolReader reader(file);
  if (!reader.ReadHead()) {
    outcome.Damage = reader.Damage();
    return outcome;
  }
  outcome.HeadRead = true;
  outcome.Announced = reader.Announced();
  TBatchedStore rows(connection, reader.LoginId(), reader.ReceivedAt(), replay, log, store);
  for (std::u16string record; reader.Next(record);) rows.Add(std::move(record));
  outcome.Logged = rows.Finish();
  outcome.Damage = reader.Damage();
  outcome.Read = reader.Read();
  return outcome;
}

// Ends a second read of a reply once the records wanted are out.
struct TEnough {};

// The records (the items after the header) of the raw reply at `file`, to
// `record`, read again from the disk; at most `count` of them.
void StreamRecords(const std::filesystem::path& file, std::size_t count,
                   const std::function<void(std::u16string&&)>& record) {
  TRawReplyReader reader(file);
  if (!reader.ReadHead()) throw std::runtime_error("the raw reply changed while it was read");
  soap::ArrayReplyStream progress;
  std::size_t given = 0;
  try {
    soap::ReadArrayReplyStream([&] { return reader.Next(); },
                               [&](std::u16string&& item) {
                                 if (progress.items == 1) return;  // the header
                                 if (given == count) throw TEnough{};
                                 ++given;
                                 record(std::move(item));
                               },
                               progress);
  } catch (const TEnough&) {
  } catch (const soap::Error&) {
    // A reply cut short fails where the first read failed: after its records.
  }
  if (given != count) throw std::runtime_error("the raw reply changed while it was read");
}

// The old road for the forms read only whole: the body read into memory,
// as long as it is not larger than a reply held whole may be.
std::optional<TReceivedSpool> ReadRawWhole(const std::filesystem::path& rawFile, std::u16string& damage,
                                           bool& fault) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(rawFile, ec);
  if (ec || size > kMaxWholeReplyBytes) {
    damage = u"the reply is in a form read only whole, and larger than a reply read whole may be";
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadReceivedSpool(rawFile);
  TRawReply raw = DecodeRawReply(bytes ? *bytes : std::string());
  if (!raw.Whole) {
    damage = raw.Damage;
    return std::nullopt;
  }
  soap::StringArray reply;
  try {
    reply = std::get<soap::StringArray>(soap::ReadReply(raw.Body, soap::Operation::RecvSMS));
  } catch (const soap::Fault&) {
    fault = true;
    return std::nullopt;
  } catch (const soap::Error& e) {
    damage = u"the reply cannot be read: " + base::text::FromUtf8(e.what());
    return std::nullopt;
  }
  TReceivedSpool spool{raw.LoginId, raw.ReceivedAt, {}};
  if (reply.size() > 1) spool.Records.assign(reply.begin() + 1, reply.end());
  return spool;
}

// What a first read of a raw reply found.
struct TFirstRead {
  enum { Records, Fault, Unreadable, WholeOnly } Kind = Records;
  std::u16string LoginId, ReceivedAt;
  soap::ArrayReplyStream Progress;
  // Empty for a whole reply; otherwise what is wrong with it.
  std::u16string Damage;  // or the fault
};

TFirstRead ReadRawOnce(const std::filesystem::path& rawFile) {
  TFirstRead first;
  TRawReplyReader reader(rawFile);
  if (!reader.ReadHead()) {
    first.Kind = TFirstRead::Unreadable;
    first.Damage = reader.Damage();
    return first;
  }
  first.LoginId = reader.LoginId();
  first.ReceivedAt = reader.ReceivedAt();
  try {
    soap::ReadArrayReplyStream([&] { return reader.Next(); }, [](std::u16string&&) {}, first.Progress);
    if (!reader.Whole()) first.Damage = reader.Damage();
  } catch (const soap::Fault& fault) {
    // A refusal, whatever follows it.
    first.Kind = TFirstRead::Fault;
    first.Damage = u"SOAP Fault " + fault.Code() + u": " + fault.Message();
  } catch (const soap::NotStreamable&) {
    first.Kind = TFirstRead::WholeOnly;
  } catch (const soap::Error& e) {
    // Well-formed as far as it came: cut short on the wire, and its whole
    // records are kept. A whole reply that fails holds nothing to trust.
    const std::u16string why = base::text::FromUtf8(e.what());
    first.Damage = reader.Whole() ? u"the reply cannot be read: " + why : reader.Damage() + u" (" + why + u")";
    if (reader.Whole() || first.Progress.items == 0) first.Kind = TFirstRead::Unreadable;
  }
  return first;
}

}  // namespace

std::optional<TIntakeResult> StoreLeftReceivedSpool(core::db::TADOConnection& connection, const std::filesystem::path& file,
                                                    const TReceivedLog& log) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return std::nullopt;
  TIntakeResult result;
  const TSpoolStore stored = StoreSpoolFile(connection, file, true, log, result.Store);
  if (!stored.Damage.empty()) {
    // Its bytes stay beside it for whoever looks into it; the readable
    // records are stored, so it is not read again.
    result.SpoolKept = !MoveAside(file, u"the received-message spool ", stored.Damage, log, result);
    if (stored.HeadRead && stored.Announced > stored.Read) result.Unreadable = stored.Announced - stored.Read;
    return result;
  }
  if (!stored.Logged) {
    result.SpoolKept = true;
    return result;
  }
  RemoveSpool(file, log);
  return result;
}

std::optional<TIntakeResult> StoreReceivedRaw(core::db::TADOConnection& connection, const std::filesystem::path& rawFile,
                                              const std::filesystem::path& spoolFile, const TReceivedLog& log,
                                              bool replay) {
  std::error_code ec;
  if (!std::filesystem::exists(rawFile, ec) && !ec) return std::nullopt;
  TIntakeResult result;
  // First read: is it a reply, how many records does it hold whole? (The
  // file is closed before it is removed or moved: Windows would refuse.)
  const TFirstRead first = ReadRawOnce(rawFile);
  const std::u16string& damage = first.Damage;
  switch (first.Kind) {
    case TFirstRead::Records:
      break;
    case TFirstRead::Fault:
      // A refusal carries no messages: nothing to keep.
      result.Fault = damage;
      RemoveSpool(rawFile, log);
      return result;
    case TFirstRead::Unreadable:
      MoveAside(rawFile, u"the received reply ", damage, log, result);
      return result;
    case TFirstRead::WholeOnly: {
      bool fault = false;
      std::u16string why;
      const std::optional<TReceivedSpool> whole = ReadRawWhole(rawFile, why, fault);
      if (fault) {
        RemoveSpool(rawFile, log);
        return result;
      }
      if (!whole) {
        MoveAside(rawFile, u"the received reply ", why, log, result);
        return result;
      }
      result = StoreReceivedReply(connection, spoolFile, *whole, log, {}, replay);
      RemoveSpool(rawFile, log);
      return result;
    }
  }
  const soap::ArrayReplyStream& progress = first.Progress;
  const bool cut = !damage.empty();
  const std::size_t records = progress.items > 0 ? progress.items - 1 : 0;
  if (cut && progress.declared && *progress.declared > 0) result.Announced = *progress.declared - 1;

  // Second read: the records into the spool, which is stored as any spool.
  bool spooled = true;
  try {
    TSpoolWriter spool(spoolFile, first.LoginId, first.ReceivedAt, records);
    StreamRecords(rawFile, records, [&](std::u16string&& record) { spool.Add(record); });
    spool.Finish();
  } catch (const std::exception& e) {
    spooled = false;
    log(u"the received messages cannot be spooled (" + base::text::FromUtf8(e.what()) +
        u"); they are stored from the received reply");
  }
  if (!spooled) {
    // Stored straight from the reply, which stays until every record is in.
    TBatchedStore rows(connection, first.LoginId, first.ReceivedAt, replay, log, result.Store);
    StreamRecords(rawFile, records, [&](std::u16string&& record) { rows.Add(std::move(record)); });
    if (!rows.Finish()) {
      result.SpoolKept = true;
      return result;
    }
  }
  if (cut) {
    MoveAside(rawFile, u"the received reply ", damage, log, result);
    result.CutReply = true;
    if (result.Announced && *result.Announced > records) result.Unreadable = *result.Announced - records;
  } else {
    // Its messages are in the spool now.
    RemoveSpool(rawFile, log);
  }
  if (!spooled) return result;
  const TSpoolStore stored = StoreSpoolFile(connection, spoolFile, replay, log, result.Store);
  if (!stored.Damage.empty()) {
    // Damaged on the disk since it was written: what it held is stored.
    TIntakeResult aside;
    result.SpoolKept = !MoveAside(spoolFile, u"the received-message spool ", stored.Damage, log, aside);
    result.DamagedFile = aside.DamagedFile;
    result.Damage = aside.Damage;
    if (stored.Announced > stored.Read) result.Unreadable = stored.Announced - stored.Read;
    return result;
  }
  if (!stored.Logged) {
    result.SpoolKept = true;
    return result;
  }
  RemoveSpool(spoolFile, log);
  return result;
}

std::optional<TIntakeResult> StoreLeftReceivedRaw(core::db::TADOConnection& connection,
                                                  const std::filesystem::path& rawFile,
                                                  const std::filesystem::path& spoolFile, const TReceivedLog& log) {
  return StoreReceivedRaw(connection, rawFile, spoolFile, log, true);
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
