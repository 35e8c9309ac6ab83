// Track bars on a skinned form: the channel comes from the skin's Track
// picture (from the program's built-in groove when the skin has none, and
// from TRACKVERT for a standing bar), the thumb from frame 2 of the skin's
// thumb strip; the pixels on the screen are compared with those pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/track_bar_skin.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "support/window/message_pump.h"
#include "ui/win_control.h"

namespace {

using skin_test::Flat;
using testing_window::PumpFor;

// A framework control over the system's track bar (the framework has none
// of its own); its parent hands it the custom-draw notifications.
class TTestTrackBar : public ui::TWinControl {
  SMS_CLASS(TTestTrackBar, TWinControl)
 public:
  // The orientation is kept for CreateParams, which reads it when the window is made.
  TTestTrackBar(base::TComponent* owner, bool vertical) : ui::TWinControl(owner), vertical_(vertical) {}
  void CreateParams(ui::TCreateParams& p) override {
    ui::TWinControl::CreateParams(p);
    // The window is the system track bar. TBS_NOTICKS leaves only the channel and the thumb to
    // draw, lying or standing by vertical_.
    p.SystemClass = TRACKBAR_CLASSW;
    p.Style |= TBS_NOTICKS | (vertical_ ? TBS_VERT : TBS_HORZ);
  }

 private:
  bool vertical_;
};

// Each frame of the thumb strip gets its own colour; frame 2, the one the skin must show, is
// MakeColor(90, 140, 130).
skin::TColor ThumbColour(int f) { return skin::MakeColor(20 + f * 35, 180 - f * 20, 90 + f * 20); }
// The two groove colours are each other's bytes reversed, so a lying and a standing groove are
// never mistaken for each other.
constexpr skin::TColor kOwnTrack = 0x3C78B4;
constexpr skin::TColor kOwnTrackVert = 0xB4783C;

skin::TPixelBuffer ThumbStrip(int w, int h) { return skin_test::FlatFrames(5, w, h, ThumbColour); }

// The thumb sections are always written, the Track and TRACKVERT sections only with ownGrooves.
// Both groove pictures are packed either way, so without the sections they sit unreferenced and
// the groove must come from elsewhere.
std::vector<std::uint8_t> TrackSkin(bool ownGrooves) {
  std::string ini = skin_test::GreyFrameIni("Tracks") +
                    "[Trackbar.ThumbHorz]\r\nImage=thumbh.bmp\r\n[Trackbar.ThumbVert]\r\nImage=thumbv.bmp\r\n";
  if (ownGrooves) ini += "[Track]\r\nImage=track.bmp\r\n[TRACKVERT]\r\nImage=trackv.bmp\r\n";
  std::vector<skin_fixture::TPicture> pictures = skin_test::GreyFramePictures();
  pictures.push_back({"thumbh.bmp", ThumbStrip(11, 20)});
  // The standing thumb is the lying one turned: 20 by 11 instead of 11 by 20.
  pictures.push_back({"thumbv.bmp", ThumbStrip(20, 11)});
  pictures.push_back({"track.bmp", Flat(30, 4, kOwnTrack)});
  pictures.push_back({"trackv.bmp", Flat(4, 30, kOwnTrackVert)});
  return skin_fixture::SkinFile(ini, pictures);
}

class TrackBarSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  void LoadSkin(bool ownGrooves) { LoadSkinFile("tracks.skn", TrackSkin(ownGrooves)); }
  // A lying bar is 300 by 40 at (20, 40) and a standing one 40 by 220 at (40, 20). The form is
  // shown skinned here; the bar itself is skinned only by SkinTrackBar.
  TTestTrackBar* ShowWithTrackBar(bool vertical) {
    NewForm(60, 60, 420, 320, L"音量");
    auto* bar = new TTestTrackBar(form_.get(), vertical);
    bar->SetParent(form_.get());
    if (vertical)
      bar->SetBounds(40, 20, 40, 220);
    else
      bar->SetBounds(20, 40, 300, 40);
    ShowSkinned(150);
    return bar;
  }
  // Skins the bar through the family named TSkinTrackBar, then forces a full repaint and pumps so
  // the screen holds the skinned drawing before pixels are read. Callers treat a null result as
  // failure.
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
  static COLORREF Screen(HWND w, POINT p) { return testing_window::ScreenPixel(w, p.x, p.y); }
  // Collects every distinct colour of the picture. An unreadable picture gives an empty set, so
  // every screen pixel then fails the membership check.
  static std::set<COLORREF> Colours(HBITMAP picture) {
    std::set<COLORREF> out;
    const std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(picture);
    if (!p) return out;
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) out.insert(static_cast<COLORREF>(p->Pixel(x, y)));
    return out;
  }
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
    // Each case starts from a fresh fixture and loads the skin again.
    Reset();
    LoadSkin(true);
    TTestTrackBar* bar = ShowWithTrackBar(c.vertical);
    ASSERT_NE(SkinTrackBar(bar), nullptr);
    const HWND h = bar->Handle();
    RECT thumb{}, channel{};
    SendMessageW(h, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessageW(h, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // A standing track bar can report its channel with x and y swapped. Swapping only when it is
    // wider than tall gives the right rectangle whichever way it comes.
    if (c.vertical && channel.right - channel.left > channel.bottom - channel.top)
      channel = RECT{channel.top, channel.left, channel.bottom, channel.right};
    // The thumb centre must show frame 2 of the strip, MakeColor(90, 140, 130).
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
    // Without groove sections the slot must still hold a picture, and its colours are collected
    // before the bar is made.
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
    // The channel was read before skinning, so the samples follow the control's own layout.
    ASSERT_NE(SkinTrackBar(bar), nullptr);
    // Every pixel across the channel, far from the thumb, is one of the
    // built-in picture's, and together they are not one flat colour.
    std::set<COLORREF> seen;
    // Samples a line across the channel 6 pixels from its far end: along x for a standing bar,
    // along y for a lying one.
    if (c.vertical) {
      for (int x = channel.left; x < channel.right; ++x) seen.insert(Screen(h, {x, channel.bottom - 6}));
    } else {
      for (int y = channel.top; y < channel.bottom; ++y) seen.insert(Screen(h, {channel.right - 6, y}));
    }
    // Any colour not among the built-in picture's is printed in hex.
    for (COLORREF s : seen) EXPECT_TRUE(builtIn.count(s)) << std::hex << s << " is not the built-in picture's";
    // More than one colour rules out a flat fill that happens to use one of the picture's colours.
    EXPECT_GT(seen.size(), 1u) << "the groove's shading";
  }
}

}  // namespace
