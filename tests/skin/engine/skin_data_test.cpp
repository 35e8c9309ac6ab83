/*
 * Tests for TSkinData: loading and swapping skin files, keeping the current skin when a load
 * fails, Active switching, registration over the component's life, limits on hostile counts, the
 * DoFormSkin refusals, freeing GDI objects, colour defaults, published properties and the
 * main-window helpers. Each test gets temporary skin files from the fixture and a TManagerScope
 * whose manager double records every manager call as a string. Most tests clear that record and
 * then compare the exact call sequence that the next step produces. Components are usually made
 * through Started, so that Loaded has already run.
 */
#include "skin/engine/skin_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "skin/engine/elements/resource_art.h"
#include "skin/engine/main_skin_data.h"
#include "skin/engine/manager_double.h"
#include "skin/engine/skin_files.h"
#include "skin/gdi/dib.h"

namespace {

using skin::TElementSlot;
using skin::TSkinData;
using skin_test::TManagerScope;

// Fixture members are built in declaration order, so the skin files exist before the manager
// scope, and the scope is torn down first.
class SkinDataTest : public testing::Test {
 protected:
  // A main-form component whose start (Loaded) has run.
  std::unique_ptr<TSkinData> Started(const std::filesystem::path& skinFile = {}) {
    // A null owner makes the test's unique_ptr the only owner.
    auto data = std::make_unique<TSkinData>(nullptr);
    // Setting the skin file between BeginLoading and EndLoading lets EndLoading run the start
    // (Loaded) with the skin already read; an empty path sets no file, so SkinMissing stays true.
    data->BeginLoading();
    if (!skinFile.empty()) data->SetSkinFile(skinFile.wstring());
    data->EndLoading();
    return data;
  }

  // A bitmap that cannot be read gives an empty buffer, so a comparison with an expected picture
  // fails instead of reading an empty optional.
  static skin::TPixelBuffer Pixels(HBITMAP bitmap) {
    std::optional<skin::TPixelBuffer> p = skin::PixelsFromBitmap(bitmap);
    return p ? *p : skin::TPixelBuffer();
  }

  skin_test::TSkinFiles files_;
  TManagerScope managers_;
};

// Shipped(0) has a Headerbar and a Track but Small has neither. After the switch the Headerbar
// slot is empty, while the Track falls back to the program's resource. Pointers taken before the
// switch show which objects survive.
TEST_F(SkinDataTest, ReloadToASkinWithoutHeaderbarOrTrack) {
  auto data = Started(files_.Shipped(0));
  ASSERT_FALSE(data->SkinMissing());
  ASSERT_NE(data->Element(TElementSlot::Headerbar), nullptr);
  ASSERT_EQ(data->Element(TElementSlot::Track)->Name, "Track");
  const skin::TDataSkinBorder* top = data->TopBorder();
  const skin::TDataSkinTitle* title = data->Title();
  const skin::TDataSkinButton* buttons = data->Buttons();

  // Everything below checks the new skin's values as read from Small.
  ASSERT_TRUE(data->SetSkinFile(files_.Small().wstring()));
  EXPECT_EQ(data->SkinName(), "Small");
  EXPECT_EQ(data->Element(TElementSlot::Headerbar), nullptr);
  // The track from the program's own resource.
  const skin::TDataSkinObject* track = data->Element(TElementSlot::Track);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Name, "TRACK");
  // Margins of 3 on every side and one frame are the built-in resource's values, not Small's.
  EXPECT_EQ(track->Margins(), (skin::TMargins{3, 3, 3, 3}));
  EXPECT_EQ(track->Frame, 1);
  EXPECT_EQ(Pixels(track->Bitmap.get()), skin::TrackPicture());
  // The vertical track also comes from the built-in resource and is checked by pixels.
  EXPECT_EQ(Pixels(data->Element(TElementSlot::TrackVert)->Bitmap.get()), skin::TrackVertPicture());
  // Permanent elements keep their objects and take the new values.
  EXPECT_EQ(data->TopBorder(), top);
  EXPECT_EQ(data->Title(), title);
  EXPECT_EQ(data->Buttons(), buttons);
  // Same objects as before the switch, so these values prove they were overwritten in place: two
  // frames and a 60-pixel-wide bitmap.
  EXPECT_EQ(top->Frame, 2);
  EXPECT_EQ(top->Margins(), (skin::TMargins{5, 0, 6, 0}));
  EXPECT_EQ(skin::BitmapSize(top->Bitmap.get()).cx, 60);
  EXPECT_EQ(title->FontHeight, 17);
  EXPECT_EQ(title->Left, 9);
  EXPECT_EQ(data->Colours().ButtonFace, skin::MakeColor(10, 20, 30));
  // The count is written as a sum of two groups; only the total of five caption buttons and the
  // second one's name and action are checked.
  ASSERT_EQ(data->CaptionButtons().size(), 2u + 3u);
  EXPECT_EQ(data->CaptionButtons()[1]->Name, "BUTTON2");
  EXPECT_EQ(data->CaptionButtons()[1]->Action, skin::TCaptionAction::Minimize);
}

