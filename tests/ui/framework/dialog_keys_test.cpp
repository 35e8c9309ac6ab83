// The keys a Windows user presses in a dialog, pressed for real: Esc
// cancels, Enter takes the default button, Tab moves on (also out of a
// multi-line text), the dialog opens with its first control focused, and a
// one-line text reached from the keyboard is selected whole so that typing
// replaces it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework_fixture.h"
#include "support/window/real_keys.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace ui {
namespace {

using testing_window::RealKey;
using testing_window::RealType;

class DialogKeys : public testing::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    form = app->CreateForm<TForm>();
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetBounds(200, 160, 360, 220);
    form->SetCaption(L"新增短语");
    text = Child<TMemo>(12, 12, 320, 60);
    account = Child<TEdit>(12, 80, 200, 21);
    account->SetText(L"demo");
    ok = Child<TButton>(160, 140, 75, 25);
    ok->SetCaption(L"确定");
    ok->ModalResult = mrOk;
    ok->SetDefault(true);
    cancel = Child<TButton>(250, 140, 75, 25);
    cancel->SetCaption(L"取消");
    cancel->ModalResult = mrCancel;  // as most dialogs make it: no Cancel flag
  }
  template <class T>
  T* Child(int x, int y, int w, int h) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(x, y, w, h);
    c->SetTabStop(true);
    return c;
  }
  void ShowInFront() {
    form->Show();
    SetForegroundWindow(form->Handle());
    testing_window::PumpFor(250);
  }
  TForm* form = nullptr;
  TMemo* text = nullptr;
  TEdit* account = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

TEST_F(DialogKeys, EscCancelsAndEnterTakesTheDefaultButtonFromEveryControl) {
  enum Where { kOneLine, kMultiLine, kOkButton };
  struct Case {
    const char* what;
    Where where;
    WORD key;
    bool okMarkedDefault;
    TModalResult expected;
  } cases[] = {
      {"Esc in a one-line text", kOneLine, VK_ESCAPE, true, mrCancel},
      {"Esc in a multi-line text", kMultiLine, VK_ESCAPE, true, mrCancel},
      {"Esc on the OK button", kOkButton, VK_ESCAPE, true, mrCancel},
      {"Enter in a one-line text", kOneLine, VK_RETURN, true, mrOk},
      {"Enter with no button marked default", kOneLine, VK_RETURN, false, mrOk},
      {"Enter in a multi-line text starts a line", kMultiLine, VK_RETURN, true, mrNone},
  };
  ShowInFront();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ok->SetDefault(c.okMarkedDefault);
    TWinControl* focus = c.where == kMultiLine ? static_cast<TWinControl*>(text)
                         : c.where == kOkButton ? static_cast<TWinControl*>(ok)
                                                : account;
    focus->SetFocus();
    testing_window::PumpFor(50);
    form->ModalResult = mrNone;
    RealKey(c.key);
    EXPECT_EQ(form->ModalResult, c.expected);
  }
}

TEST_F(DialogKeys, TabLeavesTheMultiLineTextWithoutTypingIntoIt) {
  ShowInFront();
  text->SetFocus();
  RealType(L"短语");
  RealKey(VK_TAB);
  EXPECT_EQ(text->Text(), L"短语");
  EXPECT_TRUE(account->Focused());
  RealKey(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(text->Focused());
}

// Runs `step` once from a timer of the modal loop that is showing the form.
std::function<void()> g_step;
void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (auto step = std::move(g_step)) step();
}

TEST_F(DialogKeys, TheDialogOpensOnItsFirstControlAndAOneLineTextReachedByKeyIsSelectedWhole) {
  bool firstFocused = false, secondFocused = false;
  g_step = [&] {
    firstFocused = text->Focused();
    RealKey(VK_TAB);
    secondFocused = account->Focused();
    RealType(L"admin");
    RealKey(VK_ESCAPE);
  };
  SetTimer(nullptr, 0, 300, RunStep);
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_TRUE(firstFocused) << "the first control in tab order";
  EXPECT_TRUE(secondFocused);
  EXPECT_EQ(account->Text(), L"admin") << "the filled-in text is replaced, not typed into";
}

TEST_F(DialogKeys, ShownAgainTheDialogOpensOnItsFirstControlNotWhereTheFocusWasLeft) {
  struct Showing {
    const char* what;
    bool leaveOnCancel;  // the focus is put on 取消 before Esc closes it
  } showings[] = {{"first showing", true}, {"shown again", false}};
  for (const Showing& s : showings) {
    SCOPED_TRACE(s.what);
    bool firstFocused = false;
    g_step = [&] {
      firstFocused = text->Focused();
      if (s.leaveOnCancel) cancel->SetFocus();
      RealKey(VK_ESCAPE);
    };
    SetTimer(nullptr, 0, 300, RunStep);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(firstFocused) << "the first control in tab order";
  }
}

}  // namespace
}  // namespace ui
