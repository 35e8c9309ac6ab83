// The compose page through its controls: numbers typed, pasted and read
// from text, 过滤号码, the length limits and their labels, and the split
// preview.
#include "compose_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>

#include "base/text/encoding.h"
#include "core/db/data_module.h"
#include "core/db/query.h"
#include "core/params/params.h"
#include "ui/seams/clock.h"
#include "messaging/compose/content_preview.h"
#include "support/pages/schedule_lists.h"
#include "ui/dialogs/file_dialogs.h"
#include "ui/seams/clipboard.h"
#include "ui/seams/popup_menu.h"
#include "ui/seams/shell.h"

namespace compose_test {
namespace {

using ComposePageTest = ComposeFixture;

// Sets the text directly and fires no key events, so tests call the key-press handler themselves.
void Type(ui::TEdit* edit, const std::wstring& text) { edit->SetText(text); }

// The shared helper checks the hour and minute lists; this test adds only that the schedule panel
// sits inside the SMS panel.
TEST_F(ComposePageTest, TheScheduleOffersEveryHourAndEveryFifthMinute) {
  ASSERT_NE(page_, nullptr);
  testing_pages::ExpectScheduleLists(page_->pnlScheDule, page_->datScheDate, page_->cbbHour, page_->cbbMin);
  EXPECT_EQ(page_->pnlScheDule->Parent(), page_->pnlSMS);
}

TEST_F(ComposePageTest, NumbersTypedInTheEditBox) {
  ASSERT_NE(page_, nullptr);
  EXPECT_TRUE(IsWindowVisible(page_->Handle())) << "the docked page is on screen once the main window shows";
  EXPECT_EQ(page_->Caption(), L"短信发送");
  const struct {
    const wchar_t* typed;
    const wchar_t* listed;  // nullptr: refused
  } cases[] = {
      {L"13812345678", L"13812345678"},
      {L"  13912345678  ", L"13912345678"},  // blanks trimmed
      {L"013712345678", L"13712345678"},     // a mobile written with its trunk 0
      {L"1381234567", nullptr},              // too short
      {L"abc", nullptr},
      {L"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(c.typed)));
    // Clearing first means the list can hold at most this case's number, so the count label reads
    // 1 whenever a number is accepted.
    page_->btnClearMobileListClick(nullptr);
    Type(page_->edtInput, c.typed);
    // 13 is the carriage-return character that Enter produces; the handler zeroes it when it
    // consumes the key.
    wchar_t enter = 13;
    page_->edtInputKeyPress(page_->edtInput, enter);
    EXPECT_EQ(enter, 0) << "Enter adds and is swallowed";
    EXPECT_EQ(page_->edtInput->Text(), L"") << "emptied either way";
    if (c.listed) {
      EXPECT_EQ(Shown(), std::vector<std::wstring>{c.listed});
      EXPECT_EQ(page_->lblMobileCount->Caption(), L"1");
    } else {
      EXPECT_TRUE(Shown().empty());
    }
  }
  EXPECT_TRUE(boxes_->Calls().empty()) << "invalid numbers are dropped silently";

  // Only digits, backspace and the clipboard keys reach the edit box.
  const struct {
    wchar_t key;
    bool passes;
  } keys[] = {{L'5', true}, {L'a', false}, {L' ', false}, {8, true}, {22, true}, {3, true}, {24, true}, {26, true},
              {L'-', false}};
  for (const auto& k : keys) {
    wchar_t key = k.key;
    page_->edtInputKeyPress(page_->edtInput, key);
    // A key passes when the handler leaves it non-zero.
    EXPECT_EQ(key != 0, k.passes) << static_cast<int>(k.key);
  }
}

TEST_F(ComposePageTest, PasteThroughThePopUpMenuWithRejectsWritten) {
  // Three valid numbers, one of them padded with blanks, mixed with a blank token between commas
  // and a non-numeric line.
  ui::TClipboardFake clipboard(L"13800000001, ,13800000002\r\nnot-a-number\r\n 13800000003 \r\n");
  ui::TShellScript shell;
  boxes_->Answer(IDCANCEL);  // the reject notice: do not open the file
  {
    // The script picks the paste entry's command, so the paste runs inside SendMessageW before it
    // returns; the block ends this script before the second one is made.
    ui::TPopupScript popup({page_->niPaste->Command()});
    SendMessageW(page_->lstMobileList->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page_->lstMobileList->Handle()),
                 MAKELPARAM(10, 10));
    ASSERT_EQ(popup.Calls().size(), 1u);
    ASSERT_EQ(popup.Calls()[0].Entries.size(), 1u);
    // Only the first four characters are compared, so any suffix on the entry text is accepted.
    EXPECT_EQ(popup.Calls()[0].Entries[0].Text.substr(0, 4), L"粘贴号码");
    EXPECT_TRUE(popup.Calls()[0].Entries[0].Enabled) << "the clipboard holds text";
  }
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"13800000001", L"13800000002", L"13800000003"}));
  EXPECT_EQ(page_->lblMobileCount->Caption(), L"3");
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Caption, L"提示");
  EXPECT_NE(boxes_->Calls()[0].Text.find(L"InputError.txt"), std::wstring::npos);
  EXPECT_TRUE(shell.Calls().empty()) << "Cancel opens nothing";
  // The rejects: the empty token between two commas and the bad line.
  std::ifstream in(messaging::TfrmSendSMS::RejectFolder() / "InputError.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "\r\nnot-a-number\r\n");
  // The paste leaves no temporary file in the working directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "inputtemp.txt"));

  // An empty clipboard leaves the entry switched off.
  clipboard.Text.clear();
  // This script lists no command, so this second menu is checked only for its offered entry.
  ui::TPopupScript popup;
  SendMessageW(page_->lstMobileList->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page_->lstMobileList->Handle()),
               MAKELPARAM(10, 10));
  ASSERT_EQ(popup.Calls().size(), 1u);
  EXPECT_FALSE(popup.Calls()[0].Entries[0].Enabled);
}

