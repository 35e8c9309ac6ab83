// The spreadsheet-message send of 10,000 waiting rows against the stand-in
// service on loopback: the rows listed from a fresh database, then one
// SendSMS call per row through the SOAP transport with each accepted row
// marked sent at once (its own committed change, so that a crash loses no
// accepted row). The anchor does the same work in plain code: the rows read
// with the C API, the same calls through the same transport, and each
// accepted row marked by one prepared update with static binding, committed
// as it happens. The floor makes the calls alone and stores nothing. The
// runs alternate; the median time per row of each and the ratio page/anchor
// are printed.
// Run under Wine: scripts/wine-run.sh build/win/bench/excelsms/excel_sms_send_bench.exe [rows] [rounds]
#include "support/standin/standin_process.h"  // winsock2 before windows.h

#include <windows.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/text/datetime.h"
#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "benchsupport/fresh_database.h"
#include "benchsupport/timing.h"
#include "core/db/connection.h"
#include "core/db/query.h"
#include "core/db/stored_date.h"
#include "core/excelsms/sheet_send.h"
#include "core/excelsms/waiting_store.h"
#include "core/webinterface/status_reply.h"
#include "core/webservice/http_rio.h"

namespace ce = core::excelsms;
using bench_support::Clock;
using bench_support::Ms;

namespace {

std::u16string NumberOf(int i) {
  const std::u16string digits = base::text::Decimal(10000000LL + i);
  return u"138" + digits;
}

// The waiting rows as an import leaves them.
void FillWaiting(core::db::TADOConnection& connection, int rows) {
  ce::TWaitingMessageWriter writer(connection, u"demo");
  writer.Begin();
  for (int i = 0; i < rows; ++i)
    writer.Append(NumberOf(i), u"尊敬的会员" + base::text::Decimal(i) + u"：您的积分已到账，请到前台兑换礼品。");
  writer.Commit();
}

int Status(const std::wstring& reply) { return core::DecodeStatusReply(base::text::FromWide(reply)).Status; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rows = argc > 1 ? _wtoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? _wtoi(argv[2]) : 3;
  testing_standin::StandinProcess standin({L"--account", L"demo:demo123:1000000000"});
  core::THTTPRIO rio;
  rio.URL = standin.Url();
  const auto send = [&rio](const std::u16string& number, const std::u16string& text, const std::u16string& sch,
                           const std::u16string& sequence) {
    return Status(rio.SendSMS(L"demo", L"demo123", base::text::ToWide(number), base::text::ToWide(text),
                              base::text::ToWide(sch), base::text::ToWide(sequence)));
  };

  std::vector<double> page, anchor, floor;
  int accepted = 0, anchorAccepted = 0;
  for (int round = 0; round < rounds; ++round) {
    {
      bench_support::FreshDatabase database("sms-excelsend-bench");
      core::db::TADOConnection connection(nullptr);
      connection.Open(database.File());
      FillWaiting(connection, rows);
      const auto start = Clock::now();
      core::db::TADOQuery listing(nullptr);
      listing.SetConnection(&connection);
      ce::OpenWaitingMessages(listing, u"demo");
      const std::vector<ce::TWaitingRow> listed = ce::ListedRows(listing);
      ce::TDbSentRowMarks marks(connection);
      ce::TSheetSendHooks hooks;
      hooks.Send = [&send](const ce::TWaitingRow& row, std::u16string_view sch, std::u16string_view sequence) {
        return send(row.Number, row.Text, std::u16string(sch), std::u16string(sequence));
      };
      const ce::TSheetSendReport report = ce::SendWaitingRows(listed, u"", u"20240501093015123", hooks, marks);
      page.push_back(Ms(Clock::now() - start));
      accepted = report.Accepted;
    }
    {
      // The anchor: the same rows read once, the same calls, the same marks.
      bench_support::FreshDatabase database("sms-excelsend-anchor");
      {
        core::db::TADOConnection connection(nullptr);
        connection.Open(database.File());
        FillWaiting(connection, rows);
      }
      sqlite3* h = nullptr;
      sqlite3_open16(database.File().c_str(), &h);
      sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
      const auto start = Clock::now();
      struct Row {
        std::int64_t id;
        std::u16string number, text;
      };
      std::vector<Row> listed;
      sqlite3_stmt* read = nullptr;
      sqlite3_prepare_v2(h, "select \"编号\", sendlist, sendtext from smssendlist where loginid='demo' and "
                            "sendstatus=0 and listcount=1 order by \"编号\"", -1, &read, nullptr);
      while (sqlite3_step(read) == SQLITE_ROW)
        listed.push_back({sqlite3_column_int64(read, 0), static_cast<const char16_t*>(sqlite3_column_text16(read, 1)),
                          static_cast<const char16_t*>(sqlite3_column_text16(read, 2))});
      sqlite3_finalize(read);
      sqlite3_stmt* mark = nullptr;
      sqlite3_prepare_v2(h, "update smssendlist set sendstatus=1, committime=?1, schetime='', sendtime=?1, "
                            "\"sequence\"=?2, smsfolder=2 where \"编号\"=?3", -1, &mark, nullptr);
      long long sequence = 20240501093015123LL;
      anchorAccepted = 0;
      for (const Row& row : listed) {
        const std::u16string seq = base::text::Decimal(sequence);
        if (send(row.number, row.text, u"", seq) != 0) continue;
        const std::u16string now = core::db::StoredDateTimeText(base::text::NowLocal());
        sqlite3_bind_text16(mark, 1, now.data(), static_cast<int>(now.size() * 2), SQLITE_STATIC);
        sqlite3_bind_text16(mark, 2, seq.data(), static_cast<int>(seq.size() * 2), SQLITE_STATIC);
        sqlite3_bind_int64(mark, 3, row.id);
        if (sqlite3_step(mark) == SQLITE_DONE) ++anchorAccepted;
        sqlite3_reset(mark);
        ++sequence;
      }
      sqlite3_finalize(mark);
      anchor.push_back(Ms(Clock::now() - start));
      sqlite3_close(h);
    }
    {
      // The floor: the calls alone.
      const auto start = Clock::now();
      long long sequence = 20240501093015123LL;
      for (int i = 0; i < rows; ++i)
        if (send(NumberOf(i), u"尊敬的会员：您的积分已到账，请到前台兑换礼品。", u"", base::text::Decimal(sequence)) == 0)
          ++sequence;
      floor.push_back(Ms(Clock::now() - start));
    }
  }
  const double pageMs = bench_support::Median(page), anchorMs = bench_support::Median(anchor),
               floorMs = bench_support::Median(floor);
  std::printf("rows %d, accepted %d (anchor %d), median of %d rounds\n", rows, accepted, anchorAccepted, rounds);
  std::printf("page send:          %.1f ms, %.3f ms per row\n", pageMs, pageMs / rows);
  std::printf("anchor (plain code): %.1f ms, %.3f ms per row\n", anchorMs, anchorMs / rows);
  std::printf("calls alone:         %.1f ms, %.3f ms per row\n", floorMs, floorMs / rows);
  std::printf("ratio page / anchor: %.2f\n", pageMs / anchorMs);
  return accepted == rows ? 0 : 1;
}
