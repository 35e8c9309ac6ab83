// The main window's database tools: a backup of the open database to a file
// the user names, a restore from one, the hidden menu's variants and the
// compaction. A backup is a consistent copy made while the program runs; a
// restore checks the chosen file whole before anything is touched, keeps a
// safety copy of the live file beside it and, where that folder can be
// written, beside the chosen file, replaces the live file in one rename and
// ends the program.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/text/datetime.h"
#include "base/text/encoding.h"
#include "core/db/connection.h"
#include "core/db/data_module.h"
#include "core/db/database_compact.h"
#include "core/db/database_copy.h"
#include "core/log/log_mgr.h"
#include "mainwindow/main_form.h"
#include "shared/routines/database_guard.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/program_dir.h"
#include "ui/application.h"
#include "ui/seams/clock_datetime.h"

namespace mainwindow {

namespace {

namespace fs = std::filesystem;
using base::text::FromWide;
using base::text::ToWide;

constexpr wchar_t kFilter[] = L"Access(*.mdb)|*.mdb";
constexpr wchar_t kPlainCaption[] = L"提示";

std::wstring Reason(const std::exception& e) { return ToWide(base::text::FromUtf8(e.what())); }

void Log(std::u16string_view module, const std::wstring& text) {
  if (core::gLogMgr) core::gLogMgr->WriteLog(9, module, FromWide(text));
}

int PlainBox(const std::wstring& text, UINT flags) {
  return ui::Application ? ui::Application->MessageBox(text, kPlainCaption, flags) : IDOK;
}

// Tells the outcome of a backup or restore: the hidden menu's variants in a
// plain box with the information icon, the others in the shared warning or
// information box.
enum class TTell { Info, Warning };
void Tell(bool plainBoxes, TTell kind, const std::wstring& text) {
  if (plainBoxes)
    PlainBox(text, MB_OK | MB_ICONINFORMATION);
  else if (kind == TTell::Warning)
    shared::ShowWarning(text);
  else
    shared::ShowInfo(text);
}

// The live database file: the open connection's, else where the program
// looks for it.
fs::path LiveFile() {
  if (core::db::TADOConnection* con = shared::Database()) return fs::path(con->FileName());
  return fs::path(core::db::DatabaseFileName(shared::ProgramDir()));
}

// The page's file dialog, made on first use, with the database filter.
template <class TDialog>
TDialog& DatabaseDialog(TDialog*& dialog, base::TComponent* owner, const wchar_t* name) {
  if (!dialog) {
    dialog = new TDialog(owner);
    dialog->SetName(name);
  }
  dialog->Filter = kFilter;
  return *dialog;
}

// A file size as the user reads it: "1234 KB".
std::wstring Kilobytes(std::uintmax_t bytes) { return std::to_wstring(bytes / 1024) + L" KB"; }

// The file picked in the restore dialog (empty when none).
std::wstring ChosenFile(const ui::TOpenDialog& dialog) {
  return dialog.Files.empty() ? dialog.FileName : dialog.Files.front();
}

}  // namespace

void TfrmMainForm::N26Click(base::TComponent*) {
  ui::TSaveDialog& dialog = DatabaseDialog(dlgSave_CopyDB, this, L"dlgSave_CopyDB");
  if (!dialog.Execute()) return;
  BackupTo(dialog.FileName, false);
}

void TfrmMainForm::N23Click(base::TComponent*) {
  ui::TSaveDialog& dialog = DatabaseDialog(dlgSave_CopyDB, this, L"dlgSave_CopyDB");
  if (!dialog.Execute()) return;
  BackupTo(dialog.FileName, true);
}

void TfrmMainForm::BackupTo(const std::wstring& fileName, bool plainBoxes) {
  core::db::TADOConnection* con = shared::DatabaseOrWarn();
  if (!con) return;
  // The extension first: "data" typed in the database folder is the live
  // file too.
  const std::u16string target = core::db::WithMdbExtension(FromWide(fileName));
  if (core::db::SameFile(target, fs::path(con->FileName()))) {
    PlainBox(L"您不能把数据库文件作为备份目标文件!", MB_OK | MB_ICONWARNING);
    return;
  }
  try {
    ui::TCursorScope wait;
    core::db::BackupDatabase(*con, fs::path(target));
  } catch (const std::exception& e) {
    if (!plainBoxes) Log(u"数据库备份", Reason(e));
    Tell(plainBoxes, TTell::Warning,
         plainBoxes ? std::wstring(L"数据库备份失败!") : L"数据库备份失败，原因是" + Reason(e));
    return;
  }
  Tell(plainBoxes, TTell::Info, L"数据库备份成功!");
}

void TfrmMainForm::N27Click(base::TComponent*) {
  ui::TOpenDialog& dialog = DatabaseDialog(dlgopen_2, this, L"dlgopen_2");
  if (!dialog.Execute()) return;
  const std::wstring chosen = ChosenFile(dialog);
  if (chosen.empty() || shared::ShowConfirm(L"是否用这个数据库覆盖现有数据库?") != 6) return;
  RestoreFrom(chosen, false);
}

void TfrmMainForm::N24Click(base::TComponent*) {
  ui::TOpenDialog& dialog = DatabaseDialog(dlgopen_2, this, L"dlgopen_2");
  if (!dialog.Execute()) return;
  const std::wstring chosen = ChosenFile(dialog);
  if (chosen.empty() || PlainBox(L"是否用这个数据库覆盖现有数据库?", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  RestoreFrom(chosen, true);
}

void TfrmMainForm::RestoreFrom(const std::wstring& fileName, bool plainBoxes) {
  auto warn = [plainBoxes](const std::wstring& text) { Tell(plainBoxes, TTell::Warning, text); };
  if (ui::Application) ui::Application->ProcessMessages();
  ui::TCursorScope wait;
  const std::u16string chosen = core::db::WithMdbExtension(FromWide(fileName));
  const fs::path live = LiveFile();
  // The chosen file is checked before anything is touched.
  std::optional<core::db::TStagedRestore> staged;
  try {
    staged.emplace(fs::path(chosen), live);
  } catch (const core::db::ERestoreRefused& e) {
    warn(ToWide(e.Text));
    return;
  }

  core::db::TADOConnection* con = shared::Database();
  bool closed = false;
  auto reopen = [&] {
    if (!closed) return;
    closed = false;
    try {
      con->Open(live.u16string());
    } catch (...) {
      ui::HandleEscapedException();
    }
  };
  try {
    const base::text::TDateTime now = ui::NowDateTime();
    if (con) {
      con->Close();
      closed = true;
    }
    // The safety copies: beside the live file, which the restore cannot do
    // without, and beside the chosen one where its folder can be written (a
    // file chosen on a CD or a write-protected stick has none beside it, and
    // the user is told where the one kept is).
    fs::path kept;
    std::wstring notBesideChosen;
    if (fs::exists(live)) {
      kept = fs::path(core::db::SafetyCopyName(live.u16string(), now));
      try {
        core::db::CopyFileInto(live, kept);
      } catch (const core::db::EToldDatabaseError& e) {
        Log(u"数据库恢复", Reason(e));
        reopen();
        warn(L"在恢复数据库前，备份当前数据库失败!\r\n" + ToWide(e.Text) + L"现有数据库没有改动。");
        return;
      }
      if (!plainBoxes) {
        try {
          core::db::CopyFileInto(live, fs::path(core::db::SafetyCopyName(chosen, now)));
        } catch (const core::db::EToldDatabaseError& e) {
          Log(u"数据库恢复", Reason(e));
          notBesideChosen = ToWide(e.Text);
        }
      }
    }
    try {
      staged->ReplaceLive();
    } catch (const core::db::ERestoreRefused& e) {
      Log(u"数据库恢复", Reason(e));
      reopen();
      warn(ToWide(e.Text));
      return;
    }
    std::wstring done =
        plainBoxes ? L"数据库恢复成功,稍后系统将自动关闭,请您重新打开!" : L"数据库恢复成功,系统将关闭本系统,请您重新打开!";
    if (!notBesideChosen.empty())
      done += L"\r\n原数据库的备份保存在“" + kept.lexically_normal().wstring() + L"”。\r\n所选文件旁的备份没有做成，" +
              notBesideChosen;
    Tell(plainBoxes, TTell::Info, done);
    reopen();
    Close();
    if (ui::Application) ui::Application->Terminate();
  } catch (const std::exception& e) {
    reopen();
    Log(u"数据库恢复", Reason(e));
    warn(plainBoxes ? std::wstring(L"数据库恢复失败!") : L"数据库恢复失败!" + Reason(e));
  }
}

void TfrmMainForm::N25Click(base::TComponent*) {
  core::db::TADOConnection* con = shared::DatabaseOrWarn();
  if (!con) return;
  core::db::TCompactResult result;
  try {
    ui::TCursorScope wait;
    result = core::db::CompactDatabase(*con);
  } catch (const core::db::EToldDatabaseError& e) {
    Log(u"压缩/修复", Reason(e));
    shared::ShowWarning(L"压缩/修复失败，原因是" + ToWide(e.Text) + L"。数据库没有改动。");
    return;
  }
  shared::ShowInfo(L"压缩/修复完毕！数据库文件由" + Kilobytes(result.Before) + L"变为" + Kilobytes(result.After) + L"。");
}

}  // namespace mainwindow