TEST_F(ComposePageTest, OkOnTheRejectNoticeOpensTheRejectFileMaximised) {
  ui::TClipboardFake clipboard(L"13800000001,not-a-number\r\n");
  ui::TShellScript shell;
  boxes_->Answer(IDOK);
  // Calling the click handler directly skips the menu; the queued OK is what makes the page open
  // the reject file.
  page_->niPasteClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  // rfind(text, 0) returns 0 only when the message starts with the text, so detail may follow it.
  EXPECT_EQ(boxes_->Calls()[0].Text.rfind(L"文件中手机号码已经成功导入，但部分错误号码无法导出", 0), 0u);
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].File, L"notePad");
  const std::wstring rejectFile = (messaging::TfrmSendSMS::RejectFolder() / "InputError.txt").wstring();
  EXPECT_NE(shell.Calls()[0].Parameters.find(rejectFile), std::wstring::npos) << "names the reject file";
  EXPECT_TRUE(shell.Calls()[0].Maximized) << "Notepad opens maximised";
}

// The bytes of a text file saved as UTF-16 with its byte-order mark.
std::string Utf16File(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Each case writes its bytes to one file and answers the open dialog with that file. It then
// checks the list and the count label, plus any message box and shell call that follow.
TEST_F(ComposePageTest, TextImportReadsTheEncodingTheFilesMarkNamesAndSaysWhenNothingWasTaken) {
  constexpr wchar_t kImported[] = L"文件中手机号码已经成功导入，但部分错误号码无法导出";
  const struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> listed;
    const wchar_t* notice;  // nullptr: no message box
    bool offersRejectFile;  // OK and Cancel, OK opens the reject file
  } cases[] = {
      {"UTF-8 with its mark (Notepad's UTF-8)", "\xEF\xBB\xBF" "13800000001\r\n13800000002\r\n",
       {L"13800000001", L"13800000002"}, nullptr, false},
      {"UTF-16 little-endian (Notepad's Unicode)", Utf16File(u"13800000003\r\n13800000004\r\n", false),
       {L"13800000003", L"13800000004"}, nullptr, false},
      {"UTF-16 big-endian", Utf16File(u"13800000005", true), {L"13800000005"}, nullptr, false},
      {"GBK without a mark, with a reject", "13800000006,\xBA\xC5\xC2\xEB\r\n", {L"13800000006"}, kImported, true},
      {"no valid number", "abc\r\n123\r\n", {}, L"文件中没有可以导入的手机号码，没有导入任何号码", true},
      {"an empty file", "", {}, L"文件中没有手机号码，没有导入任何号码！", false},
  };
  const std::filesystem::path file = root_ / "numbers.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_->btnClearMobileListClick(nullptr);
    // A fresh recorder for each case, so Calls() holds only this case's boxes.
    boxes_.emplace();
    boxes_->Answer(IDOK);
    ui::TShellScript shell;
    // Binary mode writes the bytes unchanged, so the marks and CRLF pairs reach the page exactly
    // as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    ui::TFileDialogScript dialogs;
    dialogs.Answer(file.wstring());
    page_->btnTextfileInputClick(nullptr);
    EXPECT_EQ(page_->MobileList(), c.listed);
    EXPECT_EQ(page_->lblMobileCount->Caption(), std::to_wstring(c.listed.size()));
    if (!c.notice) {
      EXPECT_TRUE(boxes_->Calls().empty());
      EXPECT_TRUE(shell.Calls().empty());
      continue;
    }
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_EQ(boxes_->Calls()[0].Text.rfind(c.notice, 0), 0u) << "the notice starts with its text";
    // Compared by pointer; only the case that uses kImported shares that array's address.
    if (c.notice != kImported) {
      EXPECT_EQ(boxes_->Calls()[0].Text.find(L"成功导入"), std::wstring::npos) << "no success reported";
    }
    if (!c.offersRejectFile) {
      EXPECT_TRUE(shell.Calls().empty());
      continue;
    }
    EXPECT_EQ(boxes_->Calls()[0].Caption, L"提示");
    // The low byte holds the button bits (low nibble) and the icon bits (high nibble), so other
    // flags are ignored.
    EXPECT_EQ(boxes_->Calls()[0].Flags & 0xFFu, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    // OK opens the reject file in Notepad, maximised.
    ASSERT_EQ(shell.Calls().size(), 1u);
    EXPECT_EQ(shell.Calls()[0].File, L"notePad");
    const std::wstring rejectFile = (messaging::TfrmSendSMS::RejectFolder() / "InputError.txt").wstring();
    EXPECT_NE(shell.Calls()[0].Parameters.find(rejectFile), std::wstring::npos) << "names the reject file";
    EXPECT_TRUE(shell.Calls()[0].Maximized);
  }
}

