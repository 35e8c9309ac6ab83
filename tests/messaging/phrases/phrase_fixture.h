// A program folder of its own for each test (ini/ and a freshly delivered
// database beside bin/), the data module on it, scripted message boxes and
// file dialogs, and an application object; the phrase page is made on demand.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/db/data_module.h"
#include "messaging/phrases/phrase_manage.h"
#include "ui/application.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/seams/message_box.h"

namespace phrase_test {

class PhrasePageTest : public ::testing::Test {
 protected:
  PhrasePageTest();
  ~PhrasePageTest() override;

  void Exec(const std::u16string& sql);
  std::u16string Scalar(const std::u16string& sql);
  int Count(const std::u16string& sql);
  // Rows of a select, their columns joined by "|".
  std::vector<std::u16string> Rows(const std::u16string& sql);
  std::string ReadConfig() const;
  // Creates (once) and shows the page; AskText and AskPhrase answer from `answers_`.
  messaging::TfrmPhraseManage& Page();
  // Selects the type node with this id and runs the tree click; the root for -1.
  void SelectType(int id);
  std::vector<std::wstring> TypeNodes() const;
  std::vector<std::wstring> GridTexts() const;
  std::vector<std::wstring> BoxTexts() const;
  static std::filesystem::path Fixture(const char* name);

  std::filesystem::path root_;
  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TFileDialogScript> files_;
  std::unique_ptr<ui::TApplication> app_;
  core::db::TdmData* data_ = nullptr;
  messaging::TfrmPhraseManage* page_ = nullptr;
  std::deque<std::wstring> answers_;
  std::vector<std::wstring> asked_;
};

}  // namespace phrase_test
