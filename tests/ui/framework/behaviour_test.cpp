// Behaviour of the model driven by messages: windowless controls' mouse
// enter/leave, published properties, modal results, Align layout, the
// catch-all and the timer.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "support/window/message_recorder.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "base/properties/properties.h"
#include "ui/timer.h"

namespace ui::testing {
namespace {

using testing_window::MessagesAre;
using testing_window::TMessageRecorder;
using testing_window::TWindowProcTap;

// Packs x into the low word and y into the high word, the client coordinates that mouse messages
// carry.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// The label has no window of its own, so every message goes to the form's handle and the form
// finds the child under the point; bounds 10, 10, 80, 20 cover x 10–89 and y 10–29.
TEST_F(FrameworkTest, WindowlessControlGetsMouseEnterAndLeaveFromItsParent) {
  auto* form = CreateForm<TForm>(app.get());
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 80, 20);
  std::vector<std::string> events;
  label->OnMouseEnter = [&](TComponent*) { events.push_back("enter"); };
  label->OnMouseLeave = [&](TComponent*) { events.push_back("leave"); };
  int clicks = 0;
  label->OnClick = [&](TComponent*) { ++clicks; };
  form->HandleNeeded();
  HWND h = form->Handle();

  SendMessageW(h, WM_MOUSEMOVE, 0, At(200, 200));
  EXPECT_TRUE(events.empty());
  SendMessageW(h, WM_MOUSEMOVE, 0, At(20, 15));
  SendMessageW(h, WM_MOUSEMOVE, 0, At(30, 15));  // still inside: no second enter
  EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
  EXPECT_TRUE(label->MouseInside());
  SendMessageW(h, WM_MOUSEMOVE, 0, At(200, 200));
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));

  // Leaving the parent window while over the label leaves the label too.
  SendMessageW(h, WM_MOUSEMOVE, 0, At(20, 15));
  // The form's WM_MOUSELEAVE ends the label's hover even though no move left the label's bounds.
  SendMessageW(h, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));

  // Clicks reach the label through the parent, in the label's coordinates.
  int downX = -1;
  label->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int x, int) { downX = x; };
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(25, 15));
  SendMessageW(h, WM_LBUTTONUP, 0, At(25, 15));
  // Form x 25 minus the label's left of 10 gives 15.
  EXPECT_EQ(downX, 15);
  EXPECT_EQ(clicks, 1);
  // Released outside: no click.
  SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, At(25, 15));
  // (300, 300) lies outside the label, so the release makes no click although the press landed on
  // it.
  SendMessageW(h, WM_LBUTTONUP, 0, At(300, 300));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FrameworkTest, WindowedControlAnnouncesMouseEnterAndLeave) {
  auto* form = CreateForm<TForm>(app.get());
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  // The recorder keeps only the two CM_ messages seen by the panel's window procedure; the tap is
  // removed before the check so nothing later adds to the list.
  TMessageRecorder seen{CM_MOUSEENTER, CM_MOUSELEAVE};
  TWindowProcTap tap(*panel, seen);
  SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, At(5, 5));
  SendMessageW(panel->Handle(), WM_MOUSEMOVE, 0, At(6, 5));
  SendMessageW(panel->Handle(), WM_MOUSELEAVE, 0, 0);
  tap.Remove();
  EXPECT_TRUE(MessagesAre(seen, {{CM_MOUSEENTER}, {CM_MOUSELEAVE}}));
}

