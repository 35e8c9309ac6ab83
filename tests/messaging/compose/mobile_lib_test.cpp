// The number library against the stand-in's groups: the tree in the reply's
// order under its parents, samples of the clicked group masked, OK's checks,
// and the numbers listed masked but kept (and sent) in full.
#include "compose_fixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "messaging/compose/mobile_lib_select.h"

namespace compose_test {
namespace {

std::vector<std::wstring> LibraryArgs() {
  std::wstring big = L"20,10,大客户";
  for (int i = 0; i < 60; ++i) big += L",139000000" + std::wstring(i < 10 ? L"0" : L"") + std::to_wstring(i);
  return {L"--account", L"demo:demo123:100", L"--group", L"10,-1,全部", L"--group", big,
          L"--group", L"30,10,空组"};
}

class MobileLibTest : public ComposeFixture {
 protected:
  MobileLibTest() : ComposeFixture(LibraryArgs()) {}
};

TEST_F(MobileLibTest, TreeSamplesChecksAndMaskedNumbers) {
  messaging::TfrmsmsMobileLibSelect* picker = page_->PrepareLibraryPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Caption(), L"号码库选择");
  ASSERT_EQ(picker->tvMobileLib->Items().TopCount(), 1);
  ui::TTreeNode* root = picker->tvMobileLib->Items().Top(0);
  EXPECT_EQ(root->Text(), L"全部(0)");
  ASSERT_EQ(root->Count(), 2);
  ui::TTreeNode* big = root->Item(0);
  ui::TTreeNode* empty = root->Item(1);
  EXPECT_EQ(big->Text(), L"大客户(60)");
  EXPECT_EQ(empty->Text(), L"空组(0)");

  // A group without numbers fetches no samples; the big one shows 50, masked.
  picker->tvMobileLib->SetSelected(empty);
  picker->tvMobileLibClick(nullptr);
  EXPECT_EQ(picker->lstMobile->Count(), 0);
  picker->tvMobileLib->SetSelected(big);
  picker->tvMobileLibClick(nullptr);
  ASSERT_EQ(picker->lstMobile->Count(), 50);
  EXPECT_EQ(picker->lstMobile->Item(0), L"139000000**");

  // OK: a count from 1 to the group's size.
  const struct {
    const wchar_t* count;
    bool accepted;
  } counts[] = {{L"0", false}, {L"61", false}, {L"abc", false}, {L"", false}, {L"60", true}, {L"3", true}};
  for (const auto& c : counts) {
    SCOPED_TRACE(std::to_string(c.accepted));
    picker->ModalResult = ui::mrNone;
    const std::size_t before = boxes_->Calls().size();
    picker->edtSelectCount->SetText(c.count);
    picker->btnOkClick(nullptr);
    EXPECT_EQ(picker->ModalResult == ui::mrOk, c.accepted);
    EXPECT_EQ(boxes_->Calls().size(), before + (c.accepted ? 0u : 1u));
  }
  EXPECT_EQ(picker->GroupId, L"20");
  EXPECT_EQ(picker->Count, 3);

  // No group selected: a warning, never a read of nothing.
  picker->tvMobileLib->SetSelected(nullptr);
  picker->ModalResult = ui::mrNone;
  picker->btnOkClick(nullptr);
  EXPECT_NE(picker->ModalResult, ui::mrOk);

  page_->AddLibraryNumbers(picker->GroupId, picker->Count);
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"139000000**", L"139000000**", L"139000000**"}));
  EXPECT_EQ(page_->MobileList(), (std::vector<std::wstring>{L"13900000000", L"13900000001", L"13900000002"}));
  EXPECT_EQ(page_->lblMobileCount->Caption(), L"3") << "the count follows a library use";

  // The picker is made once: the same tree next time.
  EXPECT_EQ(page_->PrepareLibraryPicker(), picker);
}

}  // namespace
}  // namespace compose_test
