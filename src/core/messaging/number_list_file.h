// Number-list files: one number a line in GBK, lines ended by CR LF, no
// header, named by the moment of writing ("yyyymmddhhnnsszzz") and a suffix.
// A file is created exclusively: when the name is taken (two files in one
// millisecond), the stamp moves on by one millisecond, so no file is ever
// overwritten and no two outcomes share one.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/datetime.h"

namespace core::messaging {

inline constexpr char16_t kBeforeSendSuffix[] = u"beforesend.txt";
inline constexpr char16_t kAcceptedSuffix[] = u"after.txt";
inline constexpr char16_t kRefusedSuffix[] = u"fail.txt";
// A batch's numbers while its outcome is not stored.
inline constexpr char16_t kPendingSuffix[] = u"wait.txt";
// Beside the program folder: the program directory + this.
inline constexpr char16_t kSendListFolder[] = u"../sendlist/";

// The 17-digit stamp "yyyymmddhhnnsszzz".
std::u16string StampText(base::text::TDateTime when);
// `when` moved on by whole milliseconds.
base::text::TDateTime AddMilliseconds(base::text::TDateTime when, long long ms);

// Lines are handed over in pieces: the writer calls `line` for each number.
using TLineSource = std::function<void(const std::function<void(std::u16string_view)>& line)>;

// Creates folder/stamp+suffix exclusively (the folder is made when missing)
// and writes the numbers. Returns the file's path. Throws std::runtime_error.
std::filesystem::path CreateNumberListFile(const std::filesystem::path& folder, std::u16string_view suffix,
                                           base::text::TDateTime when, const TLineSource& numbers);
// Appends numbers to a file (made when missing). Throws std::runtime_error.
void AppendNumberListFile(const std::filesystem::path& file, const TLineSource& numbers);

// A source over a list of texts.
TLineSource LinesOf(const std::vector<std::u16string>& numbers);

}  // namespace core::messaging
