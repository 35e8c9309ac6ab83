// The shell, clipboard and pop-up menu seams on the system, and their test
// stand-ins.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/graphics/gdi_scoped.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/popup_menu.h"
#include "ui/seams/shell.h"

namespace ui {
namespace {

// Reads the clipboard straight through the Win32 calls, not through the seam, so a test can see
// what any other program would see. When the clipboard cannot be opened it returns a marker
// string, so a comparison fails visibly instead of matching an expected empty text. When no
// Unicode text is on the clipboard it returns empty.
std::wstring SystemClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The locked text is copied into the wstring before GlobalUnlock, because the pointer is only
    // usable while the memory is locked.
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Builds a real popup menu with one item of each kind: a tab-separated shortcut, a separator,
// grayed, disabled, checked, a drop-down and a 200-character text. MenuEntries must read every
// item back as the menu holds it.
TEST(Seams, MenuEntriesReadEveryItemAsTheSystemHoldsIt) {
  TOwnedMenu menu(CreatePopupMenu());
  ASSERT_NE(menu, nullptr);
  // The drop-down is not wrapped in an owner, because once it is appended with MF_POPUP it is
  // destroyed together with the menu. OwnedMenuTest checks this.
  HMENU sub = CreatePopupMenu();
  AppendMenuW(menu.get(), MF_STRING, 101, L"打开\tCtrl+O");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  // MF_GRAYED and MF_DISABLED both read back as Enabled false in the table below.
  AppendMenuW(menu.get(), MF_STRING | MF_GRAYED, 102, L"灰色");
  AppendMenuW(menu.get(), MF_STRING | MF_DISABLED, 103, L"禁用");
  AppendMenuW(menu.get(), MF_STRING | MF_CHECKED, 104, L"已选");
  AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"更多");
  const std::wstring longText(200, L'长');
  AppendMenuW(menu.get(), MF_STRING, 105, longText.c_str());
  // The table has six rows for seven entries. The drop-down at index 5 is checked on its own above
  // the loop.
  struct TExpected {
    UINT command;
    std::wstring text;
    bool enabled, checked, separator;
  } expected[] = {
      {101, L"打开\tCtrl+O", true, false, false},
      {0, L"", true, false, true},
      {102, L"灰色", false, false, false},
      {103, L"禁用", false, false, false},
      {104, L"已选", true, true, false},
      {105, longText, true, false, false},
  };
  const std::vector<TPopupEntry> entries = MenuEntries(menu.get());
  // The drop-down's entry is read too; its command is the drop-down's handle.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries[5].Text, L"更多");
  EXPECT_TRUE(entries[5].Enabled);
  // The index i walks the entries and k walks the table, and k does not advance at i == 5. For
  // example, i = 6, the long text, is compared with expected[5].
  for (std::size_t i = 0, k = 0; i < entries.size(); ++i) {
    if (i == 5) continue;
    const TExpected& e = expected[k++];
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].Separator, e.separator);
    // A separator has no command or text to compare, so only its flag is checked.
    if (e.separator) continue;
    EXPECT_EQ(entries[i].Command, e.command);
    EXPECT_EQ(entries[i].Text, e.text);
    EXPECT_EQ(entries[i].Enabled, e.enabled);
    EXPECT_EQ(entries[i].Checked, e.checked);
  }
  // A script records the same entries.
  TPopupScript script({104});
  // The script answers TrackPopup with its first scripted command, 104, and keeps the entries it
  // was given. Index 4 is the checked item in both lists, because the drop-down comes after it.
  EXPECT_EQ(TrackPopup(menu.get(), 10, 20, nullptr), 104u);
  ASSERT_EQ(script.Calls().size(), 1u);
  ASSERT_EQ(script.Calls()[0].Entries.size(), entries.size());
  EXPECT_EQ(script.Calls()[0].Entries[4].Text, L"已选");
  EXPECT_TRUE(script.Calls()[0].Entries[4].Checked);
}

TEST(Seams, ClipboardTextReachesTheSystemAndComesBack) {
  const std::wstring numbers = L"13800000001\r\n13900000002\r\n号码";
  ASSERT_TRUE(SetClipboardText(numbers));
  EXPECT_EQ(SystemClipboardText(), numbers) << "other programs see the copy";
  EXPECT_EQ(ClipboardText(), numbers);
  // Empty text must also be accepted and read back as empty, not leave the earlier text in place.
  ASSERT_TRUE(SetClipboardText(L""));
  EXPECT_EQ(ClipboardText(), L"");
}

TEST(Seams, ClipboardFakesStandInForTheSystemAndNest) {
  // The system clipboard is set before any fake exists, so the last check can prove the nested
  // fakes never changed it.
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

// Goes to the real shell, which cannot open the path, so ShellOpen must return false.
TEST(Seams, ShellOpenReportsAFileThatCannotBeOpened) {
  EXPECT_FALSE(ShellOpen(L"C:\\no such folder\\InputError.txt"));
}

// Shell scripts stack the same way as the clipboard fakes. While inner lives it takes the calls
// and answers false. Once inner is gone, outer answers true and records only the call made after
// that.
TEST(Seams, ShellScriptsRecordTheCallsAndAnswerForTheShell) {
  TShellScript outer(true);
  {
    TShellScript inner(false);
    // The three-argument form keeps the program, its parameters and the working directory as
    // separate fields of the recorded call.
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
