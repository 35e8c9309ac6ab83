// A wrapper talking to a fresh stand-in service over loopback, with its own
// configuration file, log folder (fixed clock), status bar, settings record
// and scripted message boxes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shared/webinterface/web_interface.h"
#include "support/standin/standin_process.h"
#include "support/temp_folder.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/seams/message_box.h"
#include "base/text/datetime.h"

namespace wrappertest {

inline constexpr wchar_t kUser[] = L"boss";
inline constexpr wchar_t kPwd[] = L"s3cret-pw";

class WrapperTest : public ::testing::Test {
 protected:
  WrapperTest();
  ~WrapperTest() override;

  // A wrapper whose configured endpoint is `endpoint` (default: the stand-in).
  std::unique_ptr<shared::TwebInterFace> MakeWrapper(const std::wstring& endpoint,
                                                   std::shared_ptr<core::THTTPRIO> rio = nullptr);
  // The next replies of `op` are `text` exactly (also the empty text).
  void Canned(const std::string& op, const std::string& utf8Text);
  void Uncanned(const std::string& op);

  // The log's lines so far, each without its time stamp, e.g. "[10] Login:start".
  std::vector<std::wstring> LogLines() const;
  std::wstring PanelText() const;

  static const base::text::TDateTime kLogTime;

  testing_support::TempFolder dir_;
  std::filesystem::path configFile_;
  testing_standin::StandinProcess standin_;
  ui::TMessageBoxScript boxes_;
  std::unique_ptr<ui::TApplication> app_;
  std::unique_ptr<ui::TStatusBar> statusBar_;
  std::unique_ptr<shared::TwebInterFace> wrapper_;
};

}  // namespace wrappertest
