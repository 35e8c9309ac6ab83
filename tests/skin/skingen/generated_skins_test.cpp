// The four generated skins, read back the way the program reads them: every
// picture the skin engine looks up is there, decodes, and splits into the
// frame count the engine fixes for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "skin/container/skin_reader.h"
#include "skin/image/bmp_file.h"
#include "skin/ini/quick_ini.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"

namespace skin {
namespace {

struct TPictureRule {
  const char* section;
  const char* key;
  int frames;             // frame count the engine uses for this picture
  bool stacked = false;   // frames on top of each other
  bool keyed = true;      // drawn with the key colour left out
};

// The pictures the engine reads, with the frame counts it fixes or reads.
const TPictureRule kPictures[] = {
    {"Personality", "Top", 2, true},
    {"Personality", "Left", 2},
    {"Personality", "Right", 2},
    {"Personality", "Bottom", 2, true, false},
    {"Personality", "TextBack", 2, true},
    {"Personality", "menuBar", 2, false, false},
    {"MDICONTROLS", "Image", 12},
    {"Buttons", "Bitmap", 5},
    {"Buttons", "CheckButton", 12},
    {"Buttons", "RadioButton", 4},
    {"Tabs", "Image", 5},
    {"Tabs", "Border", 1, false, false},
    {"Tab.Pane", "Image", 1, false, false},
    {"UpDown.Horz", "Image", 8},
    {"UpDown.Horz", "GlyphImage", 8},
    {"UpDown.Vert", "Image", 8},
    {"UpDown.Vert", "GlyphImage", 8},
    {"SunkEdge", "Image", 4, false, false},
    {"ExtraImages", "Image", 5},
    {"ComboButton", "Image", 4, false, false},
    {"GroupBoxEdge", "Image", 2},
    {"GroupBox", "Image", 1},
    {"ToolBars", "Image", 5},
    {"Progress", "Bitmap", 2, false, false},
    {"Progress.Chunk", "Image", 1, false, false},
    {"StatusBarEdges", "Image", 3, false, false},
    {"Headerbar", "Image", 5, false, false},
    {"MenuItem", "Image", 5},
    {"MenuBackground", "Image", 1, false, false},
    {"Scrollbar", "Image", 23},
    {"HorzScroll", "Image", 4, false, false},
    {"VertScroll", "Image", 4, false, false},
    {"HorzScrollThumb", "Image", 3, false, false},
    {"VertScrollThumb", "Image", 3, false, false},
    {"Trackbar.ThumbHorz", "Image", 5},
    {"Trackbar.ThumbVert", "Image", 5},
    {"Trackbar.ThumbLeft", "Image", 5},
    {"Trackbar.ThumbRight", "Image", 5},
    {"Trackbar.ThumbUp", "Image", 5},
    {"Trackbar.ThumbDown", "Image", 5},
    {"Track", "Image", 1, false, false},
    {"TRACKVERT", "Image", 1, false, false},
};

bool HasKeyColour(const TPixelBuffer& p) {
  for (int y = 0; y < p.Height(); ++y) {
    for (int x = 0; x < p.Width(); ++x) {
      if (p.Pixel(x, y) == kKeyColor) return true;
    }
  }
  return false;
}

struct TLoadedSkin {
  TSkinReader reader;
  TQuickIni ini;

  std::optional<TPixelBuffer> Picture(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    reader.ExtractEntry(name, bytes);
    return ReadBmp(bytes);
  }
};

class GeneratedSkin : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const skingen::TPalette& palette = skingen::SkinPalettes().at(static_cast<std::size_t>(GetParam()));
    ASSERT_TRUE(skin.reader.LoadFromStream(skingen::BuildSkinFile(palette)));
    std::vector<std::uint8_t> iniBytes;
    std::string iniName;
    skin.reader.FindEntry(".ini", iniBytes, iniName);
    ASSERT_EQ(iniName, "skin.ini");
    skin.ini.LoadFromStream(iniBytes);
  }
  TLoadedSkin skin;
};

