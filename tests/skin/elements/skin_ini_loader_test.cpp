/*
 * Checks that LoadSkinModel turns a packed skin, an ini text plus named bitmaps built by the
 * fixture helpers, into a TSkinModel with the expected frame counts, caption buttons, colours,
 * pictures and derived elements. Most tests write a small ini, pack it with Numbered pictures and
 * load it through Load. They then look at the model's fixed parts or at elements found by slot.
 * The environment from Environment supplies system colours, a scroll-bar width and the program's
 * own track pictures, which the loader falls back on. Tests that need the optional result itself
 * call LoadSkinModel directly.
 */
#include "skin/engine/elements/skin_ini_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/draw/raster.h"
#include "skin/elements/fixture_skin.h"

namespace {

using skin::TElementData;
using skin::TElementSlot;
using skin::TSkinModel;
using skin_fixture::Numbered;
using skin_fixture::TPicture;

// System colours the tests can tell apart: index i shows as (i, i, i).
skin::TColor FakeSystemColour(int index) { return skin::MakeColor(index, index, index); }

// Each call builds a fresh environment, so tests can compare a model's pictures against
// Environment().trackPicture without keeping one; Numbered is deterministic, so the copies are
// equal.
skin::TSkinLoadEnvironment Environment() {
  skin::TSkinLoadEnvironment env;
  env.systemColour = FakeSystemColour;
  env.verticalScrollWidth = 16;
  // The loader uses these for the Track and TRACKVERT elements when the skin has no [Track]
  // section, as TheSmallSkin checks.
  env.trackPicture = Numbered(12, 6);
  env.trackVertPicture = Numbered(6, 12);
  return env;
}

// Throwing on a failed load makes a broken fixture fail the test at once instead of dereferencing
// an empty optional.
TSkinModel Load(const std::string& ini, const std::vector<TPicture>& pictures = {}) {
  std::optional<TSkinModel> model =
      skin::LoadSkinModel(skin_fixture::SkinFile(ini, pictures), Environment());
  if (!model) throw std::runtime_error("fixture skin did not load");
  return std::move(*model);
}

// --- frame counts -----------------------------------------------------------

struct TFrameCase {
  // The slot to look up, the ini section that fills it, and the frame count expected for a
  // non-positive Frame value.
  TElementSlot slot;
  std::string section;
  int expected;
};

// Every element given Frame=0 and then Frame=-3: the count the drawing code
// expects, never below 1.
TEST(SkinFrameCountsTest, TableOfElementsWithZeroAndNegativeCounts) {
  using S = TElementSlot;
  // These expected counts are the loader's defaults when a section's Frame is zero or negative;
  // they differ per element, from 1 up to 23 for Scrollbar.
  const TFrameCase cases[] = {
      {S::GroupBoxEdge, "GroupBoxEdge", 2}, {S::TabPane, "Tab.Pane", 1},
      {S::GroupBox, "GroupBox", 1},         {S::MenuBackground, "MenuBackground", 1},
      {S::ToolBars, "ToolBars", 5},         {S::Tabs, "Tabs", 5},
      {S::ExtraImages, "ExtraImages", 5},   {S::MenuItem, "MenuItem", 5},
      {S::ThumbHorz, "Trackbar.ThumbHorz", 5}, {S::ThumbDown, "Trackbar.ThumbDown", 5},
      {S::StatusBarEdges, "StatusBarEdges", 3}, {S::ComboButton, "ComboButton", 4},
      {S::SunkEdge, "SunkEdge", 4},         {S::HorzScroll, "HorzScroll", 4},
      {S::VertScroll, "VertScroll", 4},     {S::Scrollbar, "Scrollbar", 23},
      {S::UpDownHorz, "UpDown.Horz", 8},    {S::UpDownVert, "UpDown.Vert", 8},
      {S::HorzScrollThumb, "HorzScrollThumb", 3}, {S::VertScrollThumb, "VertScrollThumb", 3},
  };
  // Both values run through the same table; every section goes into one ini and shares p.bmp, a 40
  // x 10 picture.
  for (const char* frame : {"0", "-3"}) {
    std::string ini;
    for (const TFrameCase& c : cases)
      ini += "[" + c.section + "]\r\nImage=p.bmp\r\nFrame=" + frame + "\r\n";
    const TSkinModel m = Load(ini, {{"p.bmp", Numbered(40, 10)}});
    for (const TFrameCase& c : cases) {
      const TElementData* e = m.Find(c.slot);
      ASSERT_NE(e, nullptr) << c.section;
      EXPECT_EQ(e->Frame, c.expected) << c.section << " Frame=" << frame;
    }
  }
}

TEST(SkinFrameCountsTest, CountsTheSkinDecidesStayAtOneOrMore) {
  // Here each count is given, or left out, under its own key; the key name differs between
  // sections (TopFrame, FrameCount, frame).
  const std::string ini =
      "[Personality]\r\nTop=p.bmp\r\nTopFrame=0\r\nLeft=p.bmp\r\nLeftFrame=-2\r\nmenuBar=p.bmp\r\n"
      "[Headerbar]\r\nImage=p.bmp\r\nFrame=0\r\n"
      "[Track]\r\nImage=p.bmp\r\nFrame=-1\r\n"
      "[Progress.Chunk]\r\nImage=p.bmp\r\nFrame=0\r\n"
      "[HorzScrollThumb]\r\nImage=p.bmp\r\nFrameCount=0\r\n"
      "[VertScrollThumb]\r\nImage=p.bmp\r\nFrameCount=-4\r\n"
      "[Progress]\r\nBitmap=p.bmp\r\nStyle=1\r\n"
      "[BUTTON1]\r\nAction=0\r\nframe=-5\r\nButtonImage=p.bmp\r\n";
  const TSkinModel m = Load(ini, {{"p.bmp", Numbered(40, 10)}});
  EXPECT_EQ(m.Top.Frame, 1);
  EXPECT_EQ(m.Left.Frame, 1);
  // Title, Buttons and menuBar get their counts without any key in the ini: 2, 5 and 2.
  EXPECT_EQ(m.Title.Frame, 2);
  EXPECT_EQ(m.Buttons.Frame, 5);
  EXPECT_EQ(m.Find(TElementSlot::MenuBar)->Frame, 2);
  EXPECT_EQ(m.Find(TElementSlot::Headerbar)->Frame, 5);  // 0 given: 5
  EXPECT_EQ(m.Find(TElementSlot::Track)->Frame, 1);
  EXPECT_EQ(m.Find(TElementSlot::ProgressChunk)->Frame, 1);
  // The thumbs read FrameCount rather than Frame, and 0 or -4 there still gives 1.
  EXPECT_EQ(m.Find(TElementSlot::HorzScrollThumb)->Frame, 1);
  EXPECT_EQ(m.Find(TElementSlot::VertScrollThumb)->Frame, 1);
  EXPECT_EQ(m.Find(TElementSlot::Progress)->Frame, 1);  // Style not 0
  // A caption button's frame=-5 also comes up to 1.
  EXPECT_EQ(m.CaptionButtons.at(0).Frame, 1);
}

// Without a Style key, Progress counts as style 0 and gets two frames.
TEST(SkinFrameCountsTest, ProgressWithStyleZeroHasTwoFrames) {
  const TSkinModel m = Load("[Progress]\r\nBitmap=p.bmp\r\n", {{"p.bmp", Numbered(8, 8)}});
  EXPECT_EQ(m.Find(TElementSlot::Progress)->Frame, 2);
}

TEST(SkinFrameCountsTest, CheckAndRadioFramesFromTheirPictures) {
  struct TCase {
    int width, height, given, expected;
  };
  // Cells 13 wide below 16 high, else 16; never fewer than 4; a given count stays.
  const TCase cases[] = {{78, 13, 0, 6}, {96, 16, 0, 6}, {26, 13, 0, 4}, {96, 16, 7, 7}};
  for (const TCase& c : cases) {
    // Check and radio share c.bmp and the same given count, so both fields must come out equal.
    const std::string ini = "[Buttons]\r\nCheckButton=c.bmp\r\nRadioButton=c.bmp\r\nCheckButtonFrame=" +
                            std::to_string(c.given) + "\r\nRadioButtonFrame=" + std::to_string(c.given) + "\r\n";
    const TSkinModel m = Load(ini, {{"c.bmp", Numbered(c.width, c.height)}});
    EXPECT_EQ(m.Buttons.CheckButtonFrame, c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(m.Buttons.RadioButtonFrame, c.expected) << c.width << "x" << c.height;
  }
}

// --- caption buttons ----------------------------------------------------------

TEST(SkinCaptionButtonsTest, WhichSectionsMakeButtons) {
  // BUTTON, Button.Radio and BUTTON.CHECKBOX are not caption buttons; among the others, an Action
  // of -1 needs a Visibility of 0 for the button to stay.
  const std::string ini =
      "[Buttons]\r\nBitmap=b.bmp\r\n[BUTTON]\r\nAction=0\r\n[Button.Radio]\r\n[BUTTON.CHECKBOX]\r\n"
      "[button1]\r\nAction=-1\r\n"                    // no Visibility: dropped
      "[BUTTON2]\r\nAction=-1\r\nVisibility=0\r\n"    // stays
      "[BUTTON3]\r\nAction=-1\r\nVisibility=2\r\n"    // dropped
      "[BUTTONX]\r\nAction=1\r\n"                     // stays
      "[XBUTTON]\r\nAction=1\r\n";                   // not a caption button
  // CaptionButtonSections works on a parsed TQuickIni, built here in place by the lambda, and
  // returns the names of the sections it keeps.
  const std::vector<std::string> kept = skin::CaptionButtonSections([&] {
    skin::TQuickIni q;
    q.LoadFromText(ini);
    return q;
  }());
  EXPECT_EQ(kept, (std::vector<std::string>{"BUTTON2", "BUTTONX"}));
  const TSkinModel m = Load(ini);
  // The two kept buttons are followed by three MDI-control entries, which the model holds even
  // when the skin has no [MDICONTROLS] section.
  ASSERT_EQ(m.CaptionButtons.size(), 5u);
  EXPECT_EQ(m.CaptionButtons[0].Name, "BUTTON2");
  // Action -1 (no action): Visibility1 defaults to -1 (never).
  EXPECT_EQ(m.CaptionButtons[0].Visibility1, skin::TCaptionVisibility::Never);
  // BUTTONX, with Action 1 and no Visibility keys, is always shown, and a CombineOp that is not
  // given is -1.
  EXPECT_EQ(m.CaptionButtons[1].Visibility1, skin::TCaptionVisibility::Always);
  EXPECT_EQ(m.CaptionButtons[1].CombineOp, -1);
}

TEST(SkinCaptionButtonsTest, CodesWithoutANameKeepTheirNumbers) {
  // Numbers with no named code, such as Action 42 and Align 7, must come back unchanged through
  // the enum types.
  const TSkinModel m = Load(
      "[BUTTON1]\r\nAction=42\r\nAlign=7\r\nVisibility=150\r\nVisibility1=-9\r\n"
      "[BUTTON2]\r\nAction=-5\r\nVisibility=0\r\n");
  ASSERT_EQ(m.CaptionButtons.size(), 2u + 3u);
  const TElementData& b = m.CaptionButtons[0];
  EXPECT_EQ(skin::CodeNumber(b.Action), 42);
  EXPECT_EQ(static_cast<int>(b.Align), 7);
  EXPECT_EQ(skin::CodeNumber(b.Visibility), 150);
  EXPECT_EQ(skin::CodeNumber(b.Visibility1), -9);
  // Any negative action is a picture without a click; only -1 makes the
  // second visibility default to never.
  const TElementData& picture = m.CaptionButtons[1];
  EXPECT_EQ(skin::CodeNumber(picture.Action), -5);
  EXPECT_FALSE(skin::Clickable(picture.Action));
  EXPECT_EQ(picture.Visibility1, skin::TCaptionVisibility::Always);
}

TEST(SkinCaptionButtonsTest, FramesFromThePictureWhenNotGiven) {
  struct TCase {
    int width, height, action, expected;
  };
  // The count taken from the picture depends on its width and on the action: 76 wide gives 3 for
  // action 0 but 6 for action -1, and 80 wide gives 6.
  const TCase cases[] = {{76, 20, 0, 3}, {80, 20, 0, 6}, {60, 20, 1, 3}, {76, 20, -1, 6}};
  for (const TCase& c : cases) {
    const std::string ini = "[BUTTON1]\r\nAction=" + std::to_string(c.action) +
                            "\r\nVisibility=0\r\nButtonImage=b.bmp\r\n";
    const TSkinModel m = Load(ini, {{"b.bmp", Numbered(c.width, c.height)}});
    // One button from the ini plus the three MDI-control entries.
    ASSERT_EQ(m.CaptionButtons.size(), 4u);
    EXPECT_EQ(m.CaptionButtons[0].Frame, c.expected) << c.width << "x" << c.height << " action " << c.action;
  }
  // No picture at all: 6.
  EXPECT_EQ(Load("[BUTTON1]\r\nAction=0\r\n").CaptionButtons[0].Frame, 6);
}

TEST(SkinCaptionButtonsTest, IconButtonsLoseTheirPictureOnlyWithoutAFrameKey) {
  const std::vector<TPicture> pictures = {{"b.bmp", Numbered(60, 20)}};
  // Both actions behave alike: without a frame key the picture is dropped, and with frame=3 it is
  // kept with three frames.
  for (int action : {3, 11}) {
    const std::string a = std::to_string(action);
    const TSkinModel noFrame = Load("[BUTTON1]\r\nAction=" + a + "\r\nButtonImage=b.bmp\r\n", pictures);
    EXPECT_TRUE(noFrame.CaptionButtons[0].Bitmap.Empty()) << action;
    const TSkinModel withFrame =
        Load("[BUTTON1]\r\nAction=" + a + "\r\nframe=3\r\nButtonImage=b.bmp\r\n", pictures);
    EXPECT_FALSE(withFrame.CaptionButtons[0].Bitmap.Empty()) << action;
    EXPECT_EQ(withFrame.CaptionButtons[0].Frame, 3);
  }
}

TEST(SkinCaptionButtonsTest, MdiControlsFollowTheSkinsButtons) {
  // 120 wide: three cells of 4 x 10 pixels each.
  const skin::TPixelBuffer strip = Numbered(120, 9);
  const TSkinModel m =
      Load("[BUTTON1]\r\nAction=0\r\n[Button7]\r\nAction=2\r\n[MDICONTROLS]\r\nImage=mdi.bmp\r\n",
           {{"mdi.bmp", strip}});
  // BUTTON1 and Button7 both stay, so the three MDI-control entries sit at indices 2 to 4.
  ASSERT_EQ(m.CaptionButtons.size(), 5u);
  // Actions 7, 8 and 9: minimize, restore and close the active MDI child.
  const skin::TCaptionAction actions[] = {skin::TCaptionAction::MdiChildMinimize,
                                          skin::TCaptionAction::MdiChildRestore,
                                          skin::TCaptionAction::MdiChildClose};
  for (int k = 0; k < 3; ++k) {
    const TElementData& b = m.CaptionButtons[2 + static_cast<std::size_t>(k)];
    // Each MDI entry is named BUTTON7 and numbered 7 + k as its action.
    EXPECT_EQ(b.Name, "BUTTON7");
    EXPECT_EQ(b.Action, actions[k]);
    EXPECT_EQ(skin::CodeNumber(b.Action), 7 + k);
    // Align 100 and visibility 100: placed in and shown with the menu line.
    EXPECT_EQ(b.Align, skin::TCaptionAlign::MenuLine);
    EXPECT_EQ(b.Visibility, skin::TCaptionVisibility::MdiControls);
    EXPECT_EQ(b.Visibility1, skin::TCaptionVisibility::MdiControls);
    // Four frames of 10 pixels make each entry 40 wide, so the three entries use all 120 columns
    // of the strip.
    EXPECT_EQ(b.Frame, 4);
    // Xcoord is 42, 28 and 14 for k = 0, 1 and 2.
    EXPECT_EQ(b.Xcoord, (3 - k) * 14);
    ASSERT_EQ(b.Bitmap.Width(), 40);
    ASSERT_EQ(b.Bitmap.Height(), 9);
    // The copy starts at 4kw of the strip.
    EXPECT_EQ(b.Bitmap.Pixel(0, 0), strip.Pixel(40 * k, 0));
    // The last pixel of each 40 x 9 copy comes from column 40k + 39, so the copies neither overlap
    // nor shift.
    EXPECT_EQ(b.Bitmap.Pixel(39, 8), strip.Pixel(40 * k + 39, 8));
  }
}

TEST(SkinCaptionButtonsTest, MdiControlsWithoutOrWithATooNarrowPicture) {
  for (const std::vector<TPicture>& pictures :
       {std::vector<TPicture>{}, std::vector<TPicture>{{"mdi.bmp", Numbered(11, 9)}}}) {
    // With no mdi.bmp and with an 11-wide one alike, the three entries stay but get no picture and
    // an Xcoord of 0.
    const TSkinModel m = Load("[MDICONTROLS]\r\nImage=mdi.bmp\r\n", pictures);
    ASSERT_EQ(m.CaptionButtons.size(), 3u);
    for (const TElementData& b : m.CaptionButtons) {
      EXPECT_TRUE(b.Bitmap.Empty());
      EXPECT_EQ(b.Xcoord, 0);
    }
  }
}

// --- colours -------------------------------------------------------------------

TEST(SkinColoursTest, WithoutColoursTheSystemColours) {
  // The ini has no colour sections, so every colour comes from the defaults.
  const TSkinModel m = Load("[TitlebarSkin]\r\nSkinName=x\r\n");
  const skin::TSkinColours& k = m.Colours;
  struct TCase {
    skin::TColor actual;
    int index;  // COLOR_* index
    const char* key;
  };
  const TCase cases[] = {
      {k.WindowText, 8, "WindowText"},      {k.ButtonFace, 15, "ButtonFace"},
      {k.Scrollbar, 0, "Scrollbar"},        {k.HilightText, 14, "HilightText"},
      {k.Hilight, 13, "Hilight"},           {k.Menu, 4, "Menu"},
      {k.MenuText, 7, "MenuText"},          {k.ButtonText, 18, "ButtonText"},
      {k.ButtonHilight, 20, "ButtonHilight"}, {k.Buttonlight, 20, "Buttonlight"},
      {k.ButtonShadow, 16, "ButtonShadow"}, {k.ButtonDkShadow, 21, "ButtonDkShadow"},
      {k.MenuBarText, 7, "MenuBarText"},    {k.TitleTextActive, 9, "TitleTextActive"},
      {k.TitleTextNoActive, 19, "TitleTextNoActive"},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.actual, 0xFF000000u + static_cast<unsigned>(c.index)) << c.key;
  // Menubar is not given and takes ButtonFace's value; the next test shows that it also follows a
  // ButtonFace the ini gives.
  EXPECT_EQ(k.Menubar, k.ButtonFace);
  EXPECT_TRUE(m.ColourSections.empty());
  // Custom colours that are not given are 0xFFFFFF.
  for (skin::TColor c : m.CustomColours) EXPECT_EQ(c, 0xFFFFFFu);
}

TEST(SkinColoursTest, GivenColoursAndMenubarFollowingButtonFace) {
  // Hilight uses semicolons, which the colour parser treats as separators like commas; Menu has an
  // empty value.
  const TSkinModel m = Load("[Colours]\r\nButtonFace=10,20,30\r\nHilight=1;2;3\r\nMenu=\r\n");
  EXPECT_EQ(m.Colours.ButtonFace, skin::MakeColor(10, 20, 30));
  EXPECT_EQ(m.Colours.Menubar, skin::MakeColor(10, 20, 30));
  EXPECT_EQ(m.Colours.Hilight, skin::MakeColor(1, 2, 3));
  EXPECT_EQ(m.Colours.Menu, 0xFF000004u);  // empty value: the default
}

TEST(SkinColoursTest, ColourSectionsInIniOrder) {
  // Colour sections are the ones named Colour followed by more text, matched without regard to
  // case: Colour2, colour1 and ColourX. COLOURS and Colours are the colours section itself, and
  // Col does not match.
  const TSkinModel m = Load(
      "[Colour2]\r\ncolor=2,0,0\r\n[COLOURS]\r\n[colour1]\r\ncolor=1,0,0\r\n[Colours]\r\n"
      "[ColourX]\r\n[Col]\r\ncolor=9,9,9\r\n");
  ASSERT_EQ(m.ColourSections.size(), 3u);
  // The order follows the ini, so Colour2 comes before colour1.
  EXPECT_EQ(m.ColourSections[0], skin::MakeColor(2, 0, 0));
  EXPECT_EQ(m.ColourSections[1], skin::MakeColor(1, 0, 0));
  EXPECT_EQ(m.ColourSections[2], 0xFF000008u);  // no key: COLOR_WINDOWTEXT
}

TEST(SkinColoursTest, CustomColoursAsTheSkinsWriteThem) {
  // Hexadecimal with 0x, $ or 0X and plain decimal are each read; the values are stored as
  // written, not passed through MakeColor.
  const TSkinModel m = Load(
      "[Customcolors]\r\nColor0=0x0000FF\r\nColor1=$00FF00\r\nColor2=255\r\nColor3=0X123456\r\n"
      "Color4=junk\r\n");
  EXPECT_EQ(m.CustomColours[0], 0x0000FFu);
  EXPECT_EQ(m.CustomColours[1], 0x00FF00u);
  EXPECT_EQ(m.CustomColours[2], 255u);
  EXPECT_EQ(m.CustomColours[3], 0x123456u);
  EXPECT_EQ(m.CustomColours[4], 0xFFFFFFu);  // unreadable: the default
  EXPECT_EQ(m.CustomColours[9], 0xFFFFFFu);
}

TEST(SkinColoursTest, SecondColoursDefaultToButtonText) {
  // ButtonText 5,6,7 is the fallback for the second colours a section leaves out, in MenuItem and
  // in Buttons alike.
  const TSkinModel m = Load(
      "[Colours]\r\nButtonText=5,6,7\r\n[MenuItem]\r\nImage=p.bmp\r\nNormalColour2=1,1,1\r\n"
      "[Buttons]\r\nPressedColour2=9,9,9\r\n",
      {{"p.bmp", Numbered(10, 10)}});
  const TElementData* item = m.Find(TElementSlot::MenuItem);
  EXPECT_EQ(item->NormalColour2, skin::MakeColor(1, 1, 1));
  EXPECT_EQ(item->MouseOverColour2, skin::MakeColor(5, 6, 7));
  // A first colour that is not given stays -1.
  EXPECT_EQ(item->NormalColour, -1);
  // The Given flags tell a colour taken from the ini apart from one filled in by default.
  EXPECT_FALSE(m.Buttons.NormalColour2Given);
  EXPECT_TRUE(m.Buttons.PressedColour2Given);
  EXPECT_EQ(m.Buttons.PressedColour2, skin::MakeColor(9, 9, 9));
  EXPECT_EQ(m.Buttons.NormalColour2, skin::MakeColor(5, 6, 7));
}

// --- pictures -------------------------------------------------------------------

TEST(SkinPictureNamesTest, WhichNamesFindTheirEntry) {
  struct TCase {
    const char* value;
    bool found;
  };
  const TCase cases[] = {
      {"title.bmp", true},         {"Title.bmp", true},  // entry names ignore case
      {"Title.BMP", false},        {"title.bm", false},  // the extension is case-sensitive
      {"skins\\title.bmp", true},  {"c:\\skins\\title.bmp", true},
      {"skins/title.bmp", true},   {"missing.bmp", false},
      {"title", false},            {"", false},
  };
  // Each value goes into Personality's TextBack, which fills the Title picture. The skin holds one
  // entry, title.bmp, and directory parts before a backslash or slash do not stop the lookup.
  for (const TCase& c : cases) {
    const TSkinModel m = Load(std::string("[Personality]\r\nTextBack=") + c.value + "\r\n",
                              {{"title.bmp", Numbered(9, 4)}});
    EXPECT_EQ(!m.Title.Bitmap.Empty(), c.found) << c.value;
  }
}

TEST(SkinPictureNamesTest, AnEntryThatIsNoBitmapGivesAnEmptyPicture) {
  // 'BM' followed by three bytes is too short to read as a bitmap; the ini bytes are filled in
  // after the vector is built.
  std::vector<skin::TSkinEntry> entries = {
      {"skin.ini", {}}, {"junk.bmp", std::vector<std::uint8_t>{'B', 'M', 1, 2, 3}}};
  const std::string ini = "[Personality]\r\nTop=junk.bmp\r\n[Headerbar]\r\nImage=junk.bmp\r\n";
  entries[0].data.assign(ini.begin(), ini.end());
  const auto model =
      skin::LoadSkinModel(skin::PackSkinFile(skin::BuildSkinContainer(entries)), Environment());
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->Top.Bitmap.Empty());
  // The element exists (its section names an image) with an empty picture.
  ASSERT_NE(model->Find(TElementSlot::Headerbar), nullptr);
  EXPECT_TRUE(model->Find(TElementSlot::Headerbar)->Bitmap.Empty());
}

// --- elements -------------------------------------------------------------------

TEST(SkinElementsTest, TheSmallSkin) {
  std::optional<TSkinModel> m = skin::LoadSkinModel(skin_fixture::SmallSkin(), Environment());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->SkinName, "Small");
  EXPECT_EQ(m->Find(TElementSlot::Headerbar), nullptr);
  // Track and TRACKVERT from the program's pictures.
  const TElementData* track = m->Find(TElementSlot::Track);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Name, "TRACK");
  EXPECT_EQ(track->Bitmap, Environment().trackPicture);
  EXPECT_EQ((std::vector<int>{track->Left, track->Top, track->Right, track->Bottom}),
            (std::vector<int>{3, 3, 3, 3}));
  EXPECT_EQ(track->Frame, 1);
  EXPECT_EQ(track->Tile, 0);
  const TElementData* trackVert = m->Find(TElementSlot::TrackVert);
  ASSERT_NE(trackVert, nullptr);
  EXPECT_EQ(trackVert->Name, "TRACKVERT");
  EXPECT_EQ(trackVert->Bitmap, Environment().trackVertPicture);
  // Tab.Pane margins above 4 become 4.
  const TElementData* pane = m->Find(TElementSlot::TabPane);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ((std::vector<int>{pane->Left, pane->Top, pane->Right, pane->Bottom}),
            (std::vector<int>{4, 4, 3, 4}));
  // Border parts: Top's heights are its left and right margins, the sides'
  // its top and bottom; stretch flag into Tile.
  EXPECT_EQ((std::vector<int>{m->Top.Left, m->Top.Top, m->Top.Right, m->Top.Bottom}),
            (std::vector<int>{5, 0, 6, 0}));
  EXPECT_EQ(m->Top.Tile, 0);
  EXPECT_EQ((std::vector<int>{m->Left.Left, m->Left.Top, m->Left.Right, m->Left.Bottom}),
            (std::vector<int>{0, 20, 0, 4}));
  EXPECT_EQ(m->Left.Tile, 1);   // Stretch defaults to 1
  EXPECT_EQ(m->Left.Trans, 1);  // so does Trans
  // Title text.
  EXPECT_EQ(m->Title.Left, 9);
  EXPECT_EQ(m->Title.TextAlignment, 1);
  EXPECT_EQ(m->Title.FontHeight, 17);
  EXPECT_EQ(m->Title.ActiveTextColour, skin::MakeColor(1, 2, 3));
  // The ini sets only the active text colour, so the inactive one is kNoTitleColour.
  EXPECT_EQ(m->Title.InactiveTextColour, skin::kNoTitleColour);
  // Built at each load.
  ASSERT_NE(m->Find(TElementSlot::Toolbar), nullptr);
  // The Toolbar element exists with a 10 x 40 picture, although the ini has no section for it.
  EXPECT_EQ(m->Find(TElementSlot::Toolbar)->Bitmap.Width(), 10);
  EXPECT_EQ(m->Find(TElementSlot::Toolbar)->Bitmap.Height(), 40);
  ASSERT_NE(m->Find(TElementSlot::ComboxArrow), nullptr);
  // ComboxArrow exists too, but with no ComboButton picture to cut it from, it stays empty.
  EXPECT_TRUE(m->Find(TElementSlot::ComboxArrow)->Bitmap.Empty());
}

