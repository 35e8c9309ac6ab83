// The whole send road for a million recipients against the stand-in service
// on loopback: the recipients listed, the plan (checks, snapshot, sort,
// deduplicate, classify, batch), then every batch of 1000 through the SOAP
// transport with its outcome stored in a fresh database and number-list
// files. Prints the wall time of each stage and the peak working set.
// Run under Wine: scripts/wine-run.sh build/win/bench/messaging/send_road_bench.exe [count]
#include "support/standin/standin_process.h"  // winsock2 before windows.h

#include <psapi.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/schema.h"
#include "core/messaging/recipient_store.h"
#include "core/messaging/send_executor.h"
#include "core/messaging/send_plan.h"
#include "core/messaging/send_record_db.h"
#include "core/params/params.h"
#include "core/webservice/http_rio.h"

namespace cm = core::messaging;
using Clock = std::chrono::steady_clock;

// Wall time since from, in seconds; the steady clock keeps stage times free of changes to the
// system clock.
static double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

int wmain(int argc, wchar_t** argv) {
  // _wtoi yields 0 for an argument that is not a number, which leaves the recipient store empty.
  const int count = argc > 1 ? _wtoi(argv[1]) : 1000000;
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "send_road_bench";
  // Clearing the folder first keeps database and list files from an earlier run out of this one.
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);

  // The login and password in the account argument are the ones the send context and the send hook
  // pass below.
  testing_standin::StandinProcess standin({L"--account", L"demo:demo123:100000000"});
  core::THTTPRIO rio;
  rio.URL = standin.Url();

  core::TgParams params;
  params.ChinaMobileList = core::kDefaultChinaMobileList;
  params.ChinaUnicomList = core::kDefaultChinaUnicomList;
  params.ChinaTelecomList = core::kDefaultChinaTelecomList;
  params.SMSLengthLimit = {70, 70, 70, 56};
  params.SMSEashSendCount = 1000;
  params.Balance = 1e9;
  params.SmallSendLimit = 5000;

  const auto start = Clock::now();
  cm::TRecipientStore store(params);
  {
    std::vector<std::u16string> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    const char16_t* prefixes[] = {u"138", u"130", u"189", u"159"};
    // Each number is a prefix picked by i % 4 and then eight digits, 10000000 + (i * 7919) %
    // 90000000, always between 10000000 and 99999999; for i = 1 that is 130 then 10007919. Since
    // 7919 shares no factor with 90000000, no two i below 90,000,000 get the same digits, so every
    // number is different.
    for (int i = 0; i < count; ++i) {
      std::u16string n = prefixes[i % 4];
      // The product is taken in long long because i * 7919 passes the int range once i is past
      // about 271,000.
      std::string digits = std::to_string(10000000LL + (static_cast<long long>(i) * 7919) % 90000000LL);
      n.append(digits.begin(), digits.end());
      numbers.push_back(std::move(n));
    }
    store.AddNumbers(std::move(numbers));
  }
  const double listed = Seconds(start);

  const auto planStart = Clock::now();
  cm::TSendRequest request;
  request.Content = u"会员答谢活动通知：本周六全天，持卡消费满200元赠礼品一份。";
  // The predicate given here accepts every number.
  cm::TPlanResult planned = cm::PlanSend(request, store, params, [](const std::u16string&) { return true; },
                                         base::text::NowLocal);
  // A missing plan means the send was refused; the run stops with 1 before any batch goes out.
  if (!planned.Plan) {
    std::printf("refused\n");
    return 1;
  }
  const double planning = Seconds(planStart);

  const std::u16string dbFile = base::text::FromWide((work / "data.mdb").wstring());
  core::db::CreateDeliveredDatabase(dbFile);
  auto connection = std::make_unique<core::db::TADOConnection>(nullptr);
  connection->Open(dbFile);
  // The record store keeps a reference to the connection, so it is reset before the connection at
  // the end.
  auto rows = std::make_unique<cm::TDbSendRecordStore>(*connection);

  cm::TSendContext context;
  context.LoginId = u"demo";
  context.Password = u"demo123";
  context.ListFolder = work / "sendlist";
  cm::TSendHooks hooks;
  int calls = 0;
  // Each batch is one SendSMS call: a reply starting with "0" counts as success (0), any other
  // reply as 1, and a thrown exception is turned into kTransportFailure instead of leaving the
  // hook.
  hooks.Send = [&](const cm::TSendCall& call) {
    ++calls;
    try {
      const std::wstring reply = rio.SendSMS(L"demo", L"demo123", base::text::ToWide(call.Numbers),
                                             base::text::ToWide(call.Content), base::text::ToWide(call.SchTime),
                                             base::text::ToWide(call.Sequence));
      return reply.rfind(L"0", 0) == 0 ? 0 : 1;
    } catch (const std::exception&) {
      return cm::kTransportFailure;
    }
  };
  const auto sendStart = Clock::now();
  // This stage's time covers both the calls to the service and the storing of their outcomes.
  const cm::TSendReport report = cm::ExecuteSend(*planned.Plan, context, hooks, *rows);
  const double sending = Seconds(sendStart);

  PROCESS_MEMORY_COUNTERS counters{};
  // The peak working set is the highest the process reached over all stages, not its size now.
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  std::printf("recipients %d, unique %d, calls %d, failures %d, store errors %u\n", count, planned.Plan->Count(),
              calls, report.Failures, static_cast<unsigned>(report.StoreErrors.size()));
  std::printf("list %.2f s, plan %.2f s, send and store %.2f s, whole road %.2f s\n", listed, planning, sending,
              Seconds(start));
  std::printf("peak working set %.1f MiB\n", static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0));
  rows.reset();
  connection.reset();
  // The error_code form keeps a folder that cannot be removed from throwing at the very end.
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return report.Failures == 0 ? 0 : 1;
}
