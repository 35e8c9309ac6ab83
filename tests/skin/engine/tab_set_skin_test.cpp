// Tab sets on a skinned form. The skin is made here: every frame of the tab
// strip is two flat colours, one over the upper half and one over the lower,
// so a pixel read off the window tells which frame is drawn and which way up
// (the tab set's tabs open downwards: the strip is drawn upside down).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/controls/adv_page_skin.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/tab_set_skin.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "skin/gdi/dib.h"
#include "skin/gdi/gdi_handles.h"
#include "support/temp_folder.h"
#include "support/window/gdi_objects.h"
#include "support/window/message_pump.h"
#include "support/window/screen.h"
#include "ui/application.h"
#include "ui/controls/tab_set.h"
#include "ui/forms.h"
#include "ui/graphics/bitmap.h"
#include "ui/seams/message_box.h"
#include "ui/window_hook.h"

namespace {

using skin::TSkinManage;
using skin_test::Flat;
using testing_window::PumpFor;
using testing_window::PumpUntil;
using testing_window::ScreenPixel;

// A strip of five frames, each 30 wide and 20 high.
constexpr int kTabFrames = 5;  // a tab strip always holds five frames
constexpr int kTabW = 30, kTabH = 20;

// Two skins told apart by `tone`: their faces and every frame's halves differ.
struct TTone {
  // Tone(i) sets shift to i*40; it moves the green and blue of every frame half and the red of the
  // face, so two skins never share a colour.
  int shift;
};
// Red rises 30 per frame: frame 1 is 70 and frame 5 is 190, so the frames differ within one skin.
skin::TColor TabUpper(int frame, TTone t) { return skin::MakeColor(40 + frame * 30, 180 - t.shift, 20 + t.shift); }
skin::TColor TabLower(int frame, TTone t) { return skin::MakeColor(20 + t.shift, 40 + frame * 30, 180 - t.shift); }
// Tone 0 gives 200,200,190; tone 1 lowers the red to 160.
COLORREF Face(TTone t) { return RGB(200 - t.shift, 200, 190); }

skin::TPixelBuffer TabStrip(TTone t) {
  skin::TPixelBuffer p(kTabW * kTabFrames, kTabH);
  for (int f = 0; f < kTabFrames; ++f)
    for (int y = 0; y < kTabH; ++y)
      for (int x = 0; x < kTabW; ++x)
        p.SetPixel(f * kTabW + x, y, y < kTabH / 2 ? TabUpper(f + 1, t) : TabLower(f + 1, t));
  return p;
}

// Without tabs, the [Tabs] section is dropped, giving the skin used for kNoTabs; every other
// section is the same.
std::vector<std::uint8_t> TabSkin(TTone t, bool withTabs = true) {
  const COLORREF face = Face(t);
  // Written as decimal "R,G,B", the form the [Colours] entries use.
  const std::string faceText = std::to_string(GetRValue(face)) + "," + std::to_string(GetGValue(face)) + "," +
                               std::to_string(GetBValue(face));
  const std::string ini =
      "[TitlebarSkin]\r\nSkinName=TabSet\r\n"
      "[Personality]\r\nTop=top.bmp\r\nTopFrame=2\r\nTopTrans=0\r\n"
      "Left=side.bmp\r\nLeftFrame=2\r\nLeftTrans=0\r\nRight=side.bmp\r\nRightFrame=2\r\nRightTrans=0\r\n"
      "Bottom=bottom.bmp\r\nBottomFrame=2\r\nBottomTrans=0\r\n"
      "[Colours]\r\nButtonFace=" + faceText + "\r\nButtonText=0,0,0\r\nButtonShadow=10,60,120\r\n"
      + std::string(withTabs ? "[Tabs]\r\nImage=tabs.bmp\r\nBorder=pane.bmp\r\nStyle=0\r\nTrans=0\r\nTile=0\r\n"
                               "LeftWidth=3\r\nTopHeight=3\r\nRightWidth=3\r\nBottomHeight=3\r\n"
                             : "") +
      "[UpDown.Horz]\r\nImage=arrows.bmp\r\nLeftWidth=2\r\nTopHeight=2\r\nRightWidth=2\r\nBottomHeight=2\r\n";
  // The skin's settings and pictures packed into file bytes, which SetUp writes out as a .skn
  // file.
  return skin_fixture::SkinFile(ini, {
                                         {"top.bmp", Flat(60, 44, skin::MakeColor(90, 90, 90))},
                                         {"side.bmp", Flat(8, 40, skin::MakeColor(90, 90, 90))},
                                         {"bottom.bmp", Flat(40, 8, skin::MakeColor(90, 90, 90))},
                                         {"tabs.bmp", TabStrip(t)},
                                         {"pane.bmp", Flat(20, 20, skin::MakeColor(250, 120, 0))},
                                         {"arrows.bmp", Flat(64, 12, skin::MakeColor(30, 200, 200))},
                                     });
}

// A page control stand-in that publishes the two tab background bitmaps.
class TBitmapTabs : public ui::TCustomControl {
  SMS_CLASS(TBitmapTabs, TCustomControl)
 public:
  using ui::TCustomControl::TCustomControl;
  ui::TBitmap Normal, Active;
  // Publishes Normal and Active under the names TabBackGround and TabBackGroundActive; the last
  // test expects a kind-4 page skin to fill and then empty them through these names.
  void DefineProperties(base::TPropertyList& list) const override {
    ui::TCustomControl::DefineProperties(list);
    list.Object<TBitmapTabs>("TabBackGround", [](const TBitmapTabs& c) {
      // The getter gets a const control, but the skin writes into the bitmap, hence the
      // const_cast.
      return base::TObjectRef{nullptr, const_cast<ui::TBitmap*>(&c.Normal)};
    });
    list.Object<TBitmapTabs>("TabBackGroundActive", [](const TBitmapTabs& c) {
      return base::TObjectRef{nullptr, const_cast<ui::TBitmap*>(&c.Active)};
    });
  }
};

class TabSetSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    boxes_ = std::make_unique<ui::TMessageBoxScript>();
    app_ = std::make_unique<ui::TApplication>();
    skin::RegisterSkinManager();
    // Writes tabset0.skn (tone 0), tabset1.skn (tone 1) and tabset2.skn (tone 0, no tab strip)
    // before any test loads a skin.
    for (int i = 0; i < 2; ++i) skin_test::WriteBytes(SkinPath(i), TabSkin(Tone(i)));
    skin_test::WriteBytes(SkinPath(kNoTabs), TabSkin(Tone(0), false));
  }
  // The form goes first, then the skin data, then the manager, and the application last.
  void TearDown() override {
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    app_.reset();
    boxes_.reset();
  }
  static TTone Tone(int skin) { return TTone{skin * 40}; }
  static constexpr int kNoTabs = 2;  // a skin without a tab strip
  std::filesystem::path SkinPath(int skin) const { return folder_ / ("tabset" + std::to_string(skin) + ".skn"); }
  // SkinMissing false proves the file was found and read.
  void LoadSkin(int skin = 0) {
    data_ = std::make_unique<skin::TSkinData>(nullptr);
    data_->BeginLoading();
    data_->SetSkinFile(SkinPath(skin).wstring());
    data_->SetActive(true);
    data_->EndLoading();
    ASSERT_FALSE(data_->SkinMissing());
  }
  // Four tabs, with the second (index 1) current; the width decides whether the tabs overflow and
  // the scroller shows.
  ui::TTabSet* NewTabSet(int width) {
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(60, 60, 460, 240);
    form_->SetCaption(L"标签集");
    auto* set = new ui::TTabSet(form_.get());
    set->SetParent(form_.get());
    set->SetBounds(20, 60, width, 24);
    set->SetTabs({L"全部", L"已发送", L"草稿箱", L"回收站"});
    set->SetTabIndex(1);
    return set;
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
  // Between the cases of a table: a fresh skin manager, no form, no skin.
  void Reset() {
    form_.reset();
    data_.reset();
    skin::FreeSkinManager();
    skin::RegisterSkinManager();
  }
  skin::TSkinForm* FormSkin() const { return TSkinManage::Instance()->FindForm(form_->Handle()); }
  // Every skin control attached to the window; more than one means the window was skinned twice.
  std::vector<skin::TSkinControl*> SkinsOf(HWND window) const {
    std::vector<skin::TSkinControl*> found;
    for (skin::TSkinControl* s : FormSkin()->SkinControlList())
      if (s->Handle == window) found.push_back(s);
    return found;
  }
  void SkinOff() {
    TSkinManage::Instance()->SetStartCounter(1);
    data_->SetActive(false);
    // Waits until the manager holds no form at all, so every skinned window has given its skin up.
    ASSERT_TRUE(PumpUntil([&] { return TSkinManage::Instance()->FormCount() == 0; }));
    PumpFor(100);
  }
  static void Repaint(HWND w) {
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(50);
  }
  // The colour of frame `frame` at row `y` of a tab `height` high, as the
  // skin's own strip holds it once turned upside down.
  COLORREF FlippedFrameAt(int frame, int y, int height) const {
    const auto* tabs = data_->BorderElement(skin::TElementSlot::Tabs);
    EXPECT_NE(tabs, nullptr);
    // Reads the bitmap the loaded skin holds, so the expected colours are the ones the skin
    // actually draws from.
    const std::optional<skin::TPixelBuffer> strip = skin::PixelsFromBitmap(tabs->Bitmap.get());
    EXPECT_TRUE(strip);
    const int stripY = (y * kTabH) / height;  // the frame is stretched to the tab
    return static_cast<COLORREF>(strip->Pixel((frame - 1) * kTabW + kTabW / 2, kTabH - 1 - stripY));
  }

  std::unique_ptr<ui::TMessageBoxScript> boxes_;
  std::unique_ptr<ui::TApplication> app_;
  testing_support::TempFolder folder_;
  std::unique_ptr<skin::TSkinData> data_;
  std::unique_ptr<ui::TForm> form_;
};