TEST(SkinElementsTest, TitleSampleColourFromTheTopPart) {
  // Top picture 60 x 40 with 2 frames: the pixel at (20, 20 / 3 = 6).
  std::optional<TSkinModel> m = skin::LoadSkinModel(skin_fixture::SmallSkin(), Environment());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->TitleSampleColour, Numbered(60, 40).Pixel(20, 6));
  // Without a top picture: the ButtonFace colour.
  EXPECT_EQ(Load("[Colours]\r\nButtonFace=1,2,3\r\n").TitleSampleColour, skin::MakeColor(1, 2, 3));
  // A top part of frame 0 counts as one frame.
  const TSkinModel zero = Load("[Personality]\r\nTop=t.bmp\r\nTopFrame=0\r\n", {{"t.bmp", Numbered(30, 30)}});
  EXPECT_EQ(zero.TitleSampleColour, Numbered(30, 30).Pixel(10, 10));
}

TEST(SkinElementsTest, ToolbarIsTintedByThisSkinsTitle) {
  // Loads a skin whose only picture is a one-colour 30 x 30 top, so the two models differ in the
  // title colour alone.
  auto skinWithTop = [](skin::TColor colour) {
    return Load("[Personality]\r\nTop=t.bmp\r\n", {{"t.bmp", skin::TPixelBuffer(30, 30, colour)}});
  };
  const TSkinModel red = skinWithTop(skin::MakeColor(200, 0, 0));
  const TSkinModel blue = skinWithTop(skin::MakeColor(0, 0, 200));
  const skin::TPixelBuffer& redBar = red.Find(TElementSlot::Toolbar)->Bitmap;
  const skin::TPixelBuffer& blueBar = blue.Find(TElementSlot::Toolbar)->Bitmap;
  // The top row comes from ButtonFace alone; the bottom row from the title.
  EXPECT_EQ(redBar.Pixel(0, 0), blueBar.Pixel(0, 0));
  EXPECT_NE(redBar.Pixel(0, 39), blueBar.Pixel(0, 39));
  // The red skin's bottom row leans to red, and the blue skin's to blue.
  EXPECT_GT(skin::RedOf(redBar.Pixel(0, 39)), skin::BlueOf(redBar.Pixel(0, 39)));
  EXPECT_GT(skin::BlueOf(blueBar.Pixel(0, 39)), skin::RedOf(blueBar.Pixel(0, 39)));
}

