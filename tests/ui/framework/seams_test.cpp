// The shell and clipboard seams on the system, and their test stand-ins;
// the pop-up menu seam answering a menu as a user could.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
