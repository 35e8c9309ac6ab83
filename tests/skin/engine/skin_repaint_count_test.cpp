// How often a skinned control is painted: a full repaint of a form paints a
// combo box as often as it does without the skin, and a list's scroll panel
// once, ending with the skin's picture on top (not the system's bar); a
// wheel turn on the list, with the list's repaint, paints its panel once,
// and not at all when the turn leaves the thumb where it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"
#include "support/window/message_pump.h"
#include "ui/controls/std_ctrls.h"

namespace {

using testing_window::PumpFor;

constexpr UINT kFullRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

// WM_PAINT messages by window while a counter is alive (this thread only).
std::map<HWND, int>* g_paints = nullptr;

LRESULT CALLBACK CountPaint(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_paints) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (m->message == WM_PAINT) ++(*g_paints)[m->hwnd];
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class TPaintCounter {
 public:
  TPaintCounter() {
    g_paints = &paints_;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, CountPaint, nullptr, GetCurrentThreadId());
  }
  ~TPaintCounter() {
    if (hook_) UnhookWindowsHookEx(hook_);
    g_paints = nullptr;
  }
  TPaintCounter(const TPaintCounter&) = delete;
  TPaintCounter& operator=(const TPaintCounter&) = delete;
  bool Hooked() const { return hook_ != nullptr; }
  int Of(HWND w) const {
    const auto it = paints_.find(w);
    return it == paints_.end() ? 0 : it->second;
  }

 private:
  std::map<HWND, int> paints_;
  HHOOK hook_ = nullptr;
};

// The screen's pixels over a window.
std::vector<COLORREF> ScreenPixels(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  HDC screen = GetDC(nullptr);
  std::vector<COLORREF> pixels;
  for (int y = r.top; y < r.bottom; y += 2)
    for (int x = r.left; x < r.right; x += 2) pixels.push_back(GetPixel(screen, x, y));
  ReleaseDC(nullptr, screen);
  return pixels;
}

class SkinRepaintCountTest : public skin_test::TSkinnedFormTest {
 protected:

  // A form with two combo boxes (a drop-down list and a drop-down) and a
  // list long enough for a vertical bar, skinned or not.
  void ShowForm(bool skinned, int rows = 300) {
    NewForm(50, 50, 460, 340, L"重绘");
    int top = 10;
    for (ui::TComboBoxStyle style : {ui::TComboBoxStyle::csDropDownList, ui::TComboBoxStyle::csDropDown}) {
      auto* combo = new ui::TComboBox(form_.get());
      combo->SetParent(form_.get());
      combo->SetStyle(style);
      combo->SetBounds(10, top, 160, 24);
      combo->Add(L"姓名");
      combo->Add(L"手机");
      combo->SetItemIndex(0);
      combos_.push_back(combo);
      top += 34;
    }
    list_ = new ui::TListBox(form_.get());
    list_->SetParent(form_.get());
    list_->SetBounds(200, 10, 180, 200);
    if (rows <= 300) {
      for (int i = 0; i < rows; ++i) list_->Add(L"号码 " + std::to_wstring(13800000000LL + i));
    } else {
      list_->SetStyle(ui::TListBoxStyle::lbVirtual);
      list_->OnData = [](ui::TWinControl*, int index, std::wstring& text) {
        text = L"号码 " + std::to_wstring(13800000000LL + index);
      };
      list_->SetCount(rows);
    }
    if (skinned) {
      const skingen::TPalette& palette = skingen::SkinPalettes().front();
      LoadSkinFile(palette.fileName, skingen::BuildSkinFile(palette));
      if (HasFatalFailure()) return;
      ShowSkinned(0);
      if (HasFatalFailure()) return;
    } else {
      form_->Show();
      SetForegroundWindow(form_->Handle());
    }
    SetCursorPos(5, 5);
    PumpFor(250);
  }
  void CloseForm() {
    form_.reset();
    data_.reset();
    combos_.clear();
    list_ = nullptr;
  }
  skin::TSkinScrollbar* ListSkin() const {
    return FormSkin() ? base::As<skin::TSkinScrollbar>(SkinOf(list_)) : nullptr;
  }
  // WM_PAINT messages each combo box gets in one full repaint of the form.
  std::vector<int> ComboPaints() {
    TPaintCounter counter;
    EXPECT_TRUE(counter.Hooked());
    RedrawWindow(form_->Handle(), nullptr, nullptr, kFullRepaint);
    PumpFor(0);
    std::vector<int> paints;
    for (ui::TComboBox* c : combos_) paints.push_back(counter.Of(c->Handle()));
    return paints;
  }

