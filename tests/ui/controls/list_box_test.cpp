// List boxes with owner data, check list boxes and page-control tab styles,
// driven through their windows.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using ListBoxTest = testing::FrameworkTest;

// Asks the list's window through LB_GETITEMRECT, so the rectangle is in the list's client
// coordinates and can be used directly for clicks and pixel reads.
RECT ItemRect(TCustomListBox* list, int index) {
  RECT r{};
  SendMessageW(list->Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

// Sends rather than posts, so the list has handled both the down and up messages, and run any
// OnClick, before this returns.
void ClickAt(TWinControl* c, int x, int y) {
  SendMessageW(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A cheap fingerprint of what is on screen in a client rectangle.
std::uint64_t ScreenHash(TWinControl* c, RECT r) {
  // Folds the colour of each pixel in row order into the hash with an xor and a multiply, in the
  // FNV-1a manner. GetPixel is slow, so callers keep the rectangle small: a 16-pixel-wide strip.
  HDC dc = GetDC(c->Handle());
  std::uint64_t h = 1469598103934665603ull;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) h = (h ^ GetPixel(dc, x, y)) * 1099511628211ull;
  ReleaseDC(c->Handle(), dc);
  return h;
}

// The recipient list's shape: the owner keeps a million numbers, the list
// only their count and selection.
struct NumberOwner {
  // numbers holds the owner's data. asked counts how often the list called OnData, which is what
  // the test checks to see that only visible rows are fetched.
  std::vector<std::wstring> numbers;
  int asked = 0;
  explicit NumberOwner(int count) {
    numbers.reserve(static_cast<size_t>(count));
    // Number i is 13000000000 + i, so index 999999 reads back as "13000999999".
    for (int i = 0; i < count; ++i) numbers.push_back(std::to_wstring(13000000000LL + i));
  }
  void Attach(TCustomListBox* list) {
    // at() throws if the list ever asks for an index past the owner's vector, so a request beyond
    // the count would show up as a failure.
    list->OnData = [this](TWinControl*, int index, std::wstring& text) {
      ++asked;
      text = numbers.at(static_cast<size_t>(index));
    };
    // The data for each row is its index times ten, so ItemData(7) is 70 without anything being
    // stored.
    list->OnDataObject = [](TWinControl*, int index, std::intptr_t& data) { data = index * 10; };
  }
};

TEST_F(ListBoxTest, OwnerDataListShowsAMillionNumbersAskingOnlyForVisibleOnes) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  form->SetBounds(0, 0, 640, 300);
  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetAlign(TAlign::alClient);
  list->MultiSelect = true;
  list->Columns = 5;
  // Switching to owner data comes before SetCount, because a stored list refuses SetCount (see the
  // next test).
  list->SetStyle(TListBoxStyle::lbVirtual);
  NumberOwner numbers(1000000);
  numbers.Attach(list);
  list->SetCount(1000000);
  form->Show();
  UpdateWindow(form->Handle());
  // Pumping lets the first paint run, so asked reflects the rows actually drawn.
  Pump();

  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 1000000);
  EXPECT_GT(numbers.asked, 0) << "the visible entries were drawn";
  // Five columns in a 640 by 300 form show far fewer than 2000 entries, so a count under that
  // bound proves the list did not walk all million.
  EXPECT_LT(numbers.asked, 2000) << "only what is in view is asked for";
  EXPECT_EQ(list->Item(999999), L"13000999999");
  EXPECT_EQ(list->ItemData(7), 70);

  // A click on an entry selects it and runs OnClick, as with stored items.
  int clicks = 0;
  list->OnClick = [&](TComponent*) { ++clicks; };
  const RECT third = ItemRect(list, 2);
  // The click lands 5 pixels into the third row, level with its middle, so it hits entry 2 and no
  // other.
  ClickAt(list, third.left + 5, (third.top + third.bottom) / 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->SelectedIndexes(), std::vector<int>{2});

  list->SetSelected(999998, true);
  list->SetSelected(500000, true);
  list->SetTopIndex(499990);
  EXPECT_EQ(list->SelectedIndexes(), (std::vector<int>{2, 500000, 999998}));
  // Columns scroll whole: the first entry in view is the top of 499990's column.
  const int top = list->TopIndex();
  EXPECT_LE(top, 499990);
  EXPECT_GT(top, 499990 - 100);

  // RecreateWnd builds a new window. Count, selection and top index must be put back by the
  // control, since the new window starts without them.
  list->RecreateWnd();
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 1000000);
  EXPECT_EQ(list->SelectedIndexes(), (std::vector<int>{2, 500000, 999998})) << "selection kept across the new window";
  EXPECT_EQ(list->TopIndex(), top);

  list->SelectAll();
  EXPECT_EQ(list->SelCount(), 1000000);
  list->ClearSelection();
  EXPECT_EQ(list->SelCount(), 0);

  // The owner drops the first half: the list follows by its count alone.
  numbers.numbers.resize(500000);
  list->SetCount(500000);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 500000);
  // Reading past the new count of 500000 throws instead of calling OnData.
  EXPECT_THROW(list->Item(500000), Exception);

  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 0);
}