TEST_P(GeneratedSkin, EveryPictureTheEngineReadsIsThereWithItsFrames) {
  std::set<std::string> referenced;
  for (const TPictureRule& rule : kPictures) {
    SCOPED_TRACE(std::string(rule.section) + "/" + rule.key);
    const std::string name = skin.ini.ReadString(rule.section, rule.key, "");
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(name.ends_with(".bmp"));  // the engine's test is case-sensitive
    const std::optional<TPixelBuffer> picture = skin.Picture(name);
    ASSERT_TRUE(picture.has_value()) << name;
    const int length = rule.stacked ? picture->Height() : picture->Width();
    EXPECT_EQ(length % rule.frames, 0) << name;
    EXPECT_GE(length / rule.frames, 1) << name;
    EXPECT_EQ(HasKeyColour(*picture), rule.keyed) << name;
    referenced.insert(name);
  }
  // Frame counts the engine reads from the skin itself.
  EXPECT_EQ(skin.ini.ReadInteger("Personality", "TopFrame", 1), 2);
  EXPECT_EQ(skin.ini.ReadInteger("Personality", "BottomFrame", 1), 2);
  EXPECT_EQ(skin.ini.ReadInteger("Buttons", "CheckButtonFrame", 0), 12);
  EXPECT_EQ(skin.ini.ReadInteger("Buttons", "RadioButtonFrame", 0), 4);
  EXPECT_EQ(skin.ini.ReadInteger("HorzScrollThumb", "FrameCount", 3), 3);
  EXPECT_EQ(skin.ini.ReadInteger("Progress", "Style", -1), 0);
  // Transparent border parts make the rounded corners; the bottom is square.
  EXPECT_EQ(skin.ini.ReadInteger("Personality", "TopTrans", 1), 1);
  EXPECT_EQ(skin.ini.ReadInteger("Personality", "BottomTrans", 1), 0);

  // Caption buttons: the sections the engine keeps, with their pictures.
  std::vector<std::string> sections;
  skin.ini.ReadSections(sections);
  int captionButtons = 0;
  for (const std::string& section : sections) {
    if (section.rfind("BUTTON", 0) != 0 || section == "Buttons") continue;
    SCOPED_TRACE(section);
    const int action = skin.ini.ReadInteger(section, "Action", 0);
    ASSERT_NE(action, -1);
    ++captionButtons;
    const std::string image = skin.ini.ReadString(section, "ButtonImage", "");
    if (action == 3) {
      EXPECT_TRUE(image.empty());  // the window icon is drawn instead
      continue;
    }
    const int frames = skin.ini.ReadInteger(section, "frame", 0);
    EXPECT_EQ(frames, 4);
    const std::optional<TPixelBuffer> picture = skin.Picture(image);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Width() % frames, 0);
    referenced.insert(image);
  }
  EXPECT_EQ(captionButtons, 5);

  // No picture in the file that nothing reads.
  for (const std::string& name : skin.reader.Names()) {
    if (name.ends_with(".bmp")) {
      EXPECT_TRUE(referenced.count(name)) << name << " is never read";
    }
  }
}

TEST_P(GeneratedSkin, ColoursAreThreeNumbers) {
  for (const char* key : {"WindowText", "ButtonFace", "Scrollbar", "HilightText", "Hilight", "Menubar", "Menu",
                          "MenuText", "ButtonText", "ButtonHilight", "Buttonlight", "ButtonShadow",
                          "ButtonDkShadow", "MenuBarText", "TitleTextActive", "TitleTextNoActive"}) {
    SCOPED_TRACE(key);
    const std::string value = skin.ini.ReadString("Colours", key, "");
    ASSERT_EQ(std::count(value.begin(), value.end(), ','), 2) << value;
    EXPECT_TRUE(std::all_of(value.begin(), value.end(), [](char c) { return c == ',' || (c >= '0' && c <= '9'); }));
  }
  for (const char* prefix : {"ActiveText", "InActiveText"}) {
    for (const char* channel : {"R", "G", "B"}) {
      const int v = skin.ini.ReadInteger("Personality", std::string(prefix) + channel, -1);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 255);
    }
  }
}

// The caption's sample pixel (a third in, a third down the first frame) is a
// caption colour, not the key: the engine derives the tool-bar shading from it.
TEST_P(GeneratedSkin, TitleSampleColourIsACaptionColour) {
  const std::optional<TPixelBuffer> top = skin.Picture(skin.ini.ReadString("Personality", "Top", ""));
  ASSERT_TRUE(top.has_value());
  const int frames = skin.ini.ReadInteger("Personality", "TopFrame", 1);
  EXPECT_NE(top->Pixel(top->Width() / 3, (top->Height() / frames) / 3), kKeyColor);
}

INSTANTIATE_TEST_SUITE_P(FourSkins, GeneratedSkin, ::testing::Range(0, 4));

TEST(GeneratedSkins, FourDistinctFilesMadeTheSameEachTime) {
  const std::vector<skingen::TPalette>& palettes = skingen::SkinPalettes();
  ASSERT_EQ(palettes.size(), 4u);
  std::set<std::string> names;
  std::set<std::vector<std::uint8_t>> files;
  for (std::size_t i = 0; i < palettes.size(); ++i) {
    EXPECT_EQ(palettes[i].fileName, "skin" + std::to_string(i) + ".skn");
    names.insert(palettes[i].skinName);
    files.insert(skingen::BuildSkinFile(palettes[i]));
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(skingen::BuildSkinFile(palettes[0]), skingen::BuildSkinFile(palettes[0]));
}

}  // namespace
}  // namespace skin
