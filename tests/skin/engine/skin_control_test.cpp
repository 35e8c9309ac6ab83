// Control skins on real windows: set-up on framework controls and raw
// windows, switching the skin off and on per control, the skin query,
// ParentBackground, painting into a given DC or the window DC, hooks and
// window procedures that come off in any order, windows destroyed while
// skinned, and drawing that fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/raw_window_proc.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/manager_double.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/draw_routines.h"
#include "support/window/message_pump.h"
#include "support/window/message_recorder.h"
#include "ui/application.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/window_hook.h"

namespace {

using skin::TSkinControl;
using testing_window::kOptional;
using testing_window::kWParam;
using testing_window::MessagesAre;
using testing_window::MessagesInclude;
using testing_window::TMessageRecorder;

// The one colour the probe paints; a window pixel equal to it means the skin drew there, any other
// colour means the control painted itself.
constexpr COLORREF kProbeFill = RGB(0, 200, 0);

// A family that fills the control with one colour and notes every DC it
// was given; it can be told to fail.
class TProbeSkin : public TSkinControl {
  SMS_CLASS(TProbeSkin, TSkinControl)
 public:
  // `freed` may be null; when given, it points to a flag the test owns, so the test can see the
  // skin destroyed by a delete, a sweep or the list being freed without touching the freed object.
  explicit TProbeSkin(base::TComponent* owner, bool* freed = nullptr) : TSkinControl(owner), freed_(freed) {}
  // Writes only when a flag was given.
  ~TProbeSkin() override {
    if (freed_) *freed_ = true;
  }
  // The DC is noted before the throw, so a failed draw still counts as one call; the failure test
  // relies on that to count exactly one draw per attempt.
  void DrawControl(HDC dc, const RECT& rect) override {
    paintedInto.push_back(dc);
    if (fail) throw ui::Exception(L"probe drawing failed");
    FillRectColor(dc, rect, kProbeFill);
  }
  // Each DC handed to DrawControl, in call order; tests clear it before a step and then check its
  // size or compare entries with a known DC.
  std::vector<HDC> paintedInto;
  // When set, DrawControl throws before filling, with a fixed text that the failure test looks for
  // in both the report and the log.
  bool fail = false;

 private:
  bool* freed_;
};

// A family that lays the first of the skin's five button frames over the
// control.
class TFrameSkin : public TSkinControl {
  SMS_CLASS(TFrameSkin, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  // Frame 1 of the 5 in the button element; SkinData is read at each draw, so after a skin switch
  // the frame comes from the new skin.
  void DrawControl(HDC dc, const RECT& rect) override { DrawElementFrame(dc, rect, 5, 1, SkinData->Buttons()); }
};

// What reached a raw window's own class procedure.
TMessageRecorder* g_rawLog = nullptr;

// Class procedure of the raw windows: what reaches it got past every skin and subclass above it,
// and is logged (when a log is set) before default handling.
LRESULT CALLBACK RawClassProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (g_rawLog) g_rawLog->Record(msg, wp, lp);
  return DefWindowProcW(w, msg, wp, lp);
}

// A procedure another module installs on the raw window after the skin.
WNDPROC g_subclassPrevious = nullptr;
// Counts messages that pass through LaterSubclass; with two sends after the skin is gone it must
// read 2.
int g_subclassCalls = 0;
// Forwards to whatever procedure was in place when it was installed, which is the skin's; after
// the skin comes off, this chain must still reach the class.
LRESULT CALLBACK LaterSubclass(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  ++g_subclassCalls;
  return CallWindowProcW(g_subclassPrevious, w, msg, wp, lp);
}

// Lines reach the vector only while it is set; TearDown clears it together with the sink.
std::vector<std::wstring>* g_logLines = nullptr;
void CollectLog(const std::wstring& text) {
  if (g_logLines) g_logLines->push_back(text);
}

class SkinControlTest : public testing::Test {
 protected:
  // The order matters: the application exists before any form, the skin data is loaded between
  // BeginLoading and EndLoading from shipped skin 0, and the form is shown so it has a window
  // before the form skin is made on its handle.
  void SetUp() override {
    app_ = std::make_unique<ui::TApplication>();
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(files_.Shipped(0));
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
    form_ = ui::CreateForm<ui::TForm>(nullptr);
    form_->SetBounds(40, 40, 360, 240);
    form_->Show();
    formSkin_ = std::make_unique<skin::TSkinForm>(nullptr, form_->Handle());
    WNDCLASSW wc{};
    wc.lpfnWndProc = RawClassProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkinControlRaw";
    RegisterClassW(&wc);
    // Set last, once the log member is ready; cleared first in TearDown.
    g_rawLog = &rawLog_;
  }
  // Global log pointers and the sink go first so no late message writes into freed objects; then
  // the form skin before its form, and the data before the application.
  void TearDown() override {
    g_rawLog = nullptr;
    g_logLines = nullptr;
    skin::SetControlLogSink(nullptr);
    formSkin_.reset();
    delete form_;
    data_.reset();
    app_.reset();
  }

