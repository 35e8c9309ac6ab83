// Clicks on a tree view and its pop-up menu, and pop-up menu shortcuts on
// lists, driven with real input: the pointer is put over the node and the
// buttons and keys go through the system's input queue, as a user's would.
// Pop-up menus are answered through the pop-up seam.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/list_view.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"
#include "ui/forms.h"
#include "ui/framework/framework_fixture.h"
#include "ui/menus.h"
#include "ui/seams/popup_menu.h"

namespace ui {
namespace {

// Each test starts with a 320 by 280 form at 40,40 holding a tree of a root and two children,
// expanded and in the foreground.
class PointerAndMenusTest : public testing::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = CreateForm<TForm>(nullptr);
    // owner frees the form when the test ends, while form stays the raw pointer the helpers use.
    owner.reset(form);
    form->SetBounds(40, 40, 320, 280);
    tree = new TTreeView(form);
    tree->SetParent(form);
    tree->SetBounds(0, 0, 200, 200);
    root = tree->Items().Add(nullptr, L"短信夹");
    inbox = tree->Items().AddChild(root, L"收件箱");
    custom = tree->Items().AddChild(root, L"自定义");
    form->Show();
    // Expanding after Show makes the children visible, which TreeView_GetItemRect needs to return
    // their rectangles.
    root->Expand();
    // Real input goes to the foreground window, so the form must be in front before any click or
    // key.
    SetForegroundWindow(form->Handle());
    Pump();
  }

  // The middle of a node's label, in screen coordinates.
  POINT ScreenPointOf(TTreeNode* node) {
    RECT r{};
    // TRUE asks for the rectangle of the label only, not the whole row, so the centre lies on the
    // text.
    EXPECT_TRUE(TreeView_GetItemRect(tree->Handle(), node->ItemId(), &r, TRUE));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree->Handle(), &p);
    return p;
  }

  // The buttons are sent with no move flag, so they act at the cursor position set just before;
  // the pump in between lets the move be seen first.
  void ClickAt(POINT p, bool right) {
    SetCursorPos(p.x, p.y);
    Pump();
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    // 300 ms leaves time for the messages the click raises, including a pop-up menu that shows.
    PumpFor(300);
  }

  // Ctrl down, key down, key up and Ctrl up go in one SendInput call, so no other input can land
  // between them.
  void PressCtrl(WORD key) {
    INPUT in[4] = {};
    for (INPUT& i : in) i.type = INPUT_KEYBOARD;
    in[0].ki.wVk = VK_CONTROL;
    in[1].ki.wVk = key;
    in[2].ki.wVk = key;
    in[2].ki.dwFlags = KEYEVENTF_KEYUP;
    in[3].ki.wVk = VK_CONTROL;
    in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
    PumpFor(300);
  }

  // GetTickCount is unsigned, so the subtraction still measures the elapsed time when the counter
  // wraps.
  void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      Pump();
      Sleep(10);
    }
  }

  // Entries are owned by the form; the handler copies the caption and holds clicks by reference,
  // so that vector must outlive any click on the entry.
  TMenuItem* AddItem(TPopupMenu* menu, const std::wstring& caption, std::vector<std::wstring>& clicks) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [&clicks, caption](TComponent*) { clicks.push_back(caption); };
    menu->Items()->Add(item);
    return item;
  }

  TForm* form = nullptr;
  std::unique_ptr<TForm> owner;
  TTreeView* tree = nullptr;
  TTreeNode* root = nullptr;
  TTreeNode* inbox = nullptr;
  TTreeNode* custom = nullptr;
};

struct TMouseRecord {
  TMouseButton button;
  TTreeNode* node;  // under the reported point
};

