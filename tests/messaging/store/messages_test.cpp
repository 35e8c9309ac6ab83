// Messages on the message store page: the listing, the number list, read
// marking, the message menu's entries, reply/resend/forward into the compose
// page, moving, deleting, copying and opening number files.
#include "store_fixture.h"  // winsock2 before windows.h

#include <fstream>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "messaging/send_sms.h"
#include "messaging/send_sms_all.h"
#include "support/temp_folder.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/popup_menu.h"
#include "ui/seams/shell.h"

namespace testing_store {
namespace {

using base::text::ToWide;

// Collects every row's sendtext in the page's current order. A bookmark restores the cursor, so
// reading doesn't change the row the page shows numbers for. Returns empty for a closed or empty
// dataset, before any bookmark is taken.
std::vector<std::u16string> Listed(messaging::TfrmRecSMSHistory& page) {
  std::vector<std::u16string> texts;
  core::db::TADOQuery& q = *page.qryHistory;
  if (!q.Active() || q.IsEmpty()) return texts;
  const auto back = q.GetBookmark();
  for (q.First(); !q.Eof(); q.Next()) texts.push_back(q.FieldByName(u"sendtext").AsString());
  q.GotoBookmark(back);
  return texts;
}

// Only demo's folder 1 rows inside the default days show, newest first. The rows one second before
// the first day and at the start of the day after the last are left out. The row without a send
// time is still listed, after the dated ones.
TEST_F(StoreTest, AFolderListsTheAccountsRowsOfTheDaysAndKeywordNewestFirst) {
  Seed({{u"demo", 1, u"on the first day", u"2026-03-03 00:00:00"},
        {u"demo", 1, u"on the last day", u"2026-03-10 23:59:59"},
        {u"demo", 1, u"a day early", u"2026-03-02 23:59:59"},
        {u"demo", 1, u"a day late", u"2026-03-11 00:00:00"},
        {u"demo", 1, u"no send time", u"", u"接收", u"13800000001", 1, u"", 0, u"2026-01-01 00:00:00"},
        {u"other", 1, u"another account", u"2026-03-05 10:00:00"},
        {u"demo", 2, u"another folder", u"2026-03-05 10:00:00"}});
  Open();
  EXPECT_EQ(Listed(*page_), (std::vector<std::u16string>{u"on the last day", u"on the first day", u"no send time"}));

  // The keyword is matched as a substring; "day" keeps two rows. "%" leaves all three listed. An
  // apostrophe lists none and raises no error.
  page_->edtContent->SetText(L"day");
  page_->btnQueryClick(nullptr);
  EXPECT_EQ(Listed(*page_), (std::vector<std::u16string>{u"on the last day", u"on the first day"}));
  page_->edtContent->SetText(L"%");
  page_->btnQueryClick(nullptr);
  EXPECT_EQ(Listed(*page_).size(), 3u) << "the keyword matches anywhere";
  page_->edtContent->SetText(L"'");
  page_->btnQueryClick(nullptr);
  EXPECT_TRUE(Listed(*page_).empty()) << "an apostrophe is only a character";

  // The root carries no folder: the list stays.
  page_->edtContent->SetText(L"");
  page_->btnQueryClick(nullptr);
  Choose(page_->tvSMS->Items().GetFirstNode());
  EXPECT_EQ(Listed(*page_).size(), 3u);
  page_->btnQueryClick(nullptr);
  EXPECT_EQ(Listed(*page_).size(), 3u);
}

// A listcount of 1 shows sendlist's number. A listcount of 3 with a file path loads the file's
// CRLF lines. A path that doesn't exist shows one line with the missing-file text.
TEST_F(StoreTest, TheNumberListShowsTheNumberTheFileOrThatTheFileIsMissing) {
  testing_support::TempFolder dir;
  // The space in the file name is what makes the quoting checked below matter.
  const std::filesystem::path file = dir / "numbers after.txt";
  std::ofstream(file, std::ios::binary) << "13800000001\r\n13900000002\r\n13700000003\r\n";
  const std::u16string path = file.u16string();
  Seed({{u"demo", 2, u"one number", u"2026-03-09 10:00:00", u"发送", u"13812345678", 1},
        {u"demo", 2, u"a file", u"2026-03-08 10:00:00", u"发送", path, 3},
        {u"demo", 2, u"a lost file", u"2026-03-07 10:00:00", u"发送", path + u".gone", 3}});
  Open();
  Choose(FolderNode(2));
  struct Case {
    const char16_t* row;
    std::vector<std::wstring> numbers;
  };
  const Case cases[] = {{u"one number", {L"13812345678"}},
                        {u"a file", {L"13800000001", L"13900000002", L"13700000003"}},
                        {u"a lost file", {L"找不到号码文件"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.row));
    // Moving qryHistory's cursor makes the page refresh its number list. NumberList and lstMobiles
    // must agree.
    GoTo(c.row);
    EXPECT_EQ(page_->NumberList(), c.numbers);
    ASSERT_EQ(page_->lstMobiles->Count(), static_cast<int>(c.numbers.size()));
    EXPECT_EQ(page_->lstMobiles->Item(0), c.numbers[0]);
  }
  GoTo(u"a file");
  ui::TClipboardFake clipboard;
  // Copied numbers are joined with CRLF and have no trailing line break. Copying content copies
  // sendtext.
  page_->mnucopyNumberClick(nullptr);
  EXPECT_EQ(clipboard.Text, L"13800000001\r\n13900000002\r\n13700000003");
  page_->mnuCopyContentClick(nullptr);
  EXPECT_EQ(clipboard.Text, L"a file");

  // Double-click opens a number file that is there, quoted, maximised.
  ui::TShellScript shell;
  page_->grdHistoryDblClick(nullptr);
  GoTo(u"one number");
  page_->grdHistoryDblClick(nullptr);
  GoTo(u"a lost file");
  page_->grdHistoryDblClick(nullptr);
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].File, L"notePad");
  EXPECT_EQ(shell.Calls()[0].Parameters, L"\"" + ToWide(path) + L"\"");
  EXPECT_TRUE(shell.Calls()[0].Maximized);
  ASSERT_EQ(boxes_->Calls().size(), 1u) << "the lost file is reported";
}