  // Handle() makes the window now, so a skin set up right after finds a window to hook and takes
  // it as its Handle.
  ui::TButton* NewButton() {
    auto* b = new ui::TButton(form_);
    b->SetParent(form_);
    b->SetBounds(10, 10, 90, 28);
    b->SetCaption(L"按钮");
    b->Handle();
    return b;
  }
  // The control is the skin's owner; the skin uses the form skin's shared canvas, and
  // `changeColor` decides whether the control's colour is replaced.
  TProbeSkin* SkinOf(ui::TControl* control, bool changeColor = false, bool* freed = nullptr) {
    auto* s = new TProbeSkin(control, freed);
    s->InitControl(formSkin_.get(), data_.get(), changeColor, formSkin_->ControlCanvas());
    return s;
  }
  // A visible child of the form, beside the button, whose class procedure is RawClassProc, so
  // rawLog_ sees what gets through.
  HWND NewRaw() {
    return CreateWindowExW(0, L"SkinControlRaw", L"raw", WS_CHILD | WS_VISIBLE, 120, 10, 80, 30,
                           form_->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // The messages below the skin: a hook installed before the skin sees
  // what the skin passes on to the control.
  ui::TWindowHook RecordBelow(ui::TControl& control, TMessageRecorder& log) {
    return ui::TWindowHook(control, [&log](ui::TMessage& m, const ui::THookNext& next) {
      log.Record(m.Msg, m.WParam, m.LParam);
      next(m);
    });
  }
  // Invalidating with erase and then UpdateWindow sends the paint at once, so checks right after
  // need no pumping.
  static void Repaint(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
  }
  // A window DC, so (x, y) counts from the window's top-left corner.
  static COLORREF WindowPixel(HWND w, int x, int y) {
    HDC dc = GetWindowDC(w);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
  }

  skin_test::TSkinFiles files_;
  skin_test::TManagerScope managers_;
  std::unique_ptr<ui::TApplication> app_;
  std::unique_ptr<skin::TSkinData> data_;
  ui::TForm* form_ = nullptr;
  std::unique_ptr<skin::TSkinForm> formSkin_;
  // Only these four kinds of message are recorded; anything else the raw window gets is ignored,
  // which keeps the MessagesAre checks short.
  TMessageRecorder rawLog_{skin::WM_SKINQUERY, skin::WM_SKINENABLE, WM_PAINT, WM_SETTEXT};
};

TEST_F(SkinControlTest, SetUpListsTheSkinOnceAndASecondInitControlChangesNothing) {
  ui::TButton* button = NewButton();
  const ui::TColor color = button->Color();
  TProbeSkin* s = SkinOf(button);
  EXPECT_TRUE(s->Initialized);
  // State 1 after set-up; the destroyed-window test expects 6 once the window is gone.
  EXPECT_EQ(s->State, 1);
  EXPECT_EQ(s->Handle, button->Handle());
  EXPECT_EQ(s->Control, button);
  EXPECT_TRUE(s->SkinEnabled);
  ASSERT_EQ(formSkin_->SkinControlList(), std::vector<TSkinControl*>{s});
  ASSERT_EQ(ui::TWindowHook::InstalledOn(*button).size(), 1u);

  skin::TSkinForm other(nullptr, form_->Handle());
  // Another form, no data, a colour change and no canvas: every field keeps its first value, the
  // other form lists nothing and no second hook is put on.
  s->InitControl(&other, nullptr, true, nullptr);
  EXPECT_EQ(s->SkinForm, formSkin_.get());
  EXPECT_EQ(s->SkinData, data_.get());
  EXPECT_FALSE(s->ChangeColor);
  EXPECT_EQ(s->FormCanvas, formSkin_->ControlCanvas());
  EXPECT_EQ(button->Color(), color);
  EXPECT_TRUE(other.SkinControlList().empty());
  EXPECT_EQ(formSkin_->SkinControlList().size(), 1u);
  EXPECT_EQ(ui::TWindowHook::InstalledOn(*button).size(), 1u);
  // Listing the same skin again is reported as already listed.
  EXPECT_TRUE(formSkin_->AddControl(s));
  EXPECT_EQ(formSkin_->SkinControlList().size(), 1u);
}

TEST_F(SkinControlTest, SkinQueryIsAnsweredOneWithoutReachingTheControl) {
  ui::TButton* button = NewButton();
  TMessageRecorder below{skin::WM_SKINQUERY, WM_SETTEXT, WM_PAINT};
  ui::TWindowHook recorder = RecordBelow(*button, below);
  SkinOf(button);
  const HWND raw = NewRaw();
  // No owner, so the test deletes it itself, before destroying the window.
  auto* rawSkin = new TProbeSkin(nullptr);
  rawSkin->InitHwnd(raw, data_.get(), formSkin_.get(), formSkin_->ControlCanvas());

  struct Case {
    HWND window;
    TMessageRecorder* log;
  } cases[] = {{button->Handle(), &below}, {raw, &rawLog_}};
  for (const Case& c : cases) {
    c.log->Clear();
    // The skin answers 1 itself: the recorder under the button and the raw class log both see no
    // WM_SKINQUERY, only the text and the paint it causes.
    EXPECT_EQ(SendMessageW(c.window, skin::WM_SKINQUERY, 0, 0), 1);
    SendMessageW(c.window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"t"));
    // A new text is painted by the skin at once.
    EXPECT_TRUE(MessagesAre(*c.log, {{WM_SETTEXT}, {WM_PAINT}}));
  }
  delete rawSkin;
  DestroyWindow(raw);
}

TEST_F(SkinControlTest, SkinEnableZeroPaintsNativelyUntilOneRepaintsAtOnce) {
  ui::TButton* button = NewButton();
  TMessageRecorder below{skin::WM_SKINENABLE, WM_PAINT};
  ui::TWindowHook recorder = RecordBelow(*button, below);
  TProbeSkin* s = SkinOf(button);
  const HWND w = button->Handle();
  Repaint(w);
  ASSERT_FALSE(s->paintedInto.empty());
  EXPECT_EQ(WindowPixel(w, 5, 5), kProbeFill);

  s->paintedInto.clear();
  below.Clear();
  // wParam 0 switches the skin off for this control only.
  SendMessageW(w, skin::WM_SKINENABLE, 0, 0);
  Repaint(w);
  EXPECT_FALSE(s->SkinEnabled);
  EXPECT_TRUE(s->paintedInto.empty());
  // The message ends at the skin; the control paints itself.
  EXPECT_TRUE(MessagesAre(below, {{WM_PAINT}}));
  EXPECT_NE(WindowPixel(w, 5, 5), kProbeFill);

  below.Clear();
  // wParam 1 switches it on and repaints inside the send: one draw and one WM_PAINT below, with no
  // pump in between.
  SendMessageW(w, skin::WM_SKINENABLE, 1, 0);
  // Repainted before the send returns, without pumping.
  EXPECT_TRUE(s->SkinEnabled);
  EXPECT_EQ(s->paintedInto.size(), 1u);
  EXPECT_TRUE(MessagesAre(below, {{WM_PAINT}}));
  EXPECT_EQ(WindowPixel(w, 5, 5), kProbeFill);
}

TEST_F(SkinControlTest, ParentBackgroundIsSwitchedOffWhileSkinnedUnlessTheOptionKeepsIt) {
  // `whileSkinned` is the ParentBackground expected while skinned and `noForward` the NoForward
  // expected; e.g. a replaced colour without the option gives false and 1.
  struct Case {
    const char* name;
    bool changeColor;
    bool keepOption;
    bool whileSkinned;
    int noForward;
  } cases[] = {
      {"colour replaced", true, false, false, 1},
      {"xoParentBackGround set", true, true, true, 0},
      {"colour kept", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved so each case starts from the loaded options.
    const skin::TSkinOptionSet options = data_->Options;
    if (c.keepOption) data_->Options |= skin::Bit(skin::TSkinOption::xoParentBackGround);
    auto* panel = new ui::TPanel(form_);
    panel->SetParent(form_);
    panel->SetColor(ui::clWindow);
    ASSERT_TRUE(panel->ParentBackground);
    TProbeSkin* s = SkinOf(panel, c.changeColor);
    EXPECT_EQ(panel->ParentBackground, c.whileSkinned);
    EXPECT_EQ(s->NoForward, c.noForward);
    if (c.changeColor) {
      EXPECT_EQ(ui::ColorToRGB(panel->Color()), data_->Colours().ButtonFace);
    }
    // In every case RestoreControl gives back ParentBackground and the colour set before skinning.
    s->RestoreControl();
    EXPECT_TRUE(panel->ParentBackground);
    EXPECT_EQ(panel->Color(), ui::clWindow);
    delete panel;
    data_->Options = options;
  }
  // Each deleted panel took its skin off the list.
  EXPECT_TRUE(formSkin_->SkinControlList().empty());
}

TEST_F(SkinControlTest, PaintGoesIntoTheGivenDCOrTheWindowDC) {
  ui::TButton* button = NewButton();
  TProbeSkin* s = SkinOf(button);
  const HWND w = button->Handle();
  const ui::TOwnedBitmap canvas = skin::CreateDib24(90, 28);
  const ui::TMemoryDC memory = skin::BitmapDC(canvas.get());
  ASSERT_TRUE(memory.Valid());
  // A DC in wParam: the skin draws into it and not into the window, filling the centre of the 90
  // by 28 bitmap.
  SendMessageW(w, WM_PAINT, reinterpret_cast<WPARAM>(memory.Handle()), 0);
  ASSERT_EQ(s->paintedInto.size(), 1u);
  EXPECT_EQ(s->paintedInto[0], memory.Handle());
  EXPECT_EQ(GetPixel(memory.Handle(), 45, 14), kProbeFill);

  // A normal paint has no DC in wParam, so the skin takes another, non-null one and paints the
  // window itself.
  Repaint(w);
  ASSERT_EQ(s->paintedInto.size(), 2u);
  EXPECT_NE(s->paintedInto[1], nullptr);
  EXPECT_NE(s->paintedInto[1], memory.Handle());
  EXPECT_EQ(WindowPixel(w, 45, 14), kProbeFill);
  RECT wr{};
  GetWindowRect(w, &wr);
  // The skin's WindowRect is kept in screen coordinates, equal to GetWindowRect.
  EXPECT_TRUE(EqualRect(&s->WindowRect, &wr));
}

TEST_F(SkinControlTest, ALaterHookKeepsWorkingWhicheverComesOffFirst) {
  // Both orders of removal: the skin then the later hook, and the later hook then the skin.
  for (bool skinFirst : {true, false}) {
    SCOPED_TRACE(skinFirst ? "skin off first" : "later hook off first");
    ui::TButton* button = NewButton();
    TMessageRecorder below{skin::WM_SKINQUERY, WM_SETTEXT};
    ui::TWindowHook recorder = RecordBelow(*button, below);
    bool freed = false;
    TProbeSkin* s = SkinOf(button, true, &freed);
    int laterCalls = 0;
    ui::TWindowHook later(*button, [&laterCalls](ui::TMessage& m, const ui::THookNext& next) {
      ++laterCalls;
      next(m);
    });
    const HWND w = button->Handle();
    if (skinFirst) {
      // With the skin gone first, the hook installed after it still runs, and the query now
      // reaches the control and answers 0.
      delete s;
      EXPECT_TRUE(freed);
      EXPECT_EQ(SendMessageW(w, skin::WM_SKINQUERY, 0, 0), 0);
      EXPECT_GT(laterCalls, 0);
      later.Remove();
    } else {
      later.Remove();
      // With the later hook off first, the skin still answers.
      EXPECT_EQ(SendMessageW(w, skin::WM_SKINQUERY, 0, 0), 1);
      delete s;
    }
    below.Clear();
    laterCalls = 0;
    SendMessageW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"新"));
    EXPECT_EQ(button->Caption(), L"新");
    EXPECT_EQ(SendMessageW(w, skin::WM_SKINQUERY, 0, 0), 0);
    // Afterwards only the recorder is left, and it sees both messages; the later hook sees none.
    EXPECT_TRUE(MessagesAre(below, {{WM_SETTEXT}, {skin::WM_SKINQUERY}}));
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(ui::TWindowHook::InstalledOn(*button).size(), 1u);
    EXPECT_TRUE(formSkin_->SkinControlList().empty());
    delete button;
  }
}

TEST_F(SkinControlTest, ARawWindowGetsItsProcedureBackOnlyWhileItIsStillTheSkins) {
  // Saved so the end can check that every raw procedure record was given back.
  const std::size_t inUse = skin::TRawWindowProc::InUse();
  const auto classProc = reinterpret_cast<LONG_PTR>(&RawClassProc);
  for (bool subclassedAfter : {false, true}) {
    SCOPED_TRACE(subclassedAfter ? "subclassed after the skin" : "skin on top");
    const HWND raw = NewRaw();
    auto* s = new TProbeSkin(nullptr);
    s->InitHwnd(raw, data_.get(), formSkin_.get(), formSkin_->ControlCanvas());
    EXPECT_EQ(s->Text, L"raw");
    EXPECT_TRUE(s->Enabled);
    // The skin keeps the class procedure to pass messages on, and puts its own in the window.
    EXPECT_EQ(s->OldWndProc, reinterpret_cast<WNDPROC>(classProc));
    EXPECT_NE(GetWindowLongPtrW(raw, GWLP_WNDPROC), classProc);
    if (subclassedAfter) {
      // The value returned is the skin's procedure, which LaterSubclass then calls.
      g_subclassPrevious = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(raw, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclass)));
    }
    delete s;
    rawLog_.Clear();
    g_subclassCalls = 0;
    EXPECT_EQ(SendMessageW(raw, skin::WM_SKINQUERY, 0, 0), 0);
    SendMessageW(raw, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_TRUE(MessagesAre(rawLog_, {{skin::WM_SKINQUERY}, {WM_SETTEXT}}));
    if (subclassedAfter) {
      // The later procedure stays in place and still reaches the class.
      EXPECT_EQ(GetWindowLongPtrW(raw, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LaterSubclass));
      // Two sends, two calls: the query and the text both pass the later procedure on their way to
      // the class.
      EXPECT_EQ(g_subclassCalls, 2);
    } else {
      // Only when the skin was still on top is the class procedure put back.
      EXPECT_EQ(GetWindowLongPtrW(raw, GWLP_WNDPROC), classProc);
    }
    DestroyWindow(raw);
  }
  EXPECT_EQ(skin::TRawWindowProc::InUse(), inUse);
}