// A left click and then a right click on different nodes, checking the button and the node under
// the point in each down, up and click handler.
TEST_F(PointerAndMenusTest, TreeClicksReachTheHandlersWithTheNodeUnderThePointer) {
  std::vector<TMouseRecord> downs, ups;
  std::vector<TTreeNode*> clicks;
  tree->OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState, int x, int y) {
    downs.push_back({b, tree->GetNodeAt(x, y)});
  };
  tree->OnMouseUp = [&](TComponent*, TMouseButton b, TShiftState, int x, int y) {
    ups.push_back({b, tree->GetNodeAt(x, y)});
  };
  // Reading Selected inside OnClick checks that the selection has already moved to the clicked
  // node.
  tree->OnClick = [&](TComponent*) { clicks.push_back(tree->Selected()); };

  ClickAt(ScreenPointOf(inbox), false);
  ASSERT_EQ(clicks.size(), 1u) << "a left click reaches OnClick once";
  EXPECT_EQ(clicks[0], inbox) << "OnClick sees the clicked node selected";
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, TMouseButton::mbLeft);
  EXPECT_EQ(downs[0].node, inbox);
  ASSERT_EQ(ups.size(), 1u) << "the release reaches OnMouseUp";
  EXPECT_EQ(ups[0].button, TMouseButton::mbLeft);
  EXPECT_EQ(ups[0].node, inbox);

  ClickAt(ScreenPointOf(custom), true);
  // The click count stays at 1: the right click must not raise OnClick.
  EXPECT_EQ(clicks.size(), 1u) << "a right click is no OnClick";
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[1].button, TMouseButton::mbRight);
  EXPECT_EQ(downs[1].node, custom);
  ASSERT_EQ(ups.size(), 2u) << "the right button's release reaches OnMouseUp";
  EXPECT_EQ(ups[1].button, TMouseButton::mbRight);
  EXPECT_EQ(ups[1].node, custom) << "the page can act on the right-clicked node";
}