TEST_F(TabSetSkinTest, TheTabSetGetsTheTabSetSkinAndItsScrollerTheArrowsSkinOnce) {
  // At 150 pixels the four tabs overflow, so the scroller must be visible.
  LoadSkin();
  ui::TTabSet* set = NewTabSet(150);
  ShowSkinned();
  ASSERT_TRUE(IsWindowVisible(set->Scroller()->Handle())) << "the tabs overflow 150 pixels";
  const auto own = SkinsOf(set->Handle());
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(own[0]->InheritsFrom("TSkinTab31"));
  auto* tabSkin = static_cast<skin::TSkinTab31*>(own[0]);
  // The tab set's skin keeps hold of the scroller and of the up-down skin it made for it; that
  // must be the only skin on the scroller.
  EXPECT_EQ(tabSkin->Scroller, set->Scroller());
  const auto arrows = SkinsOf(set->Scroller()->Handle());
  ASSERT_EQ(arrows.size(), 1u) << "one skin on the scroller, not one from the tab set and another of its own";
  EXPECT_EQ(arrows[0], tabSkin->UpDown);
  EXPECT_TRUE(arrows[0]->InheritsFrom("TSkinUpDown"));
}

TEST_F(TabSetSkinTest, TheCurrentTabShowsFrameTwoAndTheOthersFrameOneOfTheStripTurnedUpsideDown) {
  LoadSkin();
  // At 400 pixels all four tabs fit.
  ui::TTabSet* set = NewTabSet(400);
  ShowSkinned();
  const HWND w = set->Handle();
  Repaint(w);
  const int h = set->Height();
  const std::vector<ui::TTabSpan> spans = set->VisibleTabs();
  ASSERT_EQ(spans.size(), 4u);
  for (const ui::TTabSpan& s : spans) {
    // Frame 2 marks the current tab and frame 1 the others.
    const int frame = s.Index == set->TabIndex() ? 2 : 1;
    // Clear of the caption and of the frame's margins.
    const int x = s.Left + 4;
    // One row near the top and one near the bottom, one in each half of the flipped frame.
    for (int y : {4, h - 5}) {
      EXPECT_EQ(ScreenPixel(w, x, y), FlippedFrameAt(frame, y, h)) << "tab " << s.Index << " row " << y;
    }
  }
  // Right of the last tab: the skin's face.
  EXPECT_EQ(ScreenPixel(w, spans.back().Right + 3, h / 2), Face(Tone(0)));
}