TEST_F(SkinControlTest, TwoSkinsStackedOnOneRawWindowComeOffInEitherOrder) {
  const auto classProc = reinterpret_cast<LONG_PTR>(&RawClassProc);
  for (bool firstOffFirst : {true, false}) {
    SCOPED_TRACE(firstOffFirst ? "first off first" : "second off first");
    const HWND raw = NewRaw();
    auto* first = new TProbeSkin(nullptr);
    first->InitHwnd(raw, data_.get(), formSkin_.get(), nullptr);
    skin::TSkinForm otherForm(nullptr, form_->Handle());
    auto* second = new TProbeSkin(nullptr);
    // A second skin on the same window, listed with another form skin.
    second->InitHwnd(raw, data_.get(), &otherForm, nullptr);
    if (firstOffFirst) {
      delete first;
      // After one comes off, the other still answers the query in both orders.
      EXPECT_EQ(SendMessageW(raw, skin::WM_SKINQUERY, 0, 0), 1);
      delete second;
    } else {
      delete second;
      EXPECT_EQ(SendMessageW(raw, skin::WM_SKINQUERY, 0, 0), 1);
      delete first;
      // In this order the last skin off restores the class procedure.
      EXPECT_EQ(GetWindowLongPtrW(raw, GWLP_WNDPROC), classProc);
    }
    rawLog_.Clear();
    EXPECT_EQ(SendMessageW(raw, skin::WM_SKINQUERY, 0, 0), 0);
    EXPECT_TRUE(MessagesAre(rawLog_, {{skin::WM_SKINQUERY}}));
    DestroyWindow(raw);
  }
}

