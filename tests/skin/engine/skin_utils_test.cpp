/*
 * Checks the skin engine's text, font, border-part and resource helpers against what Windows
 * itself records or reports. Text drawing goes into an enhanced metafile DC, and its
 * EMR_EXTTEXTOUTW records are read back, so the wide characters that reached the device are
 * compared exactly. The caption font is checked against the system's wide non-client metrics. A
 * border part is built from a hand-made strip and its pixels are sampled. Menu glyphs and bitmaps
 * are looked up in the program's own resources.
 */
#include "skin/engine/skin_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/elements/fixture_skin.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_elements.h"
#include "skin/gdi/dib.h"

namespace {

// The texts a metafile DC was asked to draw, as its EMR_EXTTEXTOUTW records
// hold them.
std::vector<std::wstring> RecordedTexts(HENHMETAFILE metafile) {
  std::vector<std::wstring> texts;
  // A null DC makes EnumEnhMetaFile only walk the records without playing them; the callback
  // returns 1 so the walk goes on to every record.
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        if (record->iType == EMR_EXTTEXTOUTW) {
          const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          // offString is a byte offset from the start of the record, hence the byte-pointer
          // arithmetic; the string is not terminated, so nChars bounds it.
          const auto* chars = reinterpret_cast<const wchar_t*>(
              reinterpret_cast<const std::uint8_t*>(record) + text->emrtext.offString);
          reinterpret_cast<std::vector<std::wstring>*>(data)->emplace_back(chars, text->emrtext.nChars);
        }
        return 1;
      },
      &texts, nullptr);
  return texts;
}

TEST(SkinDrawTextTest, ChineseTextReachesTheDeviceWhole) {
  // CJK, mixed CJK and ASCII, and accented Latin: any narrowing through a code page would garble
  // at least one of them.
  for (const std::wstring& text : {std::wstring(L"短信群发平台"), std::wstring(L"海洋蓝 skin"),
                                  std::wstring(L"é ü ñ")}) {
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    RECT rect{0, 0, 400, 40};
    EXPECT_GT(skin::SkinDrawText(dc, text, rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX), 0);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    const std::vector<std::wstring> drawn = RecordedTexts(metafile);
    DeleteEnhMetaFile(metafile);
    ASSERT_FALSE(drawn.empty());
    // The text may reach the device in several records, so the pieces are joined before the
    // comparison.
    std::wstring all;
    for (const std::wstring& piece : drawn) all += piece;
    EXPECT_EQ(all, text);
  }
}

TEST(SkinDrawTextTest, TextHelpers) {
  // A count of 2 takes two characters, -1 takes the whole string, and a count past the end (9)
  // stops at the string's end.
  EXPECT_EQ(skin::TextToWide(L"短信群发", 2), L"短信");
  EXPECT_EQ(skin::TextToWide(L"短信群发", -1), L"短信群发");
  EXPECT_EQ(skin::TextToWide(L"短信", 9), L"短信");
  EXPECT_EQ(skin::AnsiToWide("Skin 1"), L"Skin 1");
  EXPECT_EQ(skin::AnsiToWide(""), L"");
}

TEST(SkinCaptionFontTest, MadeFromTheWideNonClientMetrics) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  skin::TOwnedFont font = skin::MakeCaptionFont();
  ASSERT_NE(font, nullptr);
  LOGFONTW made{};
  // GetObjectW returns the bytes it filled, so a full LOGFONTW size shows the handle is a font.
  ASSERT_EQ(GetObjectW(font.get(), sizeof(made), &made), static_cast<int>(sizeof(made)));
  EXPECT_STREQ(made.lfFaceName, metrics.lfCaptionFont.lfFaceName);
  EXPECT_EQ(made.lfHeight, metrics.lfCaptionFont.lfHeight);
  EXPECT_EQ(made.lfWeight, metrics.lfCaptionFont.lfWeight);
}

// A border part's middle is tiled unless its stretch flag is 1. The frame's
// middle is two columns of different colours: tiled they alternate across
// the target, stretched each fills half of it.
TEST(SkinBorderPartTest, TiledUnlessTheStretchFlagIsOne) {
  constexpr skin::TColor kLeft = skin::MakeColor(200, 0, 0), kRight = skin::MakeColor(0, 0, 200),
                         kA = skin::MakeColor(0, 200, 0), kB = skin::MakeColor(250, 250, 0),
                         kOtherFrame = skin::MakeColor(9, 9, 9);
  // Rows 0..5 are frame 1, left in kOtherFrame, so any of its colour in the result means the wrong
  // frame was cut; rows 6..11 are frame 2.
  skin::TPixelBuffer strip(10, 12, kOtherFrame);  // two frames of 10 x 6, stacked
  strip.FillRect(0, 6, 4, 12, kLeft);
  strip.FillRect(4, 6, 5, 12, kA);
  strip.FillRect(5, 6, 6, 12, kB);
  strip.FillRect(6, 6, 10, 12, kRight);
  skin::TElementData values;
  values.Name = "Top";
  values.Bitmap = strip;
  values.Left = 4;
  values.Right = 4;
  values.Frame = 2;
  struct TCase {
    int stretch;
    std::vector<std::pair<int, skin::TColor>> columns;
  };
  // Margins are 4 pixels, so the 100-wide target keeps columns 0..3 and 96..99. The middle 92
  // columns tiled repeat kA,kB from column 4, so column 51 (47 past 4, odd) is kB. Stretched, each
  // source column covers 46: kA over 4..49 and kB over 50..95.
  const TCase cases[] = {
      {0, {{0, kLeft}, {3, kLeft}, {4, kA}, {5, kB}, {6, kA}, {51, kB}, {94, kA}, {95, kB}, {96, kRight}}},
      {1, {{0, kLeft}, {4, kA}, {5, kA}, {40, kA}, {60, kB}, {94, kB}, {95, kB}, {99, kRight}}},
  };
  for (const TCase& c : cases) {
    values.Tile = c.stretch;
    skin::TDataSkinBorder part("Top");
    part.Assign(values);
    skin::TOwnedBitmap built = skin::BuildBorderPartBitmap(RECT{0, 0, 100, 6}, part, true, 2);
    const std::optional<skin::TPixelBuffer> pixels = skin::PixelsFromBitmap(built.get());
    ASSERT_TRUE(pixels);
    for (auto [x, colour] : c.columns)
      for (int y : {0, 5}) EXPECT_EQ(pixels->Pixel(x, y), colour) << "stretch " << c.stretch << " at " << x << "," << y;
  }
}

// Skin data with no owner still loads four 16 by 16 menu glyphs; a missing resource name gives an
// empty bitmap rather than a failure.
TEST(SkinResourcesTest, MenuGlyphsFromTheProgramsResources) {
  skin::TSkinData data(nullptr);
  ASSERT_NE(data.MenuGlyphs(), nullptr);
  EXPECT_EQ(ImageList_GetImageCount(data.MenuGlyphs()), 4);
  int w = 0, h = 0;
  ASSERT_TRUE(ImageList_GetIconSize(data.MenuGlyphs(), &w, &h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  for (const wchar_t* name : {L"TRACK", L"TRACKVERT", L"LUMAFOLDMENU"})
    EXPECT_FALSE(skin::ProgramBitmapResource(name).Empty()) << name;
  EXPECT_TRUE(skin::ProgramBitmapResource(L"NOSUCHPICTURE").Empty());
}

}  // namespace