// The first click, on an empty list, only warns; the second filters typed and library numbers
// together.
TEST_F(ComposePageTest, FilterKeepsOneEntryPerTrimmedNumber) {
  boxes_->Answer(IDOK);
  page_->btnFilterNumberClick(nullptr);
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"没有手机号码！");

  // Copies with blanks, copies that another number sorts between, and two
  // library numbers that look alike once masked.
  page_->AddMobilesToList({L" 13800000001", L"13800000002", L"13800000001 ", L"13800000001", L"013800000002"});
  page_->Recipients().AddLibraryNumbers({u"13900000011", u"13900000012"});
  page_->btnFilterNumberClick(nullptr);
  // Shown masks the tail of library numbers while MobileList keeps the real ones, so two identical
  // shown texts are not treated as duplicates.
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"13800000001", L"13800000002", L"139000000**", L"139000000**"}))
      << "library numbers are shown masked and both kept";
  EXPECT_EQ(page_->MobileList(),
            (std::vector<std::wstring>{L"13800000001", L"13800000002", L"13900000011", L"13900000012"}));
  EXPECT_EQ(page_->lblMobileCount->Caption(), L"4");
  // Still one box: filtering a non-empty list adds no message.
  EXPECT_EQ(boxes_->Calls().size(), 1u);
}