TEST_F(SkinControlTest, ADestroyedWindowLeavesAGoneSkinThatTheSweepFrees) {
  ui::TButton* button = NewButton();
  const ui::TColor color = button->Color();
  bool buttonSkinFreed = false;
  TProbeSkin* buttonSkin = SkinOf(button, true, &buttonSkinFreed);
  const HWND raw = NewRaw();
  bool rawSkinFreed = false;
  auto* rawSkin = new TProbeSkin(nullptr, &rawSkinFreed);
  rawSkin->InitHwnd(raw, data_.get(), formSkin_.get(), nullptr);

  // The button object stays; only its window is destroyed.
  button->DestroyHandle();
  DestroyWindow(raw);
  // Both skins are in state 6 and still listed until the sweep; the button's colour is already
  // back.
  EXPECT_EQ(buttonSkin->State, 6);
  EXPECT_EQ(rawSkin->State, 6);
  EXPECT_FALSE(buttonSkin->SkinEnabled);
  EXPECT_EQ(button->Color(), color);
  EXPECT_EQ(formSkin_->SkinControlList().size(), 2u);

  // The sweep frees every gone skin, empties the list and leaves no hook on the button.
  formSkin_->SweepControls();
  EXPECT_TRUE(buttonSkinFreed);
  EXPECT_TRUE(rawSkinFreed);
  EXPECT_TRUE(formSkin_->SkinControlList().empty());
  EXPECT_TRUE(ui::TWindowHook::InstalledOn(*button).empty());
}

