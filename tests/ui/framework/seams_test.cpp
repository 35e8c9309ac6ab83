// The shell and clipboard seams on the system, and their test stand-ins.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ui/seams/clipboard.h"
#include "ui/seams/shell.h"

namespace ui {
namespace {

std::wstring SystemClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST(Seams, ClipboardTextReachesTheSystemAndComesBack) {
  const std::wstring numbers = L"13800000001\r\n13900000002\r\n号码";
  ASSERT_TRUE(SetClipboardText(numbers));
  EXPECT_EQ(SystemClipboardText(), numbers) << "other programs see the copy";
  EXPECT_EQ(ClipboardText(), numbers);
  ASSERT_TRUE(SetClipboardText(L""));
  EXPECT_EQ(ClipboardText(), L"");
}

TEST(Seams, ClipboardFakesStandInForTheSystemAndNest) {
  ASSERT_TRUE(SetClipboardText(L"system"));
  {
    TClipboardFake outer(L"粘贴号码");
    EXPECT_EQ(ClipboardText(), L"粘贴号码");
    {
      TClipboardFake inner;
      EXPECT_TRUE(SetClipboardText(L"copied"));
      EXPECT_EQ(inner.Text, L"copied");
    }
    EXPECT_EQ(ClipboardText(), L"粘贴号码") << "the outer fake is back, untouched";
  }
  EXPECT_EQ(SystemClipboardText(), L"system") << "the fakes never reached the system";
}

TEST(Seams, ShellOpenReportsAFileThatCannotBeOpened) {
  EXPECT_FALSE(ShellOpen(L"C:\\no such folder\\InputError.txt"));
}

TEST(Seams, ShellScriptsRecordTheCallsAndAnswerForTheShell) {
  TShellScript outer(true);
  {
    TShellScript inner(false);
    EXPECT_FALSE(ShellOpen(L"notePad", L"C:\\sms\\InputError.txt", L"C:\\sms"));
    ASSERT_EQ(inner.Calls().size(), 1u);
    EXPECT_EQ(inner.Calls()[0].File, L"notePad");
    EXPECT_EQ(inner.Calls()[0].Parameters, L"C:\\sms\\InputError.txt");
    EXPECT_EQ(inner.Calls()[0].Directory, L"C:\\sms");
  }
  EXPECT_TRUE(ShellOpen(L"http://example.invalid/upgrade"));
  ASSERT_EQ(outer.Calls().size(), 1u) << "the inner script took its own call";
  EXPECT_EQ(outer.Calls()[0].File, L"http://example.invalid/upgrade");
}

}  // namespace
}  // namespace ui
