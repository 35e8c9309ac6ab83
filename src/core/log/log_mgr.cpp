#include "core/log/log_mgr.h"

#include <fstream>
#include <system_error>

#include "base/text/encoding.h"
#include "base/text/trim.h"

namespace core {

std::unique_ptr<TLogMgr> gLogMgr;

TLogMgr::TLogMgr(int logLevel, std::filesystem::path logFolder, Clock clock)
    : Level(logLevel), folder_(std::move(logFolder)), clock_(std::move(clock)) {}

std::string TLogMgr::FileNameFor(base::text::TDateTime when) {
  return "corvex_" + base::text::FormatDateTime("yyyymmdd", when) + ".log";
}

std::string TLogMgr::FormatLine(base::text::TDateTime when, int level, std::u16string_view module,
                                std::u16string_view msg) {
  std::u16string text = u"[";
  const std::string stamp = base::text::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", when);
  text.append(stamp.begin(), stamp.end());
  text += u"]  [";
  const std::string levelDigits = std::to_string(level);
  text.append(levelDigits.begin(), levelDigits.end());
  text += u"] ";
  text += module;
  text += u":";
  // Blanks and control characters go from both ends, as the class library's Trim removes them.
  text += base::text::TrimBlanks(msg);
  text += u"\r\n";
  return base::text::ToGbk(text);
}

bool TLogMgr::WriteLog(int level, std::u16string_view module, std::u16string_view msg) {
  if (level > Level) return false;
  try {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
      std::filesystem::create_directory(folder_, ec);
      if (ec) return false;
    }
    // One moment for both the file's day and the line's stamp, so a line
    // written at midnight never lands in the other day's file.
    const base::text::TDateTime now = clock_();
    const std::string line = FormatLine(now, level, module, msg);
    const std::lock_guard<std::mutex> guard(lock_);
    std::ofstream out(folder_ / FileNameFor(now), std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.close();
    return !out.fail();
  } catch (const std::exception&) {
    // A failing clock, a full disk or a lost folder loses the line only.
    return false;
  }
}

}  // namespace core
