// The main window's smaller tools against the stand-in service: the database
// backup and restore (and the hidden menu's variants), the skin choice, the
// signature, the balance query and the upgrade check.
#include "support/program/program_folder.h"  // winsock2 before windows.h

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/text/decimal.h"
#include "base/text/encoding.h"
#include "base/text/wide.h"
#include "core/db/connection.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/params/ini_routines.h"
#include "core/params/params.h"
#include "mainwindow/main_form.h"
#include "messaging/send_sms.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/program_dir.h"
#include "skin/engine/skin_data.h"
#include "support/db/batch_writer.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/seams/clock.h"
#include "ui/seams/input_query.h"
#include "ui/seams/shell.h"

namespace mainwindow {
namespace {

namespace fs = std::filesystem;
using testing_program::ProgramFolderTest;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::u16string> LoginIds(const fs::path& file) {
  core::db::TADOConnection con(nullptr);
  con.Open(file.u16string());
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(u"select loginid from subaccount order by \"编号\"");
  q.Open();
  std::vector<std::u16string> ids;
  for (; !q.Eof(); q.Next()) ids.push_back(q.Fields(0).AsString());
  return ids;
}

void Exec(core::db::TADOConnection& con, const char16_t* sql) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(&con);
  q.SetSQL(sql);
  q.ExecSQL();
}

// The files of a folder whose names match.
std::vector<std::string> FilesLike(const fs::path& folder, const std::string& pattern) {
  std::vector<std::string> names;
  const std::regex re(pattern);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, re)) names.push_back(name);
  }
  return names;
}

class DatabaseToolsTest : public ProgramFolderTest {
 protected:
  DatabaseToolsTest() {
    fs::create_directories(root_ / "backups");
  }
  ~DatabaseToolsTest() override {
    delete frmMainForm;
    // A restore that ends the program leaves its quit message on this
    // thread's queue; the next test starts without it.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    std::error_code ignored;
    fs::remove_all(root_ / "backups", ignored);
  }
  TfrmMainForm* Create() {
    form_ = frmMainForm = app_->CreateForm<TfrmMainForm>();
    core::gParam.LoginID = u"demo";
    core::gParam.AccountPwd = u"demo123";
    core::gParam.Online = true;
    boxes_.emplace();
    return form_;
  }
  fs::path Live() const { return root_ / "database" / "data.mdb"; }
  // The live file as the program writes its name.
  std::wstring LiveAsWritten() const { return base::text::ToWide(core::db::DatabaseFileName(shared::ProgramDir())); }
  fs::path Backups() const { return root_ / "backups"; }
  std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& call : boxes_->Calls()) texts.push_back(call.Text);
    return texts;
  }
  void AddRow(const char16_t* loginId) {
    core::db::TADOQuery q(nullptr);
    q.SetConnection(shared::Database());
    q.SetSQL(u"insert into subaccount (parentid, loginid) values ('demo', :p)");
    q.ParamByName(u"p").SetAsString(loginId);
    q.ExecSQL();
  }

  TfrmMainForm* form_ = nullptr;
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(DatabaseToolsTest, EveryToolIsLiveExceptTheHiddenMenu) {
  Create();
  for (ui::TMenuItem* item : {form_->N26, form_->N27, form_->N22, form_->N21, form_->N18})
    EXPECT_TRUE(item->Enabled()) << base::text::Utf8FromWide(item->Caption());
  for (ui::TAction* action : {form_->actBalance, form_->actUpdate, form_->actAccountManage, form_->actChargeUp})
    EXPECT_TRUE(action->Enabled()) << base::text::Utf8FromWide(action->Caption());
  EXPECT_FALSE(form_->N20->Visible());
}

// Each typed name is expected to come back as the file named in the second field. The extension
// check ignores case, and any other ending gets ".mdb" appended, so "other.db" becomes
// "other.db.mdb".
TEST_F(DatabaseToolsTest, ABackupNameGetsMdbUnlessItEndsWithItInAnyCase) {
  Create();
  AddRow(u"b1");
  const struct {
    const wchar_t* typed;
    const char* file;
  } cases[] = {{L"plain", "plain.mdb"}, {L"upper.MDB", "upper.MDB"}, {L"mixed.mDb", "mixed.mDb"},
               {L"other.db", "other.db.mdb"}};
  for (const auto& c : cases) {
    // A fresh box script for each case, so BoxTexts() holds only the boxes of this click.
    boxes_.emplace();
    // The dialog script answers the next file dialog with the path given to Answer; it is declared
    // inside the loop so each case has its own.
    ui::TFileDialogScript dialog;
    dialog.Answer((Backups() / c.typed).wstring());
    form_->N26->Click();
    ASSERT_EQ(dialog.Calls().size(), 1u);
    EXPECT_TRUE(dialog.Calls()[0].Save);
    EXPECT_EQ(dialog.Calls()[0].Filter, L"Access(*.mdb)|*.mdb");
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"数据库备份成功!"})) << c.file;
    // The file name is used as a regex, where its dot matches any character. Exactly one match
    // still proves that the file exists under that spelling.
    EXPECT_EQ(FilesLike(Backups(), std::string(c.file)).size(), 1u) << c.file;
    // The backup is opened on its own connection, which shows that it is a whole database holding
    // the row added before the click.
    EXPECT_EQ(LoginIds(Backups() / c.file), (std::vector<std::u16string>{u"b1"})) << c.file;
  }
  // The four backups must be the only entries in the folder, so a temporary file left by the copy
  // would fail here.
  EXPECT_EQ(FilesLike(Backups(), ".*").size(), 4u) << "no other file, no temporary left";
  // Cancel: nothing.
  boxes_.emplace();
  // This script gets no Answer, which the test treats as the user cancelling; neither a box nor a
  // file may follow.
  ui::TFileDialogScript cancelled;
  form_->N26->Click();
  EXPECT_TRUE(BoxTexts().empty());
}