TEST_F(SkinControlTest, FreeingTheListRestoresLiveControlsAndFreesEveryOne) {
  ui::TButton* button = NewButton();
  const ui::TColor color = button->Color();
  bool freed = false;
  SkinOf(button, true, &freed);
  EXPECT_EQ(ui::ColorToRGB(button->Color()), data_->Colours().ButtonFace);
  // Restores the live button's colour, removes its hook and frees the skin; afterwards the query
  // reaches the button and answers 0.
  formSkin_->FreeSkinControls();
  EXPECT_TRUE(freed);
  EXPECT_EQ(button->Color(), color);
  EXPECT_TRUE(ui::TWindowHook::InstalledOn(*button).empty());
  EXPECT_EQ(SendMessageW(button->Handle(), skin::WM_SKINQUERY, 0, 0), 0);
}

TEST_F(SkinControlTest, AControlFreedFirstTakesItsSkinOffTheList) {
  ui::TButton* button = NewButton();
  bool freed = false;
  SkinOf(button, true, &freed);
  // The skin is owned by the button, so freeing the button frees the skin and takes it off the
  // list.
  delete button;
  EXPECT_TRUE(freed);
  EXPECT_TRUE(formSkin_->SkinControlList().empty());
}

TEST_F(SkinControlTest, RepaintsGoToTheOverlayUntilItIsFreed) {
  ui::TButton* button = NewButton();
  TProbeSkin* s = SkinOf(button);
  auto* overlay = new ui::TPanel(form_);
  overlay->SetParent(form_);
  overlay->SetBounds(10, 50, 90, 28);
  // Clears any pending update so the GetUpdateRect check below shows only what RepaintSkin caused.
  ValidateRect(overlay->Handle(), nullptr);
  s->SetOverlay(overlay);
  s->paintedInto.clear();
  // With an overlay set, RepaintSkin invalidates the overlay instead of drawing into the control.
  s->RepaintSkin();
  EXPECT_TRUE(s->paintedInto.empty());
  EXPECT_TRUE(GetUpdateRect(overlay->Handle(), nullptr, FALSE));
  delete overlay;
  // Freeing the overlay clears the skin's pointer, so the next repaint draws into the control
  // again, once.
  EXPECT_EQ(s->Overlay, nullptr);
  s->RepaintSkin();
  EXPECT_EQ(s->paintedInto.size(), 1u);
}