// The single-message limit is 70 until a PHS number is listed, then 56. A later Telecom number
// keeps 56. Clearing, or recalculating an empty list, restores 70, but deleting the PHS entry
// alone does not.
TEST_F(ComposePageTest, LengthLimitFollowsTheListedOperators) {
  page_->rbtnSingle->SetChecked(true);
  page_->memContent->SetText(L"你好");
  page_->memContentChange(page_->memContent);  // a multi-line edit reports typing, not text set from code
  const struct {
    const char* step;
    std::function<void()> act;
    int limit;
  } steps[] = {
      {"a new list: Mobile", [] {}, 70},
      {"a PHS number", [&] { page_->AddMobileToList(L"02112345678"); }, 56},
      {"then a Telecom one", [&] { page_->AddMobileToList(L"18912345678"); }, 56},
      {"clearing", [&] { page_->btnClearMobileListClick(nullptr); }, 70},
      {"a PHS number again", [&] { page_->AddMobileToList(L"02112345678"); }, 56},
      {"deleting keeps it", [&] {
         page_->lstMobileList->SetSelected(0, true);
         page_->btnDeleteMobileClick(nullptr);
       }, 56},
      {"重算 on the empty list", [&] { page_->btnReCalClick(nullptr); }, 70},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    EXPECT_EQ(page_->LengthLimit, s.limit);
    // Two characters are typed, so the room left is the limit minus 2; for example 70 gives 68 and
    // 56 gives 54.
    EXPECT_EQ(page_->lblLength->Caption(), L"当前短信长度：2个字；您还可以输入：" + std::to_wstring(s.limit - 2) +
                                               L"个字。包括签名在内，总长度为:" + std::to_wstring(s.limit) + L"个字");
  }
  // This per-operator table stays the same whatever the list holds.
  EXPECT_EQ(page_->lblLengthLimit->Caption(), L"单条短信可发送字数：移动[70]，联通[70]，电信[70]，小灵通[56]");

  // Text set by the page itself moves the counter as typing does.
  page_->btnClearContentClick(nullptr);
  EXPECT_EQ(page_->lblLength->Caption(), L"当前短信长度：0个字；您还可以输入：70个字。包括签名在内，总长度为:70个字");
}

// A checked 10-character signature leaves 60 of the 70: at 59 characters one more key still fits,
// while at 60 or 61 it is swallowed.
TEST_F(ComposePageTest, TheSignatureCountsAgainstTheSingleMessageLimit) {
  page_->lblSign->SetCaption(L"【测试签名一二三四】");  // 10 characters
  page_->chkSign->SetChecked(true);
  EXPECT_EQ(page_->SignLength, 10);
  page_->rbtnSingle->SetChecked(true);
  const struct {
    int length;
    bool typed;
  } cases[] = {{59, true}, {60, false}, {61, false}};
  for (const auto& c : cases) {
    // SetText fires no key events, so the handler sees only the key passed below.
    page_->memContent->SetText(std::wstring(static_cast<std::size_t>(c.length), L'字'));
    wchar_t key = L'a';
    page_->memContentKeyPress(page_->memContent, key);
    EXPECT_EQ(key != 0, c.typed) << c.length;
    wchar_t back = 8;
    page_->memContentKeyPress(page_->memContent, back);
    EXPECT_EQ(back, 8) << "backspace always passes";
  }
  // Choosing single mode with 60 characters fits; with 61 it warns and
  // stays in multi mode.
  boxes_->Answer(IDOK);
  page_->memContent->SetText(std::wstring(60, L'字'));
  // Checking multi first makes each later check of single a real change of selection.
  page_->rbtnMuilt->SetChecked(true);
  page_->rbtnSingle->SetChecked(true);
  EXPECT_TRUE(page_->rbtnSingle->Checked());
  EXPECT_TRUE(boxes_->Calls().empty());
  page_->memContent->SetText(std::wstring(61, L'字'));
  page_->rbtnMuilt->SetChecked(true);
  page_->rbtnSingle->SetChecked(true);
  // With 61 characters plus the 10-character signature the text exceeds 70, so single mode is
  // refused and multi stays checked.
  EXPECT_TRUE(page_->rbtnMuilt->Checked());
  ASSERT_EQ(boxes_->Calls().size(), 1u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"当前输入的短信内容长度已经超出一条短信，请您修改短信内容后再选择！");
  // The preview and page-number controls of multi mode remain enabled after the refusal.
  EXPECT_TRUE(page_->btnPreviewContent->Enabled());
  EXPECT_TRUE(page_->chkUePage->Enabled());

  // Switching the signature off frees its room; editing it while off keeps 0.
  page_->chkSign->SetChecked(false);
  EXPECT_EQ(page_->SignLength, 0);
}