// Open lands on the newest row, which is unread, so Timer1 runs at 5000 ms. One tick sets read=1
// and disables the timer. Moving to a read row, or back to the now-read one, leaves it off.
TEST_F(StoreTest, AnUnreadMessageIsMarkedOnceAndTheTimerStops) {
  Seed({{u"demo", 1, u"unread", u"2026-03-09 10:00:00", u"接收", u"1", 1, u"", 0},
        {u"demo", 1, u"read", u"2026-03-08 10:00:00", u"接收", u"1", 1, u"", 1}});
  Open();
  EXPECT_EQ(page_->Timer1->Interval(), 5000u);
  EXPECT_TRUE(page_->Timer1->Enabled()) << "the first row is unread";
  page_->Timer1Timer(page_->Timer1);
  EXPECT_FALSE(page_->Timer1->Enabled());
  // read is double-quoted here, as in the seed insert.
  EXPECT_EQ(Count(u"sendtext = 'unread' and \"read\" = 1"), 1);
  GoTo(u"read");
  EXPECT_FALSE(page_->Timer1->Enabled());
  GoTo(u"unread");
  EXPECT_FALSE(page_->Timer1->Enabled()) << "marked already";

  // An empty folder: nothing to mark, nothing breaks.
  Choose(FolderNode(3));
  EXPECT_FALSE(page_->Timer1->Enabled());
  page_->Timer1Timer(page_->Timer1);
  EXPECT_TRUE(page_->NumberList().empty());
}

