// Colour properties on real controls: a grid's FixedColor set and restored as
// colour text the way the skin engine does it, and the framework's colour
// constants agreeing with the names the property system reads and writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework_fixture.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/data/dbgrid/db_grid.h"
#include "ui/forms.h"
#include "base/properties/properties.h"

namespace ui::testing {
namespace {

TEST_F(FrameworkTest, GridFixedColorIsSetAndRestoredAsColourText) {
  auto* form = CreateForm<TForm>(app.get());
  auto* grid = new TDBGrid(form);
  grid->SetParent(form);
  ASSERT_NE(grid->Handle(), nullptr);

  const std::wstring saved = GetPropAsString(grid, "FixedColor");
  EXPECT_EQ(saved, L"clBtnFace");

  // A skin's button face is an RGB value; named ones come back by name.
  EXPECT_TRUE(SetPropByName(grid, "FixedColor", L"$00C0C0C0"));
  EXPECT_EQ(grid->FixedColor(), clSilver);
  EXPECT_EQ(GetPropAsString(grid, "FixedColor"), L"clSilver");
  EXPECT_TRUE(SetPropByName(grid, "fixedcolor", L"$00D8E9EC"));
  EXPECT_EQ(grid->FixedColor(), 0x00D8E9EC);
  EXPECT_EQ(GetPropAsString(grid, "FixedColor"), L"$00D8E9EC");
  EXPECT_EQ(GetOrdProp(grid, "FixedColor"), 0x00D8E9EC);

  EXPECT_FALSE(SetPropByName(grid, "FixedColor", L"ButtonFace"));
  EXPECT_EQ(grid->FixedColor(), 0x00D8E9EC);

  EXPECT_TRUE(SetPropByName(grid, "FixedColor", saved));
  EXPECT_EQ(grid->FixedColor(), clBtnFace);
}

TEST_F(FrameworkTest, ColourConstantsReadAndWriteUnderTheirNames) {
  auto* form = CreateForm<TForm>(app.get());
  auto* panel = new TPanel(form);
  struct Case {
    const wchar_t* name;
    TColor value;
  } cases[] = {
      {L"clScrollBar", clScrollBar}, {L"clBackground", clBackground}, {L"clWindow", clWindow},
      {L"clWindowText", clWindowText}, {L"clBtnFace", clBtnFace}, {L"clBtnShadow", clBtnShadow},
      {L"clBtnHighlight", clBtnHighlight}, {L"clBtnText", clBtnText}, {L"clHighlight", clHighlight},
      {L"clHighlightText", clHighlightText}, {L"clGrayText", clGrayText}, {L"clInfoBk", clInfoBk},
      {L"clBlack", clBlack}, {L"clWhite", clWhite}, {L"clRed", clRed}, {L"clGreen", clGreen},
      {L"clBlue", clBlue}, {L"clNavy", clNavy}, {L"clGray", clGray}, {L"clSilver", clSilver},
      {L"clYellow", clYellow}, {L"clFuchsia", clFuchsia}, {L"clNone", clNone}, {L"clDefault", clDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.name));
    panel->SetColor(c.value);
    EXPECT_EQ(GetPropAsString(panel, "Color"), c.name);
    panel->SetColor(clDefault == c.value ? clNone : clDefault);
    EXPECT_TRUE(SetPropByName(panel, "Color", c.name));
    EXPECT_EQ(panel->Color(), c.value);
    EXPECT_EQ(GetOrdProp(panel, "Color"), c.value);
  }
}

}  // namespace
}  // namespace ui::testing
