// Numbers from text: a text file or the clipboard's text, one or more
// numbers a line separated by commas. Each token is trimmed; the valid ones
// are kept for the list, every other token (an empty one between two commas
// too) is a reject for the reject file. The text is scanned once, so a line
// of 200,000 numbers costs no more than 200,000 lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/messaging/prefix_table.h"

namespace core::messaging {

struct TNumberImport {
  std::vector<std::u16string> Accepted;  // trimmed, valid telephone numbers
  std::vector<std::u16string> Rejects;   // trimmed tokens that are not
  std::u16string Error;                  // non-empty when the file could not be read
};

// Lines end at CR LF, LF or CR; the text ends at a NUL. Within a line the
// token is the text before the next comma; a comma at the very end of a line
// ends it without an empty token. Validity by the table of the current
// prefix lists.
TNumberImport ParseNumberText(std::u16string_view text, const TPrefixTable& prefixes);

// The file's text through ParseNumberText: GBK, or UTF-8 or UTF-16 when the
// file starts with that encoding's byte-order mark (base::text::FromTextFile).
// A file that cannot be read gives Error ("Error--" and the reason, as the
// log line reads) and nothing else.
TNumberImport ReadNumberFile(const std::filesystem::path& file, const TPrefixTable& prefixes);

inline constexpr char16_t kRejectFileName[] = u"InputError.txt";

// Writes the rejects one a line (GBK, CR LF) to folder/InputError.txt,
// making the folder when missing, and returns the file's path. Throws
// std::runtime_error when it cannot be written.
std::filesystem::path WriteRejectFile(const std::filesystem::path& folder, const std::vector<std::u16string>& rejects);

// The question shown after an import with rejects (caption "提示", OK and
// Cancel; OK opens the file).
std::u16string RejectNoticeText(const std::filesystem::path& rejectFile);

// The question shown instead when not one number was taken and there are
// rejects (same caption, buttons and answer): nothing was imported.
std::u16string NothingImportedNoticeText(const std::filesystem::path& rejectFile);

// The warning when the text held nothing at all to import.
inline constexpr char16_t kNoNumberInTextText[] = u"文件中没有手机号码，没有导入任何号码！";

}  // namespace core::messaging