// An owner-data row shows its text as one line centred in the row, two
// pixels in, cut with an ellipsis when it is too long for the row: pixel
// for pixel what DrawTextW makes of it in the list's font and colours.
TEST_F(ListBoxTest, OwnerDataRowsShowTheirTextOnOneCentredLineWithAnEllipsisWhenTooLong) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  form->SetBounds(0, 0, 360, 200);
  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetBounds(10, 10, 300, 120);
  list->SetStyle(TListBoxStyle::lbVirtual);
  std::wstring longText;
  for (int i = 0; i < 8; ++i) longText += L"您好，这是一条很长的短信。";
  const std::vector<std::wstring> texts = {L"第一条", L"13800138000  您好，明天见", longText, L"&号码\t1"};
  list->OnData = [&](TWinControl*, int index, std::wstring& text) { text = texts.at(static_cast<size_t>(index)); };
  list->SetCount(static_cast<int>(texts.size()));
  form->Show();
  UpdateWindow(form->Handle());
  Pump();

  // Each row is redrawn off screen as the test expects it to look: same size, font and colours. It
  // is then compared pixel by pixel with what the list painted.
  HDC screen = GetDC(list->Handle());
  for (int index = 1; index < static_cast<int>(texts.size()); ++index) {
    const RECT row = ItemRect(list, index);
    const int w = row.right - row.left, h = row.bottom - row.top;
    ASSERT_GT(w, 0);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, list->Font().Handle());
    SetBkColor(dc, ColorToRGB(list->Color()));
    RECT all{0, 0, w, h};
    // ExtTextOutW with ETO_OPAQUE and no text just fills the rectangle with the background colour,
    // which starts the reference in the list's own colour.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    SetTextColor(dc, ColorToRGB(list->Font().Color()));
    SetBkMode(dc, TRANSPARENT);
    // The text box starts two pixels in from the row's left edge.
    RECT box{2, 0, w, h};
    const std::wstring& text = texts[static_cast<size_t>(index)];
    // DT_NOPREFIX keeps "&号码" showing its ampersand instead of an underline. DT_END_ELLIPSIS cuts
    // the eight-times-repeated message to fit the row.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (GetPixel(screen, row.left + x, row.top + y) != GetPixel(dc, x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "row " << index;
    // The original bitmap and font are selected back before the bitmap and DC are deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  ReleaseDC(list->Handle(), screen);
}