// Four kinds of bad file (missing, oversized, corrupt, not a skin) must each return false and
// leave the title bitmap, the Headerbar object, the number of owned GDI objects and the skin name
// as they were.
TEST_F(SkinDataTest, ASkinFileThatFailsLeavesTheSkinInPlace) {
  auto data = Started(files_.Shipped(0));
  ASSERT_FALSE(data->SkinMissing());
  // A file too large to be a skin; sparse, so it costs no disk.
  const std::filesystem::path huge = files_.Folder() / "huge.skn";
  skin_test::WriteBytes(huge, {1});
  // One byte over kMaxSkinFileSize, so the size limit alone rejects the file.
  std::filesystem::resize_file(huge, TSkinData::kMaxSkinFileSize + 1);

  // Snapshots taken before the failures; each loop pass compares against them.
  const HBITMAP titleBitmap = data->Title()->Bitmap.get();
  const skin::TDataSkinObject* header = data->Element(TElementSlot::Headerbar);
  const std::size_t objects = data->OwnedGdiObjects().size();
  skin_test::TManagerDouble* manager = managers_.Manager();
  // Clearing the record lets the check after the loop prove that no failed load reached the
  // manager.
  manager->calls.clear();
  for (const std::filesystem::path& bad : {files_.Missing(), huge, files_.Corrupt(), files_.NotASkin()}) {
    SCOPED_TRACE(bad.filename().string());
    EXPECT_FALSE(data->SetSkinFile(bad.wstring()));
    EXPECT_FALSE(data->SkinMissing());
    EXPECT_EQ(data->Title()->Bitmap.get(), titleBitmap);
    EXPECT_EQ(data->Element(TElementSlot::Headerbar), header);
    EXPECT_EQ(data->OwnedGdiObjects().size(), objects);
    EXPECT_NE(data->SkinName(), "Small");
  }
  EXPECT_TRUE(manager->calls.empty());
  // The stored stream is still the good skin's.
  EXPECT_TRUE(data->LoadSkin());
}

// With no skin ever loaded, a failed file leaves every slot empty and the stored stream empty.
TEST_F(SkinDataTest, AFailedFirstSkinLeavesTheSkinMissing) {
  auto data = std::make_unique<TSkinData>(nullptr);
  EXPECT_FALSE(data->SetSkinFile(files_.Corrupt().wstring()));
  EXPECT_TRUE(data->SkinMissing());
  EXPECT_EQ(data->Element(TElementSlot::Toolbar), nullptr);
  EXPECT_FALSE(data->LoadSkin());  // an empty stream
}

// Active is set while loading, but after EndLoading it stays true only if the skin loaded. The
// hook is installed once in every case, while the action 1 post appears only for a good skin.
TEST_F(SkinDataTest, AFailedSkinAtLoadedLeavesActiveFalse) {
  struct TCase {
    std::filesystem::path file;
    bool active;
  };
  const TCase cases[] = {{files_.Corrupt(), false}, {files_.Missing(), false}, {files_.Small(), true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    // A fresh scope per case gives each case its own call record.
    TManagerScope scope;
    auto data = std::make_unique<TSkinData>(nullptr);
    data->BeginLoading();
    data->SetActive(true);
    data->SetSkinFile(c.file.wstring());
    data->EndLoading();
    EXPECT_EQ(data->Active(), c.active);
    EXPECT_EQ(scope.Manager()->Count("PostAction 1 250"), c.active ? 1 : 0);
    EXPECT_EQ(scope.Manager()->Count("InstallHook"), 1);
  }
}

// SetActive with the current value makes no calls. Switching on sets the current skin data, posts
// action 1 with 250 and starts the counter; switching off posts action 2 with 250 and starts
// nothing.
TEST_F(SkinDataTest, SettingActiveToItsValueDoesNothing) {
  auto data = Started(files_.Small());
  skin_test::TManagerDouble* manager = managers_.Manager();
  manager->calls.clear();
  data->SetActive(false);
  EXPECT_TRUE(manager->calls.empty());
  data->SetActive(true);
  EXPECT_EQ(manager->calls,
            (std::vector<std::string>{"SetCurrentSkinData", "PostAction 1 250", "StartCounter 1"}));
  manager->calls.clear();
  data->SetActive(true);
  EXPECT_TRUE(manager->calls.empty());
  data->SetActive(false);
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"SetCurrentSkinData", "PostAction 2 250"}));
}