// A folder menu enabled by the node under the pointer, as a page builds it.
TEST_F(PointerAndMenusTest, TreePopupMenuIsEnabledForTheRightClickedNodeAndRunsTheChoice) {
  // Right-clicks the root and a folder, once dismissing the menu and once choosing delete, and
  // checks what the menu offered and ran.
  auto* menu = new TPopupMenu(form);
  std::vector<std::wstring> clicks;
  TMenuItem* add = AddItem(menu, L"新建短信夹", clicks);
  TMenuItem* remove = AddItem(menu, L"删除短信夹", clicks);
  tree->SetPopupMenu(menu);
  TTreeNode* pointed = nullptr;
  // The point OnContextPopup gets is fed straight to GetNodeAt, so pointed is the node under the
  // right click, or null over empty space.
  tree->OnContextPopup = [&](TComponent*, POINT at, bool&) { pointed = tree->GetNodeAt(at.x, at.y); };
  // OnPopup runs before the entries reach the seam, so the delete entry is enabled only for a node
  // that is neither empty space nor the root.
  menu->OnPopup = [&](TComponent*) {
    add->SetEnabled(true);
    remove->SetEnabled(pointed != nullptr && pointed != root);
  };

  struct Case {
    const char* name;
    TTreeNode* node;
    bool removeEnabled;
    bool chooseRemove;
    std::vector<std::wstring> clicked;
  } cases[] = {
      {"the root", root, false, false, {}},
      {"a folder, dismissed", custom, true, false, {}},
      {"a folder, delete chosen", custom, true, true, {L"删除短信夹"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    // The script answers the pop-up with the delete entry's command when that case chooses it and
    // with nothing otherwise, which dismisses the menu; it also records each pop-up call.
    TPopupScript popups(c.chooseRemove ? std::vector<UINT>{remove->Command()} : std::vector<UINT>{});
    const POINT at = ScreenPointOf(c.node);
    ClickAt(at, true);
    ASSERT_EQ(popups.Calls().size(), 1u) << "the right click pops the tree's menu up once";
    const TPopupCall& call = popups.Calls()[0];
    EXPECT_EQ(pointed, c.node);
    EXPECT_EQ(menu->PopupComponent, tree);
    // The pop-up shows within 2 pixels of the screen point clicked.
    EXPECT_NEAR(call.X, at.x, 2);
    EXPECT_NEAR(call.Y, at.y, 2);
    ASSERT_EQ(call.Entries.size(), 2u);
    EXPECT_EQ(call.Entries[0].Text, L"新建短信夹");
    EXPECT_TRUE(call.Entries[0].Enabled);
    EXPECT_EQ(call.Entries[1].Text, L"删除短信夹");
    EXPECT_EQ(call.Entries[1].Enabled, c.removeEnabled) << "OnPopup's enabling is what the menu offers";
    // An entry runs only when the script chose it: dismissing runs nothing.
    EXPECT_EQ(clicks, c.clicked);
  }

  // A handler that takes the right click itself keeps the menu from showing.
  tree->OnContextPopup = [&](TComponent*, POINT, bool& handled) { handled = true; };
  TPopupScript popups;
  ClickAt(ScreenPointOf(inbox), true);
  EXPECT_TRUE(popups.Calls().empty());
}

// Ctrl+V on a list whose pop-up menu has a Ctrl+V entry runs that entry,
// after OnPopup has brought the entries up to date.
TEST_F(PointerAndMenusTest, PopupMenuShortcutsRunTheirEntryFromListsWithFocus) {
  // Runs the same shortcut checks on a list box and a list view, each with its own pop-up menu.
  auto* box = new TListBox(form);
  box->SetParent(form);
  box->SetBounds(205, 0, 100, 80);
  box->Add(L"13912345678");
  auto* view = new TListView(form);
  view->SetParent(form);
  view->SetBounds(205, 90, 100, 80);
  view->AddItem(L"13012345678");

  for (TWinControl* list : {static_cast<TWinControl*>(box), static_cast<TWinControl*>(view)}) {
    SCOPED_TRACE(list == box ? "list box" : "list view");
    // A new menu and clicks vector per pass keep the two lists' entries and counts apart.
    auto* menu = new TPopupMenu(form);
    std::vector<std::wstring> clicks;
    TMenuItem* paste = AddItem(menu, L"粘贴号码", clicks);
    paste->SetShortCut(scCtrl | 'V');
    AddItem(menu, L"清空", clicks)->SetShortCut(scCtrl | 'D');
    bool clipboardHasText = true;
    int popups = 0;
    menu->OnPopup = [&](TComponent*) {
      ++popups;
      paste->SetEnabled(clipboardHasText);
    };
    list->SetPopupMenu(menu);
    list->SetFocus();
    Pump();

    // The first Ctrl+V runs OnPopup once and then the paste entry, and records the list as the
    // menu's PopupComponent.
    PressCtrl('V');
    EXPECT_EQ(clicks, std::vector<std::wstring>{L"粘贴号码"});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupComponent, list);

    clicks.clear();
    clipboardHasText = false;
    // OnPopup runs again and disables paste first, so the shortcut runs nothing, and the pop-up
    // count reaches 2.
    PressCtrl('V');
    EXPECT_TRUE(clicks.empty()) << "an entry OnPopup disabled does not run";

    clicks.clear();
    // Ctrl+Q matches no entry, so OnPopup does not run and the count stays at 2.
    PressCtrl('Q');  // no entry has it
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(popups, 2) << "keys without an entry leave the menu alone";
  }
}

// Menu entries may be owned by their menu rather than by the form: freeing
// the form frees the menu, which frees its entries once, whatever the order.
TEST(MenuOwnership, EntriesOwnedByTheirMenuGoWithTheForm) {
  // Runs once with a pop-up menu and once with a main menu set on the form.
  for (const bool popup : {true, false}) {
    SCOPED_TRACE(popup ? "pop-up menu" : "main menu");
    auto* form = new TForm(nullptr);
    TMenu* menu = popup ? static_cast<TMenu*>(new TPopupMenu(form)) : static_cast<TMenu*>(new TMainMenu(form));
    // top and sub are owned by the menu, the menu by the form; second is owned by the form yet
    // sits in the menu's tree, so two owners free items of one tree.
    auto* top = new TMenuItem(menu);
    top->SetCaption(L"文件");
    menu->Items()->Add(top);
    auto* sub = new TMenuItem(menu);
    sub->SetCaption(L"打开");
    top->Add(sub);
    auto* second = new TMenuItem(form);  // owned by the form, held by the menu
    second->SetCaption(L"关闭");
    top->Add(second);
    if (!popup) form->SetMenu(static_cast<TMainMenu*>(menu));
    // Asking for Handle builds the system menu from the items before the form is freed.
    EXPECT_NE(menu->Handle(), nullptr);
    EXPECT_EQ(menu->Items()->Count(), 1);
    EXPECT_EQ(top->Count(), 2);
    // Freeing the form frees the menu and all three items; the check is that this runs through in
    // either pass.
    delete form;
  }
}

}  // namespace
}  // namespace ui
