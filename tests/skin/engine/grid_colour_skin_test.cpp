// A data grid on a hosted page under the skin: the skin gives the grid's
// title row and indicator (FixedColor) its button face and leaves the grid's
// own colour alone, so the empty area below the rows looks the same whether
// the skin came at start-up or by a live switch, and both colours come back
// exactly when the skin goes off.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "skin/engine/skinned_form_fixture.h"
#include "support/window/message_pump.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/types.h"

namespace {

using testing_window::PumpFor;

// A skin whose button face is `face` (red, green, blue as the skin writes it).
std::vector<std::uint8_t> FaceSkin(const std::string& name, const std::string& face) {
  std::string ini = skin_test::GreyFrameIni(name);
  const std::string standard = "ButtonFace=200,200,190";
  ini.replace(ini.find(standard), standard.size(), "ButtonFace=" + face);
  return skin_fixture::SkinFile(ini, skin_test::GreyFramePictures());
}

class GridColourSkinTest : public skin_test::TSkinnedFormTest {
 protected:
  // A page (a panel filling the form, as the main window hosts its pages)
  // holding a grid with no rows.
  void NewPageWithGrid() {
    NewForm(60, 60, 460, 340, L"已收短信");
    page_ = new ui::TPanel(form_.get());
    page_->SetParent(form_.get());
    page_->SetAlign(ui::TAlign::alClient);
    grid_ = new ui::TDBGrid(form_.get());
    grid_->SetParent(page_);
    grid_->SetBounds(10, 10, 400, 250);
  }
  // Puts the skin file `path` in place of the one in use, as the program's
  // skin menu does.
  void SwitchTo(const std::filesystem::path& path) {
    skin::TSkinManage* m = skin::TSkinManage::Instance();
    m->SetStartCounter(1);
    ASSERT_TRUE(data_->SetSkinFile(path.wstring()));
    m->DoTimer();
    RepaintAll();
    PumpFor(150);
  }
  // A pixel of the empty area below the title row, clear of the borders.
  COLORREF EmptyArea() {
    RepaintAll();
    PumpFor(100);
    return skin_test::ScreenPixel(*grid_, grid_->ClientWidth() - 40, grid_->ClientHeight() - 40);
  }

  ui::TPanel* page_ = nullptr;
  ui::TDBGrid* grid_ = nullptr;
};

TEST_F(GridColourSkinTest, TheGridKeepsItsOwnColourAtStartUpAfterSwitchesAndWhenTheSkinGoesOff) {
  const std::filesystem::path first = folder_ / "first.skn", second = folder_ / "second.skn";
  skin_test::WriteBytes(first, FaceSkin("First", "200,200,190"));
  skin_test::WriteBytes(second, FaceSkin("Second", "150,180,210"));
  const COLORREF faceFirst = RGB(200, 200, 190), faceSecond = RGB(150, 180, 210);

  NewPageWithGrid();
  const ui::TColor ownColour = grid_->Color(), ownFixed = grid_->FixedColor();
  LoadSkinPath(first.wstring());
  ShowSkinned();

  enum class TAct { Switch, Recreate, Off };
  struct Step {
    const char* name;
    TAct act;
    std::filesystem::path skinFile;  // the skin switched to
    COLORREF fixed;                  // the face of the skin in use (skin on)
  } steps[] = {
      {"a live switch to the second skin", TAct::Switch, second, faceSecond},
      {"back to the first skin", TAct::Switch, first, faceFirst},
      {"the grid's window made again under the skin", TAct::Recreate, {}, faceFirst},
      {"the second skin again", TAct::Switch, second, faceSecond},
      {"the skin off", TAct::Off, {}, 0},
  };
  {
    SCOPED_TRACE("the first skin at start-up");
    EXPECT_EQ(grid_->Color(), ownColour);
    EXPECT_EQ(ui::ColorToRGB(grid_->FixedColor()), faceFirst);
    EXPECT_EQ(EmptyArea(), ui::ColorToRGB(ownColour));
  }
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    switch (s.act) {
      case TAct::Switch:
        SwitchTo(s.skinFile);
        break;
      case TAct::Recreate:
        grid_->RecreateWnd();
        PumpFor(200);  // the skin takes the new window
        break;
      case TAct::Off:
        SkinOff();
        break;
    }
    EXPECT_EQ(grid_->Color(), ownColour) << "the grid's own colour is never the skin's";
    if (s.act == TAct::Off)
      EXPECT_EQ(grid_->FixedColor(), ownFixed);
    else
      EXPECT_EQ(ui::ColorToRGB(grid_->FixedColor()), s.fixed);
    EXPECT_EQ(EmptyArea(), ui::ColorToRGB(ownColour)) << "the empty area below the rows";
  }
}

}  // namespace
