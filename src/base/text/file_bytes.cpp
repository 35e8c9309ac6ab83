#include "base/text/file_bytes.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace base::text {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Block reads: going through the stream a character at a time costs more
  // than the rest of reading a workbook. The size is only a hint (the file
  // may change while it is read).
  std::string bytes;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size < bytes.max_size()) bytes.reserve(static_cast<std::size_t>(size));
  char block[1 << 16];
  for (;;) {
    in.read(block, sizeof block);
    const auto got = in.gcount();
    if (got > 0) bytes.append(block, static_cast<std::size_t>(got));
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  WriteFileBytes(file, std::vector<std::string_view>{bytes});
}

void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::string_view>& pieces) {
  std::filesystem::path temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    for (std::string_view bytes : pieces) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::runtime_error("cannot write " + file.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error("cannot replace " + file.string() + ": " + ec.message());
  }
}

}  // namespace base::text
