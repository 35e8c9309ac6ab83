// Removable WindowProc hooks: removal in any order keeps the chain whole, the
// raw WindowProc still sits on top, and a GWLP_WNDPROC subclass above the
// framework procedure survives hooks going away beneath it.
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/window_hook.h"

namespace ui::testing {
namespace {

// A private message number that no control handles. Hooks use it only to log that a message passed
// them.
constexpr UINT kProbe = WM_APP + 9;

// Each test gets a form with one edit whose handles already exist, so messages sent to
// edit->Handle() run through the whole chain at once.
struct HookTest : FrameworkTest {
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    FrameworkTest::SetUp();
    form = CreateForm<TForm>(app.get());
    edit = new TEdit(form);
    edit->SetParent(form);
    form->HandleNeeded();
  }
  // Returns a hook, owned by the caller, that records its name when the probe passes. It always
  // calls next, so the hooks below it and the edit still get every message.
  TWindowHook Logger(const std::string& name) {
    return TWindowHook(*edit, [this, name](TMessage& m, const THookNext& next) {
      if (m.Msg == kProbe) log.push_back(name);
      next(m);
    });
  }
  // Sends the probe and a text through the window; returns the hooks that saw
  // the probe, and checks the text got to the system edit at the chain's end.
  std::vector<std::string> Probe(const std::wstring& text) {
    // The log is cleared first so the returned list holds only this probe's hooks, in the order
    // they ran.
    log.clear();
    SendMessageW(edit->Handle(), kProbe, 0, 0);
    // Setting and reading back the text shows the chain still reaches the system edit, even when
    // no hook is left.
    SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    wchar_t buffer[64] = {};
    GetWindowTextW(edit->Handle(), buffer, 64);
    EXPECT_EQ(std::wstring(buffer), text) << "the message did not reach the edit";
    return log;
  }
};

TEST_F(HookTest, HooksRemovedInAnyOrderLeaveTheOthersInOrder) {
  const std::array<std::string, 3> names{"a", "b", "c"};
  // The order starts sorted, so next_permutation walks all 3! = 6 removal orders before it returns
  // false. The count is checked after the loop.
  std::array<int, 3> order{0, 1, 2};
  int permutations = 0;
  do {
    SCOPED_TRACE("removal order " + names[order[0]] + names[order[1]] + names[order[2]]);
    // The hooks are built fresh on each pass and destroyed at its end, so every permutation starts
    // from the same three-hook chain.
    std::array<TWindowHook, 3> hooks{Logger("a"), Logger("b"), Logger("c")};
    // The newest hook runs first: after installing a, b and c, the probe passes c, b, a.
    std::vector<std::string> remaining{"c", "b", "a"};  // the newest first
    EXPECT_EQ(Probe(L"全部"), remaining);
    for (int step = 0; step < 3; ++step) {
      hooks[order[step]].Remove();
      EXPECT_FALSE(hooks[order[step]].Installed());
      // std::erase keeps the order of the rest, which is what the chain must still show. For
      // example, removing b leaves {c, a}.
      std::erase(remaining, names[order[step]]);
      EXPECT_EQ(Probe(L"步" + std::to_wstring(step)), remaining);
    }
    ++permutations;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(permutations, 6);
}

TEST_F(HookTest, RawWindowProcReplacementStaysOnTopOfHooks) {
  TWindowHook inner = Logger("hook");
  // The WindowProc is replaced after the hook is installed, and the raw replacement still runs
  // above the hook.
  TWndMethod previous = edit->WindowProc;
  edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == kProbe) log.push_back("raw");
    previous(m);
  };
  EXPECT_EQ(Probe(L"一"), (std::vector<std::string>{"raw", "hook"}));
  inner.Remove();
  EXPECT_EQ(Probe(L"二"), (std::vector<std::string>{"raw"}));
  // Putting back the saved WindowProc drops the raw logger. The hook is already gone, so nothing
  // logs.
  edit->WindowProc = previous;
  EXPECT_TRUE(Probe(L"三").empty());
  // Perform goes through the same entry.
  TWindowHook again = Logger("again");
  log.clear();
  edit->Perform(kProbe);
  EXPECT_EQ(log, (std::vector<std::string>{"again"}));
}

WNDPROC g_previousProc = nullptr;
int g_subclassSeen = 0;
LRESULT CALLBACK Subclass(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kProbe) ++g_subclassSeen;
  return CallWindowProcW(g_previousProc, w, msg, wp, lp);
}