TEST_F(ListBoxTest, StoredAndOwnerDataListsRefuseWhatTheOtherStyleDoes) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* stored = new TListBox(form);
  stored->SetParent(form);
  stored->Add(L"13800000001", 5);
  // A stored list takes its count from its items, so SetCount throws.
  EXPECT_THROW(stored->SetCount(10), Exception) << "a stored list counts its items";
  // Index 1 is past the single stored item.
  EXPECT_THROW(stored->Item(1), Exception);
  EXPECT_EQ(stored->ItemData(0), 5);

  auto* virtualList = new TListBox(form);
  virtualList->SetParent(form);
  virtualList->SetStyle(TListBoxStyle::lbVirtual);
  virtualList->SetCount(3);
  // Add, Delete and IndexOf all work on stored items, so each one throws on an owner-data list.
  EXPECT_THROW(virtualList->Add(L"x"), Exception);
  EXPECT_THROW(virtualList->Delete(0), Exception);
  EXPECT_THROW(virtualList->IndexOf(L"x"), Exception);
  // A negative count is rejected.
  EXPECT_THROW(virtualList->SetCount(-1), Exception);
  // Without an OnData handler, an entry in range reads as empty text.
  EXPECT_EQ(virtualList->Item(1), L"") << "no OnData: empty texts, not a crash";

  auto* checks = new TCheckListBox(form);
  checks->SetParent(form);
  // A check list keeps its marks with stored items, so it cannot switch to owner data.
  EXPECT_THROW(checks->SetStyle(TListBoxStyle::lbVirtual), Exception) << "check marks live with stored items";
}

// The list has no parent and so no window. Selection is kept by the control itself and still
// shifts with inserts and deletes.
TEST_F(ListBoxTest, SelectionOfAStoredMultiSelectListFollowsInsertionsWithoutAWindow) {
  TListBox list(nullptr);
  list.MultiSelect = true;
  list.SetSorted(true);
  list.Add(L"13800000002");
  list.Add(L"13800000004");
  list.SetSelected(1, true);
  // Sorting puts "13800000001" at 0, which pushes the selected "…04" from 1 to 2.
  EXPECT_EQ(list.Add(L"13800000001"), 0);
  EXPECT_EQ(list.SelectedIndexes(), std::vector<int>{2}) << "the selected number moved down with the insertion";
  // Deleting index 0 moves the selected entry back up to 1.
  list.Delete(0);
  EXPECT_EQ(list.SelectedIndexes(), std::vector<int>{1});
}

TEST_F(ListBoxTest, CheckListTogglesOnTheBoxAndOnSpaceAndKeepsMarksWithTheirItems) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* list = new TCheckListBox(form);
  list->SetParent(form);
  list->SetBounds(10, 10, 200, 150);
  // Items go in as 组3, 组1, 组2, each with its number as data. The unsorted order matters later,
  // when SetSorted reorders them.
  for (int id : {3, 1, 2}) list->Add(L"组" + std::to_wstring(id), id);
  int clickChecks = 0;
  list->OnClickCheck = [&](TComponent*) { ++clickChecks; };
  form->Show();
  UpdateWindow(form->Handle());
  Pump();

  EXPECT_FALSE(list->Checked(0));
  // A fingerprint of the 16-pixel check box strip of item 0 while unchecked, used as the look of
  // an empty box.
  const std::uint64_t uncheckedLook = ScreenHash(list, RECT{0, ItemRect(list, 0).top, 16, ItemRect(list, 0).bottom});

  const RECT second = ItemRect(list, 1);
  const int middle = (second.top + second.bottom) / 2;
  // x = 120 falls on the item's text, away from the box.
  ClickAt(list, 120, middle);
  EXPECT_FALSE(list->Checked(1)) << "a click on the text only selects";
  EXPECT_EQ(list->ItemIndex(), 1);
  // x = 6 falls inside the check box at the row's left edge.
  ClickAt(list, 6, middle);
  EXPECT_TRUE(list->Checked(1));
  EXPECT_EQ(clickChecks, 1);
  UpdateWindow(list->Handle());
  // Row 1's box strip must now differ from the unchecked strip of row 0.
  EXPECT_NE(ScreenHash(list, RECT{0, second.top, 16, second.bottom}), uncheckedLook) << "the mark is drawn";

  // Space toggles the selected item, row 1, back to unchecked, and runs OnClickCheck like a click
  // does.
  SendMessageW(list->Handle(), WM_CHAR, L' ', 0);
  EXPECT_FALSE(list->Checked(1)) << "space moves the selected item on";
  EXPECT_EQ(clickChecks, 2);

  list->AllowGrayed = true;
  std::vector<TCheckBoxState> cycle;
  for (int i = 0; i < 3; ++i) {
    ClickAt(list, 6, middle);
    cycle.push_back(list->State(1));
  }
  // With AllowGrayed, clicks from unchecked go through checked, then grayed, then back to
  // unchecked.
  EXPECT_EQ(cycle, (std::vector<TCheckBoxState>{TCheckBoxState::cbChecked, TCheckBoxState::cbGrayed,
                                                  TCheckBoxState::cbUnchecked}));

  clickChecks = 0;
  list->SetChecked(0, true);
  list->SetState(2, TCheckBoxState::cbGrayed);
  EXPECT_EQ(clickChecks, 0) << "states set from code run no event";

  // Check states are held outside the window, so they survive its re-creation.
  list->RecreateWnd();
  EXPECT_TRUE(list->Checked(0));
  EXPECT_EQ(list->State(2), TCheckBoxState::cbGrayed);
  list->SetSorted(true);  // 组3 组1 组2 become 组1 组2 组3
  EXPECT_EQ(list->Item(2), L"组3");
  // 组3 was item 0 and checked; after sorting it sits at 2 with its mark. 组2, grayed, moves from 2
  // to 1.
  EXPECT_TRUE(list->Checked(2)) << "the mark moved with its item";
  EXPECT_EQ(list->State(1), TCheckBoxState::cbGrayed);
  // Deleting 组1 leaves 组2 at 0, still grayed and still carrying data 2.
  list->Delete(0);
  EXPECT_EQ(list->State(0), TCheckBoxState::cbGrayed);
  EXPECT_EQ(list->ItemData(0), 2);
  EXPECT_THROW(list->State(5), Exception);
  wchar_t cls[32] = {};
  GetClassNameW(list->Handle(), cls, 32);
  // The window is registered under the control's own class name.
  EXPECT_STREQ(cls, L"TCheckListBox");
}

