// The message boxes through the seam, and the input dialog driven by the
// messages a user's typing and clicking would send.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <cstring>
#include <memory>
#include <string>

#include "shared/routines/input_dialog.h"
#include "shared/routines/input_rules.h"
#include "shared/routines/message_boxes.h"
#include "shared/routines/tree_text.h"
#include "ui/application.h"
#include "ui/seams/message_box.h"
#include "base/text/encoding.h"

namespace shared {
namespace {

// Each test gets its own message box script and application. TearDown destroys both and then
// requires that the input dialog is gone.
class RoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes = std::make_unique<ui::TMessageBoxScript>();
    app = std::make_unique<ui::TApplication>();
  }
  void TearDown() override {
    // Order matters: the application goes before the check below, which passes only if destroying
    // it also cleared frmInput.
    app.reset();
    boxes.reset();
    EXPECT_EQ(frmInput, nullptr) << "the dialog must go with the application";
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes;
  std::unique_ptr<ui::TApplication> app;
};

TEST_F(RoutinesTest, MessageBoxesCarryTheirCaptionsAndFlags) {
  struct Case {
    std::function<void(const std::wstring&)> show;
    const wchar_t* caption;
    UINT flags;
  };
  // Each routine is paired with the caption and flags its box must carry. The two-line text must
  // arrive unchanged, CR LF included.
  const Case cases[] = {
      {ShowWarning, L"警示", 0x30},
      {ShowInfo, L"信息", 0x40},
      {ShowError, L"错误", 0x10},
      {[](const std::wstring& text) { ShowConfirm(text); }, L"确认", 0x24},
  };
  for (const Case& c : cases) {
    // A fresh script per case, so Calls() holds only the box of this case.
    ui::TMessageBoxScript script;
    c.show(L"第一行\r\n第二行");
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].Caption, c.caption);
    EXPECT_EQ(script.Calls()[0].Flags, c.flags);
    EXPECT_EQ(script.Calls()[0].Text, L"第一行\r\n第二行");
  }
}

TEST_F(RoutinesTest, ConfirmReturnsTheButtonTheUserChose) {
  // The script answers the two boxes in order, IDYES then IDNO, and ShowConfirm returns those raw
  // codes, 6 and 7.
  ui::TMessageBoxScript script({IDYES, IDNO});
  EXPECT_EQ(ShowConfirm(L"删除吗？"), 6);
  EXPECT_EQ(ShowConfirm(L"删除吗？"), 7);
}

// Runs `steps` once the dialog of the next InputNumber/InputText call is up;
// the messages the steps post are handled by the dialog's modal loop.
class WhenShown {
 public:
  explicit WhenShown(std::function<void(TfrmInput&)> steps) {
    steps_ = std::move(steps);
    // This is a thread timer firing every 10 ms. Its callback runs from whatever loop is pumping
    // messages, which is the dialog's modal loop once InputNumber or InputText has shown it.
    timer_ = SetTimer(nullptr, 0, 10, Tick);
  }
  ~WhenShown() {
    KillTimer(nullptr, timer_);
    // steps_ is static, and the steps capture the test's locals by reference, so pending steps
    // must not outlive this object.
    steps_ = nullptr;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer may fire before the dialog exists or while it is still hidden; it then waits for
    // the next tick.
    if (!frmInput || !frmInput->Visible() || !steps_) return;
    KillTimer(nullptr, id);
    // The timer is killed and steps_ emptied before the steps run. A tick dispatched while the
    // steps pump messages therefore cannot run them a second time.
    auto steps = std::move(steps_);
    steps_ = nullptr;
    steps(*frmInput);
  }
  // Shared by every instance, so constructing a second WhenShown replaces steps that the first has
  // not yet run.
  static inline std::function<void(TfrmInput&)> steps_;
  UINT_PTR timer_;
};

void Type(ui::TWinControl* control, const std::wstring& keys) {
  // Each character is posted, not sent, so it is handled only when a message loop runs. A later
  // Click is queued behind the typing and sees its result.
  for (wchar_t key : keys) PostMessageW(control->Handle(), WM_CHAR, key, 0);
}
// Posted like the typing, so the click comes after any characters already queued for the dialog.
void Click(ui::TButton* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }

TEST_F(RoutinesTest, InputNumberShowsTheDefaultInTheEditAndReturnsWhatIsTyped) {
  std::wstring shownText, caption, hint;
  bool memoHidden = false;
  // The edit is cleared first because it already holds the default, 12; typing would otherwise add
  // to it.
  WhenShown steps([&](TfrmInput& dialog) {
    shownText = dialog.edtInput->Text();
    caption = dialog.Caption();
    hint = dialog.lblHint->Caption();
    memoHidden = !dialog.memInput->Visible();
    dialog.edtInput->Clear();
    Type(dialog.edtInput, L"305");
    Click(dialog.btnOk);
  });
  // The default 12 shows as "12", the typed 305 replaces it, and OK makes InputNumber return 305.
  EXPECT_EQ(InputNumber(L"房间数", L"请输入房间数：", 12), 305);
  EXPECT_EQ(shownText, L"12");
  EXPECT_EQ(caption, L"房间数");
  EXPECT_EQ(hint, L"请输入房间数：");
  EXPECT_TRUE(memoHidden);
}