TEST_F(HookTest, SubclassAboveSurvivesHooksRemovedBeneathIt) {
  TWindowHook first = Logger("first");
  TWindowHook second = Logger("second");
  TWindowHook third = Logger("third");
  g_subclassSeen = 0;
  // SetWindowLongPtrW returns the procedure it replaced. Subclass forwards every message to it, so
  // the framework chain stays beneath.
  g_previousProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  ASSERT_NE(g_previousProc, nullptr);

  EXPECT_EQ(Probe(L"甲"), (std::vector<std::string>{"third", "second", "first"}));
  second.Remove();
  EXPECT_EQ(Probe(L"乙"), (std::vector<std::string>{"third", "first"}));
  third.Remove();
  first.Remove();
  EXPECT_TRUE(Probe(L"丙").empty());
  // The probes 甲, 乙 and 丙 each passed the subclass once while the hooks beneath it were being
  // removed.
  EXPECT_EQ(g_subclassSeen, 3);
  // FindControl still maps the handle back to the edit with a foreign procedure on top.
  EXPECT_EQ(FindControl(edit->Handle()), edit);

  // Once the subclass is taken off, the probe reaches neither the counter nor any hook.
  SetWindowLongPtrW(edit->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previousProc));
  EXPECT_EQ(Probe(L"丁"), std::vector<std::string>{});
  EXPECT_EQ(g_subclassSeen, 3);
}

TEST_F(HookTest, HookSwallowsAndSetsTheResult) {
  edit->SetText(L"abc");
  // A hook that returns without calling next stops the message. The Result it set is what
  // SendMessageW returns.
  TWindowHook hook(*edit, [](TMessage& m, const THookNext& next) {
    if (m.Msg == WM_GETTEXTLENGTH) {
      m.Result = 4242;
      return;
    }
    next(m);
  });
  EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 4242);
  hook.Remove();
  // With the hook gone, the edit answers with the real length of "abc", which is 3.
  EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(HookTest, HooksRemovedWhileAMessageRunsAreSkipped) {
  TWindowHook bottom = Logger("bottom");
  TWindowHook middle = Logger("middle");
  // Default-constructed first, so the handler can capture top by reference and remove itself.
  TWindowHook top;
  top = TWindowHook(*edit, [&](TMessage& m, const THookNext& next) {
    if (m.Msg == kProbe) {
      log.push_back("top");
      // Middle is removed while the probe is still inside top. The chain then skips it, so only
      // top and bottom log.
      middle.Remove();  // freed by its owner mid-message
      top.Remove();     // and itself
    }
    next(m);
  });
  EXPECT_EQ(Probe(L"x"), (std::vector<std::string>{"top", "bottom"}));
  EXPECT_FALSE(top.Installed());
  EXPECT_EQ(Probe(L"y"), (std::vector<std::string>{"bottom"}));
}

TEST_F(HookTest, MovingAHookMovesItsOwnership) {
  TWindowHook moved;
  {
    TWindowHook original = Logger("m");
    // Move-assignment carries the installation over: original reports not installed, and its
    // destructor at the closing brace leaves the hook in place.
    moved = std::move(original);
    EXPECT_FALSE(original.Installed());
  }
  EXPECT_TRUE(moved.Installed());
  EXPECT_EQ(Probe(L"动"), (std::vector<std::string>{"m"}));
  TWindowHook other = Logger("o");
  moved = std::move(other);  // the old "m" hook goes
  EXPECT_EQ(Probe(L"静"), (std::vector<std::string>{"o"}));
}

// A hook handler of a type of its own, told apart by InstalledOn.
struct TTaggedHook {
  // The tag tells instances apart. target<TTaggedHook>() gives null for handlers of other types,
  // such as the Logger lambda.
  int tag;
  void operator()(TMessage& m, const THookNext& next) const { next(m); }
};

TEST_F(HookTest, InstalledOnListsTheHooksOfAControlNewestFirst) {
  auto tags = [](const TControl& control) {
    std::vector<int> found;
    for (const THookHandler* h : TWindowHook::InstalledOn(control))
      found.push_back(h->target<TTaggedHook>() ? h->target<TTaggedHook>()->tag : 0);
    return found;
  };
  TWindowHook one(*edit, TTaggedHook{1});
  TWindowHook plain = Logger("plain");
  TWindowHook two(*edit, TTaggedHook{2});
  // Newest first: two, then the plain logger as 0, then one.
  EXPECT_EQ(tags(*edit), (std::vector<int>{2, 0, 1}));
  // Hooks belong to the control they were installed on, so the form's list stays empty.
  EXPECT_TRUE(tags(*form).empty());
  one.Remove();
  EXPECT_EQ(tags(*edit), (std::vector<int>{2, 0}));
  two.Remove();
  plain.Remove();
  EXPECT_TRUE(tags(*edit).empty());
}

TEST_F(HookTest, HookOutlivingItsControlIsHarmless) {
  TWindowHook hook = Logger("late");
  EXPECT_TRUE(hook.Installed());
  // Deleting the control ends the hook's installation. Remove on the hook afterwards must still
  // return normally.
  delete edit;
  edit = nullptr;
  EXPECT_FALSE(hook.Installed());
  hook.Remove();
}

}  // namespace
}  // namespace ui::testing
