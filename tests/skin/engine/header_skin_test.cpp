// The column titles of a list view on a skinned form: each title sits on the
// skin's Headerbar frame cut from its picture (the normal frame, the hot one
// under the cursor), the space after the last title on the normal frame, and
// the title text still drawn over it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "skin/engine/controls/header_skin.h"
#include "skin/engine/controls/scroll_skins.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/message_pump.h"
#include "ui/controls/list_view.h"

namespace {

using skin_test::Screen;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// Frame f (1-based) of the five-frame Headerbar strip.
skin::TColor HeaderColour(int f) { return skin::MakeColor(30 + f * 40, 200 - f * 30, 60 + f * 25); }

skin::TPixelBuffer HeaderStrip(int w, int h) { return skin_test::FlatFrames(5, w, h, HeaderColour); }

std::vector<std::uint8_t> HeaderSkin(bool withHeaderbar) {
  std::string ini = skin_test::GreyFrameIni("Headers");
  std::vector<skin_fixture::TPicture> pictures = skin_test::GreyFramePictures();
  if (withHeaderbar) ini += "[Headerbar]\r\nImage=header.bmp\r\n";
  pictures.push_back({"header.bmp", HeaderStrip(12, 20)});
  return skin_fixture::SkinFile(ini, pictures);
}

class HeaderSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(bool withHeaderbar) { LoadSkinFile("headers.skn", HeaderSkin(withHeaderbar)); }
  ui::TListView* NewFormWithList() {
    NewForm(60, 60, 460, 340, L"表头");
    auto* list = new ui::TListView(form_.get());
    list->SetParent(form_.get());
    list->SetBounds(20, 20, 400, 220);
    list->SetViewStyle(ui::TViewStyle::vsReport);
    list->AddColumn(L"姓名", 110);
    list->AddColumn(L"手机号码", 130, ui::TAlignment::taCenter);
    for (int i = 0; i < 5; ++i) list->AddItem(L"联系人 " + std::to_wstring(i), {L"1380000000" + std::to_wstring(i)});
    return list;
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
  static void MoveMouse(POINT p) { MoveTo(p, 200); }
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