// The Boolean keys of [SMS] are written "-1" and "0"; reading takes any
// integer (0 false) and True/False in any letter case, so a hand-edited
// "TRUE" keeps the signature on. A missing key gives the page's defaults:
// no signature, single mode, no page numbers.
TEST_F(ComposePageTest, TheSmsSwitchesReadEveryBooleanSpelling) {
  const struct {
    const char16_t* value;  // nullptr: the key is missing
    bool on;
  } cases[] = {{u"TRUE", true}, {u"true", true}, {u"-1", true}, {u"0", false}, {u"False", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? base::text::ToUtf8(c.value) : "missing");
    // Builds "=value\r\n", or an empty string when the key is missing; key() prefixes a name, so a
    // missing case drops the whole line.
    const std::u16string line = c.value ? std::u16string(u"=") + c.value + u"\r\n" : u"";
    const auto key = [&](const char16_t* name) { return c.value ? name + line : std::u16string(); };
    // The opposite first (the sign box writes its setting when clicked), then
    // multi mode, so that UsePage is read as well.
    page_->chkSign->SetChecked(!c.on);
    page_->chkUePage->SetChecked(!c.on);
    // SMSSIGN holds 4 characters, which SignLength reports whenever the signature is read as on.
    WriteConfig(u"[SMS]\r\nSMSSIGN=【签名】\r\nLimitSingle=0\r\n" + key(u"UseSMSSIGN") + key(u"UsePage"));
    page_->LoadSignSettings();
    page_->FormShow(page_);
    EXPECT_EQ(page_->chkSign->Checked(), c.on);
    EXPECT_EQ(page_->SignLength, c.on ? 4 : 0);
    EXPECT_TRUE(page_->rbtnMuilt->Checked());
    EXPECT_EQ(page_->chkUePage->Checked(), c.on);

    WriteConfig(u"[SMS]\r\n" + key(u"LimitSingle"));
    page_->rbtnMuilt->SetChecked(true);
    page_->FormShow(page_);
    // The second config holds only LimitSingle; a missing key means single mode, so only an
    // explicit false leaves multi checked.
    EXPECT_EQ(page_->rbtnSingle->Checked(), c.on || !c.value) << "single mode unless the key says false";
  }
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(ComposePageTest, PreviewShowsEightPartsAndTheHint) {
  page_->rbtnMuilt->SetChecked(true);
  page_->chkUePage->SetChecked(false);
  page_->chkSign->SetChecked(false);
  // 458 characters: PHS (56) gives 9 parts, Mobile (70) 7.
  std::wstring text;
  // Letters cycle from a to z, so each slice differs and substr can tie every memo to its own
  // part.
  for (int i = 0; i < 458; ++i) text += static_cast<wchar_t>(L'a' + i % 26);
  page_->memContent->SetText(text);
  ASSERT_TRUE(page_->SplitContentByOperator());
  // 56 × 8 = 448 leaves 10 characters for a ninth PHS part; 70 × 6 = 420 leaves 38 for a seventh
  // Mobile part.
  ASSERT_EQ(page_->PartLists[3].size(), 9u);
  ASSERT_EQ(page_->PartLists[1].size(), 7u);

  messaging::TfrmContentPreview preview(nullptr);
  // The preview reads the page's part lists through pointers, so page_ must stay alive while the
  // preview is used.
  for (std::size_t op = 0; op < 4; ++op) preview.PartLists[op] = &page_->PartLists[op];
  preview.rdgMobileType->SetItemIndex(3);  // "小灵通"
  // Only eight memos show PHS parts; the ninth part is left out and the hint says so.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(preview.Memos[static_cast<std::size_t>(i)]->Text(), text.substr(static_cast<std::size_t>(i) * 56, 56))
        << i;
  EXPECT_EQ(preview.lblHint->Caption(), L"第九条以后的内容不再展示，请谅解！");

  // Mobile's 7 parts fill seven memos, leaving the eighth empty and the hint cleared.
  preview.rdgMobileType->SetItemIndex(0);  // "中国移动手机": Mobile's 7 parts
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(preview.Memos[static_cast<std::size_t>(i)]->Text(), text.substr(static_cast<std::size_t>(i) * 70, 70))
        << i;
  EXPECT_EQ(preview.Memo8->Text(), L"");
  EXPECT_EQ(preview.lblHint->Caption(), L"");
  EXPECT_EQ(preview.rdgMobileType->Columns(), 4);
}

}  // namespace
}  // namespace compose_test