// A received row enables reply and forward, a sent row resend and forward. One marked row acts
// like the current row; two marked rows turn all three off. Delete, copy and move stay on whenever
// there is a row.
TEST_F(StoreTest, TheMessageMenuFollowsTheRowAndTheSelection) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, 'mine', 1)");
  Seed({{u"demo", 1, u"received", u"2026-03-09 10:00:00", u"接收"},
        {u"demo", 1, u"sent", u"2026-03-08 10:00:00", u"发送"}});
  Open();
  ui::TPopupScript menus;
  struct Case {
    const char* what;
    std::vector<std::u16string> marked;
    const char16_t* current;
    bool reply, resend, forward;
  };
  const Case cases[] = {
      {"received row", {}, u"received", true, false, true},
      {"sent row", {}, u"sent", false, true, true},
      {"one marked", {u"sent"}, u"sent", false, true, true},
      {"two marked", {u"sent", u"received"}, u"received", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page_->grdHistory->SelectedRows().Clear();
    Mark(c.marked);
    GoTo(c.current);
    page_->pmSMS->Popup(0, 0);
    EXPECT_EQ(menus.WasEnabled(L"mnuReturn"), c.reply);
    EXPECT_EQ(menus.WasEnabled(L"mnuReSend"), c.resend);
    EXPECT_EQ(menus.WasEnabled(L"mnuTransfer"), c.forward);
    EXPECT_TRUE(menus.WasEnabled(L"mnuDeleteSMS"));
    EXPECT_TRUE(menus.WasEnabled(L"mnuCopyContent"));
    EXPECT_TRUE(menus.WasEnabled(L"mnuMoveFolder"));
    // The move entry for the folder being shown is disabled, while the user folder's entry is
    // enabled.
    EXPECT_FALSE(menus.WasEnabled(L"收件箱")) << "not into the folder shown";
    EXPECT_TRUE(menus.WasEnabled(L"mine"));
  }
  // No row: the whole menu is off.
  Choose(FolderNode(10));
  page_->pmSMS->Popup(0, 0);
  for (const wchar_t* entry : {L"mnuReturn", L"mnuReSend", L"mnuTransfer", L"mnuMoveFolder", L"mnuDeleteSMS",
                               L"mnuCopyContent"})
    EXPECT_FALSE(menus.WasEnabled(entry)) << entry;
  // Row actions on an empty list do nothing.
  ui::TClipboardFake clipboard(L"kept");
  page_->mnuCopyContentClick(nullptr);
  page_->mnuDeleteSMSClick(nullptr);
  page_->mnuReturnClick(nullptr);
  EXPECT_EQ(clipboard.Text, L"kept");
  EXPECT_TRUE(boxes_->Calls().empty());
}

// Marked rows a and c move to folder 10 and leave the list, and the selection is cleared. Ctrl+A
// then marks the remaining two. No keeps all three folder 1 rows; Yes deletes only demo's.
TEST_F(StoreTest, MovingAndDeletingActOnTheMarkedRowsOnly) {
  Exec(u"insert into smsfolder (smsfolderid, smsfoldername, smsfoldertype) values (10, 'mine', 1)");
  Seed({{u"demo", 1, u"a", u"2026-03-09 10:00:00"},
        {u"demo", 1, u"b", u"2026-03-08 10:00:00"},
        {u"demo", 1, u"c", u"2026-03-07 10:00:00"},
        {u"demo", 1, u"d", u"2026-03-06 10:00:00"},
        {u"other", 1, u"other's", u"2026-03-06 10:00:00"}});
  Open();
  ui::TPopupScript menus;
  Mark({u"a", u"c"});
  menus.Choose(page_->mnuMoveFolder->Find(L"mine")->Command());
  page_->pmSMS->Popup(0, 0);
  ASSERT_NE(menus.Calls().back().Chosen, 0u);
  EXPECT_EQ(Texts(u"smsfolder = 10"), (std::vector<std::u16string>{u"a", u"c"}));
  EXPECT_EQ(Listed(*page_), (std::vector<std::u16string>{u"b", u"d"})) << "moved rows leave the list";
  EXPECT_EQ(page_->grdHistory->SelectedRows().Count(), 0);

  // Ctrl+A marks all; No keeps them, Yes deletes them.
  WORD key = 'A';
  page_->grdHistoryKeyDown(page_->grdHistory, key, ui::ssCtrl);
  EXPECT_EQ(page_->grdHistory->SelectedRows().Count(), 2);
  boxes_->Answer(IDNO);
  page_->mnuDeleteSMSClick(nullptr);
  EXPECT_EQ(Count(u"smsfolder = 1"), 3);
  boxes_->Answer(IDYES);
  page_->mnuDeleteSMSClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(boxes_->Calls()[1].Text, L"真的要删除吗？");
  EXPECT_EQ(Texts(u"smsfolder = 1"), std::vector<std::u16string>{u"other's"});
  EXPECT_EQ(Texts(u"smsfolder = 10"), (std::vector<std::u16string>{u"a", u"c"}));
  EXPECT_TRUE(Listed(*page_).empty());
  EXPECT_TRUE(page_->NumberList().empty());

  // Nothing marked: the current row is the one.
  Choose(FolderNode(10));
  GoTo(u"c");
  boxes_->Answer(IDYES);
  page_->mnuDeleteSMSClick(nullptr);
  EXPECT_EQ(Texts(u"smsfolder = 10"), std::vector<std::u16string>{u"a"});
}

