/*
 * Loads and saves a grid's column layout file, telling the old binary stream from the text form by
 * its content. Loading reads the whole file and assigns `columns` only after a parser returns, so
 * a parse error leaves the caller's list as it was. Saving writes a sibling ".new" file and then
 * renames it over the target.
 */
#include "ui/data/gridlayout/layout_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "ui/data/gridlayout/layout_text.h"
#include "ui/data/gridlayout/tpf0_reader.h"
#include "base/text/encoding.h"

namespace gridlayout {
namespace {

namespace fs = std::filesystem;

// Layouts are a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxLayoutBytes = 4 * 1024 * 1024;

std::string Failure(std::string_view what, const std::u16string& fileName, std::string_view tail = {}) {
  std::string message(what);
  message += " \"";
  message += base::text::ToUtf8(fileName);
  message += '"';
  message += tail;
  return message;
}

}  // namespace

TLayoutLoad LoadColumnLayout(const std::u16string& fileName, TColumnLayoutList& columns) {
  const fs::path path(fileName);
  std::error_code ec;
  // An error while checking whether the file exists also counts as a missing file.
  if (!fs::exists(path, ec)) return TLayoutLoad::Missing;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) throw ELayoutError(Failure("cannot read the layout file", fileName));
  // The size is checked before anything is read, so an oversized file is never loaded into memory.
  if (size > kMaxLayoutBytes) throw ELayoutError(Failure("the layout file", fileName, " is too large"));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ELayoutError(Failure("cannot open the layout file", fileName));
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (IsTpf0Stream(bytes)) {
    columns = ReadTpf0Layout(bytes);
    return TLayoutLoad::Migrated;
  }
  columns = ParseLayoutText(bytes);
  return TLayoutLoad::Loaded;
}

void SaveColumnLayout(const std::u16string& fileName, const TColumnLayoutList& columns) {
  const fs::path path(fileName);
  fs::path temp = path;
  temp += u".new";
  const std::string text = FormatLayoutText(columns);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing first makes flush failures show in the stream state; the partial temporary file is
    // then removed.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      throw ELayoutError(Failure("cannot write the layout file", fileName));
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  // When the rename fails, the old layout file stays as it was.
  if (ec) {
    fs::remove(temp, ec);
    throw ELayoutError(Failure("cannot replace the layout file", fileName));
  }
}

}  // namespace gridlayout