namespace compose_test {
namespace {

// Inserts one customer through named parameters; the tests below give birthdays with different
// years, so the offer is matched on month and day.
void AddCustomer(const std::u16string& mobile, const std::u16string& birthday) {
  core::db::TADOQuery q(nullptr);
  q.SetConnection(core::db::dmData->conData);
  q.SetSQL(u"insert into customer (name, mobile, birthday) values (:pname, :pmobile, :pbirthday)");
  q.ParamByName(u"pname").SetAsString(u"客户");
  q.ParamByName(u"pmobile").SetAsString(mobile);
  q.ParamByName(u"pbirthday").SetAsString(birthday);
  q.ExecSQL();
}

// The clock is fixed to 4 March. Three customers share that birthday, but one has no mobile, so
// the offer counts 3 while only two numbers are added.
TEST_F(ComposePageTest, BirthdayOfferAddsTodaysNumbersAndSkipsEmptyOnes) {
  AddCustomer(u"13800000001", u"1980-03-04 00:00:00");
  AddCustomer(u"", u"1990-03-04 00:00:00");
  AddCustomer(u"13800000003", u"1985-03-05 00:00:00");  // another day
  AddCustomer(u"15800000002", u"2001-03-04 00:00:00");
  ui::TClockOverride clock({2026, 3, 4, 9, 0, 0, 0});
  // The answers are used in order: Yes to the offer, then OK to the confirmation.
  boxes_->Answer(IDYES);
  boxes_->Answer(IDOK);
  // Running the timer handler once makes the offer, and the handler then disables the timer.
  page_->Timer1Timer(page_->Timer1);
  EXPECT_FALSE(page_->Timer1->Enabled()) << "the offer is made once";
  ASSERT_EQ(boxes_->Calls().size(), 2u);
  EXPECT_EQ(boxes_->Calls()[0].Text, L"今天您的联系人中有3个人过生日，您是否要给他们发送生日祝福？");
  EXPECT_EQ(boxes_->Calls()[1].Text,
            L"系统已经将今天过生日的联系人手机号自动添加到发送列表中了，您可以编写内容后，直接发送！");
  EXPECT_EQ(page_->MobileList(), (std::vector<std::wstring>{L"13800000001", L"15800000002"}));
}

}  // namespace
}  // namespace compose_test