TEST_F(TabSetSkinTest, ATabThatNoLongerFitsBeforeTheEndMarginIsLeftOutAndTheScrollerTakesTwelveMore) {
  struct TCase {
    const char* name;
    int tabSetWidth;     // narrow: the scroller shows
    int extra;           // pixels beyond what the last tab needs
    bool lastDrawn;
  };
  const TCase cases[] = {
      {"no scroller, the last tab ends on the margin", 400, 0, true},
      {"no scroller, one pixel short", 400, -1, false},
      {"scroller, twelve more to spare", 120, 12, true},
      {"scroller, only eleven more", 120, 11, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin();
    ui::TTabSet* set = NewTabSet(c.tabSetWidth);
    // End margin 6, and counting from the first tab, so the third tab is the last that can fit in
    // each case.
    set->SetEndMargin(6);
    set->SetFirstIndex(0);
    ShowSkinned();
    const bool scrolling = IsWindowVisible(set->Scroller()->Handle()) != FALSE;
    // 200 splits the cases: 120 always scrolls, 400 never does.
    ASSERT_EQ(scrolling, c.tabSetWidth < 200);
    const auto own = SkinsOf(set->Handle());
    ASSERT_EQ(own.size(), 1u);
    // The third tab is the last to draw: its right edge from the start
    // margin and the tabs' text widths + 9.
    int right = set->StartMargin();
    for (int i = 0; i < 3; ++i) right += set->TabWidth(i);
    // An extra of 0 ends the third tab exactly on the end margin and -1 falls one short. With the
    // scroller showing, the tab needs 12 pixels more, so 12 still draws it and 11 does not.
    const int width = right + set->EndMargin() + c.extra;
    const int height = set->Height();
    // Drawn into a DIB of exactly this width rather than the window, so the width alone sets the
    // room the tabs get.
    ui::TOwnedBitmap picture = skin::CreateDib24(width, height);
    {
      const ui::TMemoryDC dc = skin::BitmapDC(picture.get());
      own[0]->DrawControl(dc.Handle(), RECT{0, 0, width, height});
      const int thirdLeft = right - set->TabWidth(2);
      // Three pixels inside the third tab, on a row showing the flipped frame's lower colour.
      const COLORREF atThird = GetPixel(dc.Handle(), thirdLeft + 3, 4);
      if (c.lastDrawn)
        EXPECT_EQ(atThird, FlippedFrameAt(1, 4, height));
      else
        EXPECT_EQ(atThird, Face(Tone(0)));
      // The first tab draws in every case.
      EXPECT_EQ(GetPixel(dc.Handle(), set->StartMargin() + 3, 4), FlippedFrameAt(1, 4, height)) << "first tab";
    }
    // Each case starts from a fresh manager, form and skin.
    Reset();
  }
}

TEST_F(TabSetSkinTest, EraseBackgroundIsAnsweredOneWithoutReachingTheTabSet) {
  LoadSkin();
  ui::TTabSet* set = NewTabSet(400);
  int erasesSeen = 0;
  // The hook counts only the erase messages that reach the tab set's own handling, after whatever
  // the skin does.
  ui::TWindowHook hook(*set, [&erasesSeen](ui::TMessage& m, const ui::THookNext& next) {
    if (m.Msg == WM_ERASEBKGND) ++erasesSeen;
    next(m);
  });
  ShowSkinned();
  // Erases from showing and first paints are not counted; only the sent message and the repaint
  // below are.
  erasesSeen = 0;
  ui::TOwnedBitmap picture = skin::CreateDib24(8, 8);
  const ui::TMemoryDC dc = skin::BitmapDC(picture.get());
  // A result of 1 reports the background as erased.
  EXPECT_EQ(SendMessageW(set->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Handle()), 0), 1);
  Repaint(set->Handle());
  EXPECT_EQ(erasesSeen, 0);
  // The hook is replaced by an empty one, so it is gone before TearDown frees the form.
  hook = ui::TWindowHook();
}