TEST(SkinElementsTest, ComboPicturesComposedFromSunkEdgeAndButton) {
  const std::string ini =
      "[SunkEdge]\r\nImage=sunk.bmp\r\nLeftWidth=3\r\nTopHeight=2\r\nRightWidth=3\r\nBottomHeight=5\r\n"
      "[ComboButton]\r\nImage=button.bmp\r\n";
  const TSkinModel m = Load(ini, {{"sunk.bmp", Numbered(80, 21)}, {"button.bmp", Numbered(72, 21)}});
  const TElementData* button = m.Find(TElementSlot::ComboButton);
  const TElementData* sunk = m.Find(TElementSlot::SunkEdge);
  ASSERT_TRUE(button && sunk);
  // The environment's vertical scroll width of 16, plus 2.
  const int b = 16 + 2;
  EXPECT_EQ(button->Style, 2);
  EXPECT_EQ((std::vector<int>{button->Left, button->Top, button->Right, button->Bottom}),
            (std::vector<int>{2, 2, b + 2, 5}));
  // SunkEdge's left and right are the button's swapped, 20 and 2, which matches its mirrored
  // picture.
  EXPECT_EQ((std::vector<int>{sunk->Left, sunk->Right}), (std::vector<int>{b + 2, 2}));
  // Four cells of 50 pixels, 200 in all, at the picture's height of 21.
  ASSERT_EQ(button->Bitmap.Width(), 50 * 4);
  ASSERT_EQ(button->Bitmap.Height(), 21);
  // Each cell's inner part is the key colour; the sunk edge is the mirror.
  EXPECT_EQ(button->Bitmap.Pixel(10, 10), skin::kKeyColor);
  // Column 10, mirrored in a 200-wide picture, is 199 - 10 = 189.
  EXPECT_EQ(sunk->Bitmap.Pixel(199 - 10, 10), skin::kKeyColor);
  EXPECT_EQ(sunk->Bitmap.Pixel(0, 0), button->Bitmap.Pixel(199, 0));
  // The button's second picture is the mirror of the skin's own picture.
  EXPECT_EQ(button->Bitmap2.Width(), 72);
  EXPECT_EQ(button->Bitmap2.Pixel(0, 0), Numbered(72, 21).Pixel(71, 0));
  // The arrow: 17 x 17 of each cell, 2 pixels in from the cell's right.
  const TElementData* arrow = m.Find(TElementSlot::ComboxArrow);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Frame, 4);
  ASSERT_EQ(arrow->Bitmap.Width(), 17 * 4);
  ASSERT_EQ(arrow->Bitmap.Height(), 17);
  // Arrow cell i starts at 17 * (i - 1) and is copied from button cell i at column i * 50 - 19 (17
  // wide, ending 2 short of the cell's right) and row 2; each probe adds 5 across and 7 down.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(arrow->Bitmap.Pixel(17 * (i - 1) + 5, 7), button->Bitmap.Pixel(i * 50 - 19 + 5, 2 + 7)) << i;
}

