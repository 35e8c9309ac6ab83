// The column titles of a list view on a skinned form: each title sits on the
// skin's Headerbar frame cut from its picture (the normal frame, the hot one
// under the cursor), the space after the last title on the normal frame, and
// the title text still drawn over it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/controls/header_skin.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/gdi/dib.h"
#include "support/temp_folder.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/controls/list_view.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"

namespace {

using skin::TSkinManage;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// Frame f (1-based) of the five-frame Headerbar strip.
skin::TColor HeaderColour(int f) { return skin::MakeColor(30 + f * 40, 200 - f * 30, 60 + f * 25); }

skin::TPixelBuffer HeaderStrip(int w, int h) {
  skin::TPixelBuffer p(w * 5, h);
  for (int f = 0; f < 5; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.SetPixel(f * w + x, y, HeaderColour(f + 1));
  return p;
}

skin::TPixelBuffer Flat(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

std::vector<std::uint8_t> HeaderSkin(bool withHeaderbar) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Headers\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\nButtonShadow=10,60,120\r\n"
      "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n";
  if (withHeaderbar) ini += "[Headerbar]\r\nImage=header.bmp\r\n";
  return skin_fixture::SkinFile(ini, {
                                         {"top.bmp", Flat(60, 44, skin::MakeColor(90, 90, 90))},
                                         {"side.bmp", Flat(8, 40, skin::MakeColor(90, 90, 90))},
                                         {"bottom.bmp", Flat(40, 8, skin::MakeColor(90, 90, 90))},
                                         {"buttons.bmp", Flat(100, 20, skin::MakeColor(160, 160, 160))},
                                         {"header.bmp", HeaderStrip(12, 20)},
                                     });
}

class HeaderSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    boxes_ = std::make_unique<ui::TMessageBoxScript>();
    app_ = std::make_unique<ui::TApplication>();
    skin::RegisterSkinManager();
  }
  void TearDown() override {
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    app_.reset();
    boxes_.reset();
  }
  void LoadSkin(bool withHeaderbar) {
    const std::filesystem::path path = folder_ / "headers.skn";
    skin_test::WriteBytes(path, HeaderSkin(withHeaderbar));
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(path.wstring());
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
  }
  ui::TListView* NewFormWithList() {
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(60, 60, 460, 340);
    form_->SetCaption(L"表头");
    auto* list = new ui::TListView(form_.get());
    list->SetParent(form_.get());
    list->SetBounds(20, 20, 400, 220);
    list->SetViewStyle(ui::TViewStyle::vsReport);
    list->AddColumn(L"姓名", 110);
    list->AddColumn(L"手机号码", 130, ui::TAlignment::taCenter);
    for (int i = 0; i < 5; ++i) list->AddItem(L"联系人 " + std::to_wstring(i), {L"1380000000" + std::to_wstring(i)});
    return list;
  }
  void ShowSkinned() {
    form_->Show();
    SetForegroundWindow(form_->Handle());
    TSkinManage* m = TSkinManage::Instance();
    ASSERT_NE(m, nullptr);
    if (!m->FindForm(form_->Handle())) {
      ASSERT_TRUE(m->AddForm(form_->Handle()));
    }
    ASSERT_TRUE(PumpUntil([&] {
      skin::TSkinForm* f = m->FindForm(form_->Handle());
      return f && f->State() == skin::kStateRunning;
    }));
    PumpFor(200);
  }
  skin::TSkinForm* FormSkin() const { return TSkinManage::Instance()->FindForm(form_->Handle()); }
  static COLORREF Screen(POINT p) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }
  // A point near the bottom-left corner of item `index` (clear of its text),
  // in screen coordinates.
  static POINT ItemPoint(HWND header, int index) {
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 4, r.bottom - 3};
    ClientToScreen(header, &p);
    return p;
  }
  static void Repaint(HWND w) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(120);
  }
  static void MoveMouse(POINT p) {
    SetCursorPos(p.x, p.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    PumpFor(200);
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  testing_support::TempFolder folder_;
  std::unique_ptr<skin::TSkinData> data_;
  std::unique_ptr<ui::TForm> form_;
};

TEST_F(HeaderSkinTest, TheListViewsHeaderIsSkinnedAndPaintedFromTheHeaderbarFrames) {
  LoadSkin(true);
  ui::TListView* list = NewFormWithList();
  ShowSkinned();
  const auto header = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  auto* skin = base::As<skin::TSkinHeader>(FormSkin()->FindSkinControl(header));
  ASSERT_NE(skin, nullptr) << "the list view's header gets a header skin";
  EXPECT_EQ(skin->HotItem, -1);

  SetCursorPos(5, 5);
  PumpFor(150);
  Repaint(header);
  const COLORREF normal = static_cast<COLORREF>(HeaderColour(1));
  const COLORREF hot = static_cast<COLORREF>(HeaderColour(2));
  EXPECT_EQ(Screen(ItemPoint(header, 0)), normal) << "first title";
  EXPECT_EQ(Screen(ItemPoint(header, 1)), normal) << "second title";
  RECT last{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
  POINT after{last.right + 20, last.bottom - 3};
  ClientToScreen(header, &after);
  EXPECT_EQ(Screen(after), normal) << "the space after the last title";

  // The cursor over the second title: it alone takes the hot frame.
  MoveMouse(ItemPoint(header, 1));
  EXPECT_EQ(skin->HotItem, 1);
  EXPECT_EQ(Screen(ItemPoint(header, 1)), hot) << "title under the cursor";
  EXPECT_EQ(Screen(ItemPoint(header, 0)), normal) << "the other title";

  // Away from the header the hot frame goes again.
  MoveMouse(POINT{5, 5});
  EXPECT_TRUE(PumpUntil([&] { return skin->HotItem == -1; }));
  Repaint(header);
  EXPECT_EQ(Screen(ItemPoint(header, 1)), normal) << "after the cursor left";
}

TEST_F(HeaderSkinTest, TheTitlesTextIsDrawnOverTheFrame) {
  LoadSkin(true);
  ui::TListView* list = NewFormWithList();
  ShowSkinned();
  const auto header = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  SetCursorPos(5, 5);
  PumpFor(150);
  Repaint(header);
  RECT r{};
  SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  HDC screen = GetDC(nullptr);
  int text = 0, frame = 0;
  for (int y = r.top + 2; y < r.bottom - 2; ++y)
    for (int x = r.left + 2; x < r.left + 40; ++x) {
      POINT p{x, y};
      ClientToScreen(header, &p);
      const COLORREF c = GetPixel(screen, p.x, p.y);
      if (c == RGB(0, 0, 0)) ++text;
      if (c == static_cast<COLORREF>(HeaderColour(1))) ++frame;
    }
  ReleaseDC(nullptr, screen);
  EXPECT_GT(text, 0) << "the title's characters in the skin's button text colour";
  EXPECT_GT(frame, text) << "around them the title's frame";
}

TEST_F(HeaderSkinTest, ASkinWithoutAHeaderbarLeavesTheHeaderItsOwnLook) {
  LoadSkin(false);
  ui::TListView* list = NewFormWithList();
  form_->Show();
  SetForegroundWindow(form_->Handle());
  PumpFor(200);
  const auto header = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  SetCursorPos(5, 5);
  PumpFor(150);
  // The middle of a title's empty part and the space after the last title,
  // as the header control paints them itself.
  RECT first{}, last{};
  SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&last));
  POINT points[] = {{first.left + (first.right - first.left) * 3 / 4, (first.top + first.bottom) / 2},
                    {last.right + 20, (last.top + last.bottom) / 2}};
  for (POINT& p : points) ClientToScreen(header, &p);
  Repaint(header);
  const COLORREF own[] = {Screen(points[0]), Screen(points[1])};

  ShowSkinned();
  Repaint(header);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Screen(points[i]), own[i]) << "point " << i << " keeps the header's own painting";
    EXPECT_NE(Screen(points[i]), static_cast<COLORREF>(HeaderColour(1)));
  }
}

}  // namespace
