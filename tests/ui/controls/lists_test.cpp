// Tree views, list views and tab controls, driven through their windows.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "ui/controls/list_view.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/tree_view.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"

namespace ui {
namespace {

using ListsTest = testing::FrameworkTest;

// Reads a node's text from the native tree control, not from the TTreeNode, so the test sees what
// the window actually holds.
std::wstring WindowItemText(HWND tree, HTREEITEM item) {
  wchar_t buf[128] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buf;
  tv.cchTextMax = 128;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return buf;
}

// A tree's nodes and their Data must stay tied to the window's items, including after the window
// is rebuilt.
TEST_F(ListsTest, TreeNodesCarryDataAndSurviveARecreatedWindow) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetBounds(0, 0, 200, 200);
  // The root carries data 0, and its children 11, 12 and 13. The Data checks below read these
  // numbers back.
  TTreeNode* all = tree->Items().AddObject(nullptr, L"全部", 0);
  TTreeNode* friends = tree->Items().AddChildObject(all, L"朋友", 11);
  tree->Items().AddChildObject(all, L"同事", 12);
  tree->Items().AddChildObject(friends, L"同学", 13);
  form->Show();
  all->Expand();

  EXPECT_EQ(tree->Items().Count(), 4);
  EXPECT_EQ(friends->Level(), 1);
  EXPECT_EQ(friends->GetNextSibling()->Data, 12);
  EXPECT_EQ(WindowItemText(tree->Handle(), friends->ItemId()), L"朋友");

  TTreeNode* changed = nullptr;
  tree->OnChange = [&](TComponent*, TTreeNode* n) { changed = n; };
  tree->SetSelected(friends);
  // Selection is reported through the control's change notification, so OnChange has run by the
  // time SetSelected returns.
  EXPECT_EQ(changed, friends) << "selection reported through the control's notification";

  // After re-creation, the expanded state and selection come back. The nodes' ItemId values refer
  // to the new window's items.
  tree->SetReadOnly(true);  // re-creates the window
  EXPECT_TRUE(all->Expanded());
  EXPECT_EQ(WindowItemText(tree->Handle(), friends->Item(0)->ItemId()), L"同学");
  EXPECT_EQ(tree->Selected(), friends);

  // Deleting 朋友 also removes its child 同学, so four nodes drop to two.
  friends->Delete();
  EXPECT_EQ(tree->Items().Count(), 2);
  ASSERT_NE(tree->Selected(), nullptr) << "the control moved the selection to a live node";
  // The control's idea of the selection must match the window's after the selected node is gone.
  EXPECT_EQ(tree->Selected()->ItemId(), TreeView_GetSelection(tree->Handle()));
  EXPECT_EQ(all->Item(0)->Data, 12);
}

TEST_F(ListsTest, TreeLabelEditingAsksAndLetsTheHandlerChangeTheText) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetBounds(0, 0, 200, 200);
  TTreeNode* node = tree->Items().Add(nullptr, L"旧组名");
  TTreeNode* locked = tree->Items().Add(nullptr, L"全部");
  // OnEditing refuses only the 全部 node.
  tree->OnEditing = [&](TComponent*, TTreeNode* n, bool& allow) { allow = n != locked; };
  // OnEdited can change the accepted text; here it appends "!".
  tree->OnEdited = [](TComponent*, TTreeNode*, std::wstring& s) { s += L"!"; };
  form->Show();
  tree->SetFocus();

  locked->EditText();
  EXPECT_FALSE(tree->IsEditing()) << "OnEditing refused";

  node->EditText();
  ASSERT_TRUE(tree->IsEditing());
  SetWindowTextW(TreeView_GetEditControl(tree->Handle()), L"新组名");
  // false commits the text in the edit box, which then passes through OnEdited.
  tree->EndEdit(false);
  EXPECT_EQ(node->Text(), L"新组名!");
  EXPECT_EQ(WindowItemText(tree->Handle(), node->ItemId()), L"新组名!");

  node->EditText();
  SetWindowTextW(TreeView_GetEditControl(tree->Handle()), L"丢弃");
  // true cancels, so the edit box text is thrown away and OnEdited's change is not applied again.
  tree->EndEdit(true);
  EXPECT_EQ(node->Text(), L"新组名!") << "a cancelled edit changes nothing";
}

TEST_F(ListsTest, TreeHitTestFindsTheNodeUnderAPoint) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetBounds(0, 0, 200, 200);
  TTreeNode* first = tree->Items().Add(nullptr, L"一");
  TTreeNode* second = tree->Items().Add(nullptr, L"二");
  form->Show();
  RECT r{};
  // TRUE asks for the rectangle of the label text only, so the point lies on the label.
  ASSERT_TRUE(TreeView_GetItemRect(tree->Handle(), second->ItemId(), &r, TRUE));
  const int x = r.left + 2, y = (r.top + r.bottom) / 2;
  EXPECT_EQ(tree->GetNodeAt(x, y), second);
  EXPECT_NE(tree->GetNodeAt(x, y), first);
  EXPECT_TRUE(tree->GetHitTestInfoAt(x, y) & htOnLabel);
  // y = 190 is below both items in the 200-pixel-high tree.
  EXPECT_EQ(tree->GetNodeAt(x, 190), nullptr);
  EXPECT_TRUE(tree->GetHitTestInfoAt(x, 190) & htNowhere);
}