// Six spellings of the same live file, each of which must be refused with the same warning box.
TEST_F(DatabaseToolsTest, TheLiveFileIsRefusedAsBackupTargetHoweverItIsWritten) {
  Create();
  const std::string before = Bytes(Live());
  std::wstring upper = LiveAsWritten();
  // Upper-casing the whole path checks that the comparison with the live file ignores case, as
  // Windows file names do.
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  std::wstring slashes = LiveAsWritten();
  for (wchar_t& c : slashes)
    if (c == L'\\') c = L'/';
  const std::wstring full = fs::absolute(Live()).wstring();
  const struct {
    const char* what;
    std::wstring name;
  } cases[] = {
      {"as the program writes it", LiveAsWritten()},
      {"as a full path", full},
      {"in capitals", upper},
      {"with forward slashes", slashes},
      {"through another folder and ..", (root_ / "backups" / ".." / "database" / "data.mdb").wstring()},
      {"without its extension", (root_ / "database" / "data").wstring()},
  };
  for (const auto& c : cases) {
    boxes_.emplace();
    ui::TFileDialogScript dialog;
    dialog.Answer(c.name);
    form_->N26->Click();
    // Exactly one box per attempt: the refusal, and no success box after it.
    ASSERT_EQ(boxes_->Calls().size(), 1u) << c.what;
    EXPECT_EQ(boxes_->Calls()[0].Text, L"您不能把数据库文件作为备份目标文件!") << c.what;
    EXPECT_EQ(boxes_->Calls()[0].Caption, L"提示") << c.what;
    EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING)) << c.what;
  }
  // The live file's bytes are compared whole, so any write to it during the refused attempts would
  // fail here.
  EXPECT_EQ(Bytes(Live()), before);
  // Only the live file may sit in its folder, which rules out a temporary or partial copy being
  // left beside it.
  EXPECT_EQ(FilesLike(Live().parent_path(), ".*").size(), 1u) << "nothing written beside the live file";
}

// A writer keeps committing rows on another thread while four backups are taken. Each backup must
// open and hold a whole number of batches.
TEST_F(DatabaseToolsTest, ABackupTakenWhileRowsAreWrittenOpensAndHoldsEveryCommittedRow) {
  Create();
  constexpr int kBatch = 50;
  testing_db::BatchWriter writer(base::text::ToUtf8(Live().u16string()), kBatch, 100000);
  while (writer.Committed() < 2 * kBatch) Sleep(1);
  for (int round = 0; round < 4; ++round) {
    // Taken before the click: every row committed by then must be in the backup, hence the
    // ASSERT_GE below.
    const int before = writer.Committed();
    const fs::path target = Backups() / ("during" + std::to_string(round) + ".mdb");
    boxes_.emplace();
    ui::TFileDialogScript dialog;
    dialog.Answer(target.wstring());
    form_->N26->Click();
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"数据库备份成功!"})) << round;
    std::vector<std::u16string> ids;
    ASSERT_NO_THROW(ids = LoginIds(target)) << "round " << round;
    ASSERT_GE(static_cast<int>(ids.size()), before) << "round " << round;
    // Rows arrive in transactions of kBatch. A count such as 137 with a batch of 50 would mean a
    // transaction was split by the copy.
    EXPECT_EQ(ids.size() % kBatch, 0u) << "round " << round << ": a transaction was copied in part";
    // The ids must run "1", "2", … with no gap. Together with the count check, this means the copy
    // is a prefix of the committed batches.
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(ids[i], base::text::Decimal(static_cast<long long>(i + 1))) << "round " << round;
  }
  // Stop the writer thread before the fixture removes the folders it writes into.
  writer.Stop();
}

