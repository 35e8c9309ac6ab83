// The shell, clipboard and pop-up menu seams on the system, and their test
// stand-ins; the pop-up script answers a menu as a user could.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/graphics/gdi_scoped.h"
#include "ui/menus.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/popup_menu.h"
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

TEST(Seams, MenuEntriesReadEveryItemAsTheSystemHoldsIt) {
  TOwnedMenu menu(CreatePopupMenu());
  ASSERT_NE(menu, nullptr);
  HMENU sub = CreatePopupMenu();
  AppendMenuW(menu.get(), MF_STRING, 101, L"打开\tCtrl+O");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), MF_STRING | MF_GRAYED, 102, L"灰色");
  AppendMenuW(menu.get(), MF_STRING | MF_DISABLED, 103, L"禁用");
  AppendMenuW(menu.get(), MF_STRING | MF_CHECKED, 104, L"已选");
  AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"更多");
  const std::wstring longText(200, L'长');
  AppendMenuW(menu.get(), MF_STRING, 105, longText.c_str());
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
  for (std::size_t i = 0, k = 0; i < entries.size(); ++i) {
    if (i == 5) continue;
    const TExpected& e = expected[k++];
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].Separator, e.separator);
    if (e.separator) continue;
    EXPECT_EQ(entries[i].Command, e.command);
    EXPECT_EQ(entries[i].Text, e.text);
    EXPECT_EQ(entries[i].Enabled, e.enabled);
    EXPECT_EQ(entries[i].Checked, e.checked);
  }
  // A script records the same entries.
  TPopupScript script({104});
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

// A page's context menu: named entries, one switched off by OnPopup, and a
// submenu of unnamed entries made at run time, one of them off.
TEST(Seams, PopupScriptsRecordTheMenuAsOfferedAndChooseOnlyWhatAUserCould) {
  auto menu = std::make_unique<TPopupMenu>(nullptr);
  std::vector<std::wstring> clicked;
  const auto add = [&](TMenuItem* parent, const wchar_t* name, const wchar_t* caption) {
    auto* item = new TMenuItem(nullptr);  // freed with the menu
    if (*name) item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = [&clicked, caption](TComponent*) { clicked.push_back(caption); };
    parent->Add(item);
    return item;
  };
  TMenuItem* reply = add(menu->Items(), L"mnuReturn", L"回复短信");
  TMenuItem* off = add(menu->Items(), L"mnuReSend", L"重新发送");
  TMenuItem* move = add(menu->Items(), L"mnuMoveFolder", L"转移短信夹");
  TMenuItem* inbox = add(move, L"", L"收件箱");
  TMenuItem* mine = add(move, L"", L"mine");
  bool moveOn = true;
  menu->OnPopup = [&](TComponent*) {
    off->SetEnabled(false);
    inbox->SetEnabled(false);
    move->SetEnabled(moveOn);
  };

  const struct {
    const char* what;
    UINT choice;
    bool moveOn;
    std::vector<std::wstring> clicked;
  } cases[] = {
      {"an enabled entry", reply->Command(), true, {L"回复短信"}},
      {"an entry in a submenu", mine->Command(), true, {L"mine"}},
      {"a disabled entry", off->Command(), true, {}},
      {"a disabled entry in a submenu", inbox->Command(), true, {}},
      {"the entry that opens a submenu", move->Command(), true, {}},
      {"an entry under a disabled one", mine->Command(), false, {}},
      {"dismissed", 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clicked.clear();
    moveOn = c.moveOn;
    TPopupScript script({c.choice});
    menu->Popup(30, 40);
    ASSERT_EQ(script.Calls().size(), 1u);
    const TPopupCall& call = script.Calls()[0];
    EXPECT_EQ(call.Menu, menu.get());
    EXPECT_EQ(call.X, 30);
    EXPECT_EQ(call.Y, 40);
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_EQ(call.Chosen, c.clicked.empty() ? 0u : c.choice);
    ASSERT_EQ(call.Entries.size(), 5u);
    const struct {
      const wchar_t* name;
      const wchar_t* text;
      int level;
    } offered[] = {{L"mnuReturn", L"回复短信", 0}, {L"mnuReSend", L"重新发送", 0}, {L"mnuMoveFolder", L"转移短信夹", 0},
                   {L"", L"收件箱", 1},            {L"", L"mine", 1}};
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(call.Entries[i].Name, offered[i].name) << i;
      EXPECT_EQ(call.Entries[i].Text, offered[i].text) << i;
      EXPECT_EQ(call.Entries[i].Level, offered[i].level) << i;
    }
    EXPECT_TRUE(script.WasEnabled(L"mnuReturn"));
    EXPECT_FALSE(script.WasEnabled(L"mnuReSend")) << "as OnPopup left it";
    EXPECT_EQ(script.WasEnabled(L"mnuMoveFolder"), c.moveOn);
    EXPECT_FALSE(script.WasEnabled(L"收件箱")) << "an unnamed entry goes by its text";
    EXPECT_TRUE(script.WasEnabled(L"mine"));
    EXPECT_THROW(script.WasEnabled(L"mnuDeleteSMS"), std::logic_error);
  }
  TPopupScript none;
  EXPECT_THROW(none.WasEnabled(L"mnuReturn"), std::logic_error) << "no menu was shown";
}

}  // namespace
}  // namespace ui