TEST(SkinElementsTest, ComboArrowFromTheButtonAloneTakesButtonFace) {
  // The picture is all key colour except one pixel, so the arrow shows which pixels are replaced.
  skin::TPixelBuffer picture(40, 10, skin::kKeyColor);
  picture.SetPixel(0, 0, skin::MakeColor(1, 2, 3));
  const TSkinModel m = Load("[Colours]\r\nButtonFace=9,8,7\r\n[ComboButton]\r\nImage=b.bmp\r\n",
                            {{"b.bmp", picture}});
  const TElementData* arrow = m.Find(TElementSlot::ComboxArrow);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Frame, 4);
  EXPECT_EQ(arrow->Bitmap.Pixel(0, 0), skin::MakeColor(1, 2, 3));
  // Key-colour pixels turn into ButtonFace, 9,8,7, while other pixels keep their colour.
  EXPECT_EQ(arrow->Bitmap.Pixel(5, 5), skin::MakeColor(9, 8, 7));
}

TEST(SkinElementsTest, ReadersAndTheirTileRules) {
  const std::string ini =
      "[Progress]\r\nBitmap=p.bmp\r\nTile=5\r\nNormalColour=3\r\n"
      "[MenuItem]\r\nImage=p.bmp\r\nTile=5\r\n"
      "[Personality]\r\nmenuBar=p.bmp\r\nTileMenu=7\r\nTopStretch=9\r\nTop=p.bmp\r\n"
      "[Buttons]\r\nTile=3\r\n"
      "[GroupBox]\r\nImage=p.bmp\r\nBackgroundAlignment=2\r\nBackgroundLeftShift=4\r\n"
      "[UpDown.Horz]\r\nImage=p.bmp\r\nGlyphImage=g.bmp\r\n"
      "[Tabs]\r\nImage=p.bmp\r\nBorder=g.bmp\r\n";
  const TSkinModel m = Load(ini, {{"p.bmp", Numbered(20, 10)}, {"g.bmp", Numbered(16, 4)}});
  // Tile=5 reads as 1 for Progress but as 0 for MenuItem, so each reader applies its own rule.
  EXPECT_EQ(m.Find(TElementSlot::Progress)->Tile, 1);
  EXPECT_EQ(m.Find(TElementSlot::Progress)->NormalColour, -1);  // progress reads no colours
  EXPECT_EQ(m.Find(TElementSlot::MenuItem)->Tile, 0);
  // The menu bar comes from Personality's menuBar and TileMenu keys, so the element is named after
  // that section.
  EXPECT_EQ(m.Find(TElementSlot::MenuBar)->Tile, 1);
  EXPECT_EQ(m.Find(TElementSlot::MenuBar)->Name, "Personality");
  EXPECT_EQ(m.Find(TElementSlot::MenuBar)->Left, 1);
  // TopStretch=9 gives Top.Tile 1, while Buttons' Tile=3 gives 0.
  EXPECT_EQ(m.Top.Tile, 1);
  EXPECT_EQ(m.Buttons.Tile, 0);
  EXPECT_EQ(m.Find(TElementSlot::GroupBox)->BackgroundAlignment, 2);
  EXPECT_EQ(m.Find(TElementSlot::GroupBox)->BackgroundLeftShift, 4);
  // GlyphImage for UpDown.Horz and Border for Tabs load into Bitmap2.
  EXPECT_EQ(m.Find(TElementSlot::UpDownHorz)->Bitmap2, Numbered(16, 4));
  EXPECT_EQ(m.Find(TElementSlot::Tabs)->Bitmap2, Numbered(16, 4));
}