TEST_F(ListBoxTest, PageControlStyleIsPublishedAndShapesTheTabs) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* pages = new TPageControl(form);
  pages->SetParent(form);
  pages->SetAlign(TAlign::alClient);
  auto* first = new TTabSheet(form);
  first->SetCaption(L"单条");
  first->SetPageControl(pages);
  auto* second = new TTabSheet(form);
  second->SetCaption(L"多条");
  second->SetPageControl(pages);
  pages->SetActivePage(second);
  form->Show();

  EXPECT_EQ(GetPropAsString(pages, "style"), L"tsTabs");
  struct Case {
    const wchar_t* identifier;
    LONG_PTR styleBits;
  } cases[] = {{L"tsButtons", TCS_BUTTONS}, {L"tsFlatButtons", TCS_BUTTONS | TCS_FLATBUTTONS}, {L"tsTabs", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    ASSERT_TRUE(SetPropByName(pages, "Style", c.identifier));
    EXPECT_EQ(GetPropAsString(pages, "Style"), c.identifier);
    // Only the two button bits are compared, so other style bits do not affect the result.
    EXPECT_EQ(GetWindowLongPtrW(pages->Handle(), GWL_STYLE) & (TCS_BUTTONS | TCS_FLATBUTTONS), c.styleBits);
    EXPECT_EQ(TabCtrl_GetItemCount(pages->Handle()), 2);
    // Changing the style builds a new window, which must get back both tabs and the active second
    // page.
    EXPECT_EQ(TabCtrl_GetCurSel(pages->Handle()), 1) << "the active page survives the new window";
  }
  // An identifier the property does not know is rejected, and SetPropByName returns false.
  EXPECT_FALSE(SetPropByName(pages, "Style", L"tsRounded"));
  EXPECT_TRUE(SetPropByName(pages, "TabPosition", L"tpBottom"));
  EXPECT_NE(GetWindowLongPtrW(pages->Handle(), GWL_STYLE) & TCS_BOTTOM, 0);
}

}  // namespace
}  // namespace ui