TEST_F(FrameworkTest, PublishedPropertiesReadAndWriteByName) {
  auto* form = CreateForm<TForm>(app.get());
  auto* label = new TLabel(form);
  auto* check = new TCheckBox(form);
  auto* panel = new TPanel(form);
  label->SetCaption(L"标签");

  struct Case {
    TComponent* instance;
    const char* name;
    const wchar_t* write;
    const wchar_t* expect;
  };
  // Names are given in mixed case, so lookup ignores case; writing 255 to Color reads back as the
  // name clRed.
  const Case cases[] = {
      {label, "alignment", L"taCenter", L"taCenter"},
      {label, "Transparent", L"True", L"True"},
      {label, "CAPTION", L"号码", L"号码"},
      {label, "Color", L"255", L"clRed"},
      {check, "State", L"cbGrayed", L"cbGrayed"},
      {check, "Checked", L"True", L"True"},
      {panel, "BevelOuter", L"bvLowered", L"bvLowered"},
      {panel, "ParentBackground", L"False", L"False"},
      {form, "BorderStyle", L"bsDialog", L"bsDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SetPropByName(c.instance, c.name, c.write));
    EXPECT_EQ(GetPropAsString(c.instance, c.name), c.expect);
  }
  EXPECT_EQ(label->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(GetOrdProp(label, "Alignment"), 2);
  // Checked set to True after State was cbGrayed leaves the box checked: the later write wins.
  EXPECT_EQ(check->State(), TCheckBoxState::cbChecked);
  EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(GetObjectProp(label, "Font").Object, &label->Font());

  // Missing properties read as -1, empty and none, and ignore writes.
  EXPECT_EQ(GetOrdProp(label, "Glyph"), -1);
  EXPECT_EQ(GetPropAsString(label, "NumGlyphs"), L"");
  EXPECT_TRUE(GetObjectProp(label, "Glyph").Empty());
  EXPECT_FALSE(SetPropByName(label, "Down", L"True"));
  EXPECT_EQ(GetOrdProp(nullptr, "Tag"), -1);
  // An identifier that is not the property's leaves it unchanged.
  EXPECT_FALSE(SetPropByName(label, "Alignment", L"bsNone"));
  EXPECT_EQ(label->Alignment(), TAlignment::taCenter);
  // A string property is not ordinal.
  EXPECT_EQ(GetOrdProp(label, "Caption"), -1);
}

struct ModalTest : FrameworkTest {
  TForm* dialog = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
  TEdit* edit = nullptr;
  // HandleNeeded creates the windows here so tests can post to the buttons and edit before
  // ShowModal starts its loop; with the edit active, keys posted to it act as typed keys.
  void SetUp() override {
    FrameworkTest::SetUp();
    dialog = CreateForm<TForm>(app.get());
    dialog->SetBorderStyle(TFormBorderStyle::bsDialog);
    edit = new TEdit(dialog);
    edit->SetParent(dialog);
    ok = new TButton(dialog);
    ok->SetParent(dialog);
    ok->SetBounds(10, 40, 75, 25);
    ok->ModalResult = mrOk;
    ok->SetDefault(true);
    cancel = new TButton(dialog);
    cancel->SetParent(dialog);
    cancel->SetBounds(100, 40, 75, 25);
    cancel->ModalResult = mrCancel;
    cancel->Cancel = true;
    dialog->SetActiveControl(edit);
    dialog->HandleNeeded();
  }
};

TEST_F(ModalTest, ButtonsEndTheModalLoopWithTheirResult) {
  // Posted rather than sent, the click waits in the queue and is handled inside ShowModal's own
  // loop.
  PostMessageW(ok->Handle(), BM_CLICK, 0, 0);
  // ShowModal returns the clicked button's ModalResult as a number: 1 for mrOk, 2 for mrCancel, 6
  // for mrYes.
  EXPECT_EQ(dialog->ShowModal(), 1);
  EXPECT_FALSE(dialog->Visible());

  PostMessageW(cancel->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), 2);

  auto* yes = new TButton(dialog);
  yes->SetParent(dialog);
  yes->ModalResult = mrYes;
  PostMessageW(yes->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), 6);
}