// With no skin, switching on records the flag but makes no manager call.
TEST_F(SkinDataTest, ActiveWithoutASkinPostsNothing) {
  auto data = Started();
  skin_test::TManagerDouble* manager = managers_.Manager();
  manager->calls.clear();
  data->SetActive(true);
  EXPECT_TRUE(manager->calls.empty());
  EXPECT_TRUE(data->Active());
}

// A second loading bracket must not repeat the start, so AddSkinData and InstallHook stay at one
// each.
TEST_F(SkinDataTest, LoadedRunsOnceAndDestroyingUnregisters) {
  auto data = Started(files_.Small());
  data->BeginLoading();
  data->EndLoading();
  skin_test::TManagerDouble* manager = managers_.Manager();
  EXPECT_EQ(manager->Count("AddSkinData"), 1);
  EXPECT_EQ(manager->Count("InstallHook"), 1);
  // Pointing the double's current data at this component and giving it a pending action lets the
  // test check that the destructor clears both.
  manager->current = data.get();
  manager->pendingAction = 3;
  data.reset();
  EXPECT_EQ(manager->Count("RemoveSkinData"), 1);
  EXPECT_TRUE(manager->registered.empty());
  EXPECT_EQ(manager->current, nullptr);
  EXPECT_EQ(manager->pendingAction, 0);
}

