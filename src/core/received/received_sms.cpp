#include "core/received/received_sms.h"

#include <sqlite3.h>

#include "base/text/encoding.h"
#include "core/db/connection.h"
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
  return db::IsValidStoredDate(db::TStoredDate{n(0, 4), n(5, 2), n(8, 2), n(11, 2), n(14, 2), n(17, 2)});
}

std::optional<std::u16string> StoredTime(std::u16string_view text) {
  if (IsStoredForm(text)) return std::u16string(text);
  if (const auto when = db::ParseStoredDate(text)) return db::FormatStoredDate(*when);
  return std::nullopt;
}

std::u16string ProblemOf(const TRecordViews& v, bool timeRead) {
  if (v.commas == 0) return u"no comma in the record; kept whole as the text";
  if (v.commas == 1) return u"no send time in the record";
  if (!timeRead) return u"send time \"" + std::u16string(v.timeText) + u"\" is no date; stored without it";
  return {};
}

void BindText(db::TStatement& st, int index, std::u16string_view text) {
  db::CheckSqlite(sqlite3_db_handle(st.Handle()),
                  sqlite3_bind_text16(st.Handle(), index, text.data(), static_cast<int>(text.size() * 2),
                                      SQLITE_STATIC),
                  "cannot bind a value");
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

TReceiveStoreResult StoreReceivedSMS(db::TADOConnection& connection, const std::u16string& loginId,
                                     const std::vector<std::u16string>& reply, base::text::TDateTime now) {
  TReceiveStoreResult result;
  if (reply.size() < 2) return result;
  // One prepared statement for the whole reply, every value bound.
  db::TStatement st(connection.Handle(), kInsertSql);
  const std::u16string storedAt = base::text::FromUtf8(base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss", now));

  // The values every row shares are bound once; sqlite3_reset keeps them.
  BindText(st, 1, loginId);
  BindText(st, 4, storedAt);
  BindText(st, 5, u"");
  sqlite3_bind_int(st.Handle(), 6, 1);
  BindText(st, 8, u"");

  connection.BeginTrans();
  try {
    for (std::size_t i = 1; i < reply.size(); ++i) {
      // An empty element carries no message: nothing to keep.
      if (reply[i].empty()) {
        result.Problems.push_back(u"record " + base::text::FromUtf8(std::to_string(i)) + u": empty, skipped");
        continue;
      }
      const TRecordViews v = Cut(reply[i]);
      std::optional<std::u16string> converted;
      std::u16string_view committed;
      const bool stored = v.commas == 2 && IsStoredForm(v.timeText);
      if (stored) {
        committed = v.timeText;
      } else if (v.commas == 2 && (converted = StoredTime(v.timeText))) {
        committed = *converted;
      }
      BindText(st, 2, v.sender);
      BindText(st, 3, v.text);
      if (stored || converted)
        BindText(st, 7, committed);
      else
        sqlite3_bind_null(st.Handle(), 7);
      st.Step();
      sqlite3_reset(st.Handle());
      ++result.Stored;
      const std::u16string problem = ProblemOf(v, stored || converted.has_value());
      if (!problem.empty())
        result.Problems.push_back(u"record " + base::text::FromUtf8(std::to_string(i)) + u": " + problem + u": " +
                                  reply[i]);
    }
    connection.CommitTrans();
  } catch (...) {
    if (connection.InTransaction()) connection.RollbackTrans();
    throw;
  }
  return result;
}

}  // namespace core
