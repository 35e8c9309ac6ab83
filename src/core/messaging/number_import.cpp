/*
 * Reads telephone numbers from text or files and keeps the leftovers. ReadNumberFile decodes a
 * file and hands its text to ParseNumberText, which sorts each comma-separated token into accepted
 * or rejected using the prefix table. WriteRejectFile stores the rejects, and the two notice texts
 * name that file in the question the page asks.
 */
#include "core/messaging/number_import.h"

#include <system_error>

#include "base/text/encoding.h"
#include "base/text/file_bytes.h"
#include "base/text/string_list.h"
#include "base/text/trim.h"

namespace core::messaging {

TNumberImport ParseNumberText(std::u16string_view text, const TPrefixTable& prefixes) {
  TNumberImport r;
  const std::size_t nul = text.find(u'\0');
  // Everything from the first NUL onward is ignored.
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find_first_of(u"\r\n", pos);
    if (eol == std::u16string_view::npos) eol = text.size();
    std::u16string_view line = text.substr(pos, eol - pos);
    pos = eol;
    // Consumes the line break after the line. CR LF counts as one break, so it yields no empty
    // line between them; a lone CR or LF also ends a line.
    if (pos < text.size()) {
      const bool cr = text[pos] == u'\r';
      ++pos;
      if (cr && pos < text.size() && text[pos] == u'\n') ++pos;
    }
    // An empty line yields no token, and a trailing comma empties the line without adding one. Two
    // adjacent commas give an empty token, which is rejected because it is not 11 or 12 digits.
    while (!line.empty()) {
      const std::size_t comma = line.find(u',');
      const std::u16string_view token = base::text::TrimBlanks(line.substr(0, comma));
      line = comma == std::u16string_view::npos ? std::u16string_view() : line.substr(comma + 1);
      if (prefixes.IsValid(token)) {
        // Tokens are stored trimmed, in input order, and duplicates are kept.
        r.Accepted.emplace_back(token);
      } else {
        r.Rejects.emplace_back(token);
      }
    }
  }
  return r;
}

TNumberImport ReadNumberFile(const std::filesystem::path& file, const TPrefixTable& prefixes) {
  const auto bytes = base::text::ReadFileBytes(file);
  if (!bytes) {
    TNumberImport r;
    // Nothing is parsed, so Accepted and Rejects stay empty.
    r.Error = u"Error--" + file.u16string() + u" cannot be opened";
    return r;
  }
  return ParseNumberText(base::text::FromTextFile(*bytes), prefixes);
}

std::filesystem::path WriteRejectFile(const std::filesystem::path& folder, const std::vector<std::u16string>& rejects) {
  std::error_code ec;
  // The error from making the folder is dropped; a folder that still cannot be used shows up when
  // SaveToFile writes.
  std::filesystem::create_directories(folder, ec);
  base::text::TStringList list;
  for (const auto& r : rejects) list.Add(r);
  const std::filesystem::path file = folder / std::filesystem::path(kRejectFileName);
  list.SaveToFile(file);
  return file;
}

std::u16string RejectNoticeText(const std::filesystem::path& rejectFile) {
  return u"文件中手机号码已经成功导入，但部分错误号码无法导出\r\n这些号码被保存到" + rejectFile.u16string() +
         u"。\r\n[确定]将打开错误号码文件，[取消]则不会打开。";
}

std::u16string NothingImportedNoticeText(const std::filesystem::path& rejectFile) {
  return u"文件中没有可以导入的手机号码，没有导入任何号码\r\n无法识别的号码被保存到" + rejectFile.u16string() +
         u"。\r\n[确定]将打开错误号码文件，[取消]则不会打开。";
}

}  // namespace core::messaging