TEST_F(TabSetSkinTest, TheTabSetPaintsItselfAgainOnceTheSkinGoes) {
  // Shown without a skin first, to record the tab set's own procedure and colours.
  ui::TTabSet* set = NewTabSet(400);
  form_->Show();
  PumpFor(150);
  const HWND w = set->Handle();
  const WNDPROC ownProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC));
  Repaint(w);
  const std::vector<ui::TTabSpan> spans = set->VisibleTabs();
  ASSERT_FALSE(spans.empty());
  std::vector<COLORREF> unskinned;
  for (const ui::TTabSpan& s : spans) unskinned.push_back(ScreenPixel(w, s.Left + 4, 4));

  LoadSkin();
  ShowSkinned();
  Repaint(w);
  EXPECT_EQ(ScreenPixel(w, spans[0].Left + 4, 4), FlippedFrameAt(1, 4, set->Height())) << "skinned meanwhile";
  // Skinning puts another window procedure on the tab set.
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)), ownProcedure);
  SkinOff();
  Repaint(w);
  // Taking the skin off restores exactly the original procedure, and the tabs repaint as they did
  // before the skin.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)), ownProcedure);
  for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(ScreenPixel(w, spans[i].Left + 4, 4), unskinned[i]) << i;
}

TEST_F(TabSetSkinTest, ALiveSkinSwitchRedrawsTheTabsFromTheNewSkinAndLeavesTheGdiObjectsLevel) {
  LoadSkin(0);
  ui::TTabSet* set = NewTabSet(150);
  ShowSkinned();
  const HWND w = set->Handle();
  const int h = set->Height();
  const int x = set->StartMargin() + 4;
  // The first switch the way the program makes it: the skin data tells the
  // manager, which applies the change to every skinned window a moment later.
  TSkinManage::Instance()->SetStartCounter(1);
  ASSERT_TRUE(data_->SetSkinFile(SkinPath(1).wstring()));
  // Row 4 of the flipped frame 1 is the lower colour, so a change to tone 1 shows as TabLower(1,
  // Tone(1)); the change is applied asynchronously, hence the wait of up to 3000 ms.
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(w, x, 4) == static_cast<COLORREF>(TabLower(1, Tone(1))); }, 3000));
  // The rest straight through the window's skin-change message.
  auto switchTo = [&](int skin) {
    ASSERT_TRUE(data_->SetSkinFile(SkinPath(skin).wstring()));
    // Sending the message applies the change at once, so the pixels can be read right after the
    // repaint.
    SendMessageW(form_->Handle(), skin::WM_SKINCHANGED, 0, 0);
    Repaint(form_->Handle());
  };
  switchTo(1);
  EXPECT_EQ(ScreenPixel(w, x, 4), FlippedFrameAt(1, 4, h));
  EXPECT_NE(FlippedFrameAt(1, 4, h), static_cast<COLORREF>(TabLower(1, Tone(0)))) << "the skins must differ";
  EXPECT_EQ(ScreenPixel(w, x, 4), static_cast<COLORREF>(TabLower(1, Tone(1))));
  switchTo(0);
  EXPECT_EQ(ScreenPixel(w, x, 4), static_cast<COLORREF>(TabLower(1, Tone(0))));

  // The count of GDI objects before 100 switches must match the count after; i=99 is odd, so the
  // loop ends on skin 0.
  const int before = testing_window::LiveGdiObjects();
  for (int i = 0; i < 100; ++i) switchTo(i % 2 == 0 ? 1 : 0);
  PumpFor(100);
  EXPECT_EQ(testing_window::LiveGdiObjects(), before) << "after 100 skin switches";
  EXPECT_EQ(ScreenPixel(w, x, 4), static_cast<COLORREF>(TabLower(1, Tone(0))));
}