class ComposeRoadTest : public StoreTest {
 protected:
  // The compose page global, which the tests expect to exist once Open has run.
  messaging::TfrmSendSMS* Compose() { return messaging::frmSendSMS; }
};

// Reply appends the sender to the existing recipients, sets the send page's tab to index 0, and
// makes frmSendSMSAll the last control in pnlMain. Forward replaces only the text.
TEST_F(ComposeRoadTest, ReplyAddsTheSenderAndForwardTakesTheTextOnly) {
  Seed({{u"demo", 1, u"hello, there", u"2026-03-09 10:00:00", u"接收", u"13812345678"}});
  Open();
  ASSERT_NE(Compose(), nullptr);
  Compose()->AddMobileToList(L"13000000000");
  messaging::frmSendSMSAll->pgSMSType->SetActivePageIndex(1);
  page_->mnuReturnClick(nullptr);
  EXPECT_EQ(Compose()->MobileList(), (std::vector<std::wstring>{L"13000000000", L"13812345678"}));
  EXPECT_EQ(messaging::frmSendSMSAll->pgSMSType->ActivePageIndex(), 0);
  EXPECT_EQ(main_->pnlMain->Controls(main_->pnlMain->ControlCount() - 1), messaging::frmSendSMSAll)
      << "the send page came to the front";

  // memContentChange is called by hand so the label first reflects "old". Afterwards 12 is the
  // length of "hello, there": 5 + 1 + 1 + 5.
  Compose()->rbtnMuilt->SetChecked(true);
  Compose()->memContent->SetText(L"old");
  Compose()->memContentChange(nullptr);
  page_->mnuTransferClick(nullptr);
  EXPECT_EQ(Compose()->memContent->Text(), L"hello, there");
  EXPECT_EQ(Compose()->lblLength->Caption(), L"当前短信长度：12个字") << "the counter follows the new text";
  EXPECT_EQ(Compose()->MobileList().size(), 2u) << "forwarding leaves the recipients";
}