// A backup whose target folder does not exist fails: the menu item says why
// in the warning box, the hidden variant says only that it failed, in a plain
// box with the information icon.
TEST_F(DatabaseToolsTest, AFailedBackupIsToldInTheBoxOfItsVariant) {
  // Both variants are pointed at a folder that does not exist. The hidden one is reached through
  // its click handler directly, since its menu entry is not visible.
  Create();
  const struct {
    const char* what;
    bool hidden;
    const wchar_t* textStart;
    const wchar_t* caption;
    UINT icon;
  } cases[] = {
      {"menu item", false, L"数据库备份失败，原因是", L"警示", MB_ICONWARNING},
      {"hidden variant", true, L"数据库备份失败!", L"提示", MB_ICONINFORMATION},
  };
  for (const auto& c : cases) {
    boxes_.emplace();
    ui::TFileDialogScript dialog;
    dialog.Answer((Backups() / "no such folder" / "copy.mdb").wstring());
    if (c.hidden)
      form_->N23Click(nullptr);
    else
      form_->N26->Click();
    ASSERT_EQ(boxes_->Calls().size(), 1u) << c.what;
    // rfind(prefix, 0) == 0 is the starts-with test: the text must begin with the variant's
    // prefix.
    EXPECT_EQ(boxes_->Calls()[0].Text.rfind(c.textStart, 0), 0u) << c.what;
    if (c.hidden)
      EXPECT_EQ(boxes_->Calls()[0].Text, c.textStart) << "nothing added to the plain text";
    else
      EXPECT_GT(boxes_->Calls()[0].Text.size(), std::wstring(c.textStart).size()) << "the reason follows";
    EXPECT_EQ(boxes_->Calls()[0].Caption, c.caption) << c.what;
    EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, c.icon) << c.what;
    // A failed backup must not create the target folder on its way to failing.
    EXPECT_FALSE(fs::exists(Backups() / "no such folder")) << c.what;
  }
}

// A restore makes a safety copy beside the chosen file and another beside the live file, both
// stamped with the same moment. It then puts the chosen database in place and ends the program.
TEST_F(DatabaseToolsTest, ARestoreKeepsSafetyCopiesReplacesTheDatabaseAndEndsTheProgram) {
  Create();
  AddRow(u"current");
  const fs::path chosen = Backups() / "old.mdb";
  // A fresh database of the delivered shape, given one row so that the restored contents can be
  // told apart from the live ones.
  core::db::CreateDeliveredDatabase(chosen.u16string());
  {
    // The connection lives only in this block, so it is destroyed before the restore touches the
    // file.
    core::db::TADOConnection con(nullptr);
    con.Open(chosen.u16string());
    Exec(con, u"insert into subaccount (parentid, loginid) values ('demo', 'restored')");
  }
  // The scripted box answers IDYES to the confirmation, which lets the restore go ahead.
  boxes_.emplace(std::vector<int>{IDYES});
  ui::TFileDialogScript dialog;
  dialog.Answer((Backups() / "old").wstring());  // ".mdb" is added
  form_->N27->Click();
  ASSERT_EQ(dialog.Calls().size(), 1u);
  EXPECT_FALSE(dialog.Calls()[0].Save);
  EXPECT_EQ(dialog.Calls()[0].Filter, L"Access(*.mdb)|*.mdb");
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"是否用这个数据库覆盖现有数据库?",
                                                   L"数据库恢复成功,系统将关闭本系统,请您重新打开!"}));
  // The safety copy beside the chosen file, named after it, and one beside the live file.
  const std::vector<std::string> besideChosen = FilesLike(Backups(), R"(old\.mdb\d{14}\.bak)");
  ASSERT_EQ(besideChosen.size(), 1u);
  // That copy holds the live database as it was ("current"), not the chosen file's contents.
  EXPECT_EQ(LoginIds(Backups() / besideChosen[0]), (std::vector<std::u16string>{u"current"}));
  const std::vector<std::string> besideLive = FilesLike(Live().parent_path(), R"(data\.mdb\d{14}\.bak)");
  ASSERT_EQ(besideLive.size(), 1u);
  // Cutting "data.mdb" (8 characters) and "old.mdb" (7) leaves the stamp and ".bak" of each, which
  // must be equal.
  EXPECT_EQ(besideLive[0].substr(8), besideChosen[0].substr(7)) << "one moment for both";
  // The live folder holds only the restored file and its safety copy.
  EXPECT_EQ(FilesLike(Live().parent_path(), ".*").size(), 2u) << "no temporary file left";
  // The live database is the chosen one, open again, and the program ends.
  ASSERT_NE(shared::Database(), nullptr);
  EXPECT_EQ(LoginIds(Live()), (std::vector<std::u16string>{u"restored"}));
  // After a successful restore the application is asked to terminate, and the test checks that
  // flag.
  EXPECT_TRUE(app_->Terminated());
}

