// In-process tests of windows that use the program's own files: the test
// executable lives in <root>/bin (its program directory), and each test gets
// a fresh <root>/ini/config.ini, <root>/database/data.mdb and version.dat,
// a stand-in service whose address the configuration names, scripted message
// boxes and an application object. Everything is removed afterwards and the
// program's globals are reset.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/standin/standin_process.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace testing_program {

inline constexpr wchar_t kUser[] = L"demo";
inline constexpr wchar_t kPwd[] = L"demo123";
inline constexpr char16_t kSoftName[] = u"短信测试";
inline constexpr char16_t kCopyRight[] = u"版权所有 测试";

class ProgramFolderTest : public ::testing::Test {
 protected:
  explicit ProgramFolderTest(std::vector<std::wstring> standinArgs = {L"--account", L"demo:demo123:100"});
  ~ProgramFolderTest() override;

  // Replaces config.ini with these lines (GBK on disk); the service address
  // line [URL] sms is added first unless `withService` is false.
  void WriteConfig(const std::u16string& lines, bool withService = true);
  std::u16string ReadConfig() const;
  std::u16string ReadLogs() const;
  // The next replies of `op` are `text` exactly.
  void Canned(const std::string& op, const std::string& utf8Text);
  // The last SOAP request that reached the stand-in: its request line (empty
  // when none did) and its body.
  std::string LastRequestLine() const { return standin_.LastRequest().requestLine; }
  std::string StandinBody() const { return standin_.LastRequest().body; }

  std::filesystem::path root_;
  std::filesystem::path config_;
  testing_standin::StandinProcess standin_;
  // Reset it to meet real message boxes.
  std::optional<ui::TMessageBoxScript> boxes_{std::in_place};
  std::unique_ptr<ui::TApplication> app_;
};

}  // namespace testing_program