  // The paints of the panel and of the list in one wheel turn down over the
  // list with the list's repaint.
  using TTurnPaints = std::pair<int, int>;
  TTurnPaints WheelTurnPaints(HWND panel) {
    TPaintCounter counter;
    EXPECT_TRUE(counter.Hooked());
    const POINT centre = list_->ClientToScreen(POINT{60, 60});
    SendMessageW(list_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    UpdateWindow(list_->Handle());
    PumpFor(0);
    return {counter.Of(panel), counter.Of(list_->Handle())};
  }

  std::vector<ui::TComboBox*> combos_;
  ui::TListBox* list_ = nullptr;
};

TEST_F(SkinRepaintCountTest, AFullRepaintPaintsEachComboBoxAsOftenAsWithoutTheSkin) {
  ShowForm(false);
  if (HasFatalFailure()) return;
  const std::vector<int> plain = ComboPaints();
  CloseForm();
  ShowForm(true);
  if (HasFatalFailure()) return;
  const std::vector<int> skinned = ComboPaints();
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain, (std::vector<int>{1, 1})) << "the system paints each box once";
  EXPECT_EQ(skinned, plain);
}

TEST_F(SkinRepaintCountTest, AFullRepaintPaintsTheScrollPanelOnceAndLeavesTheSkinsBarOnTop) {
  ShowForm(true);
  if (HasFatalFailure()) return;
  skin::TSkinScrollbar* s = ListSkin();
  ASSERT_TRUE(s && s->VertBar && s->VertBar->Shown);
  const HWND panel = s->VertBar->Window();
  // The panel painted on its own shows the skin's bar.
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(50);
  const std::vector<COLORREF> own = ScreenPixels(panel);
  {
    TPaintCounter counter;
    ASSERT_TRUE(counter.Hooked());
    RedrawWindow(form_->Handle(), nullptr, nullptr, kFullRepaint);
    PumpFor(0);
    EXPECT_EQ(counter.Of(panel), 1);
  }
  PumpFor(50);
  EXPECT_EQ(ScreenPixels(panel), own) << "the skin's bar, not the system's, after the form's repaint";
}

TEST_F(SkinRepaintCountTest, AWheelTurnWithTheListsRepaintPaintsTheScrollPanelOnce) {
  ShowForm(true);
  if (HasFatalFailure()) return;
  skin::TSkinScrollbar* s = ListSkin();
  ASSERT_TRUE(s && s->VertBar && s->VertBar->Shown);
  const HWND panel = s->VertBar->Window();
  const int before = list_->TopIndex();
  EXPECT_EQ(WheelTurnPaints(panel), (TTurnPaints{1, 1}));
  EXPECT_GT(list_->TopIndex(), before) << "the wheel scrolled the list";
  // The panel shows the new thumb: what it shows equals its own repaint now.
  PumpFor(50);
  const std::vector<COLORREF> shown = ScreenPixels(panel);
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(50);
  EXPECT_EQ(ScreenPixels(panel), shown);
}

TEST_F(SkinRepaintCountTest, AWheelTurnThatLeavesTheThumbWhereItWasPaintsNoScrollPanel) {
  // Three rows of 100,000 are far less than a pixel of the thumb's way.
  ShowForm(true, 100000);
  if (HasFatalFailure()) return;
  skin::TSkinScrollbar* s = ListSkin();
  ASSERT_TRUE(s && s->VertBar && s->VertBar->Shown);
  const HWND panel = s->VertBar->Window();
  PumpFor(50);
  const std::vector<COLORREF> before = ScreenPixels(panel);
  const int top = list_->TopIndex();
  EXPECT_EQ(WheelTurnPaints(panel), (TTurnPaints{0, 1})) << "the list is repainted, its panel not";
  EXPECT_GT(list_->TopIndex(), top) << "the wheel scrolled the list";
  // What the panel shows is still its own picture of the bar.
  PumpFor(50);
  EXPECT_EQ(ScreenPixels(panel), before);
  RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(50);
  EXPECT_EQ(ScreenPixels(panel), before) << "the thumb stayed where it was";
}

}  // namespace