// A file that is no whole database of this program, or the live file itself,
// is refused with the reason; the database is untouched and stays open.
TEST_F(DatabaseToolsTest, ARestoreOfAnUnusableFileIsRefusedWithTheDatabaseUntouched) {
  // Three unusable choices: a text file with an .mdb name, a real database with one page
  // overwritten, and the live file spelled in capitals.
  Create();
  AddRow(u"current");
  const fs::path text = Backups() / "notes.mdb";
  std::ofstream(text, std::ios::binary) << "这只是一个改了名字的文本文件。\r\n";
  // A good backup with one page of its accounts overwritten.
  const fs::path damaged = Backups() / "damaged.mdb";
  core::db::CreateDeliveredDatabase(damaged.u16string());
  {
    core::db::TADOConnection con(nullptr);
    con.Open(damaged.u16string());
    // Three thousand rows spread the table over many pages, so the page overwritten below lands
    // inside table data.
    Exec(con,
         u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
         u" INSERT INTO subaccount (parentid, loginid) SELECT 'demo', 'r' || i FROM n");
  }
  {
    std::string bytes = Bytes(damaged);
    // The page size is read from bytes 16 and 17 of the file header, big-endian, as the SQLite
    // file format stores it.
    const std::size_t page = (static_cast<unsigned char>(bytes.at(16)) << 8) | static_cast<unsigned char>(bytes.at(17));
    // The page nearest the middle is overwritten with 0x5a bytes. For example, a 40960-byte file
    // with 4096-byte pages loses its page at offset 20480.
    bytes.replace((bytes.size() / page / 2) * page, page, std::string(page, '\x5a'));
    std::ofstream(damaged, std::ios::binary) << bytes;
  }
  std::wstring upper = LiveAsWritten();
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  const struct {
    const char* what;
    std::wstring file;
    const wchar_t* start;
    const wchar_t* named;
  } cases[] = {
      {"a text file named .mdb", text.wstring(), L"所选文件不是本系统可用的数据库，不能用来恢复，现有数据库没有改动。",
       L"notes.mdb"},
      {"a backup with a damaged page", damaged.wstring(), L"所选文件", L"damaged.mdb"},
      {"the live file in capitals", upper, L"所选的文件", L"DATA.MDB"},
  };
  for (const auto& c : cases) {
    // Taken per case, so each refusal is checked against the bytes the live file had just before
    // its click.
    const std::string before = Bytes(Live());
    boxes_.emplace(std::vector<int>{IDYES});
    ui::TFileDialogScript dialog;
    dialog.Answer(c.file);
    form_->N27->Click();
    ASSERT_EQ(BoxTexts().size(), 2u) << c.what;
    EXPECT_EQ(BoxTexts()[0], L"是否用这个数据库覆盖现有数据库?");
    EXPECT_EQ(BoxTexts()[1].rfind(c.start, 0), 0u) << c.what << ": " << base::text::Utf8FromWide(BoxTexts()[1]);
    EXPECT_EQ(BoxTexts()[1].find(L"成功"), std::wstring::npos) << c.what;
    EXPECT_EQ(boxes_->Calls()[1].Caption, L"警示");
    // The box names the chosen file. For the capitals case that is "DATA.MDB", as the user typed
    // it.
    EXPECT_NE(BoxTexts()[1].find(c.named), std::wstring::npos) << c.what << ": the chosen file is named";
    EXPECT_TRUE(Bytes(Live()) == before) << c.what << ": the live file was changed";
    // Refusals happen before any safety copy: no .bak appears beside the chosen files.
    EXPECT_TRUE(FilesLike(Backups(), R"(.*\.bak)").empty()) << c.what << ": nothing touched";
    EXPECT_EQ(FilesLike(Live().parent_path(), ".*").size(), 1u) << c.what;
    ASSERT_NE(shared::Database(), nullptr) << c.what << ": the database stays open";
    EXPECT_FALSE(app_->Terminated()) << c.what;
  }
  // The refusals must leave the shared connection usable: a new row goes in and reads back after
  // the old one.
  AddRow(u"after");
  EXPECT_EQ(LoginIds(Live()), (std::vector<std::u16string>{u"current", u"after"}));
  // The box script still holds the last case's boxes, so this checks the text shown for the live
  // file.
  EXPECT_NE(BoxTexts()[1].find(L"正在使用"), std::wstring::npos) << "the live file is told as such";
}