TEST_F(SkinControlTest, AnElementFrameIsTheSkinsFrameAlsoAfterASkinSwitch) {
  ui::TButton* button = NewButton();
  auto* s = new TFrameSkin(button);
  s->InitControl(formSkin_.get(), data_.get(), false, nullptr);
  const HWND w = button->Handle();
  RECT r{};
  GetWindowRect(w, &r);
  const RECT local{0, 0, r.right - r.left, r.bottom - r.top};
  // The frame cut from the skin's own picture, at the control's size.
  auto expectedAt = [&](int x, int y) {
    const skin::TDataSkinButton* b = data_->Buttons();
    const ui::TOwnedBitmap frame =
        skin::BuildElementBitmap(local, b->Bitmap.get(), b->Margins(), false, b->Tile != 0, 5, 1);
    const ui::TMemoryDC dc = skin::BitmapDC(frame.get());
    return GetPixel(dc.Handle(), x, y);
  };
  const POINT probes[] = {{local.right / 2, local.bottom / 2}, {1, 1}, {local.right - 2, local.bottom - 2}};
  COLORREF firstCentre = CLR_INVALID;
  // Shipped skins 0 and 2; SkinChanged after SetSkinFile makes the control skin take the new data.
  for (int skinIndex : {0, 2}) {
    SCOPED_TRACE(skinIndex);
    if (skinIndex) {
      ASSERT_TRUE(data_->SetSkinFile(files_.Shipped(skinIndex)));
      s->SkinChanged();
    }
    Repaint(w);
    for (const POINT& p : probes) EXPECT_EQ(WindowPixel(w, p.x, p.y), expectedAt(p.x, p.y)) << p.x << "," << p.y;
    const COLORREF centre = expectedAt(probes[0].x, probes[0].y);
    if (skinIndex) {
      // Guards the test: if both frames matched, a stale frame would still pass.
      EXPECT_NE(centre, firstCentre) << "the two skins' button frames must differ for this test";
    }
    firstCentre = centre;
  }
}