// --- Page controls that take their tab pictures as published bitmaps -------

TEST_F(TabSetSkinTest, APageControlOfKindFourTakesFramesOneAndTwoOfTheStripAndGivesThemBackEmpty) {
  struct TCase {
    const char* name;
    int skin;
    bool throughTheChain;  // Skin3rd names the class "advpagecontrol" (kind 4)
    bool takes;
  };
  const TCase cases[] = {
      {"kind 4 with a tab strip", 0, true, true},
      {"kind 4, the skin has no tab strip", kNoTabs, true, false},
      {"another kind", 0, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSkin(c.skin);
    // This row maps the class TBitmapTabs to AdvPageControl, giving the control a page skin of
    // kind 4.
    if (c.throughTheChain) {
      base::text::TStringList rows;
      rows.Add(u"TBitmapTabs=AdvPageControl");
      data_->SetSkin3rd(rows);
    }
    form_.reset(ui::CreateForm<ui::TForm>(nullptr));
    form_->SetBounds(60, 60, 400, 240);
    auto* pages = new TBitmapTabs(form_.get());
    pages->SetParent(form_.get());
    pages->SetBounds(10, 10, 300, 160);
    ShowSkinned();
    // Otherwise the test builds the same TSkinAdvPage family itself with kind 3, so a page skin
    // exists but is not kind 4.
    if (!c.throughTheChain) {
      skin::TFamilySetUp s;
      s.Form = FormSkin();
      s.SkinData = data_.get();
      s.Canvas = FormSkin()->ControlCanvas();
      s.Control = pages;
      s.Kind = 3;
      ASSERT_NE(skin::CreateControlFamily("TSkinAdvPage", s), nullptr);
    }
    const auto own = SkinsOf(pages->Handle());
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0]->InheritsFrom("TSkinAdvPage"));
    // Without kind 4, or without a tab strip in the skin, both published bitmaps stay empty.
    if (!c.takes) {
      EXPECT_TRUE(pages->Normal.Empty());
      EXPECT_TRUE(pages->Active.Empty());
    } else {
      struct TPicture {
        ui::TBitmap* bitmap;
        int frame;
      };
      for (const TPicture& p : {TPicture{&pages->Normal, 1}, TPicture{&pages->Active, 2}}) {
        SCOPED_TRACE(p.frame);
        ASSERT_FALSE(p.bitmap->Empty());
        EXPECT_EQ(p.bitmap->Width(), 100);
        EXPECT_EQ(p.bitmap->Height(), 21);
        // The frame the right way up, its 3-pixel margins kept at the edges
        // and its middle stretched: upper colour over the top, lower below.
        for (int x : {1, 50, 98}) {
          EXPECT_EQ(p.bitmap->Canvas().Pixel(x, 1), static_cast<COLORREF>(TabUpper(p.frame, Tone(0)))) << x;
          EXPECT_EQ(p.bitmap->Canvas().Pixel(x, 19), static_cast<COLORREF>(TabLower(p.frame, Tone(0)))) << x;
        }
      }
      // A new skin hands over its own frames.
      ASSERT_TRUE(data_->SetSkinFile(SkinPath(1).wstring()));
      SendMessageW(form_->Handle(), skin::WM_SKINCHANGED, 0, 0);
      PumpFor(50);
      // After the switch, Active holds frame 2 of the tone-1 strip.
      EXPECT_EQ(pages->Active.Canvas().Pixel(50, 1), static_cast<COLORREF>(TabUpper(2, Tone(1))));
    }
    SkinOff();
    // Taking the skin off empties both bitmaps again.
    EXPECT_TRUE(pages->Normal.Empty()) << "given back empty";
    EXPECT_TRUE(pages->Active.Empty()) << "given back empty";
    Reset();
  }
}

}  // namespace
