// A program folder of its own for each test (ini/ and a freshly delivered
// database beside bin/), the data module on it, scripted message boxes and
// an application object; the address page is made on demand.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "addressbook/address_manage.h"
#include "core/db/data_module.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"

namespace testing_addressbook {

class AddressBookTest : public ::testing::Test {
 protected:
  AddressBookTest();
  ~AddressBookTest() override;

  void Exec(const std::u16string& sql);
  std::u16string Scalar(const std::u16string& sql);
  int Count(const std::u16string& sql);
  std::filesystem::path Ini(const std::u16string& name) const { return root_ / "ini" / std::filesystem::path(name); }
  std::string ReadBytes(const std::filesystem::path& file) const;
  void WriteBytes(const std::filesystem::path& file, const std::string& bytes) const;
  // Creates (once) and shows the address page; AskText answers from `answers_`.
  addressbook::TfrmAddressManage& Page();
  void ClosePage();
  // Selects the group node with this id and runs the tree click.
  void SelectGroup(int id);
  std::vector<std::wstring> BoxTexts() const;

  std::filesystem::path root_;
  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  core::db::TdmData* data_ = nullptr;
  addressbook::TfrmAddressManage* page_ = nullptr;
  std::deque<std::wstring> answers_;
  std::vector<std::wstring> asked_;
};

}  // namespace testing_addressbook
