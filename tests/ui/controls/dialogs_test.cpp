// The input box and the file dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ui/application.h"
#include "ui/controls/std_ctrls.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/dialogs/input_box.h"
#include "ui/forms.h"
#include "base/text/wide.h"
#include "support/window/real_keys.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using DialogsTest = testing::FrameworkTest;

// Runs `act` once on the modal form showing, from a timer of the modal loop.
std::function<void(TCustomForm*)> g_act;
void CALLBACK ActOnModalForm(HWND, UINT, UINT_PTR id, DWORD) {
  TCustomForm* form = Screen->ActiveForm();
  if (!form || !form->Modal() || !g_act) return;
  KillTimer(nullptr, id);
  auto act = std::move(g_act);
  g_act = nullptr;
  act(form);
}

void WhenModal(std::function<void(TCustomForm*)> act) {
  g_act = std::move(act);
  SetTimer(nullptr, 0, 50, ActOnModalForm);
}

TEST_F(DialogsTest, InputBoxGivesTheTypedTextOnOkAndTheDefaultOnCancel) {
  WhenModal([](TCustomForm* f) {
    As<TEdit>(f->FindComponent(L"edtValue"))->SetText(L"短语一");
    As<TButton>(f->FindComponent(L"btnOk"))->Click();
  });
  EXPECT_EQ(InputBox(L"新增短语", L"请输入短语：", L"默认"), L"短语一");

  WhenModal([](TCustomForm* f) {
    As<TEdit>(f->FindComponent(L"edtValue"))->SetText(L"typed, then cancelled");
    As<TButton>(f->FindComponent(L"btnCancel"))->Click();
  });
  EXPECT_EQ(InputBox(L"新增短语", L"请输入短语：", L"默认"), L"默认");

  std::wstring value = L"keep";
  WhenModal([](TCustomForm* f) { f->Close(); });
  EXPECT_FALSE(InputQuery(L"c", L"p", value));
  EXPECT_EQ(value, L"keep");
}

TEST_F(DialogsTest, ScriptedFileDialogsRecordTheRequestAndAnswer) {
  TFileDialogScript script;
  script.Answer(L"C:\\data\\numbers.xls", 1);
  script.Answer(std::nullopt);
  TSaveDialog save(nullptr);
  save.Filter = L"Excel files (*.xls)|*.xls";
  save.Options |= ofOverwritePrompt;
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, L"C:\\data\\numbers.xls");
  TOpenDialog open(nullptr);
  open.Title = L"请选择(文本每行一个手机号码)!";
  open.FileName = L"before.txt";
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, L"before.txt") << "Cancel leaves the name alone";
  ASSERT_EQ(script.Calls().size(), 2u);
  EXPECT_TRUE(script.Calls()[0].Save);
  EXPECT_EQ(script.Calls()[0].Filter, L"Excel files (*.xls)|*.xls");
  EXPECT_TRUE(script.Calls()[0].Options & ofOverwritePrompt);
  EXPECT_FALSE(script.Calls()[1].Save);
  EXPECT_EQ(script.Calls()[1].Title, L"请选择(文本每行一个手机号码)!");
}

// The system file dialog this thread shows, if any, and its file name box.
BOOL CALLBACK FindShownFileDialog(HWND window, LPARAM found) {
  wchar_t cls[16];
  GetClassNameW(window, cls, 16);
  if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}
HWND ShownFileDialog() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownFileDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}
HWND FileNameBox(HWND dialog) {
  HWND box = GetDlgItem(dialog, 0x47C);
  return box ? box : GetDlgItem(dialog, 0x480);
}

// The real system dialog, answered by typing a name into it.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = ShownFileDialog();
  if (!dialog) return;
  SetWindowTextW(FileNameBox(dialog), L"C:\\windows\\win.ini");
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(DialogsTest, SystemOpenDialogTakesTheFilterAndReturnsTheChosenFile) {
  TOpenDialog open(nullptr);
  open.Filter = L"Ini files (*.ini)|*.ini|All (*.*)|*.*";
  open.Options |= ofFileMustExist;
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, AnswerTimer);
  const bool chosen = open.Execute();
  KillTimer(nullptr, timer);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(_wcsicmp(open.FileName.c_str(), L"C:\\windows\\win.ini"), 0) << open.FileName;
  EXPECT_EQ(open.FilterIndex, 1);
}

// A save dialog used twice, the second time with a shorter name typed into
// its name box, as an export or a backup is made again: the answer is the
// name typed, and the dialog stands centred over the form that opened it.
struct TSaveAnswer {
  std::wstring Typed;
  RECT Dialog{};
  bool Seen = false;
} g_saveAnswer;