TEST_F(ModalTest, ReturnAndEscapeReachTheDefaultAndCancelButtons) {
  // Escape in the edit reaches the button marked Cancel and Return reaches the default button,
  // with no click on either.
  PostMessageW(edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  PostMessageW(edit->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
}

TEST_F(ModalTest, OnCloseMayRefuseAndClosingOtherwiseCancels) {
  int asked = 0;
  dialog->OnClose = [&](TComponent*, TCloseAction& action) {
    // The first close is refused, so the dialog stays up until the second posted WM_CLOSE, which
    // ends the loop with mrCancel.
    if (++asked == 1) action = TCloseAction::caNone;
  };
  PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
}

TEST_F(ModalTest, WindowsOutsideTheModalFormAreDisabledWhileItRuns) {
  auto* main = CreateForm<TForm>(app.get());
  main->Show();
  bool mainEnabledDuring = true;
  auto* timer = new TTimer(dialog);
  timer->SetInterval(10);
  // The timer fires inside the modal loop, samples the main form's state there and ends the loop
  // through the dialog's ModalResult.
  timer->SetOnTimer([&](TComponent*) {
    mainEnabledDuring = IsWindowEnabled(main->Handle()) != FALSE;
    dialog->ModalResult = mrOk;
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(mainEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
}

TEST_F(FrameworkTest, AlignLaysOutChildrenAgainAfterAResize) {
  auto* form = CreateForm<TForm>(app.get());
  // Without a border the 400 × 300 bounds are the client area, so the rectangles below follow from
  // the sizes alone.
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  form->SetBounds(0, 0, 400, 300);
  auto* top = new TPanel(form);
  top->SetParent(form);
  top->SetHeight(40);
  top->SetAlign(TAlign::alTop);
  auto* status = new TStatusBar(form);
  // The status bar gets no Align here, yet it ends up along the bottom, 20 high.
  status->SetParent(form);
  status->SetHeight(20);
  auto* left = new TPanel(form);
  left->SetParent(form);
  left->SetWidth(100);
  left->SetAlign(TAlign::alLeft);
  auto* client = new TPanel(form);
  client->SetParent(form);
  client->SetAlign(TAlign::alClient);
  auto* child = new TPanel(form);
  child->SetParent(client);
  child->SetBevelOuter(TBevelCut::bvNone);
  child->SetAlign(TAlign::alClient);
  form->Show();
  Pump();

  auto expect = [](TControl* c, RECT r) {
    EXPECT_EQ(c->BoundsRect().left, r.left);
    EXPECT_EQ(c->BoundsRect().top, r.top);
    EXPECT_EQ(c->BoundsRect().right, r.right);
    EXPECT_EQ(c->BoundsRect().bottom, r.bottom);
  };
  expect(top, {0, 0, 400, 40});
  expect(status, {0, 280, 400, 300});
  // Left fills the height between top (40) and the status bar (280); client takes the remaining
  // 300 × 240, and its child, inset by 1 on each side, ends at 299, 239.
  expect(left, {0, 40, 100, 280});
  expect(client, {100, 40, 400, 280});
  expect(child, {1, 1, 299, 239});  // inside the client panel's raised bevel

  // A resize from outside the framework, as the user would make it.
  SetWindowPos(form->Handle(), nullptr, 0, 0, 600, 500, SWP_NOZORDER | SWP_NOMOVE);
  Pump();
  expect(top, {0, 0, 600, 40});
  expect(status, {0, 480, 600, 500});
  expect(left, {0, 40, 100, 480});
  expect(client, {100, 40, 600, 480});
  expect(child, {1, 1, 499, 439});
  RECT win;
  GetWindowRect(client->Handle(), &win);
  // The client panel's own window is 500 wide as well, so the real window moved, not only the
  // stored bounds.
  EXPECT_EQ(win.right - win.left, 500);

  // Hiding an aligned control gives its room to the others.
  top->Hide();
  expect(left, {0, 0, 100, 480});
}

TEST_F(FrameworkTest, ExceptionInAClickHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
  auto* form = CreateForm<TForm>(app.get());
  auto* button = new TButton(form);
  button->SetParent(form);
  int clicks = 0;
  button->OnClick = [&](TComponent*) {
    if (++clicks == 1) throw std::runtime_error("端口打开失败");
  };
  form->Show();
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
  PostMessageW(button->Handle(), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(boxes->Calls().size(), 1u);
  EXPECT_EQ(boxes->Calls()[0].Caption, L"框架测试");
  // The box text is the exception's message with a period added, shown with a stop icon.
  EXPECT_EQ(boxes->Calls()[0].Text, L"端口打开失败.");
  EXPECT_EQ(boxes->Calls()[0].Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_TRUE(IsWindow(form->Handle()));

  // OnException replaces the box.
  std::wstring handled;
  // With OnException set, the handler gets the exception and no box appears, so the count stays at
  // one; SendMessage returns only after the handler has run.
  app->OnException = [&](TComponent*, const std::exception& e) { handled = WideFromUtf8(e.what()); };
  button->OnClick = [](TComponent*) { throw Exception(L"第二次"); };
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(handled, L"第二次");
  EXPECT_EQ(boxes->Calls().size(), 1u);
}

TEST_F(FrameworkTest, TimerWithIntervalZeroIsOff) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetOnTimer([&](TComponent*) { ++ticks; });
  // An interval of 0 leaves the timer stopped, so 100 ms of pumping must bring no tick.
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 100) {
    Pump();
    Sleep(5);
  }
  EXPECT_EQ(ticks, 0);

  timer.SetInterval(10);
  EXPECT_TRUE(timer.Running());
  const DWORD again = GetTickCount();
  while (ticks < 2 && GetTickCount() - again < 2000) {
    Pump();
    Sleep(5);
  }
  EXPECT_GE(ticks, 2);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
}

TEST_F(FrameworkTest, ExceptionInATimerGoesToTheCatchAll) {
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(10);
  // The handler throws on every tick, yet at least two ticks arrive: an exception does not stop
  // the timer, and each one reaches the catch-all box.
  timer.SetOnTimer([&](TComponent*) {
    ++ticks;
    throw Exception(L"定时器");
  });
  const DWORD start = GetTickCount();
  while (ticks < 2 && GetTickCount() - start < 2000) {
    Pump();
    Sleep(5);
  }
  EXPECT_GE(ticks, 2);
  ASSERT_GE(boxes->Calls().size(), 2u);
  EXPECT_EQ(boxes->Calls()[0].Text, L"定时器.");
}

TEST_F(FrameworkTest, FormEmbedsInAPanelAndComesBack) {
  auto* host = CreateForm<TForm>(app.get());
  auto* pnlMain = new TPanel(host);
  pnlMain->SetParent(host);
  pnlMain->SetAlign(TAlign::alClient);
  host->Show();
  auto* page = CreateForm<TForm>(app.get());
  auto* edit = new TEdit(page);
  edit->SetParent(page);
  page->HandleNeeded();
  edit->SetText(L"页面");

  page->SetAlign(TAlign::alClient);
  page->SetBorderStyle(TFormBorderStyle::bsNone);
  page->SetParent(pnlMain);
  page->Show();
  Pump();
  EXPECT_TRUE(GetWindowLongW(page->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(page->Handle()), pnlMain->Handle());
  // The embedded page fills the panel less one pixel on each side.
  EXPECT_EQ(page->Width(), pnlMain->ClientWidth() - 2);
  // FindControl maps the edit's window back to the same object, and the text set earlier survives
  // the change of parent.
  EXPECT_EQ(FindControl(edit->Handle()), edit);
  EXPECT_EQ(edit->Text(), L"页面");

  page->SetParent(nullptr);
  page->SetAlign(TAlign::alNone);
  page->SetBorderStyle(TFormBorderStyle::bsSingle);
  page->Show();
  EXPECT_FALSE(GetWindowLongW(page->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(edit->Text(), L"页面");
}

TEST_F(FrameworkTest, ReleaseFreesTheFormAfterItsMessage) {
  auto* form = CreateForm<TForm>(app.get());
  bool destroyed = false;
  form->OnDestroy = [&](TComponent*) { destroyed = true; };
  auto* button = new TButton(form);
  button->SetParent(form);
  // Release inside the click handler does not destroy the form at once; destruction waits for a
  // queued message that Pump delivers.
  button->OnClick = [&](TComponent*) { form->Release(); };
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(destroyed);
  Pump();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Screen->FormCount(), 0);
}

// A form whose OnDestroy handler uses the form's own members: its destructor
// runs the handler first, while they are alive, and only once.
class TFormWithState : public TForm {
 public:
  // seen_ refers to the caller's vector, which must outlive the form; the handler captures this to
  // read state_.
  TFormWithState(TComponent* owner, std::vector<std::u16string>& seen) : TForm(owner), seen_(seen) {
    OnDestroy = [this](TComponent*) { seen_.push_back(state_); };
  }
  // Running OnDestroy here happens before state_ and seen_ are destroyed; the base destructor runs
  // only after they are gone.
  ~TFormWithState() override { DoDestroy(); }

 private:
  std::vector<std::u16string>& seen_;
  std::u16string state_ = u"a text long enough to live on the heap";
};

TEST_F(FrameworkTest, OnDestroySeesTheFormsOwnMembersOnce) {
  std::vector<std::u16string> seen;
  delete CreateForm<TFormWithState>(app.get(), seen);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], u"a text long enough to live on the heap");
}

}  // namespace
}  // namespace ui::testing