// Resend reads the compact 14-digit and dashed schedule forms, an hour without a leading zero, and
// midnight. An empty value means no schedule. Month 13, a date without a time, and free text mean
// no schedule plus one warning box.
TEST_F(ComposeRoadTest, ResendFillsTheListTheTextAndTheScheduleFromBothForms) {
  struct Case {
    const char16_t* schetime;
    bool scheduled;
    // In these cases index = minute / 5: 35 gives 7, 5 gives 1, 0 gives 0.
    int year, month, day, hour, minuteIndex;
    bool warned;
  };
  const Case cases[] = {
      {u"20081224153500", true, 2008, 12, 24, 15, 7, false},
      {u"2008-12-24 15:35:00", true, 2008, 12, 24, 15, 7, false},
      {u"2026-01-02 9:05:00", true, 2026, 1, 2, 9, 1, false},
      {u"20260102000000", true, 2026, 1, 2, 0, 0, false},
      {u"", false, 0, 0, 0, 0, 0, false},
      {u"20081324153500", false, 0, 0, 0, 0, 0, true},
      {u"2008-12-24", false, 0, 0, 0, 0, 0, true},
      {u"next tuesday", false, 0, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(c.schetime));
    // The table is cleared so folder 2 holds only this case's row, which then becomes current.
    Exec(u"delete from smssendlist");
    Seed({{u"demo", 2, u"again, please", u"2026-03-09 10:00:00", u"发送", u"13812345678", 1, c.schetime}});
    const size_t boxesBefore = boxes_->Calls().size();
    Open();
    Choose(FolderNode(2));
    // Schedule, sign, list and text start opposite to, or different from, the expected result.
    // This proves resend sets each of them; resend also turns sign off.
    Compose()->chkScheTime->SetChecked(!c.scheduled);
    Compose()->pnlScheDule->SetEnabled(!c.scheduled);
    Compose()->chkSign->SetChecked(true);
    Compose()->ReplaceMobileList({L"old"});
    Compose()->rbtnMuilt->SetChecked(true);
    Compose()->memContent->SetText(L"old");
    Compose()->memContentChange(nullptr);
    page_->mnuReSendClick(nullptr);
    EXPECT_EQ(Compose()->MobileList(), std::vector<std::wstring>{L"13812345678"});
    EXPECT_EQ(Compose()->lblMobileCount->Caption(), L"1");
    EXPECT_EQ(Compose()->memContent->Text(), L"again, please");
    // 13 is the length of "again, please": 5 + 1 + 1 + 6.
    EXPECT_EQ(Compose()->lblLength->Caption(), L"当前短信长度：13个字") << "the counter follows the new text";
    EXPECT_FALSE(Compose()->chkSign->Checked());
    EXPECT_EQ(Compose()->chkScheTime->Checked(), c.scheduled);
    EXPECT_EQ(Compose()->pnlScheDule->Enabled(), c.scheduled);
    if (c.scheduled) {
      const base::text::DateTimeParts d = base::text::DecodeDateTime(Compose()->datScheDate->Date());
      EXPECT_EQ(d.year, c.year);
      EXPECT_EQ(d.month, c.month);
      EXPECT_EQ(d.day, c.day);
      EXPECT_EQ(Compose()->cbbHour->ItemIndex(), c.hour);
      EXPECT_EQ(Compose()->cbbMin->ItemIndex(), c.minuteIndex);
    }
    // Counted from before the case, so earlier iterations' boxes don't count.
    EXPECT_EQ(boxes_->Calls().size() - boxesBefore, c.warned ? 1u : 0u);
  }
}

// With the file missing, resend shows one box and leaves the recipients and text untouched. With
// the file present, its two lines load and the count label reads 2.
TEST_F(ComposeRoadTest, ResendRefusesWhenTheNumberFileIsMissing) {
  testing_support::TempFolder dir;
  const std::filesystem::path file = dir / "list.txt";
  std::ofstream(file, std::ios::binary) << "13800000001\r\n13900000002\r\n";
  Seed({{u"demo", 2, u"to a lost file", u"2026-03-09 10:00:00", u"发送", file.u16string() + u".gone", 2},
        {u"demo", 2, u"to a file", u"2026-03-08 10:00:00", u"发送", file.u16string(), 2}});
  Open();
  Choose(FolderNode(2));
  Compose()->ReplaceMobileList({L"kept"});
  GoTo(u"to a lost file");
  page_->mnuReSendClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(Compose()->MobileList(), std::vector<std::wstring>{L"kept"}) << "never the missing-file line";
  EXPECT_EQ(Compose()->memContent->Text(), L"");

  GoTo(u"to a file");
  page_->mnuReSendClick(nullptr);
  EXPECT_EQ(Compose()->MobileList(), (std::vector<std::wstring>{L"13800000001", L"13900000002"}));
  EXPECT_EQ(Compose()->lblMobileCount->Caption(), L"2");
}

}  // namespace
}  // namespace testing_store