void CALLBACK SaveTimer(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = ShownFileDialog();
  if (!dialog) return;
  g_saveAnswer.Seen = true;
  GetWindowRect(dialog, &g_saveAnswer.Dialog);
  SetWindowTextW(FileNameBox(dialog), g_saveAnswer.Typed.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(DialogsTest, ASecondSaveWithAShorterNameReturnsThatNameCentredOnTheOwner) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sms-save-dialog";
  std::filesystem::create_directories(dir);
  TForm* owner = Application->CreateForm<TForm>();
  owner->SetBounds(60, 40, 1000, 760);  // larger than the dialog, so that its corner is not its centre
  owner->Show();
  SetForegroundWindow(owner->Handle());
  Application->ProcessMessages();

  struct Case {
    std::wstring first, second;
  } cases[] = {{L"exp_all.xls", L"p.xls"}, {L"a_long_backup_name.mdb", L"short.mdb"}};
  for (const Case& c : cases) {
    TSaveDialog save(owner);
    save.InitialDir = dir.wstring();
    for (const std::wstring& name : {c.first, c.second}) {
      g_saveAnswer = {(dir / name).wstring()};
      const UINT_PTR timer = SetTimer(nullptr, 0, 300, SaveTimer);
      const bool chosen = save.Execute();
      KillTimer(nullptr, timer);
      ASSERT_TRUE(chosen) << name;
      EXPECT_EQ(_wcsicmp(save.FileName.c_str(), (dir / name).wstring().c_str()), 0) << save.FileName;
      ASSERT_TRUE(g_saveAnswer.Seen);
      const RECT o = owner->BoundsRect();
      const RECT& d = g_saveAnswer.Dialog;
      EXPECT_NEAR((d.left + d.right) / 2, (o.left + o.right) / 2, 2) << name;
      EXPECT_NEAR((d.top + d.bottom) / 2, (o.top + o.bottom) / 2, 2) << name;
    }
  }
  delete owner;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// A name typed into the real save dialog without an extension, and Enter:
// the dialog's answer (folder and name as the system hands them back) gets
// the extension of the chosen filter, so that an export or a backup is
// listed by the program's own open dialogs.
struct TTypedSave {
  std::wstring Typed;
  bool Seen = false;
  HWND Dialog = nullptr;
} g_typedSave;

void CALLBACK TypeNameAndEnter(HWND, UINT, UINT_PTR id, DWORD) {
  if (HWND dialog = ShownFileDialog()) g_typedSave.Dialog = dialog;
  if (!g_typedSave.Dialog || g_typedSave.Seen) return;
  g_typedSave.Seen = true;
  KillTimer(nullptr, id);
  SetForegroundWindow(g_typedSave.Dialog);
  HWND box = FileNameBox(g_typedSave.Dialog);
  // The name box has the focus when the dialog opens; its text selected.
  if (box && GetFocus() != box && !IsChild(box, GetFocus())) SetFocus(box);
  testing_window::QueueType(g_typedSave.Typed);
  testing_window::QueueKey(VK_RETURN);
}
// A dialog that did not close on Enter is cancelled, so the test fails
// instead of waiting for ever.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_typedSave.Dialog && IsWindow(g_typedSave.Dialog)) PostMessageW(g_typedSave.Dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(DialogsTest, ANameTypedWithoutExtensionIsSavedWithTheFiltersExtension) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sms-save-extension";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  TForm* owner = Application->CreateForm<TForm>();
  owner->SetBounds(60, 40, 700, 500);
  owner->Show();
  SetForegroundWindow(owner->Handle());
  Application->ProcessMessages();

  const struct {
    const wchar_t* filter;
    const wchar_t* typed;
    const wchar_t* saved;
  } cases[] = {
      {L"Excel files (*.xls)|*.xls", L"phrases2", L"phrases2.xls"},
      {L"Excel files (*.xls)|*.xls", L"通讯录.xls", L"通讯录.xls"},
      {L"Excel files (*.xls)|*.xls", L"v1.2", L"v1.2"},
      {L"Access(*.mdb)|*.mdb", L"备份", L"备份.mdb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::Utf8FromWide(c.typed));
    TSaveDialog save(owner);
    save.Filter = c.filter;
    save.InitialDir = dir.wstring();
    g_typedSave = {c.typed};
    const UINT_PTR typing = SetTimer(nullptr, 0, 300, TypeNameAndEnter);
    const UINT_PTR giveUp = SetTimer(nullptr, 0, 8000, GiveUp);
    const bool chosen = save.Execute();
    KillTimer(nullptr, typing);
    KillTimer(nullptr, giveUp);
    ASSERT_TRUE(g_typedSave.Seen);
    ASSERT_TRUE(chosen) << "Enter closed the dialog with the typed name";
    EXPECT_EQ(_wcsicmp(save.FileName.c_str(), (dir / c.saved).wstring().c_str()), 0) << save.FileName;
    ASSERT_EQ(save.Files.size(), 1u);
    EXPECT_EQ(save.Files[0], save.FileName);
  }
  delete owner;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace ui