TEST_F(RoutinesTest, InputNumberReadsBlankAsZeroAndCancelAsZero) {
  struct Case {
    const wchar_t* typed;
    bool ok;
  };
  // Blank and all-space text read as 0 on OK. With Cancel the typed 77 is dropped and 0 is
  // returned, not the default 9.
  for (const Case& c : {Case{L"", true}, Case{L"   ", true}, Case{L"77", false}}) {
    // gtest messages take narrow text, so the wide input is converted to UTF-8 for the trace.
    SCOPED_TRACE(testing::Message() << "typed '" << base::text::ToUtf8(base::text::FromWide(c.typed)) << "'");
    WhenShown steps([&](TfrmInput& dialog) {
      dialog.edtInput->Clear();
      Type(dialog.edtInput, c.typed);
      Click(c.ok ? dialog.btnOk : dialog.btnCancel);
    });
    EXPECT_EQ(InputNumber(L"数量", L"", 9), 0);
  }
  // Closing the window counts like Cancel and also returns 0.
  WhenShown closed([](TfrmInput& dialog) { PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0); });
  EXPECT_EQ(InputNumber(L"数量", L"", 9), 0);
}

TEST_F(RoutinesTest, InputNumberRaisesForATextThatIsNoNumber) {
  WhenShown steps([](TfrmInput& dialog) {
    dialog.edtInput->Clear();
    Type(dialog.edtInput, L"12a");
    Click(dialog.btnOk);
  });
  // The conversion error escapes InputNumber itself, and the fixture's script must see no box.
  EXPECT_THROW(InputNumber(L"数量", L"", 0), EConvertError);
  EXPECT_TRUE(boxes->Calls().empty()) << "the dialog shows no message of its own";
}

TEST_F(RoutinesTest, NumberTypingStopsAtTenCharacters) {
  WhenShown steps([&](TfrmInput& dialog) {
    dialog.edtInput->Clear();
    // Twelve digits are typed against the limit of ten. The last two are refused, leaving
    // 1234567890, which still fits an int.
    Type(dialog.edtInput, L"123456789012");
    Click(dialog.btnOk);
  });
  EXPECT_EQ(InputNumber(L"数量", L"", 0), 1234567890);
}

