// Makes the program's own files for the laid-out program folder:
//   sms_program_files icon OUT.ico       the application icon
//   sms_program_files gbk IN.txt OUT     a UTF-8 text written in GBK (code page
//                                        936) with CR LF line ends, as the
//                                        program's ini files are kept
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/dist/program_icon.h"
#include "base/text/encoding.h"

namespace {

bool WriteFile(const wchar_t* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool ReadFile(const wchar_t* path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring_view mode = argc > 1 ? argv[1] : L"";
  if (mode == L"icon" && argc == 3) {
    if (WriteFile(argv[2], app::dist::MakeProgramIcon())) return 0;
    std::fprintf(stderr, "cannot write the icon\n");
    return 1;
  }
  if (mode == L"gbk" && argc == 4) {
    std::string utf8;
    if (!ReadFile(argv[2], utf8)) {
      std::fprintf(stderr, "cannot read the text\n");
      return 1;
    }
    std::u16string text;
    for (char16_t c : base::text::FromUtf8(utf8)) {
      if (c == u'\n' && (text.empty() || text.back() != u'\r')) text += u'\r';
      text += c;
    }
    const std::string gbk = base::text::ToGbk(text);
    // A character without a GBK code would reach the file as '?'.
    if (base::text::FromGbk(gbk) != text) {
      std::fprintf(stderr, "the text has characters that GBK cannot hold\n");
      return 1;
    }
    if (WriteFile(argv[3], gbk)) return 0;
    std::fprintf(stderr, "cannot write the text\n");
    return 1;
  }
  std::fprintf(stderr, "usage: sms_program_files icon OUT.ico | gbk IN.txt OUT\n");
  return 2;
}