// The live file is kept, and open again, when the safety copy cannot be made
// or the live file cannot be replaced.
TEST_F(DatabaseToolsTest, AFailedRestoreLeavesTheLiveFileAndReopensIt) {
  // A restore that cannot make its safety copy, or cannot replace the live file, must leave the
  // live file as it was, reopen it and keep running.
  Create();
  AddRow(u"current");
  const fs::path chosen = Backups() / "old.mdb";
  core::db::CreateDeliveredDatabase(chosen.u16string());
  // The fixed clock makes the safety copy's stamped name known in advance, which is the name the
  // first case blocks.
  const ui::TClockOverride clock({2026, 3, 4, 5, 6, 7, 0});
  const struct {
    const char* what;
    std::function<void()> block, unblock;
    std::wstring message;
    std::wstring step;  // what the box names as the step that failed
  } cases[] = {
      {"the safety copy beside the live file cannot be written",
       [&] { fs::create_directory(Live().parent_path() / "data.mdb20260304050607.bak"); },
       [&] { fs::remove(Live().parent_path() / "data.mdb20260304050607.bak"); },
       L"在恢复数据库前，备份当前数据库失败!", L"data.mdb20260304050607.bak"},
      {"the live file is held by another program",
       [&] {
         // The live file is opened without FILE_SHARE_DELETE, which on Windows keeps other handles
         // from deleting or renaming it while this handle is open.
         held_ = CreateFileW(Live().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
         ASSERT_NE(held_, INVALID_HANDLE_VALUE);
       },
       [&] { CloseHandle(held_); },
       L"数据库恢复失败,数据库文件正被其他程序使用", L"数据库文件"},
  };
  for (const auto& c : cases) {
    c.block();
    const std::string before = Bytes(Live());
    boxes_.emplace(std::vector<int>{IDYES});
    ui::TFileDialogScript dialog;
    dialog.Answer(chosen.wstring());
    form_->N27->Click();
    // The box says what went wrong, not a guess.
    ASSERT_EQ(BoxTexts().size(), 2u) << c.what;
    EXPECT_EQ(BoxTexts()[0], L"是否用这个数据库覆盖现有数据库?");
    EXPECT_EQ(BoxTexts()[1].rfind(c.message, 0), 0u) << c.what << ": " << base::text::Utf8FromWide(BoxTexts()[1]);
    EXPECT_NE(BoxTexts()[1].find(c.step), std::wstring::npos) << c.what << ": " << base::text::Utf8FromWide(BoxTexts()[1]);
    // The failure text must not put the blame on a read-only file, which neither case involves.
    EXPECT_EQ(BoxTexts()[1].find(L"只读"), std::wstring::npos) << c.what;
    EXPECT_EQ(Bytes(Live()), before) << c.what;
    ASSERT_NE(shared::Database(), nullptr) << c.what << ": the connection is open again";
    EXPECT_FALSE(app_->Terminated()) << c.what;
    // The block is removed before files are counted, so the blocking directory is not counted as a
    // leftover.
    c.unblock();
    // Only "data.mdb" may match: neither a ".restore" nor a ".part" file may be left beside it.
    EXPECT_EQ(FilesLike(Live().parent_path(), R"(data\.mdb(\.restore|\.part)?)").size(), 1u) << c.what << ": no temporary";
    // Safety copies from this case are removed, so the next case starts from the same folder.
    for (const std::string& bak : FilesLike(Live().parent_path(), R"(.*\.bak)")) fs::remove(Live().parent_path() / bak);
  }
  // After both failures the shared connection still takes new rows after the old one.
  AddRow(u"after");
  EXPECT_EQ(LoginIds(Live()), (std::vector<std::u16string>{u"current", u"after"}));
}

// A file chosen where nothing may be written (a CD, a write-protected stick,
// a read-only share; here a read-only mount laid by read_only_folder.sh) is
// restored: the safety copy is kept beside the live file only, and the box
// says where it is.
TEST_F(DatabaseToolsTest, ARestoreFromAFolderThatCannotBeWrittenKeepsTheSafetyCopyBesideTheLiveFileAndSaysWhere) {
  // The view folder is expected to be a read-only mount of the source folder. The file is written
  // through source and chosen through view.
  const fs::path source = root_ / "read-only" / "source";
  const fs::path view = root_ / "read-only" / "view";
  // Any old.mdb left from an earlier run is removed before a fresh one is made.
  fs::remove(source / "old.mdb");
  core::db::CreateDeliveredDatabase((source / "old.mdb").u16string());
  {
    core::db::TADOConnection con(nullptr);
    con.Open((source / "old.mdb").u16string());
    Exec(con, u"insert into subaccount (parentid, loginid) values ('demo', 'restored')");
  }
  // The file made in source must show through view, which confirms the mount is in place.
  ASSERT_TRUE(fs::exists(view / "old.mdb")) << "the read-only view of the folder is missing (it is mounted by ctest)";
  {
    // Opening a file for writing in view must fail; otherwise the test would not be restoring from
    // an unwritable folder.
    std::ofstream probe(view / "probe.txt");
    ASSERT_FALSE(probe.is_open()) << "the folder can be written";
  }
  const std::string chosenBefore = Bytes(view / "old.mdb");
  // The form is created only after the source file is ready, so the live database is not open
  // while the setup runs.
  Create();
  AddRow(u"current");
  const ui::TClockOverride clock({2026, 3, 4, 5, 6, 7, 0});
  boxes_.emplace(std::vector<int>{IDYES});
  ui::TFileDialogScript dialog;
  dialog.Answer((view / "old.mdb").wstring());
  form_->N27->Click();
  ASSERT_EQ(BoxTexts().size(), 2u);
  const std::wstring told = BoxTexts()[1];
  EXPECT_EQ(told.rfind(L"数据库恢复成功,系统将关闭本系统,请您重新打开!", 0), 0u) << base::text::Utf8FromWide(told);
  const fs::path kept = Live().parent_path() / "data.mdb20260304050607.bak";
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(LoginIds(kept), (std::vector<std::u16string>{u"current"}));
  // The box must name the safety copy's full path, written as lexically_normal writes it.
  EXPECT_NE(told.find(kept.lexically_normal().wstring()), std::wstring::npos)
      << "the box says where the safety copy is: " << base::text::Utf8FromWide(told);
  // Source holds only old.mdb, so nothing was written beside the chosen file through the mount.
  EXPECT_EQ(FilesLike(source, ".*"), (std::vector<std::string>{"old.mdb"})) << "nothing written beside the chosen file";
  EXPECT_EQ(Bytes(view / "old.mdb"), chosenBefore);
  ASSERT_NE(shared::Database(), nullptr);
  EXPECT_EQ(LoginIds(Live()), (std::vector<std::u16string>{u"restored"}));
  EXPECT_TRUE(app_->Terminated());
}

// The hidden backup and restore are reached through their click handlers, and both use information
// boxes.
TEST_F(DatabaseToolsTest, TheHiddenVariantsUsePlainBoxesAndKeepTheSafetyCopyBesideTheLiveFile) {
  Create();
  AddRow(u"current");
  {
    ui::TFileDialogScript dialog;
    // Typed without an extension; the next line expects the backup as "hidden.mdb".
    dialog.Answer((Backups() / "hidden").wstring());
    form_->N23Click(nullptr);
    EXPECT_TRUE(fs::exists(Backups() / "hidden.mdb"));
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_EQ(boxes_->Calls()[0].Text, L"数据库备份成功!");
    EXPECT_EQ(boxes_->Calls()[0].Caption, L"提示");
    EXPECT_EQ(boxes_->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  // IDYES answers the restore's confirmation box.
  boxes_.emplace(std::vector<int>{IDYES});
  {
    ui::TFileDialogScript dialog;
    dialog.Answer((Backups() / "hidden.mdb").wstring());
    form_->N24Click(nullptr);
  }
  ASSERT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"是否用这个数据库覆盖现有数据库?");
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"提示");
  // Only the icon and button-type bits are compared, so any other flags on the box do not matter.
  EXPECT_EQ(boxes_->Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONINFORMATION | MB_YESNO));
  EXPECT_EQ(boxes_->Calls()[1].Text, L"数据库恢复成功,稍后系统将自动关闭,请您重新打开!");
  // This restore keeps its only safety copy beside the live file; the backups folder stays free of
  // .bak files.
  EXPECT_EQ(FilesLike(Live().parent_path(), R"(data\.mdb\d{14}\.bak)").size(), 1u);
  EXPECT_TRUE(FilesLike(Backups(), R"(.*\.bak)").empty());
  EXPECT_TRUE(app_->Terminated());
}

