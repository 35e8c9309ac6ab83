/*
 * Gives each test a fresh program folder and the objects the address page needs, and takes them
 * down again in reverse order. The constructor wipes ini/, database/ and Log/ under the folder
 * above the program directory, makes a new database and config.ini, resets the global parameters,
 * and installs the scripted message boxes, the application and the data module, which it publishes
 * through the global dmData. Page() makes the address form on first use and scripts its text
 * prompts from answers_, so tests only fill answers_ and read asked_. The destructor closes the
 * page before anything it uses is freed.
 */
#include "address_book_fixture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/db/schema.h"
#include "core/params/params.h"
#include "shared/routines/program_dir.h"
#include "support/db/first_value.h"

namespace testing_addressbook {

namespace {

// Errors go into an ignored error_code, so a folder that does not exist (the first run, or a test
// that never logged) does not throw. It runs before setup to clear what an aborted run left, and
// again at teardown.
void RemoveData(const std::filesystem::path& root) {
  std::error_code ignored;
  for (const char* folder : {"ini", "database", "Log"}) std::filesystem::remove_all(root / folder, ignored);
}

}  // namespace

AddressBookTest::AddressBookTest() {
  // The root is the parent of the program directory, so ini/ and database/ sit beside the program
  // folder.
  root_ = shared::ProgramPath(u"..");
  RemoveData(root_);
  std::filesystem::create_directories(root_ / "ini");
  std::filesystem::create_directories(root_ / "database");
  core::db::CreateDeliveredDatabase((root_ / "database" / "data.mdb").u16string());
  // The file and gParam.cgroupsequence below both hold 1, so the file on disk and the parameters
  // in memory agree.
  WriteBytes(root_ / "ini" / "config.ini", "[sequence]\r\ncgroupsequence=1\r\n");
  // Resetting to a default-built TgParams keeps any earlier test's values out of this one.
  core::gParam = core::TgParams{};
  core::gParam.cgroupsequence = 1;
  core::gParam.ChinaMobileList = u"134,135,136,137,138,139,150,151,158,159";
  core::gParam.ChinaUnicomList = u"130,131,132,155,156";
  core::gParam.ChinaTelecomList = u"133,153,180,189";
  boxes_ = std::make_unique<ui::TMessageBoxScript>();
  app_ = std::make_unique<ui::TApplication>();
  // The data module is reached through the global dmData, so it must be published before any page
  // is made. The destructor clears the global before deleting the module.
  data_ = new core::db::TdmData(nullptr, shared::ProgramDir());
  core::db::dmData = data_;
}

AddressBookTest::~AddressBookTest() {
  // The page goes first because it still uses the data module and the application freed below.
  ClosePage();
  core::db::dmData = nullptr;
  delete data_;
  app_.reset();
  boxes_.reset();
  core::gParam = core::TgParams{};
  RemoveData(root_);
}

void AddressBookTest::Exec(const std::u16string& sql) { data_->conData->ExecuteScript(sql); }

std::u16string AddressBookTest::Scalar(const std::u16string& sql) { return testing_db::FirstValue(data_->conData, sql); }

int AddressBookTest::Count(const std::u16string& sql) { return testing_db::FirstNumber(data_->conData, sql); }

std::string AddressBookTest::ReadBytes(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void AddressBookTest::WriteBytes(const std::filesystem::path& file, const std::string& bytes) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

addressbook::TfrmAddressManage& AddressBookTest::Page() {
  if (!page_) {
    page_ = ui::CreateForm<addressbook::TfrmAddressManage>(app_.get());
    // Each prompt is recorded in asked_. Answers are used front to back, and once answers_ is
    // empty the offered value comes back unchanged, as if the user pressed OK.
    page_->AskText = [this](const std::wstring&, const std::wstring& prompt, const std::wstring& value) {
      asked_.push_back(prompt);
      if (answers_.empty()) return value;
      std::wstring a = answers_.front();
      answers_.pop_front();
      return a;
    };
    page_->Show();
  }
  return *page_;
}

void AddressBookTest::ClosePage() {
  // Deleting a null page_ does nothing, so the destructor can call this whether or not Page() ran.
  delete page_;
  page_ = nullptr;
}

void AddressBookTest::SelectGroup(int id) {
  // Uses page_ directly, so Page() must have run first. Only the root's direct children are
  // searched. Each node's Data is read as a TCustGroupInfo pointer, and nodes with null Data are
  // skipped.
  ui::TTreeNode* root = page_->treAddressGroup->Items().GetFirstNode();
  for (int i = 0; i < root->Count(); ++i) {
    auto* info = reinterpret_cast<addressbook::TCustGroupInfo*>(root->Item(i)->Data);
    if (info && info->id == id) {
      page_->treAddressGroup->SetSelected(root->Item(i));
      page_->treAddressGroupClick(page_->treAddressGroup);
      return;
    }
  }
  // ADD_FAILURE marks the test failed but lets it go on.
  ADD_FAILURE() << "no group " << id;
}

// Texts come out in the order the message boxes were shown, so back() is the latest box.
std::vector<std::wstring> AddressBookTest::BoxTexts() const {
  std::vector<std::wstring> texts;
  for (const ui::TMessageBoxCall& c : boxes_->Calls()) texts.push_back(c.Text);
  return texts;
}

}  // namespace testing_addressbook
