// The compose page's sources that live on other pages (address book picker,
// group list, number-range dialog, sent-history picker): the main window
// hands them over as it makes the page, and each button adds what its page
// answered.
#include "compose_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/messaging/compose_dialogs.h"

namespace compose_test {
namespace {

using ComposeSourcesTest = ComposeFixture;

TEST_F(ComposeSourcesTest, TheMainWindowHandsOverEverySourceAndTheirButtonsFollow) {
  ASSERT_NE(page_, nullptr);
  EXPECT_TRUE(page_->btnAddressInput->Enabled());
  EXPECT_TRUE(page_->btnAddressGroupImport->Enabled());
  EXPECT_TRUE(page_->btnInputParagraph->Enabled());
  EXPECT_TRUE(page_->btnHistoryInput->Enabled());

  // Clearing two callbacks and calling SourcesChanged disables only their two buttons; the history
  // button keeps its own callback and stays enabled.
  page_->OnPickContacts = nullptr;
  page_->OnAskNumberRange = nullptr;
  page_->SourcesChanged();
  EXPECT_FALSE(page_->btnAddressInput->Enabled());
  EXPECT_FALSE(page_->btnInputParagraph->Enabled());
  EXPECT_TRUE(page_->btnHistoryInput->Enabled());
  // Clicking with no contact callback adds nothing and raises no error.
  page_->btnAddressInputClick(nullptr);  // a source that is not there does nothing
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ComposeSourcesTest, ContactsGroupsAndRangesAreListedAsTheAddRoutineLists) {
  ASSERT_NE(page_, nullptr);
  // One contact has spaces around it and the group number has a leading 0; the list ends up
  // trimmed, without the 0 and sorted.
  page_->OnPickContacts = [] { return std::vector<std::wstring>{L"13800000002", L" 13800000001 "}; };
  page_->btnAddressInputClick(nullptr);
  page_->OnPickGroupMobiles = [] { return std::vector<std::wstring>{L"013900000003"}; };
  page_->btnAddressGroupImportClick(nullptr);
  EXPECT_EQ(page_->MobileList(), (std::vector<std::wstring>{L"13800000001", L"13800000002", L"13900000003"}))
      << "trimmed, the trunk 0 dropped, sorted as the list keeps them";

  page_->btnClearMobileListClick(nullptr);
  // The start has ten digits, so eleven-digit numbers leave one free digit and give the ten
  // numbers 13800000000 to 13800000009.
  page_->OnAskNumberRange = [] {
    return std::optional<messaging::TfrmSendSMS::TNumberRange>({L"1380000000", L"1380000000", L""});
  };
  page_->btnInputParagraphClick(nullptr);
  ASSERT_EQ(page_->MobileList().size(), 10u) << "one free digit after a ten-digit start";
  EXPECT_EQ(page_->MobileList().front(), L"13800000000");
  EXPECT_EQ(page_->MobileList().back(), L"13800000009");

  page_->btnClearMobileListClick(nullptr);
  // An empty optional is the cancelled dialog: nothing is added and no box is shown.
  page_->OnAskNumberRange = [] { return std::optional<messaging::TfrmSendSMS::TNumberRange>(); };
  page_->btnInputParagraphClick(nullptr);  // the dialog cancelled
  EXPECT_TRUE(page_->MobileList().empty());
  EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(ComposeSourcesTest, AHistoryRowAddsItsNumberOrItsNumberFileUnlessTheNumbersWereMasked) {
  ASSERT_NE(page_, nullptr);
  // The number files go under root_'s sendlist folder; one contains a masked line beside a full
  // number.
  const auto listFile = root_ / "sendlist" / "20240501093000123after.txt";
  std::filesystem::create_directories(listFile.parent_path());
  std::ofstream(listFile, std::ios::binary) << "13800000011\r\n13800000012\r\n";
  const auto maskedFile = root_ / "sendlist" / "20240501093000124after.txt";
  std::ofstream(maskedFile, std::ios::binary) << "13800000011\r\n138000000**\r\n";
  // A number file saved again by an editor as UTF-8 or UTF-16 with the byte-order mark.
  const auto utf8File = root_ / "sendlist" / "20240501093000125after.txt";
  std::ofstream(utf8File, std::ios::binary) << "\xEF\xBB\xBF" "13800000013\r\n13800000014\r\n";
  const auto utf16File = root_ / "sendlist" / "20240501093000126after.txt";
  {
    std::string bytes("\xFF\xFE", 2);
    // After FF FE each ASCII character is followed by a zero byte, which gives UTF-16 with the low
    // byte first.
    for (char c : std::string("13800000015\r\n13800000016\r\n")) bytes += std::string{c, '\0'};
    std::ofstream(utf16File, std::ios::binary) << bytes;
  }

  // sendList is either one number or the path of a number file; listCount is the count the history
  // row reports.
  const struct {
    std::wstring sendList;
    int listCount;
    std::vector<std::wstring> listed;
    std::wstring warning;  // empty: none
  } cases[] = {
      {L"13800000010", 1, {L"13800000010"}, L""},
      {listFile.wstring(), 2, {L"13800000011", L"13800000012"}, L""},
      {utf8File.wstring(), 2, {L"13800000013", L"13800000014"}, L""},
      {utf16File.wstring(), 2, {L"13800000015", L"13800000016"}, L""},
      {L"138000000**", 1, {}, L"刚才的历史记录中包含从号码库中获取的号码，由于号码被隐藏，无法二次引用。"},
      {maskedFile.wstring(), 2, {}, L"刚才的历史记录中包含从号码库中获取的号码，由于号码被隐藏，无法二次引用。"},
      {(root_ / "sendlist" / "gone.txt").wstring(), 2, {}, L"找不到号码文件："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sendList.begin(), c.sendList.end()));
    page_->btnClearMobileListClick(nullptr);
    // The page list and the box record are reset for each case, so each check sees only that
    // case's adds and boxes.
    boxes_.emplace();
    // The lambda captures c by reference and is replaced on the next pass, so it is only called
    // while c is valid.
    page_->OnPickHistory = [&c] {
      return std::optional<messaging::TfrmSendSMS::TPickedHistory>({c.sendList, c.listCount});
    };
    page_->btnHistoryInputClick(nullptr);
    EXPECT_EQ(page_->MobileList(), c.listed);
    if (c.warning.empty()) {
      EXPECT_TRUE(boxes_->Calls().empty());
    } else {
      ASSERT_EQ(boxes_->Calls().size(), 1u);
      EXPECT_EQ(boxes_->Calls()[0].Text.rfind(c.warning, 0), 0u) << "the warning starts with its text";
    }
  }
}

}  // namespace
}  // namespace compose_test
