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

// The real system dialog, answered by typing a name into it.
BOOL CALLBACK AnswerFileDialog(HWND window, LPARAM) {
  wchar_t cls[16];
  GetClassNameW(window, cls, 16);
  if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  SetDlgItemTextW(window, 0x47C /* the file name box */, L"C:\\windows\\win.ini");
  if (!GetDlgItem(window, 0x47C)) SetDlgItemTextW(window, 0x480, L"C:\\windows\\win.ini");
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerFileDialog, 0); }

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

BOOL CALLBACK TypeIntoSaveDialog(HWND window, LPARAM) {
  wchar_t cls[16];
  GetClassNameW(window, cls, 16);
  if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  g_saveAnswer.Seen = true;
  GetWindowRect(window, &g_saveAnswer.Dialog);
  HWND box = GetDlgItem(window, 0x47C);
  if (!box) box = GetDlgItem(window, 0x480);
  SetWindowTextW(box, g_saveAnswer.Typed.c_str());
  PostMessageW(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}
void CALLBACK SaveTimer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), TypeIntoSaveDialog, 0); }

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

}  // namespace
}  // namespace ui
