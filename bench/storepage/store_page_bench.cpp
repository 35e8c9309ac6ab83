// The received-messages page on a folder of 100,000 messages: listing the
// folder (query, grid and paint) and going to another folder and back.
// Prints the median times; it is not a test.
//
//   store_page_bench.exe [rows]      (default 100000)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "benchsupport/program_data_folders.h"
#include "benchsupport/timing.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "core/received/received_sms.h"
#include "messaging/store/rec_sms_history.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace {

using bench_support::Clock;
using bench_support::Median;
using bench_support::Ms;

// Widens each byte to one UTF-16 unit, so it is only right for ASCII text such as the digits and
// dates built here.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One reply of `rows` received messages of today, stored as the poll stores them.
void Fill(core::db::TADOConnection& con, int rows, base::text::TDateTime now) {
  // The first line names the three columns; each line after it is one message.
  std::vector<std::u16string> reply{u"sender,sendtime,content"};
  const std::u16string today = Ascii(base::text::FormatDateTime("yyyy-mm-dd", now));
  // Row i gets sender 13800000000 + i and the hour 10 + i % 10. For example, i = 23 gives sender
  // 13800000023 and time 13:00:00, so every sender is distinct and all times fall on today.
  for (int i = 0; i < rows; ++i)
    reply.push_back(Ascii(std::to_string(13800000000LL + i)) + u"," + today + u" " +
                    Ascii(std::to_string(10 + i % 10)) + u":00:00,您好，我想预订明天的双人间两间，住三晚，请回电确认，谢谢！");
  core::StoreReceivedSMS(con, core::gParam.LoginID, reply, now);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for a non-numeric argument, and std::max raises that, or any negative count, to
  // one row.
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  int rc = 0;
  try {
    bench_support::ProgramDataFolders folders;
    core::gParam.LoginID = u"demo01";
    ui::TMessageBoxScript boxes;
    ui::TApplication app;
    auto data = std::make_unique<core::db::TdmData>(nullptr, shared::ProgramDir());
    // The global is set before the page is created and cleared only after the page is deleted, so
    // the page is never alive without it.
    core::db::dmData = data.get();
    Fill(*data->conData, rows, base::text::NowLocal());
    auto* page = app.CreateForm<messaging::TfrmRecSMSHistory>();
    page->SetBounds(0, 0, 1000, 700);
    page->Show();
    // Pending window messages from showing the form run here, before the first timing starts.
    app.ProcessMessages();

    std::vector<double> open, other;
    // Each round times folder 1 and then folder 2. From the second round on, the folder 1 time is
    // a return from the empty folder.
    for (int i = 0; i < 5; ++i) {
      const auto t0 = Clock::now();
      page->QueryFolderMessages(1);
      page->Repaint();
      open.push_back(Ms(Clock::now() - t0));
      // The row count is checked after the time is taken, so the check is not part of the figure.
      if (page->qryHistory->RecordCount() != rows) throw std::runtime_error("the folder was not listed whole");
      const auto t1 = Clock::now();
      page->QueryFolderMessages(2);
      page->Repaint();
      other.push_back(Ms(Clock::now() - t1));
    }
    std::printf("received folder of %d messages\n", rows);
    std::printf("  open the folder (query + grid + paint), median of 5: %8.1f ms\n", Median(open));
    std::printf("  open an empty folder after it,          median of 5: %8.1f ms\n", Median(other));
    // The page is deleted before the data module global is cleared.
    delete page;
    core::db::dmData = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", e.what());
    rc = 1;
  }
  return rc;
}