// Components of the other form types start without a hook of their own, calling SkinningOn
// instead. Only sfOnlyThisForm posts actions when switched; dialog and DLL components post none.
TEST_F(SkinDataTest, StartOfComponentsOfTheOtherFormTypes) {
  struct TCase {
    skin::TSkinFormType type;
    std::vector<std::string> activeCalls;  // what SetActive(true) then (false) asks
  };
  const TCase cases[] = {
      {skin::TSkinFormType::sfOnlyThisForm,
       {"SetCurrentSkinData", "PostAction 1 250", "SetCurrentSkinData", "PostAction 2 250"}},
      {skin::TSkinFormType::sfDialog, {}},
      {skin::TSkinFormType::sfDLL, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TManagerScope scope;
    auto data = std::make_unique<TSkinData>(nullptr);
    data->SkinFormtype = c.type;
    // Every kind is set before loading so the check after the start shows that none were removed.
    data->SkinControls = skin::kAllSkinControls;
    data->BeginLoading();
    data->SetSkinFile(files_.Small().wstring());
    data->EndLoading();
    skin_test::TManagerDouble* manager = scope.Manager();
    // No hook of its own: the skinning-on flag and one more start.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"AddSkinData", "SkinningOn", "StartCounter 1"}));
    // Only a main-form component trades the menu-item and system-menu switches.
    EXPECT_EQ(data->SkinControls, skin::kAllSkinControls);
    manager->calls.clear();
    data->SetActive(true);
    data->SetActive(false);
    EXPECT_EQ(manager->calls, c.activeCalls);
  }
}

// A skin change always sets the current data and updates the skin objects. Action 3 is posted only
// once the manager's start counter is nonzero.
TEST_F(SkinDataTest, NewSkinFilePostsReapplyOnceStarted) {
  auto data = Started(files_.Shipped(1));
  skin_test::TManagerDouble* manager = managers_.Manager();
  manager->calls.clear();
  // Before any window was activated (start counter 0): objects freed, no action.
  ASSERT_TRUE(data->SetSkinFile(files_.Shipped(2)));
  EXPECT_EQ(manager->calls, (std::vector<std::string>{"SetCurrentSkinData", "UpdateSkinObjects"}));
  manager->calls.clear();
  // Simulates a window having been activated since the start.
  manager->startCounter = 1;
  ASSERT_TRUE(data->SetSkinFile(files_.Shipped(3)));
  EXPECT_EQ(manager->calls,
            (std::vector<std::string>{"SetCurrentSkinData", "UpdateSkinObjects", "PostAction 3 250"}));
}

// The ini gives zero and negative frames, a negative height, an oversized width and a negative
// action. The load must still succeed with every frame count at least 1 and the left border's Top
// at least 0.
TEST_F(SkinDataTest, AHostileSkinLoadsWithCountsOfOneOrMore) {
  const std::string ini =
      "[Personality]\r\nTop=p.bmp\r\nTopFrame=0\r\nLeft=p.bmp\r\nLeftFrame=-9\r\nmenuBar=tiny.bmp\r\n"
      "LeftTopHeight=-40\r\n[SunkEdge]\r\nImage=p.bmp\r\nLeftWidth=99999\r\n"
      "[ComboButton]\r\nImage=tiny.bmp\r\n[ExtraImages]\r\nImage=p.bmp\r\n"
      "[Headerbar]\r\nImage=p.bmp\r\nFrame=-2\r\n[HorzScrollThumb]\r\nImage=p.bmp\r\nFrameCount=0\r\n"
      "[BUTTON1]\r\nAction=-7\r\nVisibility=0\r\nframe=-1\r\nButtonImage=tiny.bmp\r\n"
      "[MDICONTROLS]\r\nImage=tiny.bmp\r\n[Buttons]\r\nCheckButton=tiny.bmp\r\nRadioButtonFrame=-3\r\n";
  const std::filesystem::path hostile = files_.Folder() / "hostile.skn";
  // p.bmp is a numbered picture and tiny.bmp a single pixel, so some images are too small for what
  // the ini asks of them.
  skin_test::WriteBytes(hostile, skin_fixture::SkinFile(ini, {{"p.bmp", skin_fixture::Numbered(7, 3)},
                                                              {"tiny.bmp", skin::TPixelBuffer(1, 1)}}));
  auto data = Started();
  ASSERT_TRUE(data->SetSkinFile(hostile.wstring()));
  for (const skin::TDataSkinObject* e : {static_cast<skin::TDataSkinObject*>(data->TopBorder()),
                                         static_cast<skin::TDataSkinObject*>(data->LeftBorder())})
    EXPECT_GE(e->Frame, 1) << e->Name;
  // Walks every element slot, skipping slots the skin left empty.
  for (const skin::TSlotInfo& info : skin::ElementSlots()) {
    if (const skin::TDataSkinObject* e = data->Element(info.slot)) {
      EXPECT_GE(e->Frame, 1) << info.section;
    }
  }
  for (const auto& b : data->CaptionButtons()) EXPECT_GE(b->Frame, 1) << b->Name;
  EXPECT_GE(data->Buttons()->RadioButtonFrame, 1);
  EXPECT_GE(data->Buttons()->CheckButtonFrame, 1);
  EXPECT_GE(data->LeftBorder()->Top, 0);
}

// DoFormSkin always refuses SysMonthCal32, refuses TfrPreviewForm only when the xcFastReport bit
// is set, and otherwise keeps the value passed in. Each call also records the window as
// CurrentWindow.
TEST_F(SkinDataTest, DoFormSkinRefusals) {
  auto data = Started();
  struct TCase {
    const wchar_t* className;
    bool fastReport;
    bool given;
    bool expected;
  };
  const TCase cases[] = {
      {L"SysMonthCal32", false, true, false}, {L"TfrPreviewForm", true, true, false},
      {L"TfrPreviewForm", false, true, true}, {L"TForm1", true, true, true},
  };
  for (const TCase& c : cases) {
    // Sets or clears only the xcFastReport bit and leaves the other switches as they are.
    data->SkinControls = c.fastReport ? (data->SkinControls | skin::Bit(skin::TSkinControlType::xcFastReport))
                                      : (data->SkinControls & ~skin::Bit(skin::TSkinControlType::xcFastReport));
    bool doSkin = c.given;
    // An arbitrary non-null handle value, used only to check that CurrentWindow records it.
    const HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x1234));
    data->DoFormSkin(window, c.className, doSkin);
    EXPECT_EQ(doSkin, c.expected) << c.className << " fastReport " << c.fastReport;
    EXPECT_EQ(data->CurrentWindow(), window);
  }
  // OnFormSkin alone decides, even for the month calendar.
  std::wstring asked;
  // Once a handler is set, its answer is final, even for a class that the built-in rules refuse.
  data->OnFormSkin = [&](base::TComponent* sender, const std::wstring& name, bool& doSkin) {
    EXPECT_EQ(sender, data.get());
    asked = name;
    doSkin = true;
  };
  bool doSkin = false;
  data->DoFormSkin(nullptr, L"SysMonthCal32", doSkin);
  EXPECT_TRUE(doSkin);
  EXPECT_EQ(asked, L"SysMonthCal32");
}

