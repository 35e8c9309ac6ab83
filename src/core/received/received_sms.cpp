#include "core/received/received_sms.h"

#include <sqlite3.h>

#include <map>
#include <tuple>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/db_error.h"
#include "core/db/statement.h"
#include "core/db/stored_date.h"

namespace core {

namespace {

// Parameters by position: 1 Ploginid, 2 Psendlist, 3 Psendtext, 4 Psendtime,
// 5 Pschetime, 6 plistcount, 7 pcommittime, 8 psequence.
constexpr char16_t kInsertSql[] =
    u"insert into smssendlist (loginid,sendlist,sendtext,sendtime,schetime,listcount,committime,sequence,smsfolder,"
    u"smstype)values(:Ploginid,:Psendlist,:Psendtext,:Psendtime,:Pschetime,:plistcount,:pcommittime,:psequence,1,"
    u"'接收')";

// Parameters: 1 the account, 2 the spool's moment.
constexpr char16_t kRowsOfSpoolSql[] =
    u"select sendlist,sendtext,committime from smssendlist where loginid=? and sendtime=? and smsfolder=1 and "
    u"smstype='接收'";

// The record's fields as views into it; `commas` counts the separators found (0 to 2).
struct TRecordViews {
  std::u16string_view sender, timeText, text;
  int commas = 0;
};

TRecordViews Cut(std::u16string_view record) {
  const auto first = record.find(u',');
  if (first == std::u16string_view::npos) return {{}, {}, record, 0};
  const std::u16string_view rest = record.substr(first + 1);
  const auto second = rest.find(u',');
  if (second == std::u16string_view::npos) return {record.substr(0, first), {}, rest, 1};
  return {record.substr(0, first), rest.substr(0, second), rest.substr(second + 1), 2};
}

// Already "YYYY-MM-DD hh:mm:ss" of a real moment: stored as it is.
bool IsStoredForm(std::u16string_view t) {
  if (t.size() != 19) return false;
  static constexpr char16_t kShape[] = u"0000-00-00 00:00:00";
  for (size_t i = 0; i < 19; ++i)
    if (kShape[i] == u'0' ? (t[i] < u'0' || t[i] > u'9') : t[i] != kShape[i]) return false;
  auto n = [t](size_t at, size_t len) {
    int v = 0;
    for (size_t i = at; i < at + len; ++i) v = v * 10 + (t[i] - u'0');
    return v;
  };
  return core::db::IsValidStoredDate(core::db::TStoredDate{n(0, 4), n(5, 2), n(8, 2), n(11, 2), n(14, 2), n(17, 2)});
}

std::optional<std::u16string> StoredTime(std::u16string_view text) {
  if (IsStoredForm(text)) return std::u16string(text);
  if (const auto when = core::db::ParseStoredDate(text)) return core::db::FormatStoredDate(*when);
  return std::nullopt;
}

std::u16string ProblemOf(const TRecordViews& v, bool timeRead) {
  if (v.commas == 0) return u"no comma in the record; kept whole as the text";
  if (v.commas == 1) return u"no send time in the record";
  if (!timeRead) return u"send time \"" + std::u16string(v.timeText) + u"\" is no date; stored without it";
  return {};
}

void BindText(core::db::TStatement& st, int index, std::u16string_view text) {
  core::db::CheckSqlite(sqlite3_db_handle(st.Handle()),
                  sqlite3_bind_text16(st.Handle(), index, text.data(), static_cast<int>(text.size() * 2),
                                      SQLITE_STATIC),
                  "cannot bind a value");
}


// A row as the replay rule compares it: sender, text, commit time (null apart).
using TRowKey = std::tuple<std::u16string, std::u16string, std::optional<std::u16string>>;
using TRowCounts = std::map<TRowKey, int>;

TRowKey RowKey(std::u16string_view sender, std::u16string_view text, const std::optional<std::u16string>& committed) {
  return {std::u16string(sender), std::u16string(text), committed};
}

std::u16string ColumnText(sqlite3_stmt* st, int column) {
  const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
  if (!text) return {};
  return std::u16string(text, static_cast<std::size_t>(sqlite3_column_bytes16(st, column)) / 2);
}

// The received rows stored with the spool's account and moment, counted by key.
TRowCounts RowsOfSpool(sqlite3* handle, std::u16string_view loginId, std::u16string_view receivedAt) {
  core::db::TStatement st(handle, kRowsOfSpoolSql);
  BindText(st, 1, loginId);
  BindText(st, 2, receivedAt);
  TRowCounts counts;
  while (st.Step()) {
    std::optional<std::u16string> committed;
    if (sqlite3_column_type(st.Handle(), 2) != SQLITE_NULL) committed = ColumnText(st.Handle(), 2);
    ++counts[RowKey(ColumnText(st.Handle(), 0), ColumnText(st.Handle(), 1), committed)];
  }
  return counts;
}

// What the database says about one row alone: a constraint it breaks or a
// value it cannot hold. Anything else is about the database as a whole.
bool IsRowRefusal(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
      return true;
    default:
      return false;
  }
}

// Runs the bound insert inside a savepoint, so that a refused row leaves
// nothing behind (also what a trigger did before refusing). Returns the
// refusal's text, or nothing when the row is stored. Other failures raise.
// The savepoint around each row, prepared once per spool: parsing the two
// statements again for every row cost more than the insert itself.
struct TRowSavepoint {
  explicit TRowSavepoint(sqlite3* handle)
      : Begin(handle, u"SAVEPOINT received_row"), Release(handle, u"RELEASE received_row") {}
  core::db::TStatement Begin;
  core::db::TStatement Release;
};

void RunOnce(sqlite3* handle, const core::db::TStatement& st, const char* what) {
  const int rc = sqlite3_step(st.Handle());
  sqlite3_reset(st.Handle());
  if (rc != SQLITE_DONE) throw core::db::EDatabaseError(std::string(what) + ": " + sqlite3_errmsg(handle));
}

std::optional<std::u16string> InsertOrRefuse(core::db::TADOConnection& connection, const core::db::TStatement& st,
                                             const TRowSavepoint& savepoint) {
  sqlite3* const handle = connection.Handle();
  RunOnce(handle, savepoint.Begin, "cannot start a received row");
  const int rc = sqlite3_step(st.Handle());
  const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
  sqlite3_reset(st.Handle());
  if (rc == SQLITE_DONE) {
    RunOnce(handle, savepoint.Release, "cannot keep a received row");
    return std::nullopt;
  }
  // A failure that ended the transaction (a trigger's ROLLBACK, a full disk)
  // took the rows before it too: the spool is stored again later.
  if (!IsRowRefusal(rc) || !connection.InTransaction())
    throw core::db::EDatabaseError("cannot store a received message: " + message);
  connection.ExecuteScript(u"ROLLBACK TO received_row");
  RunOnce(handle, savepoint.Release, "cannot leave a refused received row");
  return base::text::FromUtf8(message);
}

}  // namespace