void PutOnClipboard(const std::wstring& text) {
  // ASSERT_TRUE needs a void function; on failure it returns before the clipboard is touched.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The size includes the terminating null. After SetClipboardData the clipboard owns the memory,
  // so it is not freed here.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

TEST_F(RoutinesTest, InputTextLimitsTypingButNotBackspaceOrPasting) {
  constexpr wchar_t kPasteKey = 22;  // Ctrl+V as the edit control receives it
  std::wstring labelBefore, afterTyping, labelAfterTyping, afterBackspace, afterPaste, afterPasteKey;
  bool editHidden = false;
  WhenShown steps([&](TfrmInput& dialog) {
    editHidden = !dialog.edtInput->Visible();
    labelBefore = dialog.lblLength->Caption();
    // The limit is 5: 短信abcd keeps its first five characters and d is refused. Two backspaces
    // still pass at the limit (短信a), and x fits again at length 4.
    Type(dialog.memInput, L"短信abcd");
    // The posted characters are handled here, before Text() is read; otherwise the reads would see
    // the old text.
    ui::Application->ProcessMessages();
    afterTyping = dialog.memInput->Text();
    labelAfterTyping = dialog.lblLength->Caption();

    Type(dialog.memInput, L"\b\bx");
    ui::Application->ProcessMessages();
    afterBackspace = dialog.memInput->Text();

    PutOnClipboard(L"一二三四五六七");
    // WM_PASTE bypasses the key filter, so all seven characters go in and the text reaches 11
    // characters, past the limit.
    PostMessageW(dialog.memInput->Handle(), WM_PASTE, 0, 0);
    ui::Application->ProcessMessages();
    afterPaste = dialog.memInput->Text();

    // At 11 characters the Ctrl+V character is still accepted and pastes the seven again (18),
    // while the z after it is refused.
    Type(dialog.memInput, std::wstring(1, kPasteKey) + L"z");
    ui::Application->ProcessMessages();
    afterPasteKey = dialog.memInput->Text();
    Click(dialog.btnOk);
  });
  const std::wstring result = InputText(L"签名", L"请输入签名：", L"", 5);
  EXPECT_TRUE(editHidden);
  EXPECT_EQ(labelBefore, L"") << "empty until the first change";
  EXPECT_EQ(afterTyping, L"短信abc");
  EXPECT_EQ(labelAfterTyping, L"已经输入5字");
  EXPECT_EQ(afterBackspace, L"短信ax");
  EXPECT_EQ(afterPaste, L"短信ax一二三四五六七");
  EXPECT_EQ(afterPasteKey, L"短信ax一二三四五六七一二三四五六七");
  EXPECT_EQ(result, afterPasteKey);
  // The dialog outlives the call, so its length label can still be read after InputText returns.
  EXPECT_EQ(frmInput->lblLength->Caption(), L"已经输入18字");
}

TEST_F(RoutinesTest, InputTextStartsFromTheDefaultAndJoinsLinesWithCrLf) {
  WhenShown steps([](TfrmInput& dialog) {
    dialog.memInput->SetSel(static_cast<int>(dialog.memInput->Text().size()), 0);  // caret after the default
    // A CR typed into the memo starts a new line, and InputText returns the lines joined with CR
    // LF.
    Type(dialog.memInput, L"\r第二行");
    Click(dialog.btnOk);
  });
  EXPECT_EQ(InputText(L"短语", L"", L"第一行", 100), L"第一行\r\n第二行");

  WhenShown cancelled([](TfrmInput& dialog) {
    Type(dialog.memInput, L"不要");
    Click(dialog.btnCancel);
  });
  // Cancel returns an empty string, neither the default 原文 nor the typed text.
  EXPECT_EQ(InputText(L"短语", L"", L"原文", 100), L"");
}

TEST_F(RoutinesTest, EachCallMakesAFreshDialogOfTheStandardLook) {
  TfrmInput* first = nullptr;
  LONG style = 0;
  WhenShown steps([&](TfrmInput& dialog) {
    first = &dialog;
    style = GetWindowLongW(dialog.Handle(), GWL_STYLE);
    Click(dialog.btnCancel);
  });
  InputNumber(L"数量", L"", 0);
  ASSERT_NE(first, nullptr);
  // Only InputNumber has run, so the size, font, border icons and limit of 10 checked here belong
  // to the number dialog.
  EXPECT_EQ(first->Width(), 348);
  EXPECT_EQ(first->Height(), 181);
  EXPECT_EQ(first->Font().Name(), L"宋体");
  EXPECT_EQ(first->Font().Charset(), GB2312_CHARSET);
  EXPECT_EQ(first->Font().Height(), -12);
  EXPECT_EQ(first->edtInput->Font().Name(), L"宋体") << "the controls use the dialog's font";
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(first->MaxLength, 10);

  // A new call frees the previous dialog (its text must not leak into the next one).
  TfrmInput* second = nullptr;
  std::wstring secondText;
  WhenShown again([&](TfrmInput& dialog) {
    second = &dialog;
    secondText = dialog.memInput->Text();
    Click(dialog.btnCancel);
  });
  InputText(L"短语", L"", L"", 8);
  // frmInput now points at the second call's dialog. Its limit of 8 and its empty memo come from
  // the InputText arguments.
  EXPECT_EQ(frmInput, second);
  EXPECT_EQ(second->MaxLength, 8);
  EXPECT_EQ(secondText, L"");
}

TEST_F(RoutinesTest, TreeTextIsUniqueUnlessSomeNodeAtAnyDepthHasExactlyIt) {
  // The form is created with the application as its owner, and the tree with the form as owner and
  // parent.
  auto* form = ui::CreateForm<ui::TForm>(app.get());
  auto* tree = new ui::TTreeView(form);
  tree->SetParent(form);
  EXPECT_TRUE(IsTreeTextUnique(*tree, L"客户")) << "an empty tree";

  ui::TTreeNode* root = tree->Items().AddChild(nullptr, L"全部客户");
  ui::TTreeNode* group = tree->Items().AddChild(root, L"VIP");
  tree->Items().AddChild(group, L"酒店 A");
  tree->Items().AddChild(nullptr, L"其他");
  struct Case {
    const wchar_t* text;
    bool unique;
  };
  // Matching is exact over every node, roots and grandchildren alike. A change of case (vip) or a
  // dropped space (酒店A) makes the text unique, and the empty text matches no node.
  for (const Case& c : {Case{L"全部客户", false}, Case{L"VIP", false}, Case{L"酒店 A", false}, Case{L"其他", false},
                        Case{L"vip", true}, Case{L"酒店A", true}, Case{L"", true}}) {
    SCOPED_TRACE(base::text::ToUtf8(base::text::FromWide(c.text)));
    EXPECT_EQ(IsTreeTextUnique(*tree, c.text), c.unique);
  }
}

}  // namespace
}  // namespace shared