// Twenty rounds through four skins, ending each round back at Shipped(0).
TEST_F(SkinDataTest, TwentySwitchesLeaveNoObjectBehind) {
  auto data = Started(files_.Shipped(0));
  const std::size_t start = data->OwnedGdiObjects().size();
  // Over 40 objects at the start means the per-round count check covers a real set of handles.
  ASSERT_GT(start, 40u);
  for (int round = 0; round < 20; ++round) {
    for (int index : {1, 2, 3, 0}) {
      const std::vector<HGDIOBJ> before = data->OwnedGdiObjects();
      ASSERT_TRUE(data->SetSkinFile(files_.Shipped(index)));
      const std::vector<HGDIOBJ> after = data->OwnedGdiObjects();
      // Every object of the old skin that the new one does not hold is gone.
      for (HGDIOBJ old : before) {
        if (std::find(after.begin(), after.end(), old) == after.end()) {
          // GetObjectType returns 0 for a handle that no longer names a GDI object, so each old
          // handle the new skin does not hold must have been deleted.
          ASSERT_EQ(GetObjectType(old), 0u) << "round " << round << " skin " << index;
        }
      }
    }
    // Back on the first skin, the owned count must match the start exactly, so nothing piles up
    // over rounds.
    ASSERT_EQ(data->OwnedGdiObjects().size(), start) << "round " << round;
  }
}

TEST_F(SkinDataTest, ColourDefaultsAreTheSystemColourIndexes) {
  // The skin's defaults name COLOR_* indexes; they must be the system's.
  namespace sc = skin::syscolour;
  const std::pair<int, int> cases[] = {
      {sc::kScrollbar, COLOR_SCROLLBAR},     {sc::kMenu, COLOR_MENU},
      {sc::kMenuText, COLOR_MENUTEXT},       {sc::kWindowText, COLOR_WINDOWTEXT},
      {sc::kCaptionText, COLOR_CAPTIONTEXT}, {sc::kHighlight, COLOR_HIGHLIGHT},
      {sc::kHighlightText, COLOR_HIGHLIGHTTEXT}, {sc::kBtnFace, COLOR_BTNFACE},
      {sc::kBtnShadow, COLOR_BTNSHADOW},     {sc::kBtnText, COLOR_BTNTEXT},
      {sc::kInactiveCaptionText, COLOR_INACTIVECAPTIONTEXT},
      {sc::kBtnHighlight, COLOR_BTNHIGHLIGHT}, {sc::k3DDkShadow, COLOR_3DDKSHADOW},
  };
  // Each COLOR_* index the skin code keeps must match the Windows value.
  for (auto [ours, system] : cases) EXPECT_EQ(ours, system);
  // A skin without [Colours]: the brush has the system's button face.
  const std::filesystem::path plain = files_.Folder() / "plain.skn";
  skin_test::WriteBytes(plain, skin_fixture::SkinFile("[TitlebarSkin]\r\nSkinName=plain\r\n", {}));
  auto data = Started(plain);
  // With no [Colours] section, the default is 0xFF000000 plus the system index; for COLOR_BTNFACE
  // (15) that is 0xFF00000F. The brush below shows it resolved to the system colour.
  EXPECT_EQ(data->Colours().ButtonFace, 0xFF000000u + COLOR_BTNFACE);
  LOGBRUSH brush{};
  ASSERT_NE(GetObjectW(data->ButtonFaceBrush(), sizeof(brush), &brush), 0);
  EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_BTNFACE));
}

