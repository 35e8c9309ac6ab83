/*
 * Each test gets a fresh program folder under the path ProgramPath gives for "..", with ini,
 * database and out folders, a newly delivered data.mdb and a config.ini whose ptypesequence is 1,
 * matching core::gParam. The constructor installs scripted message boxes and file dialogs, an
 * application object and a data module, and publishes that data module through core::db::dmData.
 * The destructor undoes this in reverse order and deletes the folders again. Exec, Scalar, Count
 * and Rows all run SQL on the data module's connection. Page must be called before SelectType,
 * TypeNodes or GridTexts, because those dereference page_.
 */
#include "phrase_fixture.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base/text/encoding.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/params/params.h"
#include "shared/importdlg/address_import.h"
#include "shared/routines/program_dir.h"
#include "support/db/first_value.h"

namespace phrase_test {

namespace {

// Uses the error_code overload, so a folder that is missing or cannot be removed is skipped
// instead of throwing; "Log" is removed too, although the constructor never creates it.
void RemoveData(const std::filesystem::path& root) {
  std::error_code ignored;
  for (const char* folder : {"ini", "database", "Log", "out"}) std::filesystem::remove_all(root / folder, ignored);
}

}  // namespace

PhrasePageTest::PhrasePageTest() {
  root_ = shared::ProgramPath(u"..");
  // Clears anything a crashed earlier run left behind, so each test starts from the delivered
  // database.
  RemoveData(root_);
  std::filesystem::create_directories(root_ / "ini");
  std::filesystem::create_directories(root_ / "database");
  std::filesystem::create_directories(root_ / "out");
  core::db::CreateDeliveredDatabase((root_ / "database" / "data.mdb").u16string());
  // Binary mode keeps the "\r\n" exactly as written; ReadConfig later searches this same file for
  // the updated counter.
  std::ofstream(root_ / "ini" / "config.ini", std::ios::binary) << "[sequence]\r\nptypesequence=1\r\n";
  // Resets every parameter first, so only ptypesequence carries a value the tests rely on.
  core::gParam = core::TgParams{};
  core::gParam.ptypesequence = 1;
  boxes_ = std::make_unique<ui::TMessageBoxScript>();
  files_ = std::make_unique<ui::TFileDialogScript>();
  app_ = std::make_unique<ui::TApplication>();
  data_ = new core::db::TdmData(nullptr, shared::ProgramDir());
  // Code under test reaches the data module through this global; the destructor nulls it before
  // deleting data_.
  core::db::dmData = data_;
}

// Forms go first, including the import dialog that an import may have created, while the data
// module they query still exists; dmData is cleared before data_ is deleted so no global points at
// freed memory.
PhrasePageTest::~PhrasePageTest() {
  delete page_;
  delete shared::frmAddressImport;
  core::db::dmData = nullptr;
  delete data_;
  app_.reset();
  files_.reset();
  boxes_.reset();
  core::gParam = core::TgParams{};
  RemoveData(root_);
}

void PhrasePageTest::Exec(const std::u16string& sql) { data_->conData->ExecuteScript(sql); }

std::u16string PhrasePageTest::Scalar(const std::u16string& sql) { return testing_db::FirstValue(data_->conData, sql); }

int PhrasePageTest::Count(const std::u16string& sql) { return testing_db::FirstNumber(data_->conData, sql); }

std::vector<std::u16string> PhrasePageTest::Rows(const std::u16string& sql) {
  return testing_db::RowTexts(data_->conData, sql);
}

std::string PhrasePageTest::ReadConfig() const {
  std::ifstream in(root_ / "ini" / "config.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

messaging::TfrmPhraseManage& PhrasePageTest::Page() {
  if (!page_) {
    page_ = ui::CreateForm<messaging::TfrmPhraseManage>(app_.get());
    // Records every prompt in asked_, then answers with the front of answers_. Once the queue is
    // empty, it returns the offered value unchanged. For example, with answers_ = {L"a"}, the
    // first prompt gets "a" and a second prompt gets its own default.
    auto answer = [this](const std::wstring& prompt, const std::wstring& value) {
      asked_.push_back(prompt);
      if (answers_.empty()) return value;
      std::wstring a = answers_.front();
      answers_.pop_front();
      return a;
    };
    page_->AskText = [answer](const std::wstring&, const std::wstring& prompt, const std::wstring& value) {
      return answer(prompt, value);
    };
    // The title and the length limit are dropped; a test that needs the limit replaces AskPhrase
    // itself.
    page_->AskPhrase = [answer](const std::wstring&, const std::wstring& prompt, const std::wstring& value, int) {
      return answer(prompt, value);
    };
    page_->Show();
  }
  return *page_;
}

void PhrasePageTest::SelectType(int id) {
  ui::TTreeNode* root = page_->trePhraseType->Items().GetFirstNode();
  if (id < 0) {
    page_->trePhraseType->SetSelected(root);
    page_->trePhraseTypeClick(page_->trePhraseType);
    return;
  }
  // Only the root's direct children are searched; each child's Data holds a TphraseTypeInfo whose
  // id is compared.
  for (int i = 0; i < root->Count(); ++i) {
    auto* info = reinterpret_cast<messaging::TphraseTypeInfo*>(root->Item(i)->Data);
    if (info && info->id == id) {
      page_->trePhraseType->SetSelected(root->Item(i));
      page_->trePhraseTypeClick(page_->trePhraseType);
      return;
    }
  }
  // Non-fatal, so the test continues with the previous selection.
  ADD_FAILURE() << "no phrase type " << id;
}

std::vector<std::wstring> PhrasePageTest::TypeNodes() const {
  std::vector<std::wstring> out;
  ui::TTreeNode* root = page_->trePhraseType->Items().GetFirstNode();
  for (int i = 0; root && i < root->Count(); ++i) out.push_back(root->Item(i)->Text());
  return out;
}

std::vector<std::wstring> PhrasePageTest::GridTexts() const {
  std::vector<std::wstring> out;
  core::db::TADOQuery& q = *page_->qryPhrase;
  if (!q.Active()) return out;
  // Takes column 1 of each displayed row; a closed query yields an empty list.
  for (int r = 0; r < q.DisplayRowCount(); ++r) out.push_back(base::text::ToWide(q.DisplayText(r, 1)));
  return out;
}

std::vector<std::wstring> PhrasePageTest::BoxTexts() const {
  std::vector<std::wstring> texts;
  for (const ui::TMessageBoxCall& c : boxes_->Calls()) texts.push_back(c.Text);
  return texts;
}

std::filesystem::path PhrasePageTest::Fixture(const char* name) { return std::filesystem::path(SMS_TEST_DATA_DIR) / name; }

}  // namespace phrase_test
