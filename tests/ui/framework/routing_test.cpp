// Message routing: WindowProc replacement chains, a GWLP_WNDPROC subclass on
// top of the framework's procedure, the window property behind FindControl,
// reflected notifications and the framework notifications.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "support/window/message_recorder.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace ui::testing {
namespace {

using testing_window::kOptional;
using testing_window::kWParam;
using testing_window::MessagesAre;
using testing_window::TMessageRecorder;
using testing_window::TWindowProcTap;

// A private message number no control handles, used only so the hooks can log it.
constexpr UINT kProbe = WM_APP + 7;

// Each test gets a form with one edit whose window handles are forced at setup.
struct RoutingTest : FrameworkTest {
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  void SetUp() override {
    FrameworkTest::SetUp();
    form = CreateForm<TForm>(app.get());
    edit = new TEdit(form);
    edit->SetParent(form);
    form->HandleNeeded();
  }
};

// Installs a WindowProc replacement that logs and forwards, the way the
// skin engine hooks a control.
struct Hook {
  TControl* control;
  TWndMethod previous;
  std::vector<std::string>* log;
  std::string name;
  // The constructor saves the current WindowProc before replacing it, so each new Hook wraps the
  // one installed before it. The lambda holds this, so a Hook must outlive its installation and
  // not be moved.
  Hook(TControl* c, std::vector<std::string>* l, std::string n) : control(c), log(l), name(std::move(n)) {
    previous = control->WindowProc;
    control->WindowProc = [this](TMessage& m) {
      if (m.Msg == kProbe) log->push_back(name);
      previous(m);
    };
  }
  // Restore writes back only the saved procedure. Restoring out of reverse order would also drop
  // any hook installed later.
  void Restore() { control->WindowProc = previous; }
};

TEST_F(RoutingTest, WindowProcReplacementsNestAndRestoreInReverseOrder) {
  std::vector<std::string> log;
  int reachedControl = 0;
  edit->OnKeyUp = nullptr;
  // The control's own handling is the end of the chain: count what reaches it
  // through a first hook installed before the others.
  TWndMethod original = edit->WindowProc;
  edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == kProbe) ++reachedControl;
    original(m);
  };
  {
    Hook first(edit, &log, "first");
    Hook second(edit, &log, "second");
    SendMessageW(edit->Handle(), kProbe, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    // Both hooks forward, so the probe reaches the counter exactly once.
    EXPECT_EQ(reachedControl, 1);

    second.Restore();
    log.clear();
    SendMessageW(edit->Handle(), kProbe, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    first.Restore();
  }
  log.clear();
  edit->Perform(kProbe);
  EXPECT_TRUE(log.empty());
  // Three probes reached the control: two sends inside the block, and the Perform after both hooks
  // were restored, which logged nothing.
  EXPECT_EQ(reachedControl, 3);
  edit->WindowProc = original;
}

TEST_F(RoutingTest, HookCanSwallowAMessageAndSetItsResult) {
  TWndMethod previous = edit->WindowProc;
  // Returning without calling previous swallows the message; the Result set here becomes
  // SendMessageW's return value.
  edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_GETTEXTLENGTH) {
      m.Result = 4242;
      return;
    }
    previous(m);
  };
  edit->SetText(L"abc");
  EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 4242);
  edit->WindowProc = previous;
  // With the replacement gone, the edit answers with the real length of "abc".
  EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 3);
}

WNDPROC g_previousProc = nullptr;
int g_subclassSeen = 0;
LRESULT CALLBACK Subclass(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kProbe) ++g_subclassSeen;
  return CallWindowProcW(g_previousProc, w, msg, wp, lp);
}

