#include "support/program/program_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/schema.h"
#include "core/log/log_mgr.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "shared/webinterface/web_interface.h"

namespace testing_program {

namespace {

// Binary mode keeps the converted bytes as they are, so the "\r\n" in the text is not translated,
// and trunc drops whatever the file held before.
void WriteGbk(const std::filesystem::path& file, const std::u16string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << base::text::ToGbk(text);
}

// Takes the whole file as bytes before converting; a file that cannot be opened reads as no bytes.
std::u16string ReadGbk(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return base::text::FromGbk(bytes);
}

// Errors are ignored so a root with nothing left behind is not a failure; version.dat sits in the
// program directory, not under the root.
void RemoveData(const std::filesystem::path& root) {
  std::error_code ignored;
  for (const char* folder : {"ini", "database", "Log"}) std::filesystem::remove_all(root / folder, ignored);
  std::filesystem::remove(shared::ProgramPath(u"version.dat"), ignored);
}

}  // namespace

ProgramFolderTest::ProgramFolderTest(std::vector<std::wstring> standinArgs) : standin_(standinArgs) {
  root_ = shared::ProgramPath(u"..");
  RemoveData(root_);
  std::filesystem::create_directories(root_ / "ini");
  std::filesystem::create_directories(root_ / "database");
  config_ = root_ / "ini" / "config.ini";
  core::db::CreateDeliveredDatabase((root_ / "database" / "data.mdb").u16string());
  WriteGbk(shared::ProgramPath(u"version.dat"),
           u"[version]\r\nsoftname=" + std::u16string(kSoftName) + u"\r\nCopyRight=" + kCopyRight + u"\r\n");
  WriteConfig(u"");
  // Each test starts from default params; the application object is made only after all the files
  // exist.
  core::gParam = core::TgParams{};
  app_ = std::make_unique<ui::TApplication>();
}

ProgramFolderTest::~ProgramFolderTest() {
  app_.reset();
  shared::gWebInterFace.reset();
  core::gLogMgr.reset();
  core::gParam = core::TgParams{};
  RemoveData(root_);
}

void ProgramFolderTest::WriteConfig(const std::u16string& lines, bool withService) {
  std::u16string text;
  if (withService) text = u"[URL]\r\nsms=" + base::text::FromWide(standin_.Url()) + u"\r\n";
  WriteGbk(config_, text + lines);
}

std::u16string ProgramFolderTest::ReadConfig() const { return ReadGbk(config_); }

std::u16string ProgramFolderTest::ReadLogs() const {
  std::u16string all;
  std::error_code ignored;
  // A missing Log folder sets the ignored error and gives an empty text; the files are joined in
  // the directory iterator's order.
  for (const auto& entry : std::filesystem::directory_iterator(root_ / "Log", ignored)) all += ReadGbk(entry.path());
  return all;
}

void ProgramFolderTest::Canned(const std::string& op, const std::string& utf8Text) {
  testing_standin::RawHttp(standin_.Port(), "POST", "/control/canned?op=" + op, utf8Text);
}

}  // namespace testing_program