TEST_F(ListsTest, ReportListShowsColumnsAndSubItems) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* list = new TListView(form);
  list->SetParent(form);
  list->SetViewStyle(TViewStyle::vsReport);
  list->AddColumn(L"号码", 100);
  list->AddColumn(L"内容", 150);
  list->AddItem(L"13800000001", {L"你好"}, 7);
  list->AddItem(L"13900000002", {L"再见"}, 8);
  form->Show();

  wchar_t buf[64] = {};
  // Reads row 1, column 1 (the second item's first sub-item) from the window itself.
  ListView_GetItemText(list->Handle(), 1, 1, buf, 64);
  EXPECT_STREQ(buf, L"再见");
  EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list->Handle())), 2);

  TListItem* chosen = nullptr;
  list->OnSelectItem = [&](TComponent*, TListItem* item, bool selected) {
    if (selected) chosen = item;
  };
  // Selecting from code still runs OnSelectItem, which holds the item with data 8.
  list->SetItemIndex(1);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Data, 8);
  // After a delete the remaining item is reindexed to 0.
  list->DeleteItem(0);
  EXPECT_EQ(list->Item(0)->Index(), 0);
  EXPECT_EQ(list->CellText(0, 0), L"13900000002");
  EXPECT_EQ(GetPropAsString(list, "ViewStyle"), L"vsReport");
}

TEST_F(ListsTest, OwnerDataListHoldsAMillionRowsAskingOnlyForWhatItShows) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* list = new TListView(form);
  list->SetParent(form);
  list->SetViewStyle(TViewStyle::vsReport);
  list->AddColumn(L"号码", 120);
  list->AddColumn(L"序号", 80);
  list->SetOwnerData(true);
  int asked = 0;
  list->OnData = [&](TComponent*, TListItem& item) {
    ++asked;
    item.Caption = std::to_wstring(13000000000LL + item.Index());
    // Column 1 shows the row index, which lets the test read row 999999 back as "999999".
    item.SubItems = {std::to_wstring(item.Index())};
  };
  list->SetItemCount(1000000);
  form->Show();
  app->ProcessMessages();

  EXPECT_EQ(ListView_GetItemCount(list->Handle()), 1000000);
  EXPECT_LT(asked, 1000) << "only the visible rows are asked for";
  wchar_t buf[64] = {};
  // The window asks OnData for row 999999 only when its text is requested.
  ListView_GetItemText(list->Handle(), 999999, 1, buf, 64);
  EXPECT_STREQ(buf, L"999999");
  ListView_GetItemText(list->Handle(), 500000, 0, buf, 64);
  EXPECT_STREQ(buf, L"13000500000");
  list->SetItemIndex(999999);
  EXPECT_EQ(list->ItemIndex(), 999999);
  // An owner-data list keeps no items, so AddItem returns null.
  EXPECT_EQ(list->AddItem(L"x"), nullptr) << "owner-data lists store no items";
}

TEST_F(ListsTest, TabControlAsksBeforeChangingAndReportsAfter) {
  auto* form = CreateForm<TForm>(nullptr);
  std::unique_ptr<TForm> owner(form);
  auto* tabs = new TTabControl(form);
  tabs->SetParent(form);
  tabs->SetTabs({L"收件箱", L"已发送", L"草稿"});
  bool allow = false;
  int changes = 0;
  tabs->OnChanging = [&](TComponent*, bool& a) { a = allow; };
  tabs->OnChange = [&](TComponent*) { ++changes; };
  form->Show();
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(TabCtrl_GetItemCount(tabs->Handle()), 3);

  // What the control sends when the user clicks a tab.
  auto userPicks = [&](int index) {
    // The notification header is built the way the tab control fills it when it sends to its
    // parent, the form, which passes it on to the control.
    NMHDR hdr{tabs->Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(tabs->Handle())), static_cast<UINT>(TCN_SELCHANGING)};
    // A non-zero answer to TCN_SELCHANGING vetoes the change, so the selection is never moved.
    if (SendMessageW(form->Handle(), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr))) return;
    TabCtrl_SetCurSel(tabs->Handle(), index);
    hdr.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageW(form->Handle(), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
  };
  userPicks(2);
  // OnChanging set allow to false, so the tab stays at 0 and OnChange does not run.
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(changes, 0);
  allow = true;
  userPicks(2);
  EXPECT_EQ(tabs->TabIndex(), 2);
  EXPECT_EQ(changes, 1);
  // TTabControl reports TCustomTabControl among its ancestors by name.
  EXPECT_TRUE(tabs->InheritsFrom("TCustomTabControl"));
}

}  // namespace
}  // namespace ui