TEST_F(SkinControlTest, DrawingThatFailsIsReportedOnceLoggedAndTheControlPaintsItself) {
  std::vector<std::wstring> reported;
  // Every exception the application is told of is collected here.
  app_->OnException = [&reported](base::TComponent*, const std::exception& e) {
    reported.push_back(ui::ExceptionMessage(e));
  };
  std::vector<std::wstring> logged;
  g_logLines = &logged;
  skin::SetControlLogSink(&CollectLog);
  ui::TButton* button = NewButton();
  TProbeSkin* s = SkinOf(button);
  s->fail = true;
  const HWND w = button->Handle();
  // Two repaints but only one draw: after the first failure the skin stops drawing and the control
  // paints itself.
  Repaint(w);
  Repaint(w);
  testing_window::PumpFor(50);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], L"probe drawing failed");
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged[0].find(L"probe drawing failed"), std::wstring::npos);
  EXPECT_TRUE(s->DrawingFailed());
  EXPECT_EQ(s->paintedInto.size(), 1u);
  EXPECT_NE(WindowPixel(w, 45, 14), kProbeFill);
  // The control itself still answers as a skinned one would not: its own
  // procedure gets everything.
  EXPECT_EQ(SendMessageW(w, skin::WM_SKINQUERY, 0, 0), 0);

  // Switched on again, it fails again: logged, but told only once.
  SendMessageW(w, skin::WM_SKINENABLE, 1, 0);
  testing_window::PumpFor(50);
  EXPECT_EQ(s->paintedInto.size(), 2u);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_GE(logged.size(), 2u);
  EXPECT_FALSE(s->SkinEnabled);
}

}  // namespace