// Defaults of a freshly constructed component, read through the property system as text.
TEST_F(SkinDataTest, PublishedPropertiesAndDefaults) {
  auto data = std::make_unique<TSkinData>(nullptr);
  EXPECT_EQ(base::GetPropAsString(data.get(), "Active"), L"False");
  EXPECT_EQ(base::GetPropAsString(data.get(), "DisableTag"), L"99");
  EXPECT_EQ(base::GetPropAsString(data.get(), "SkinControls"),
            L"[xcMainMenu,xcPopupMenu,xcToolbar,xcControlbar,xcCombo,xcCheckBox,xcRadioButton,"
            L"xcProgress,xcScrollbar,xcEdit,xcButton,xcBitBtn,xcSpeedButton,xcSpin,xcPanel,"
            L"xcGroupBox,xcStatusBar,xcTab,xcTrackBar,xcSystemMenu]");
  EXPECT_EQ(base::GetPropAsString(data.get(), "Options"), L"[xoPreview,xoToolbarBK]");
  EXPECT_EQ(base::GetPropAsString(data.get(), "SkinFormtype"), L"sfMainform");
  EXPECT_EQ(base::GetPropAsString(data.get(), "SkinStore"), L"(none)");
  EXPECT_EQ(base::GetPropAsString(data.get(), "Version"), L"4.07.05.10");
  EXPECT_EQ(base::GetPropAsString(data.get(), "MenuUpdate"), L"True");
  EXPECT_EQ(base::GetPropAsString(data.get(), "MenuMerge"), L"False");
  // Writes to the read-only texts are ignored.
  base::SetPropByName(data.get(), "Version", L"1.0");
  EXPECT_EQ(base::GetPropAsString(data.get(), "Version"), L"4.07.05.10");
  // A new component already holds 117 entries in Skin3rd while no skin is loaded.
  EXPECT_EQ(data->Skin3rd().Count(), 117);
  EXPECT_TRUE(data->SkinMissing());
}

TEST_F(SkinDataTest, TheMainWindowsSkinComponent) {
  const int index = 2;
  const std::filesystem::path ini = files_.Folder() / "config.ini";
  {
    std::ofstream out(ini);
    out << "[SKINFACE]\niFaceIndex=" << index << "\n";
  }
  EXPECT_EQ(skin::ReadSkinFaceIndex(ini), index);
  // A missing config file gives face index 0, and index 2 maps to skin2.skn in the given folder.
  EXPECT_EQ(skin::ReadSkinFaceIndex(files_.Folder() / "none.ini"), 0);
  EXPECT_EQ(skin::SkinFaceFile(files_.Folder(), index), files_.Folder() / "skin2.skn");

  // CreateMainSkinData returns a main-form component that is already started and active on the
  // face's skin.
  std::unique_ptr<TSkinData> data(
      skin::CreateMainSkinData(nullptr, skin::SkinFaceFile(files_.Folder(), index)));
  EXPECT_TRUE(data->Active());
  EXPECT_FALSE(data->SkinMissing());
  EXPECT_EQ(data->Name(), L"SkinData");
  EXPECT_EQ(data->DisableTag, 99);
  EXPECT_EQ(data->SkinFormtype, skin::TSkinFormType::sfMainform);
  // Stored: every kind but xcFastReport; the start drops xcMenuItem as the
  // main menu is skinned.
  EXPECT_EQ(data->SkinControls, skin::kAllSkinControls & ~skin::Bit(skin::TSkinControlType::xcFastReport) &
                                    ~skin::Bit(skin::TSkinControlType::xcMenuItem));
  EXPECT_EQ(managers_.Manager()->Count("PostAction 1 250"), 1);
  ASSERT_NE(data->IconBitmap(), nullptr);
  // The icon bitmap is as wide as the system's small icon.
  EXPECT_EQ(skin::BitmapSize(data->IconBitmap()).cx, GetSystemMetrics(SM_CXSMICON));

  // A face whose file is missing turns skinning off.
  EXPECT_FALSE(skin::ApplySkinFace(*data, skin::SkinFaceFile(files_.Folder(), 7)));
  EXPECT_FALSE(data->Active());
  EXPECT_TRUE(skin::ApplySkinFace(*data, skin::SkinFaceFile(files_.Folder(), 1)));
  EXPECT_TRUE(data->Active());
}

}  // namespace