// Compact and repair rewrites the database without the room deleted rows
// left, keeps every row, and says so; when it cannot, it says why and the
// database goes on as before.
TEST_F(DatabaseToolsTest, CompactingShrinksTheDatabaseOrSaysWhyNot) {
  // Compaction is tried twice: first while another connection holds a read transaction, when it
  // must fail and leave the file's size unchanged, then with no reader, when it must shrink the
  // file.
  Create();
  core::db::TADOConnection* con = shared::Database();
  ASSERT_NE(con, nullptr);
  // Each row carries 200 hex characters, from 100 random bytes, so 3000 of them make the file grow
  // by far more than one row's worth.
  Exec(*con,
       u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
       u" INSERT INTO subaccount (parentid, loginid) SELECT 'demo', 'gone' || hex(randomblob(100)) FROM n");
  // The deleted rows leave free pages in the file, which only a rewrite gives back.
  Exec(*con, u"DELETE FROM subaccount");
  AddRow(u"kept");
  const auto before = fs::file_size(Live());

  // Another program reading the database keeps it from being rewritten.
  sqlite3* reader = nullptr;
  // A second connection opened straight through the SQLite library, outside the program's
  // connection.
  ASSERT_EQ(sqlite3_open(Live().string().c_str(), &reader), SQLITE_OK);
  // The read transaction stays open across the click, and is only ended after it by the COMMIT.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM subaccount;", nullptr, nullptr, nullptr), SQLITE_OK);
  form_->N25Click(nullptr);
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind(L"压缩/修复失败", 0), 0u) << base::text::Utf8FromWide(BoxTexts()[0]);
  EXPECT_NE(BoxTexts()[0].find(L"其他程序"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
  EXPECT_EQ(fs::file_size(Live()), before);

  boxes_.emplace();
  form_->N25Click(nullptr);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind(L"压缩/修复完毕！", 0), 0u) << base::text::Utf8FromWide(BoxTexts()[0]);
  const auto after = fs::file_size(Live());
  // The file must end up less than a quarter of its size before compaction.
  EXPECT_LT(after * 4, before) << "the room of the deleted rows is given back";
  // The sizes before and after, in KB, are told.
  EXPECT_NE(BoxTexts()[0].find(std::to_wstring(before / 1024) + L" KB"), std::wstring::npos)
      << base::text::Utf8FromWide(BoxTexts()[0]);
  EXPECT_NE(BoxTexts()[0].find(std::to_wstring(after / 1024) + L" KB"), std::wstring::npos)
      << base::text::Utf8FromWide(BoxTexts()[0]);
  // The database must be open again after compaction and must keep the row that was there.
  ASSERT_NE(shared::Database(), nullptr);
  AddRow(u"after");
  EXPECT_EQ(LoginIds(Live()), (std::vector<std::u16string>{u"kept", u"after"}));
}

