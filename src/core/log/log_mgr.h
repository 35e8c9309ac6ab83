// TLogMgr: appends diagnostic lines to one GBK text file per day,
//   [YYYY-MM-DD hh:mm:ss.zzz]  [level] module:message CR LF
// in the file corvex_YYYYMMDD.log of the log folder. A line whose level is
// above Level is dropped. A line is on disk when WriteLog returns; a folder
// or file that cannot be made, opened or written loses the line silently,
// because logging must never disturb the caller.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/text/datetime.h"

namespace core {

class TLogMgr {
 public:
  using Clock = std::function<base::text::TDateTime()>;

  // logFolder: the program directory's "..\Log" (made on first use, one level only).
  TLogMgr(int logLevel, std::filesystem::path logFolder, Clock clock = base::text::NowLocal);

  // True when the line is in the file; false when its level drops it or it
  // was lost. Callers that must know (a message kept nowhere else) look.
  bool WriteLog(int level, std::u16string_view module, std::u16string_view msg);

  // The day's file name for a moment, and the line's bytes, as WriteLog makes them.
  static std::string FileNameFor(base::text::TDateTime when);
  static std::string FormatLine(base::text::TDateTime when, int level, std::u16string_view module,
                                std::u16string_view msg);

  int Level;

 private:
  std::filesystem::path folder_;
  Clock clock_;
  std::mutex lock_;
};

// The program's one log writer: made by the main window's creation handler,
// freed by its destroy handler; null before and after.
extern std::unique_ptr<TLogMgr> gLogMgr;

}  // namespace core