TEST_F(RoutingTest, SubclassAboveTheFrameworkProcedureKeepsEverythingWorking) {
  std::vector<std::string> log;
  Hook hook(edit, &log, "hook");
  g_subclassSeen = 0;
  g_previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  ASSERT_NE(g_previousProc, nullptr);

  SendMessageW(edit->Handle(), kProbe, 0, 0);
  EXPECT_EQ(g_subclassSeen, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"hook"}));
  // The system edit behind the framework still answers through the chain.
  edit->SetText(L"号码");
  EXPECT_EQ(edit->Text(), L"号码");
  EXPECT_EQ(FindControl(edit->Handle()), edit);

  // The subclass comes off first, then the hook. Neither sees the next probe, so both counts stay
  // at 1.
  SetWindowLongPtrW(edit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previousProc));
  hook.Restore();
  SendMessageW(edit->Handle(), kProbe, 0, 0);
  EXPECT_EQ(g_subclassSeen, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutingTest, FindControlReadsTheNamedWindowProperty) {
  wchar_t name[64];
  // The property name joins the low 32 bits of the module handle and the thread id, each as eight
  // hex digits. The global atom and the window property must both be found under it.
  swprintf(name, 64, L"ControlOfs%.8X%.8X",
           static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)) & 0xFFFFFFFFu),
           static_cast<unsigned>(GetCurrentThreadId()));
  EXPECT_EQ(GlobalFindAtomW(name), ControlAtom());
  // The property's value is the TWinControl pointer itself.
  EXPECT_EQ(GetPropW(edit->Handle(), name), static_cast<HANDLE>(static_cast<TWinControl*>(edit)));
  EXPECT_EQ(FindControl(edit->Handle()), edit);
  EXPECT_EQ(FindControl(form->Handle()), form);
  EXPECT_EQ(FindControl(nullptr), nullptr);

  // A window made directly with CreateWindowExW carries no such property, so FindControl gives
  // null for it.
  HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form->Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(FindControl(foreign), nullptr);
  DestroyWindow(foreign);

  HWND gone = edit->Handle();
  // Deleting the control destroys its window and removes it from the form's control list.
  delete edit;
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(RoutingTest, WindowsAreRegisteredUnderTheirClassNames) {
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  wchar_t cls[64];
  GetClassNameW(edit->Handle(), cls, 64);
  EXPECT_STREQ(cls, L"TEdit");
  GetClassNameW(memo->Handle(), cls, 64);
  EXPECT_STREQ(cls, L"TMemo");
  GetClassNameW(form->Handle(), cls, 64);
  EXPECT_STREQ(cls, L"TForm");
  // InheritsFrom goes by class name up the hierarchy. As<TCustomEdit> returns the same object when
  // the component is one.
  EXPECT_TRUE(memo->InheritsFrom("TCustomEdit"));
  EXPECT_TRUE(memo->InheritsFrom("TWinControl"));
  EXPECT_FALSE(memo->InheritsFrom("TCustomListBox"));
  EXPECT_EQ(As<TCustomEdit>(static_cast<TComponent*>(memo)), memo);
  // Superclassed: the system edit's behaviour is there.
  memo->SetText(L"一\r\n二");
  EXPECT_EQ(memo->LineCount(), 2);
  EXPECT_EQ(memo->Line(1), L"二");
}

TEST_F(RoutingTest, NotificationsAreReflectedToTheControl) {
  int changes = 0;
  edit->OnChange = [&](TComponent* sender) {
    EXPECT_EQ(sender, edit);
    ++changes;
  };
  SetWindowTextW(edit->Handle(), L"13800000000");  // EN_CHANGE -> parent -> CN_COMMAND
  EXPECT_EQ(changes, 1);

  // Records only messages at or above CN_BASE, the range of the reflected notifications.
  TMessageRecorder seen([](UINT msg) { return msg >= CN_BASE; });
  TWindowProcTap tap(*edit, seen);
  SetWindowTextW(edit->Handle(), L"x");
  tap.Remove();
  // The edit's EN_UPDATE (when it sends one) and EN_CHANGE, both reflected.
  const WORD id = static_cast<WORD>(GetDlgCtrlID(edit->Handle()));
  EXPECT_TRUE(MessagesAre(seen, {{CN_COMMAND, kWParam | kOptional, MAKEWPARAM(id, EN_UPDATE)},
                                 {CN_COMMAND, kWParam, MAKEWPARAM(id, EN_CHANGE)}}));
}

