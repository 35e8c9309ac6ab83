// The default-layout import of 65,000 contacts from a workbook file against
// its anchor: the same file read through the same workbook reader and the
// same rows stored by the plain C API as tightly as it can be written (one
// transaction, one prepared statement, every text bound in place, the same
// table of the delivered file with its indexes and date checks). Both times
// cover opening the workbook, reading every row and the commit; neither
// covers making the file or the fresh database.
//
// The sheet is written once by our own writer: the fourteen columns of the
// layout, 组名 naming one of four groups, the birthday as a date text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "benchsupport/fresh_database.h"
#include "benchsupport/table_rows.h"
#include "core/addressbook/default_import.h"
#include "core/addressbook/group_store.h"
#include "core/addressbook/group_tokens.h"
#include "core/carrier/carrier.h"
#include "core/db/connection.h"
#include "core/workbook/xls_files.h"
#include "core/workbook/xls_reader.h"

namespace {

namespace fs = std::filesystem;
using bench_support::FreshDatabase;

constexpr int kRows = 65000;
const char16_t* const kGroups[] = {u"朋友", u"同事", u"VIP客户", u"新客户"};

std::u16string Text(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class SheetFile {
 public:
  explicit SheetFile(int rows) {
    dir_ = fs::temp_directory_path() /
           ("sms-import-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
    core::workbook::TSheetModel model;
    using core::workbook::TCellValue;
    std::vector<TCellValue> head;
    for (const char16_t* h : {u"姓名", u"组名", u"性别", u"生日", u"手机号", u"职位", u"地址", u"邮编", u"公司", u"爱好",
                              u"籍贯", u"备注3", u"备注4", u"备注5"})
      head.push_back(std::u16string(h));
    model.Rows.push_back(head);
    for (int r = 0; r < rows; ++r) {
      const std::u16string n = Text(std::to_string(r));
      model.Rows.push_back({u"客户" + n, std::u16string(kGroups[r % 4]), std::u16string(r % 2 ? u"男" : u"女"),
                            Text("19" + std::to_string(60 + r % 40) + "-0" + std::to_string(1 + r % 9) + "-1" +
                                 std::to_string(r % 10)),
                            Text(std::to_string(13800000000LL + r)), std::u16string(u"经理"),
                            u"北京市朝阳区某路" + n + u"号", std::u16string(u"100000"), std::u16string(u"某某酒店管理有限公司"),
                            std::u16string(u"游泳"), std::u16string(u"北京"), std::u16string(), std::u16string(),
                            std::u16string()});
    }
    file_ = dir_ / "contacts.xls";
    std::ofstream(file_, std::ios::binary) << core::workbook::XlsFileBytes(model);
  }
  ~SheetFile() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& File() const { return file_; }

 private:
  fs::path dir_, file_;
};

class SilentReport : public core::addressbook::IImportReport {
 public:
  void Started(int) override {}
  void RowRefused(int) override {}
  bool RowDone(int, int) override { return false; }
};

// The measured code: the import as the page runs it, a group found by name
// among those known (the page walks its tree) or made.
int ImportThroughCore(core::db::TADOConnection& con, const fs::path& file) {
  auto book = core::workbook::OpenXlsWorkbook(file);
  std::map<std::u16string, int> known;
  core::addressbook::TGroupResolver groups;
  groups.SelectedGroupId = 1;
  groups.GroupIdOf = [&](const std::u16string& name) {
    const auto at = known.find(name);
    if (at != known.end()) return at->second;
    const int id = static_cast<int>(known.size()) + 1;
    core::addressbook::InsertGroup(con, id, name);
    return known[name] = id;
  };
  core::TgParams params;
  params.ChinaMobileList = u"134,135,136,137,138,139";
  SilentReport report;
  return core::addressbook::ImportDefaultSheet(
             con, *book, groups, [&](std::u16string_view n) { return core::IsValidPhoneNumber(n, params); }, report)
      .Imported;
}

void BindStatic(sqlite3_stmt* st, int index, const std::u16string& text) {
  sqlite3_bind_text16(st, index, text.data(), static_cast<int>(text.size() * 2), SQLITE_STATIC);
}

// The anchor: every cell read as text, the group made on first sight and
// its token kept, the birthday text (a date alone) given the time of day
// of the stored form, one statement stepped per row.
int ImportThroughCApi(sqlite3* h, const fs::path& file) {
  auto book = core::workbook::OpenXlsWorkbook(file);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare16_v2(h,
                       u"insert into customer(customergroupid,name,sex,birthday,mobile,fposition,address,postcode,"
                       u"company,txtuserdef1,txtuserdef2,txtuserdef3,txtuserdef4,txtuserdef5) "
                       u"values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &ins, nullptr);
  sqlite3_stmt* grp = nullptr;
  sqlite3_prepare16_v2(h, u"insert into customergroup (customergroupID,customergroupName) values (?,?)", -1, &grp,
                       nullptr);
  std::map<std::u16string, std::u16string> tokens;
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  int stored = 0;
  std::vector<std::u16string> cells(14);
  std::u16string birthday;
  for (int r = 2; r <= book->LastRow(); ++r) {
    for (int c = 0; c < 14; ++c) cells[c] = book->CellText(r, c + 1);
    if (cells[4].empty()) continue;
    auto at = tokens.find(cells[1]);
    if (at == tokens.end()) {
      const int id = static_cast<int>(tokens.size()) + 1;
      sqlite3_bind_int(grp, 1, id);
      BindStatic(grp, 2, cells[1]);
      sqlite3_step(grp);
      sqlite3_reset(grp);
      at = tokens.emplace(cells[1], core::addressbook::GroupToken(id)).first;
    }
    BindStatic(ins, 1, at->second);
    BindStatic(ins, 2, cells[0]);
    BindStatic(ins, 3, cells[2]);
    birthday = cells[3];
    birthday += u" 00:00:00";
    BindStatic(ins, 4, birthday);
    for (int c = 4; c < 14; ++c) BindStatic(ins, c + 1, cells[c]);
    if (sqlite3_step(ins) == SQLITE_DONE) ++stored;
    sqlite3_reset(ins);
  }
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(grp);
  sqlite3_finalize(ins);
  return stored;
}

// A thousand rows both ways read back the same, value for value.
bool AnchorStoresWhatTheImportStores() {
  SheetFile sheet(1000);
  FreshDatabase measured, anchor;
  core::db::TADOConnection a(nullptr), b(nullptr);
  a.Open(measured.File());
  b.Open(anchor.File());
  if (ImportThroughCore(a, sheet.File()) != 1000 || ImportThroughCApi(b.Handle(), sheet.File()) != 1000) return false;
  return bench_support::TableRows(a.Handle(), "customer") == bench_support::TableRows(b.Handle(), "customer") &&
         bench_support::TableRows(a.Handle(), "customergroup") == bench_support::TableRows(b.Handle(), "customergroup");
}

const SheetFile& Sheet() {
  static const SheetFile sheet(kRows);
  return sheet;
}

void BM_DefaultImport(benchmark::State& state) {
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    const auto start = std::chrono::steady_clock::now();
    if (ImportThroughCore(con, Sheet().File()) != kRows) state.SkipWithError("rows missing");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DefaultImportAnchor(benchmark::State& state) {
  if (!AnchorStoresWhatTheImportStores()) {
    state.SkipWithError("the anchor stores other rows than the import");
    return;
  }
  for (auto _ : state) {
    FreshDatabase fresh;
    core::db::TADOConnection con(nullptr);
    con.Open(fresh.File());
    const auto start = std::chrono::steady_clock::now();
    if (ImportThroughCApi(con.Handle(), Sheet().File()) != kRows) state.SkipWithError("rows missing");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_DefaultImportAnchor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DefaultImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
