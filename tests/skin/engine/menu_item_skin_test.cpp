// The framework's menu items on a skinned form whose menu items (not the
// menu bar) are skinned: each item below the bar is owner-drawn through the
// skin's item painter, which shows frame 1 of the skin's menu-item strip
// for a normal item and frame 4 for the selected one (compared with the
// frames cut from the skin's own picture), falls back to the skin's menu
// colours without a strip, widens the items for the strip, and leaves no
// GDI objects behind. The items are drawn through the framework's own
// WM_DRAWITEM dispatch into a bitmap. The skin is made here: every frame
// is one flat colour of its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/gdi_handles.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "ui/menus.h"

namespace {

using skin::Bit;
using skin_test::Flat;
using testing_window::PumpFor;

constexpr int kStripLeft = 7;
const skin::TColor kHilight = skin::MakeColor(20, 40, 200);
const skin::TColor kMenu = skin::MakeColor(230, 230, 230);

skin::TColor FrameColour(int frame) { return skin::MakeColor(40 + frame * 30, 200 - frame * 25, 60 + frame * 20); }

skin::TPixelBuffer Strip(int frames, int w, int h) { return skin_test::FlatFrames(frames, w, h, FrameColour); }

std::vector<std::uint8_t> MenuItemSkin(bool strip) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Items\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\nHilight=20,40,200\r\nMenu=230,230,230\r\n"
      "MenuText=0,0,0\r\nHilightText=255,255,255\r\n";
  std::vector<skin_fixture::TPicture> pictures = {
      {"top.bmp", Flat(60, 2 * 22, skin::MakeColor(90, 90, 120))},
      {"side.bmp", Flat(2 * 4, 40, skin::MakeColor(30, 30, 90))},
      {"bottom.bmp", Flat(40, 2 * 4, skin::MakeColor(90, 30, 30))},
  };
  if (strip) {
    ini += "[MenuItem]\r\nImage=menuitem.bmp\r\nLeftWidth=" + std::to_string(kStripLeft) + "\r\n";
    pictures.push_back({"menuitem.bmp", Strip(5, 30, 20)});
  }
  return skin_fixture::SkinFile(ini, pictures);
}

constexpr int kItemWidth = 160, kItemHeight = 22;

class MenuItemSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(bool strip) {
    LoadSkinFile("items" + std::to_string(strip) + ".skn", MenuItemSkin(strip),
                 [](skin::TSkinData& d) { d.SkinControls = Bit(skin::TSkinControlType::xcMenuItem); });
  }
  // The middle of frame `frame` of the skin's menu-item strip.
  COLORREF StripFrame(int frame) const {
    const skin::TDataSkinObject* e = data_->Element(skin::TElementSlot::MenuItem);
    EXPECT_NE(e, nullptr);
    if (!e) return CLR_INVALID;
    return Cut(e->Bitmap.get(), 5, frame);
  }
  void ShowSkinned() {
    NewForm(80, 80, 420, 300, L"菜单");
    auto* menu = new ui::TMainMenu(form_.get());
    auto* file = new ui::TMenuItem(form_.get());
    file->SetCaption(L"文件(&F)");
    send_ = new ui::TMenuItem(form_.get());
    send_->SetCaption(L"发送(&S)");
    send_->SetShortCut(static_cast<WORD>('S') | ui::scCtrl);
    separator_ = new ui::TMenuItem(form_.get());
    separator_->SetCaption(L"-");
    menu->Items()->Add(file);
    file->Add(send_);
    file->Add(separator_);
    form_->SetMenu(menu);
    form_->Show();
    WaitSkinned(100);
  }
  // Draws `item` through the framework's dispatch into a fresh bitmap.
  struct TDrawn {
    skin::TOwnedBitmap bitmap;
    COLORREF At(int x, int y) const {
      const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(bitmap.get());
      return p ? static_cast<COLORREF>(p->Pixel(x, y)) : CLR_INVALID;
    }
  };
  TDrawn Draw(ui::TMenuItem* item, bool selected) {
    TDrawn out{skin::CreateDib24(kItemWidth, kItemHeight)};
    ui::TMemoryDC dc = skin::BitmapDC(out.bitmap.get());
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = item->Command();
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = selected ? ODS_SELECTED : 0;
    dis.hDC = dc.Handle();
    dis.rcItem = RECT{0, 0, kItemWidth, kItemHeight};
    dis.itemData = reinterpret_cast<ULONG_PTR>(item);
    EXPECT_TRUE(ui::TMenu::DispatchDrawItem(dis));
    return out;
  }
  int MeasuredWidth(ui::TMenuItem* item) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = item->Command();
    mis.itemData = reinterpret_cast<ULONG_PTR>(item);
    EXPECT_TRUE(ui::TMenu::DispatchMeasureItem(mis));
    return static_cast<int>(mis.itemWidth);
  }

  ui::TMenuItem* send_ = nullptr;
  ui::TMenuItem* separator_ = nullptr;
};

TEST_F(MenuItemSkinTest, ItemsShowTheFrameOfTheSkinsMenuItemStripForTheirState) {
  LoadSkin(true);
  ShowSkinned();
  ASSERT_TRUE(send_->OnDrawItem) << "the item is hooked for drawing";
  struct TCase {
    bool selected;
    int frame;
  };
  for (const TCase c : {TCase{false, 1}, TCase{true, 4}}) {
    SCOPED_TRACE(c.selected ? "selected" : "normal");
    const TDrawn d = Draw(send_, c.selected);
    // Corners and the right end lie clear of glyph, caption and shortcut.
    EXPECT_EQ(d.At(1, 1), StripFrame(c.frame));
    EXPECT_EQ(d.At(kItemWidth - 2, kItemHeight - 2), StripFrame(c.frame));
  }
  // The caption is drawn over the frame.
  const TDrawn normal = Draw(send_, false);
  bool text = false;
  for (int x = 22; x < 80 && !text; ++x)
    for (int y = 3; y < kItemHeight - 3 && !text; ++y) text = normal.At(x, y) != StripFrame(1);
  EXPECT_TRUE(text);
  // A separator shows no frame: the menu colour with an etched line.
  const TDrawn line = Draw(separator_, false);
  EXPECT_EQ(line.At(1, 1), static_cast<COLORREF>(kMenu));
}

TEST_F(MenuItemSkinTest, WithoutAStripTheItemsTakeTheSkinsMenuColours) {
  LoadSkin(false);
  ShowSkinned();
  ASSERT_TRUE(send_->OnDrawItem);
  EXPECT_EQ(Draw(send_, false).At(1, 1), static_cast<COLORREF>(kMenu));
  EXPECT_EQ(Draw(send_, true).At(1, 1), static_cast<COLORREF>(kHilight));
}

TEST_F(MenuItemSkinTest, TheStripWidensTheItemsByItsLeftPartAndTheGlyphColumn) {
  LoadSkin(false);
  ShowSkinned();
  const int plain = MeasuredWidth(send_);
  TearDown();
  SetUp();
  LoadSkin(true);
  ShowSkinned();
  EXPECT_EQ(MeasuredWidth(send_), plain + kStripLeft + 35);
}

TEST_F(MenuItemSkinTest, AHundredRepaintsLeaveTheGdiObjectsLevel) {
  LoadSkin(true);
  ShowSkinned();
  Draw(send_, true);
  Draw(send_, false);
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 100; ++i) {
    Draw(send_, i % 2 == 0);
    Draw(separator_, false);
  }
  EXPECT_EQ(testing_window::LiveGdiObjects(), before);
}

}  // namespace