TReceivedSMS SplitReceivedRecord(std::u16string_view record) {
  const TRecordViews v = Cut(record);
  TReceivedSMS sms;
  sms.Sender = v.sender;
  sms.SendTimeText = v.timeText;
  sms.Text = v.text;
  if (v.commas == 2) sms.SendTime = StoredTime(v.timeText);
  sms.Problem = ProblemOf(v, sms.SendTime.has_value());
  return sms;
}

struct TReceivedStore::TState {
  TRowCounts there;
  bool loaded = false;
};

TReceivedStore::TReceivedStore(core::db::TADOConnection& connection, std::u16string loginId, std::u16string receivedAt,
                               bool replay)
    : connection_(connection),
      loginId_(std::move(loginId)),
      receivedAt_(std::move(receivedAt)),
      replay_(replay),
      state_(std::make_unique<TState>()) {}

TReceivedStore::~TReceivedStore() = default;

TReceiveStoreResult TReceivedStore::Store(const std::vector<std::u16string>& records, std::size_t firstNumber) {
  TReceiveStoreResult result;
  if (records.empty()) return result;
  core::db::TADOConnection& connection = connection_;
  sqlite3* const handle = connection.Handle();
  // One prepared statement for the whole batch, every value bound.
  core::db::TStatement st(handle, kInsertSql);

  // The values every row shares are bound once; sqlite3_reset keeps them.
  BindText(st, 1, loginId_);
  BindText(st, 4, receivedAt_);
  BindText(st, 5, u"");
  sqlite3_bind_int(st.Handle(), 6, 1);
  BindText(st, 8, u"");

  connection.BeginTrans();
  try {
    const TRowSavepoint savepoint(handle);
    TRowCounts& there = state_->there;
    // The rows an earlier run stored are counted once, before this run adds any.
    if (replay_ && !state_->loaded) {
      there = RowsOfSpool(handle, loginId_, receivedAt_);
      state_->loaded = true;
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
      const std::u16string& record = records[r];
      const std::u16string number = base::text::Decimal(firstNumber + r);
      // An empty element carries no message: nothing to keep.
      if (record.empty()) {
        result.Problems.push_back(u"record " + number + u": empty, skipped");
        continue;
      }
      const TRecordViews v = Cut(record);
      const std::optional<std::u16string> committed = v.commas == 2 ? StoredTime(v.timeText) : std::nullopt;
      if (replay_) {
        const auto row = there.find(RowKey(v.sender, v.text, committed));
        if (row != there.end() && row->second > 0) {
          --row->second;
          ++result.AlreadyStored;
          continue;
        }
      }
      BindText(st, 2, v.sender);
      BindText(st, 3, v.text);
      if (committed)
        BindText(st, 7, *committed);
      else
        sqlite3_bind_null(st.Handle(), 7);
      if (const std::optional<std::u16string> refusal = InsertOrRefuse(connection, st, savepoint)) {
        result.Refused.push_back(u"record " + number + u" refused by the database (" + *refusal +
                                 u"), not stored: " + RecordLogText(record));
        continue;
      }
      ++result.Stored;
      const std::u16string problem = ProblemOf(v, committed.has_value());
      if (!problem.empty()) result.Problems.push_back(u"record " + number + u": " + problem + u": " + record);
    }
    connection.CommitTrans();
  } catch (...) {
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  return result;
}

TReceiveStoreResult StoreReceivedSpool(core::db::TADOConnection& connection, const TReceivedSpool& spool, bool replay) {
  return TReceivedStore(connection, spool.LoginId, spool.ReceivedAt, replay).Store(spool.Records, 1);
}

TReceivedSpool ReceivedSpoolOf(const std::u16string& loginId, const std::vector<std::u16string>& reply,
                              base::text::TDateTime now) {
  TReceivedSpool spool;
  spool.LoginId = loginId;
  spool.ReceivedAt = core::db::StoredDateTimeText(now);
  if (reply.size() > 1) spool.Records.assign(reply.begin() + 1, reply.end());
  return spool;
}

TReceiveStoreResult StoreReceivedSMS(core::db::TADOConnection& connection, const std::u16string& loginId,
                                     const std::vector<std::u16string>& reply, base::text::TDateTime now) {
  return StoreReceivedSpool(connection, ReceivedSpoolOf(loginId, reply, now), false);
}

std::u16string RecordLogText(std::u16string_view record) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  out.reserve(record.size());
  // The log trims the end of a line: blanks there are written as escapes.
  std::size_t end = record.size();
  while (end > 0 && record[end - 1] == u' ') --end;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i >= end) {
      out += u"\\x20";
      continue;
    }
    const char16_t c = record[i];
    if (c == u'\\') {
      out += u"\\\\";
    } else if (c == u'\r') {
      out += u"\\r";
    } else if (c == u'\n') {
      out += u"\\n";
    } else if (c == u'\t') {
      out += u"\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += u"\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      // A surrogate pair is one character; an unpaired half is its own.
      std::size_t length = 1;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < record.size() && record[i + 1] >= 0xDC00 && record[i + 1] <= 0xDFFF)
        length = 2;
      const std::u16string_view ch = record.substr(i, length);
      if (c != u'?' && base::text::FromGbk(base::text::ToGbk(ch)) != ch) {
        const char32_t code =
            length == 2 ? 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{record[i + 1]} - 0xDC00) : c;
        out += u"\\u{";
        bool started = false;
        for (int shift = 20; shift >= 0; shift -= 4) {
          const char32_t digit = (code >> shift) & 0xF;
          if (digit == 0 && !started && shift > 0) continue;
          started = true;
          out += kHex[digit];
        }
        out += u'}';
      } else {
        out += ch;
      }
      i += length - 1;
    }
  }
  return out;
}

}  // namespace core