TEST_F(DatabaseToolsTest, AnUnknownSkinIndexChecksNoItemAndRunsUnskinned) {
  // An index matching none of the four items leaves every item unchecked and the skin inactive.
  WriteConfig(u"[SKINFACE]\r\niFaceIndex=7\r\n");
  Create();
  for (ui::TMenuItem* face : {form_->N5, form_->N6, form_->N7, form_->N8})
    EXPECT_FALSE(face->Checked()) << base::text::Utf8FromWide(face->Caption());
  EXPECT_FALSE(form_->SkinData->Active());
  // Choosing one stores it.
  form_->N6->Click();
  // The click must store its index, "1", back into the configuration file.
  EXPECT_EQ(core::IniReadString(config_, u"SKINFACE", u"iFaceIndex"), u"1");
}

// Each case gets its own configuration and form: the stored signature is read when the form is
// created and shown.
TEST_F(DatabaseToolsTest, TheSignatureIsRewrittenEvenWhenTheInputIsCancelled) {
  const struct {
    const char* what;
    std::u16string config;
    std::optional<std::wstring> answer;
    std::wstring shown, stored;
  } cases[] = {
      {"cancelled", u"[SMS]\r\nSMSSIGN=【旧签名】\r\nUseSMSSIGN=1\r\n", std::nullopt, L"【旧签名】", L"【旧签名】"},
      {"cancelled without one", u"[SMS]\r\nUseSMSSIGN=1\r\n", std::nullopt, L"", L""},
      {"typed", u"[SMS]\r\nSMSSIGN=【旧签名】\r\nUseSMSSIGN=1\r\n", std::wstring(L"新签名"), L"【旧签名】", L"新签名"},
  };
  for (const auto& c : cases) {
    WriteConfig(c.config);
    Create();
    // Showing the form creates the send page, which starts with the stored signature.
    form_->Show();  // the send page comes up with the stored signature
    ASSERT_NE(messaging::frmSendSMS, nullptr);
    // A nullopt answer makes the input box return as cancelled.
    ui::TAskTextScript input({c.answer});
    form_->N22->Click();
    ASSERT_EQ(input.Calls().size(), 1u) << c.what;
    EXPECT_EQ(input.Calls()[0].Caption, L"修改短信签名");
    EXPECT_EQ(input.Calls()[0].Prompt, L"请输入新短信签名");
    EXPECT_EQ(input.Calls()[0].Default, c.shown) << c.what;
    const std::u16string config = ReadConfig();
    // Even on cancel the key is written, with the signature that was already stored.
    EXPECT_NE(config.find(u"SMSSIGN=" + base::text::FromWide(c.stored) + u"\r\n"), std::u16string::npos)
        << c.what << ": the key is written";
    EXPECT_EQ(messaging::frmSendSMS->lblSign->Caption(), c.stored) << c.what;
    // SignLength counts wide characters of the signature, and is 0 when there is none.
    EXPECT_EQ(messaging::frmSendSMS->SignLength, static_cast<int>(c.stored.size())) << c.what;
    // The form is deleted and form_ cleared, so the next case's Create builds a new one.
    delete frmMainForm;
    form_ = nullptr;
  }
}

