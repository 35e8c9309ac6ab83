// The program's four skins read completely: every element they describe is
// there with a picture, and their caption buttons are the five sections plus
// the MDI controls.
#include <gtest/gtest.h>

#include "skin/engine/elements/skin_ini_loader.h"
#include "skingen/palette.h"
#include "skingen/skin_file.h"

namespace {

TEST(ShippedSkinsTest, EveryElementHasItsPicture) {
  skin::TSkinLoadEnvironment env;
  env.verticalScrollWidth = 16;
  for (const skingen::TPalette& palette : skingen::SkinPalettes()) {
    SCOPED_TRACE(palette.fileName);
    const std::optional<skin::TSkinModel> m = skin::LoadSkinModel(skingen::BuildSkinFile(palette), env);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->SkinName.empty());
    for (const skin::TElementData* e : {&m->Left, &m->Right, &m->Top, &m->Bottom, &m->Title, &m->Buttons})
      EXPECT_FALSE(e->Bitmap.Empty()) << e->Name;
    for (const skin::TSlotInfo& info : skin::ElementSlots()) {
      const skin::TElementData* e = m->Find(info.slot);
      ASSERT_NE(e, nullptr) << info.section;
      EXPECT_FALSE(e->Bitmap.Empty()) << info.section;
      EXPECT_GE(e->Frame, 1) << info.section;
    }
    // The skin's own track, not the program's.
    EXPECT_EQ(m->Find(skin::TElementSlot::Track)->Name, "Track");
    ASSERT_EQ(m->CaptionButtons.size(), 5u + 3u);
    EXPECT_FALSE(m->CaptionButtons[5].Bitmap.Empty());  // MDI controls cut from their strip
    EXPECT_EQ(m->ColourSections.size(), 2u);
  }
}

}  // namespace
