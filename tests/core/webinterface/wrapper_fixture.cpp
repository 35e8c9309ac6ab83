/*
 * Sets up and tears down the wrapper test fixture: the constructor resets the global settings
 * record and log manager, creates the application and a four-panel status bar, then builds a
 * wrapper whose configuration file points at standin_. Canned and Uncanned script the replies of
 * standin_ through its control paths, and LogLines reads back the log file named for the fixed
 * clock time. The destructor releases the wrapper before the status bar and application, then
 * resets the globals.
 */
#include "wrapper_fixture.h"

#include <fstream>
#include <iterator>

#include "core/log/log_mgr.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "base/text/encoding.h"

namespace wrappertest {

const base::text::TDateTime WrapperTest::kLogTime = base::text::EncodeDateTime({2024, 5, 6, 7, 8, 9, 10});

// The account argument gives standin_ the user and password of kUser and kPwd and a balance of
// 100.
WrapperTest::WrapperTest() : standin_({L"--account", L"boss:s3cret-pw:100"}) {
  std::filesystem::create_directories(dir_ / "ini");
  configFile_ = dir_ / "ini" / "config.ini";

  // gParam and gLogMgr are globals, so each test replaces them; the clock given to the log manager
  // always returns kLogTime, which fixes the log file name and every stamp.
  core::gParam = core::TgParams{};
  core::gParam.Online = true;
  core::gLogMgr = std::make_unique<core::TLogMgr>(10, dir_ / "Log", [] { return kLogTime; });

  app_ = std::make_unique<ui::TApplication>();
  statusBar_ = std::make_unique<ui::TStatusBar>(nullptr);
  // Four panels, so that index 3, which the wrapper writes to, exists.
  for (int i = 0; i < 4; ++i) statusBar_->AddPanel();
  wrapper_ = MakeWrapper(standin_.Url());
}

WrapperTest::~WrapperTest() {
  // Destroyed in reverse order of creation, so the wrapper never outlives the status bar it refers
  // to.
  wrapper_.reset();
  statusBar_.reset();
  app_.reset();
  core::gLogMgr.reset();
  core::gParam = core::TgParams{};
}

std::unique_ptr<shared::TwebInterFace> WrapperTest::MakeWrapper(const std::wstring& endpoint,
                                                              std::shared_ptr<core::THTTPRIO> rio) {
  // The endpoint is written to configFile_ before the wrapper is built, so each new wrapper is
  // built against the endpoint just written.
  core::IniWriteString(configFile_, u"URL", u"sms", base::text::FromWide(endpoint));
  return std::make_unique<shared::TwebInterFace>(false, shared::TStatusPanelRef{statusBar_.get(), 3}, configFile_,
                                               std::move(rio));
}

void WrapperTest::Canned(const std::string& op, const std::string& utf8Text) {
  // A POST even for the empty text, which the stand-in then returns as is.
  testing_standin::RawHttp(standin_.Port(), "POST", "/control/canned?op=" + op, utf8Text);
}

void WrapperTest::Uncanned(const std::string& op) { standin_.Control("canned?op=" + op + "&clear=1"); }

std::vector<std::wstring> WrapperTest::LogLines() const {
  // The log is read as raw bytes and decoded as GBK before it is split.
  std::ifstream in(dir_ / "Log" / core::TLogMgr::FileNameFor(kLogTime), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::wstring text = base::text::ToWide(base::text::FromGbk(bytes));
  // Each entry begins with the stamp for kLogTime, milliseconds included, followed by two spaces.
  const std::wstring stamp = L"[2024-05-06 07:08:09.010]  ";
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // An entry ends only at CR LF followed by '[', so a text holding a line break stays one entry:
    // "[s] a\r\nb\r\n[s] c" gives two lines.
    const std::size_t end = text.find(L"\r\n[", start);
    std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (line.ends_with(L"\r\n")) line.resize(line.size() - 2);
    EXPECT_TRUE(line.starts_with(stamp)) << "line without its stamp";
    lines.push_back(line.substr(stamp.size()));
    if (end == std::wstring::npos) break;
    // Skipping just the CR LF leaves the next entry starting at its '['.
    start = end + 2;
  }
  return lines;
}

std::wstring WrapperTest::PanelText() const { return statusBar_->Panel(3).Text; }

}  // namespace wrappertest
