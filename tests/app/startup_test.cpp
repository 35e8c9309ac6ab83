// The start-up as a user meets it, with the built program in its own
// processes: the single-instance guard, the login dialog before the main
// window, the settings and the call list's layout written back at exit, the
// icon fallback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "base/text/encoding.h"
#include "base/text/ini_file.h"
#include "core/db/connection.h"
#include "core/params/params.h"
#include "support/read_lock.h"
#include "ui/data/gridlayout/layout_file.h"

namespace app_test {
namespace {

std::string Gbk(const std::u16string& text) { return base::text::ToGbk(text); }

// The password edit and the account edit of the login dialog.
HWND EditOf(HWND login, bool password) {
  for (HWND child : Children(login)) {
    if (ClassNameOf(child) != L"TEdit") continue;
    const bool isPassword = (GetWindowLongW(child, GWL_STYLE) & ES_PASSWORD) != 0;
    if (isPassword == password) return child;
  }
  return nullptr;
}

void Click(HWND dialog, const wchar_t* caption) {
  HWND button = ChildWith(dialog, L"TButton", caption);
  ASSERT_NE(button, nullptr) << "no button " << base::text::ToUtf8(base::text::FromWide(caption));
  PostMessageW(button, BM_CLICK, 0, 0);
}

const std::string kConfig = "[Account]\r\nLoginID=" + Gbk(u"张三") +
                            "\r\nAccountPwd=secret\r\nSaveAccountPwd=0\r\n"
                            "; kept by hand\r\n\r\n[Application]\r\nAutoRecSMS=1\r\nSMSEashSendCount=0\r\n\r\n"
                            "[sequence]\r\ncgroupsequence=12\r\nptypesequence=3\r\npsmsfoldersequence=40\r\n\r\n"
                            "[SMS]\r\nSuccRecMessage=" + Gbk(u"预订成功") + "\r\n";

TEST(Startup, ASecondInstanceSaysTheFirstRunsAndEndsWithoutWindows) {
  TProgramFolder folder;
  folder.WriteConfig(kConfig);
  TRunningProgram first(folder);
  HWND firstLogin = first.WaitForWindow(L"TfrmLogin");
  ASSERT_NE(firstLogin, nullptr);
  const std::string configBefore = folder.ReadConfig();

  TRunningProgram second(folder);
  HWND box = second.WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "the second process shows no message box";
  EXPECT_EQ(WindowText(box), L"提示");
  std::vector<std::wstring> texts;
  for (HWND child : Children(box)) texts.push_back(WindowText(child));
  EXPECT_NE(std::find(texts.begin(), texts.end(), folder.SoftName() + L"已经运行！"), texts.end());
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr) << "an OK button only";
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
  EXPECT_EQ(second.FindWindowOfClass(L"TfrmMainForm"), nullptr);
  EXPECT_EQ(second.FindWindowOfClass(L"TfrmLogin"), nullptr);

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(second.WaitForExit(), 0u);
  EXPECT_EQ(folder.ReadConfig(), configBefore) << "the second process touched the settings";