TEST_F(DatabaseToolsTest, TheBalanceAndItsFailureWithTheServicesReason) {
  Create();
  form_->actBalance->Execute();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"您的帐户余额为:100条"}));
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"信息");

  boxes_.emplace();
  // A canned reply of the form "code,reason" fails the query, and the box shows the reason on a
  // new line.
  Canned("AccountBalance", "1,用户名或密码错误");
  form_->actBalance->Execute();
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"查询失败!\r\n用户名或密码错误"}));

  boxes_.emplace();
  // With the service answering HTTP 500, the box begins with the failure line and names the HTTP
  // status.
  standin_.Control("fault?mode=http500");
  form_->actBalance->Execute();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind(L"查询失败!\r\n", 0), 0u);
  EXPECT_NE(BoxTexts()[0].find(L"HTTP 500"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
}

// SMSUpdate.exe beside the program while alive.
struct Updater {
  // A two-byte file starting with "MZ" only has to exist beside the program; the shell call is
  // scripted and does not run it.
  Updater() { std::ofstream(file, std::ios::binary) << "MZ"; }
  ~Updater() {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
  // Declared as a member initialiser, so the path is set before the constructor body writes the
  // file.
  const fs::path file = shared::ProgramPath(u"SMSUpdate.exe");
};

TEST_F(DatabaseToolsTest, TheUpgradeStartsTheUpdaterOnlyWhenANewerVersionExists) {
  Create();
  // With no canned GetNewVersion reply, version 1.0 counts as current, and the shell must not be
  // called.
  core::gParam.Version = u"1.0";
  {
    ui::TShellScript shell;
    form_->actUpdate->Execute();
    EXPECT_TRUE(shell.Calls().empty());
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"没有可供下载的新版本软件！"}));
  }
  boxes_.emplace();
  Canned("GetNewVersion", "2.0");
  {
    const Updater updater;
    ui::TShellScript shell;
    form_->actUpdate->Execute();
    ASSERT_EQ(shell.Calls().size(), 1u);
    // ProgramDir is joined directly to the file name, so it is expected to end with a separator.
    EXPECT_EQ(shell.Calls()[0].File, base::text::ToWide(shared::ProgramDir()) + L"SMSUpdate.exe");
    EXPECT_EQ(shell.Calls()[0].Parameters, L"");
    EXPECT_FALSE(shell.Calls()[0].Maximized);
    EXPECT_TRUE(BoxTexts().empty());
    // Starting the updater must not end the program.
    EXPECT_FALSE(app_->Terminated()) << "the program keeps running";
  }
  boxes_.emplace();
  standin_.Control("fault?mode=http500");
  {
    ui::TShellScript shell;
    form_->actUpdate->Execute();
    EXPECT_TRUE(shell.Calls().empty());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find(L"HTTP 500"), std::wstring::npos) << base::text::Utf8FromWide(BoxTexts()[0]);
  }
}

// A newer version with the updater missing from the program folder, or not
// starting: the user is told so, with the updater's path, instead of
// nothing happening.
TEST_F(DatabaseToolsTest, AnUpdaterMissingOrNotStartingIsToldWithItsPath) {
  // Each case offers version 2.0 against 1.0, so an upgrade is due every time.
  Create();
  core::gParam.Version = u"1.0";
  Canned("GetNewVersion", "2.0");
  const std::wstring path = base::text::ToWide(shared::ProgramDir()) + L"SMSUpdate.exe";
  const struct {
    const char* what;
    bool present;
    bool starts;
    std::size_t shellCalls;
    const wchar_t* says;
  } cases[] = {
      {"not beside the program", false, true, 0, L"没有升级程序"},
      {"beside it, but the shell refuses it", true, false, 1, L"升级程序无法启动"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.emplace();
    std::optional<Updater> updater;
    if (c.present) updater.emplace();
    // The script's flag says whether the shell reports the start as succeeding; false makes the
    // launch fail.
    ui::TShellScript shell(c.starts);
    form_->actUpdate->Execute();
    // Zero calls when the file is absent: the updater is looked for before the shell is asked to
    // start it.
    EXPECT_EQ(shell.Calls().size(), c.shellCalls);
    ASSERT_EQ(BoxTexts().size(), 1u);
    const std::wstring& text = BoxTexts()[0];
    EXPECT_EQ(boxes_->Calls()[0].Caption, L"警示");
    EXPECT_NE(text.find(L"新版本"), std::wstring::npos) << base::text::Utf8FromWide(text);
    EXPECT_NE(text.find(c.says), std::wstring::npos) << base::text::Utf8FromWide(text);
    // Both failure texts must carry the updater's full path, built the same way the upgrade builds
    // it.
    EXPECT_NE(text.find(path), std::wstring::npos) << base::text::Utf8FromWide(text);
    EXPECT_FALSE(app_->Terminated());
  }
}

}  // namespace
}  // namespace mainwindow