TEST(SkinElementsTest, NegativeMarginsAreZero) {
  // Negative margins, both in a section and in Personality's border heights, come out as 0;
  // RightWidth=2 shows that positive values are kept.
  const TSkinModel m = Load(
      "[Headerbar]\r\nImage=p.bmp\r\nLeftWidth=-5\r\nTopHeight=-1\r\nRightWidth=2\r\nBottomHeight=-9\r\n"
      "[Personality]\r\nLeftTopHeight=-4\r\n",
      {{"p.bmp", Numbered(20, 10)}});
  const TElementData* h = m.Find(TElementSlot::Headerbar);
  EXPECT_EQ((std::vector<int>{h->Left, h->Top, h->Right, h->Bottom}), (std::vector<int>{0, 0, 2, 0}));
  EXPECT_EQ(m.Left.Top, 0);
}

TEST(SkinElementsTest, AContainerThatDoesNotReadGivesNoModel) {
  std::vector<std::uint8_t> file = skin_fixture::SmallSkin();
  // A file cut to a third of its length cannot be read.
  file.resize(file.size() / 3);
  EXPECT_FALSE(skin::LoadSkinModel(file, Environment()));
  EXPECT_FALSE(skin::LoadSkinModel({}, Environment()));
  std::u16string message;
  // A container built with 19999 as its second argument is refused, and the error callback
  // receives a non-empty message.
  const auto older = skin::PackSkinFile(skin::BuildSkinContainer({{"a.ini", {}}}, 19999));
  EXPECT_FALSE(skin::LoadSkinModel(older, Environment(), [&](std::u16string_view m) { message = m; }));
  EXPECT_FALSE(message.empty());
}

}  // namespace