  EXPECT_EQ(first.WaitForExit(0), std::nullopt) << "the first instance must keep running";
  EXPECT_TRUE(IsWindowVisible(firstLogin));
  Click(firstLogin, L"取消");
  EXPECT_EQ(first.WaitForExit(), 0u);
}

TEST(Startup, ACancelledLoginNeverShowsTheMainWindowAndStillWritesTheSettingsBack) {
  TProgramFolder folder;
  folder.WriteConfig(kConfig);
  TRunningProgram program(folder);
  HWND login = program.WaitForWindow(L"TfrmLogin");
  ASSERT_NE(login, nullptr);
  HWND main = program.FindWindowOfClass(L"TfrmMainForm");
  EXPECT_TRUE(main == nullptr || !IsWindowVisible(main)) << "the main window waits, hidden, behind the login";
  EXPECT_EQ(WindowText(login), L"用户登陆");
  EXPECT_EQ(WindowText(EditOf(login, false)), L"张三") << "the account comes from the settings";
  RECT bounds{};
  GetWindowRect(login, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 305);
  EXPECT_EQ(bounds.bottom - bounds.top, 160);
  // The services were up before the dialog opened: the settings were loaded and logged.
  EXPECT_NE(folder.ReadLogs().find("[1] SMS:gParam.SMSEashSendCount=1000\r\n"), std::string::npos);

  // A shown main window would keep the program in its message loop; so the
  // program must end by itself, and no main window may appear meanwhile.
  Click(login, L"取消");
  bool mainSeen = false;
  std::optional<DWORD> exitCode;
  for (int poll = 0; poll < 4000 && !exitCode; ++poll) {
    if (HWND window = program.FindWindowOfClass(L"TfrmMainForm"); window && IsWindowVisible(window)) mainSeen = true;
    exitCode = program.WaitForExit(5);
  }
  EXPECT_EQ(exitCode, 0u);
  EXPECT_FALSE(mainSeen);

  // Written back at exit: the same values, the password emptied because the
  // user did not ask to keep it, and the window's placement added to
  // [Application] (maximised: state 2); every other byte as it was.
  std::string expected = kConfig;
  expected.replace(expected.find("AccountPwd=secret"), 17, "AccountPwd=");
  std::string config = folder.ReadConfig();
  const std::size_t application = config.find("[Application]\r\n");
  const std::size_t nextSection = config.find("\r\n[", application);
  ASSERT_NE(nextSection, std::string::npos);
  for (const char* key : {"left=", "wndtop=", "wndwidth=", "wndheight=", "pnlRight_width=", "windowstate="}) {
    SCOPED_TRACE(key);
    const std::size_t at = config.find(std::string("\r\n") + key, application);
    ASSERT_LT(at, nextSection) << "not in [Application]";
    const std::size_t end = config.find("\r\n", at + 2);
    if (std::string(key) == "windowstate=") {
      EXPECT_EQ(config.substr(at + 2, end - at - 2), "windowstate=2");
    }
    config.erase(at, end - at);
  }
  EXPECT_EQ(config, expected);
}

TEST(Startup, ThePasswordIsOfferedOnlyWhenTheUserChoseToKeepIt) {
  struct Case {
    const char* line;  // the SaveAccountPwd line, or none
    const wchar_t* offered;
  };
  const Case cases[] = {
      {"SaveAccountPwd=1\r\n", L"secret"},
      {"SaveAccountPwd=0\r\n", L""},
      {"SaveAccountPwd=yes\r\n", L""},
      {"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TProgramFolder folder;
    folder.WriteConfig(std::string("[Account]\r\nLoginID=li\r\nAccountPwd=secret\r\n") + c.line);
    TRunningProgram program(folder);
    HWND login = program.WaitForWindow(L"TfrmLogin");
    ASSERT_NE(login, nullptr);
    HWND password = EditOf(login, true);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(WindowText(password), c.offered);
    Click(login, L"取消");
    EXPECT_EQ(program.WaitForExit(), 0u);
  }
}

TEST(Startup, ALoginShowsTheMainWindowAndClosingItEndsTheProgram) {
  TProgramFolder folder;
  // An offline login: no service is needed to get in.
  folder.WriteConfig(
      "[Account]\r\nOffLineLogin=1\r\nSaveAccountPwd=1\r\nAccountPwd=pw\r\n[sequence]\r\ncgroupsequence=5\r\n");
  TRunningProgram program(folder);
  HWND login = program.WaitForWindow(L"TfrmLogin");
  ASSERT_NE(login, nullptr);
  Click(login, L"确定");
  HWND main = program.WaitForWindow(L"TfrmMainForm");
  ASSERT_NE(main, nullptr) << "the main window is not shown after the login";
  EXPECT_EQ(WindowText(main), folder.SoftName());
  EXPECT_EQ(program.FindWindowOfClass(L"TfrmLogin"), nullptr) << "the login dialog is freed";

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
  const std::string config = folder.ReadConfig();
  EXPECT_NE(config.find("AutoRecSMS=0\r\n"), std::string::npos);
  EXPECT_NE(config.find("cgroupsequence=5\r\n"), std::string::npos);
  EXPECT_NE(config.find("psmsfoldersequence=0\r\n"), std::string::npos);
  EXPECT_NE(config.find("AccountPwd=pw\r\n"), std::string::npos);
}

// The text of the box's message (its static control).
std::wstring BoxMessage(HWND box) {
  for (HWND child : Children(box))
    if (ClassNameOf(child) == L"Static" && !WindowText(child).empty()) return WindowText(child);
  return L"";
}

bool BoxShown(const TRunningProgram& program) {
  HWND box = program.FindWindowOfClass(L"#32770");
  return box && IsWindowVisible(box);
}

void Dismiss(HWND box) {
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  testing_window::PumpUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
}

// A click on a button of the main window's tool bar, by its place: the
// buttons stand left to right from 2 pixels in, 72 pixels wide, 54 high.
// (Another process cannot read a menu under Wine, so the tool bar it is.)
bool ClickToolButton(HWND main, int place) {
  HWND bar = nullptr;
  for (HWND child : Children(main))
    if (ClassNameOf(child) == L"TToolBar") bar = child;
  if (!bar) return false;
  const LPARAM at = MAKELPARAM(2 + 72 * place + 36, 2 + 27);
  PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(bar, WM_LBUTTONUP, 0, at);
  return true;
}

// The database beside the program cannot be opened: the user reads one
// message naming the file and why, the login still offers the saved
// account, and the program runs for what needs no database; the pages that
// need it say so when opened, and the program ends cleanly.
TEST(Startup, ADatabaseThatCannotBeOpenedIsNamedOnceAndTheProgramRunsWithoutIt) {
  const struct {
    const char* how;
    const wchar_t* reason;
  } cases[] = {
      {"missing", L"文件不存在"},
      {"text file", L"文件不是本程序的数据库"},
      {"held by another program", L"文件无法读写"},
      {"another schema version", L"数据库文件的版本为1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TProgramFolder folder;
    folder.WriteConfig("[Account]\r\nLoginID=" + Gbk(u"张三") + "\r\nAccountPwd=pw\r\nOffLineLogin=1\r\n");
    const std::filesystem::path file = folder.Root() / "database" / "data.mdb";
    std::unique_ptr<testing_support::ReadLock> lock;
    if (c.how == std::string("missing")) {
      std::filesystem::remove(file);
    } else if (c.how == std::string("text file")) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << "name,mobile\r\nzhang,13800000001\r\n";
    } else if (c.how == std::string("held by another program")) {
      lock = std::make_unique<testing_support::ReadLock>(file);
      ASSERT_TRUE(lock->Held());
    } else {
      core::db::TADOConnection con(nullptr);
      con.Open(file.u16string());
      con.ExecuteScript(u"PRAGMA user_version=1");
    }

    TRunningProgram program(folder);
    HWND box = program.WaitForWindow(L"#32770");
    ASSERT_NE(box, nullptr) << "no message at start-up";
    EXPECT_EQ(WindowText(box), L"错误");
    const std::wstring message = BoxMessage(box);
    const std::wstring named = L"无法打开数据库文件“" + file.lexically_normal().wstring() + L"”：";
    EXPECT_TRUE(message.starts_with(named)) << base::text::ToUtf8(base::text::FromWide(message));
    EXPECT_NE(message.find(c.reason), std::wstring::npos) << base::text::ToUtf8(base::text::FromWide(message));
    Dismiss(box);

    HWND login = program.WaitForWindow(L"TfrmLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(WindowText(EditOf(login, false)), L"张三") << "the saved account is offered";
    Click(login, L"确定");
    HWND main = program.WaitForWindow(L"TfrmMainForm");
    ASSERT_NE(main, nullptr);
    // The compose page looks for birthdays two seconds after it opens.
    PumpFor(3500);
    ASSERT_EQ(program.WaitForExit(0), std::nullopt) << "the program ended by itself";
    EXPECT_FALSE(BoxShown(program)) << "a message nobody asked for";

    // The buttons 接收短信, 短信管理 and 通讯录 need the database; 发送短信 does not.
    for (const int place : {1, 2, 3}) {
      SCOPED_TRACE(place);
      ASSERT_TRUE(ClickToolButton(main, place));
      HWND warning = program.WaitForWindow(L"#32770", 5000);
      ASSERT_NE(warning, nullptr);
      EXPECT_EQ(WindowText(warning), L"警示");
      EXPECT_TRUE(BoxMessage(warning).starts_with(L"数据库没有打开，不能使用此功能。"));
      EXPECT_NE(BoxMessage(warning).find(c.reason), std::wstring::npos);
      Dismiss(warning);
    }
    ASSERT_TRUE(ClickToolButton(main, 0));
    PumpFor(500);
    EXPECT_FALSE(BoxShown(program)) << "the send page needs no database";
    ASSERT_EQ(program.WaitForExit(0), std::nullopt);

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
    EXPECT_NE(folder.ReadConfig().find("LoginID=" + Gbk(u"张三") + "\r\n"), std::string::npos);
  }
}

// With caller ID on, the call list stands on the right of the main window
// (here the modem port cannot be opened: its message comes first, and the
// list is still shown). Its layout is written when the program ends, by 退出
// as by the close box, and read again at the next start; so are what the
// pages keep at their end.
TEST(Startup, TheCallListsLayoutIsWrittenAtExitByTheQuitButtonAndByTheCloseBoxAndReadBack) {
  TProgramFolder folder;
  folder.WriteConfig("[Account]\r\nOffLineLogin=1\r\nSaveAccountPwd=1\r\nAccountPwd=pw\r\n"
                     "[Application]\r\nRecPhone=1\r\nModemCom=COM199\r\n");
  const std::filesystem::path layoutFile = folder.Root() / "ini" / "grdCallHistory.cfg";
  const std::filesystem::path viewFile = folder.Root() / "ini" / std::filesystem::path(u"通用视图.cfg");
  auto runUntilMainWindow = [&](TRunningProgram& program) -> HWND {
    HWND portMessage = program.WaitForWindow(L"#32770");
    if (!portMessage) return nullptr;
    Dismiss(portMessage);
    HWND login = program.WaitForWindow(L"TfrmLogin");
    if (!login) return nullptr;
    Click(login, L"确定");
    HWND main = program.WaitForWindow(L"TfrmMainForm");
    // Answered once the window's thread is through showing it.
    if (main) SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_BLOCK, 10000, nullptr);
    return main;
  };

  {
    TRunningProgram program(folder);
    HWND main = runUntilMainWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(std::filesystem::exists(layoutFile));
    // The pages that keep settings of their own at the end: 短信管理 (the
    // folder) and 通讯录 (its view's layout); the send page is open already.
    for (const int place : {2, 3}) {
      ASSERT_TRUE(ClickToolButton(main, place));
      PumpFor(300);
      SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_BLOCK, 10000, nullptr);
      ASSERT_FALSE(BoxShown(program)) << place;
    }
    std::filesystem::remove(viewFile);
    // 发送短信, 接收短信, 短信管理, 通讯录, 短语管理, 余额查询, 在线升级, 退出
    // (the sub-account button is hidden).
    ASSERT_TRUE(ClickToolButton(main, 7));
    ASSERT_EQ(program.WaitForExit(), 0u);
  }
  ASSERT_TRUE(std::filesystem::exists(layoutFile)) << "no layout after 退出";
  EXPECT_TRUE(std::filesystem::exists(viewFile)) << "the address book's view";
  const std::string config = folder.ReadConfig();
  for (const char* line : {"LimitSingle=-1\r\n", "UsePage=0\r\n", "CurrentFolder="})
    EXPECT_NE(config.find(line), std::string::npos) << line << " not in\n" << config;
  gridlayout::TColumnLayoutList columns;
  ASSERT_EQ(gridlayout::LoadColumnLayout(layoutFile.u16string(), columns), gridlayout::TLayoutLoad::Loaded);
  ASSERT_EQ(columns.size(), 3u);
  const struct {
    const char16_t* field;
    const char16_t* title;
    int width;
  } designed[] = {{u"callnum", u"来电号码", 82}, {u"calltime", u"来电时间", 84}, {u"name", u"客户名称", 113}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(columns[i].FieldName, designed[i].field);
    EXPECT_EQ(columns[i].TitleCaption, designed[i].title);
    EXPECT_EQ(columns[i].Width, designed[i].width);
  }

  // The user's own layout: the name first, other widths.
  std::swap(columns[0], columns[2]);
  for (std::size_t i = 0; i < 3; ++i) columns[i].Width = 150 + static_cast<int>(i);
  gridlayout::SaveColumnLayout(layoutFile.u16string(), columns);
  {
    TRunningProgram program(folder);
    HWND main = runUntilMainWindow(program);
    ASSERT_NE(main, nullptr);
    std::filesystem::remove(layoutFile);
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    ASSERT_EQ(program.WaitForExit(), 0u);
  }
  gridlayout::TColumnLayoutList saved;
  ASSERT_EQ(gridlayout::LoadColumnLayout(layoutFile.u16string(), saved), gridlayout::TLayoutLoad::Loaded)
      << "no layout after the close box";
  EXPECT_EQ(saved, columns) << "the layout read at the start is the one written at the end";
}

// The icon a window holds cannot be read from another process under Wine
// (WM_GETICON answers 0 across processes), so this checks what the fallback
// needs: the program goes on without the file, and carries the icon itself.
TEST(Startup, AMissingIconFileFallsBackToTheIconInsideTheProgram) {
  TProgramFolder folder;
  std::filesystem::remove(folder.Bin() / "sms.ico");
  TRunningProgram program(folder);
  HWND login = program.WaitForWindow(L"TfrmLogin");
  ASSERT_NE(login, nullptr) << "the program stopped without its icon file";
  Click(login, L"取消");
  EXPECT_EQ(program.WaitForExit(), 0u);

  const std::wstring exe = (folder.Bin() / "SmsClient.exe").wstring();
  HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  HANDLE builtIn = LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0);
  EXPECT_NE(builtIn, nullptr) << "no icon resource in the program";
  if (builtIn) DestroyIcon(static_cast<HICON>(builtIn));
  FreeLibrary(image);
}

// A fresh program folder's default settings carry the client's version: the
// about box shows "V" and the version, never "V" alone, and the version
// check has something to compare.
TEST(Startup, TheDefaultSettingsCarryTheClientsVersion) {
  core::TgParams params;
  core::LoadParams(params, base::text::TIniFile(std::filesystem::path(SMS_DEFAULT_CONFIG)), nullptr);
  EXPECT_THAT(base::text::ToUtf8(params.Version), testing::MatchesRegex("\\d+\\.\\d+\\.?\\d*"));
}

}  // namespace
}  // namespace app_test