TEST_F(RoutingTest, TextSetFromCodeIsOneChangeForEditAndMemoAlike) {
  // The system's multi-line edit reports typing but not text set through
  // WM_SETTEXT; a page whose counter follows OnChange must see both.
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->HandleNeeded();
  for (TCustomEdit* control : {static_cast<TCustomEdit*>(edit), static_cast<TCustomEdit*>(memo)}) {
    SCOPED_TRACE(control == memo ? "memo" : "edit");
    int changes = 0;
    control->OnChange = [&](TComponent* sender) {
      EXPECT_EQ(sender, control);
      ++changes;
    };
    // SetText counts as one change, and the same text set again counts none.
    control->SetText(L"重新发送的短信内容");
    EXPECT_EQ(changes, 1) << "set from code";
    control->SetText(L"重新发送的短信内容");
    EXPECT_EQ(changes, 1) << "the same text again is no change";
    // The caret goes to the end of the text, so the WM_CHAR appends, as the text check below
    // expects.
    control->SetSel(static_cast<int>(control->Text().size()), 0);
    SendMessageW(control->Handle(), WM_CHAR, L'x', 0);
    EXPECT_EQ(changes, 2) << "typed";
    EXPECT_EQ(control->Text(), L"重新发送的短信内容x");
    control->OnChange = nullptr;
  }
}

TEST_F(RoutingTest, FormAcceptsNotifyNumberWithAPlainLParam) {
  // The name table maps 0xBC4E to CN_NOTIFY. Sent to the form with an lParam that is only a
  // number, both the window procedure and Perform must return 0.
  EXPECT_EQ(SendMessageW(form->Handle(), 0xBC4E, 0, 16802), 0);
  EXPECT_EQ(form->Perform(0xBC4E, 0, 16802), 0);
}

TEST_F(RoutingTest, VisibleAndEnabledChangesAreAnnounced) {
  // Only these two messages are recorded. wParam carries the new state: 0 for hidden or disabled,
  // 1 for shown.
  TMessageRecorder seen{CM_VISIBLECHANGED, CM_ENABLEDCHANGED};
  TWindowProcTap tap(*edit, seen);
  edit->SetVisible(false);
  edit->SetEnabled(false);
  edit->SetVisible(true);
  tap.Remove();
  EXPECT_TRUE(MessagesAre(seen, {{CM_VISIBLECHANGED, kWParam, 0},
                                 {CM_ENABLEDCHANGED, kWParam, 0},
                                 {CM_VISIBLECHANGED, kWParam, 1}}));
  // The disabled state reaches the real window, not only the framework property.
  EXPECT_FALSE(IsWindowEnabled(edit->Handle()));
}

TEST_F(RoutingTest, RecreatingTheWindowKeepsTextAndIdentity) {
  edit->SetText(L"保留");
  HWND before = edit->Handle();
  TMessageRecorder seen{CM_RECREATEWND};
  TWindowProcTap tap(*edit, seen);
  // The password style takes a new window, so a CM_RECREATEWND is expected along with a new
  // handle. The text and the FindControl mapping carry over to it.
  edit->SetPasswordChar(L'*');  // needs a new window style
  tap.Remove();
  EXPECT_TRUE(MessagesAre(seen, {{CM_RECREATEWND}}));
  EXPECT_NE(edit->Handle(), before);
  EXPECT_EQ(edit->Text(), L"保留");
  EXPECT_EQ(FindControl(edit->Handle()), edit);
  EXPECT_TRUE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_PASSWORD);
}

}  // namespace
}  // namespace ui::testing
