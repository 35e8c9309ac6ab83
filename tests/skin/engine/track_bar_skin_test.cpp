// Track bars on a skinned form: the channel comes from the skin's Track
// picture (from the program's built-in groove when the skin has none, and
// from TRACKVERT for a standing bar), the thumb from frame 2 of the skin's
// thumb strip; the pixels on the screen are compared with those pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/track_bar_skin.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/gdi/dib.h"
#include "support/temp_folder.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/seams/message_box.h"
#include "ui/win_control.h"

namespace {

using skin::TSkinManage;
using testing_window::PumpFor;
using testing_window::PumpUntil;

// A framework control over the system's track bar (the framework has none
// of its own); its parent hands it the custom-draw notifications.
class TTestTrackBar : public ui::TWinControl {
  SMS_CLASS(TTestTrackBar, TWinControl)
 public:
  TTestTrackBar(base::TComponent* owner, bool vertical) : ui::TWinControl(owner), vertical_(vertical) {}
  void CreateParams(ui::TCreateParams& p) override {
    ui::TWinControl::CreateParams(p);
    p.SystemClass = TRACKBAR_CLASSW;
    p.Style |= TBS_NOTICKS | (vertical_ ? TBS_VERT : TBS_HORZ);
  }

 private:
  bool vertical_;
};

skin::TColor ThumbColour(int f) { return skin::MakeColor(20 + f * 35, 180 - f * 20, 90 + f * 20); }
constexpr skin::TColor kOwnTrack = 0x3C78B4;
constexpr skin::TColor kOwnTrackVert = 0xB4783C;

skin::TPixelBuffer Flat(int w, int h, skin::TColor c) {
  skin::TPixelBuffer p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

skin::TPixelBuffer ThumbStrip(int w, int h) {
  skin::TPixelBuffer p(w * 5, h);
  for (int f = 0; f < 5; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.SetPixel(f * w + x, y, ThumbColour(f + 1));
  return p;
}

std::vector<std::uint8_t> TrackSkin(bool ownGrooves) {
  std::string ini =
      "[TitlebarSkin]\r\nSkinName=Tracks\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=200,200,190\r\nButtonText=0,0,0\r\nButtonShadow=10,60,120\r\n"
      "[Buttons]\r\nBitmap=buttons.bmp\r\nLeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n"
      "[Trackbar.ThumbHorz]\r\nImage=thumbh.bmp\r\n[Trackbar.ThumbVert]\r\nImage=thumbv.bmp\r\n";
  if (ownGrooves) ini += "[Track]\r\nImage=track.bmp\r\n[TRACKVERT]\r\nImage=trackv.bmp\r\n";
  return skin_fixture::SkinFile(ini, {
                                         {"top.bmp", Flat(60, 44, skin::MakeColor(90, 90, 90))},
                                         {"side.bmp", Flat(8, 40, skin::MakeColor(90, 90, 90))},
                                         {"bottom.bmp", Flat(40, 8, skin::MakeColor(90, 90, 90))},
                                         {"buttons.bmp", Flat(100, 20, skin::MakeColor(160, 160, 160))},
                                         {"thumbh.bmp", ThumbStrip(11, 20)},
                                         {"thumbv.bmp", ThumbStrip(20, 11)},
                                         {"track.bmp", Flat(30, 4, kOwnTrack)},
                                         {"trackv.bmp", Flat(4, 30, kOwnTrackVert)},
                                     });
}

class TrackBarSkinTest : public testing::Test {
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
  void Reset() {
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }
  void LoadSkin(bool ownGrooves) {
    const std::filesystem::path path = folder_ / "tracks.skn";
    skin_test::WriteBytes(path, TrackSkin(ownGrooves));
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(path.wstring());
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
  }
  TTestTrackBar* ShowWithTrackBar(bool vertical) {
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(60, 60, 420, 320);
    form_->SetCaption(L"音量");
    auto* bar = new TTestTrackBar(form_.get(), vertical);
    bar->SetParent(form_.get());
    if (vertical)
      bar->SetBounds(40, 20, 40, 220);
    else
      bar->SetBounds(20, 40, 300, 40);
    form_->Show();
    SetForegroundWindow(form_->Handle());
    TSkinManage* m = TSkinManage::Instance();
    EXPECT_NE(m, nullptr);
    if (!m->FindForm(form_->Handle())) {
      EXPECT_TRUE(m->AddForm(form_->Handle()));
    }
    EXPECT_TRUE(PumpUntil([&] {
      skin::TSkinForm* f = m->FindForm(form_->Handle());
      return f && f->State() == skin::kStateRunning;
    }));
    PumpFor(150);
    return bar;
  }
  skin::TSkinForm* FormSkin() const { return TSkinManage::Instance()->FindForm(form_->Handle()); }
  skin::TSkinControl* SkinTrackBar(TTestTrackBar* bar) {
    skin::TFamilySetUp s;
    s.Form = FormSkin();
    s.SkinData = data_.get();
    s.Control = bar;
    skin::TSkinControl* made = skin::CreateControlFamily("TSkinTrackBar", s);
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpFor(150);
    return made;
  }
  static COLORREF Screen(HWND w, POINT p) {
    ClientToScreen(w, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }
  static std::set<COLORREF> Colours(HBITMAP picture) {
    std::set<COLORREF> out;
    const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(picture);
    if (!p) return out;
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) out.insert(static_cast<COLORREF>(p->Pixel(x, y)));
    return out;
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  testing_support::TempFolder folder_;
  std::unique_ptr<skin::TSkinData> data_;
  std::unique_ptr<ui::TForm> form_;
};

TEST_F(TrackBarSkinTest, TheChannelAndThumbComeFromTheSkinsPictures) {
  struct TCase {
    const char* name;
    bool vertical;
    COLORREF channel;
  };
  const TCase cases[] = {
      {"lying", false, static_cast<COLORREF>(kOwnTrack)},
      {"standing", true, static_cast<COLORREF>(kOwnTrackVert)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    LoadSkin(true);
    TTestTrackBar* bar = ShowWithTrackBar(c.vertical);
    ASSERT_NE(SkinTrackBar(bar), nullptr);
    const HWND h = bar->Handle();
    RECT thumb{}, channel{};
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    if (c.vertical && channel.right - channel.left > channel.bottom - channel.top)
      channel = RECT{channel.top, channel.left, channel.bottom, channel.right};
    EXPECT_EQ(Screen(h, {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2}),
              static_cast<COLORREF>(ThumbColour(2)))
        << "thumb on the strip's second frame";
    // Far from the thumb (at the start the thumb sits at the low end).
    const POINT away = c.vertical ? POINT{(channel.left + channel.right) / 2, channel.bottom - 6}
                                 : POINT{channel.right - 6, (channel.top + channel.bottom) / 2};
    EXPECT_EQ(Screen(h, away), c.channel) << "channel from the skin's groove picture";
  }
}

TEST_F(TrackBarSkinTest, ASkinWithoutGroovesUsesTheBuiltInPictures) {
  struct TCase {
    const char* name;
    bool vertical;
    skin::TElementSlot slot;
  };
  const TCase cases[] = {
      {"lying", false, skin::TElementSlot::Track},
      {"standing", true, skin::TElementSlot::TrackVert},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    LoadSkin(false);
    const skin::TDataSkinObject* groove = data_->Element(c.slot);
    ASSERT_NE(groove, nullptr) << "the built-in picture stands in";
    ASSERT_TRUE(groove->Bitmap);
    const std::set<COLORREF> builtIn = Colours(groove->Bitmap.get());
    TTestTrackBar* bar = ShowWithTrackBar(c.vertical);
    const HWND h = bar->Handle();
    RECT channel{};
    SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    if (c.vertical && channel.right - channel.left > channel.bottom - channel.top)
      channel = RECT{channel.top, channel.left, channel.bottom, channel.right};
    ASSERT_NE(SkinTrackBar(bar), nullptr);
    // Every pixel across the channel, far from the thumb, is one of the
    // built-in picture's, and together they are not one flat colour.
    std::set<COLORREF> seen;
    if (c.vertical) {
      for (int x = channel.left; x < channel.right; ++x) seen.insert(Screen(h, {x, channel.bottom - 6}));
    } else {
      for (int y = channel.top; y < channel.bottom; ++y) seen.insert(Screen(h, {channel.right - 6, y}));
    }
    for (COLORREF s : seen) EXPECT_TRUE(builtIn.count(s)) << std::hex << s << " is not the built-in picture's";
    EXPECT_GT(seen.size(), 1u) << "the groove's shading";
  }
}

}  // namespace
