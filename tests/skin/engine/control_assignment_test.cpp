// Control assignment on real windows: which family each control gets (the
// Skin3rd rows, the built-in chain and its gates, OnSkinControl, raw child
// windows by class and style, size grips made later), what is never skinned
// or never skinned twice, menus hooked for drawing, and forms placed inside
// a skinned window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/engine/controls/control_assignment.h"
#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/controls/skin_spy.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_manager.h"
#include "skin/engine/forms/skin_messages.h"
#include "skin/engine/skin_data.h"
#include "skin/engine/skin_files.h"
#include "skin/engine/skinned_form_fixture.h"
#include "support/window/message_pump.h"
#include "ui/application.h"
#include "ui/exception.h"
#include "ui/controls/buttons.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/seams/message_box.h"

namespace {

using skin::TSkinControl;
using skin::TSkinControlType;
using X = skin::TSkinControlType;

// Classes of other libraries, as the class-name rows name them.
class TFancyButton : public ui::TButton {
  // Derives from TButton, so when no row names it the built-in chain treats it as a button and the
  // probes record TSkinButton; the row tests use it to show a row overriding that.
  SMS_CLASS(TFancyButton, TButton)
 public:
  using ui::TButton::TButton;
};
// Derives from TGroupBox. The disable-tag test relies on its name: tagged, it hands the tag down
// to its children, while a tagged TPanel does not.
class TRzRadioGroup : public ui::TGroupBox {
  SMS_CLASS(TRzRadioGroup, TGroupBox)
 public:
  using ui::TGroupBox::TGroupBox;
};

// One control skin made by a family.
struct TMade {
  // Name the creator was registered under in TFamilyProbes, not the class of the skin object,
  // which is always TProbe.
  std::string family;
  // The framework control the skin was made for; for raw child windows the tests look at window
  // instead.
  ui::TControl* control;
  // Window handle the set-up carried; the raw-window test checks it against the child it just
  // created.
  HWND window;
  // Whether the assignment asked the skin to repaint the control's colour; true for panels, the
  // group-box row and nested pages, false for the other built-in cases shown.
  bool changeColor;
  int kind;
  // Empty unless a row asks for it, as the pngbitbtn row does with L"PngImage".
  std::wstring glyphProperty;
};

// The object every probe creator builds through StandardCreator, and the one the OnSkinControl
// handler builds by hand, so each skin the tests see is a real TSkinControl that can be listed on
// a form skin.
class TProbe : public TSkinControl {
  SMS_CLASS(TProbe, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
};

// Every family the assignment asks for, answered by a probe that is set up
// like a real one and records what was asked.
class TFamilyProbes {
 public:
  // Replaces the creator of each name in kFamilies with one that records the request and then
  // builds a TProbe, keeping whatever RegisterControlFamily returns so the destructor can put it
  // back.
  TFamilyProbes() {
    for (const char* name : kFamilies) {
      const std::string family = name;
      // family is captured by value because the loop's string is gone once the constructor
      // returns; this is captured so each call appends to made, which is why the old creators must
      // be restored before the probes go away.
      previous_[family] = skin::RegisterControlFamily(family, [this, family](const skin::TFamilySetUp& s) {
        made.push_back({family, s.Control, s.Window, s.ChangeColor, s.Kind, s.GlyphProperty});
        return skin::StandardCreator<TProbe>()(s);
      });
    }
  }
  // Puts back every creator saved in previous_; it runs when the fixture is destroyed, after
  // TearDown has already freed the form skin and the form.
  ~TFamilyProbes() {
    for (auto& [name, creator] : previous_) skin::RegisterControlFamily(name, creator);
  }
  // Family names of every recorded skin in the order they were made, whatever the control; the
  // raw-window test uses it because those skins have no framework control to filter by.
  std::vector<std::string> Families() const {
    std::vector<std::string> names;
    for (const TMade& m : made) names.push_back(m.family);
    return names;
  }
  // Empty means the control got no skin; two entries would mean it was skinned twice, which the
  // form-walk test rules out.
  std::vector<std::string> FamiliesOf(const ui::TControl* c) const {
    std::vector<std::string> names;
    for (const TMade& m : made)
      if (m.control == c) names.push_back(m.family);
    return names;
  }
  std::vector<TMade> made;

 private:
  // Only these names are intercepted, so a family asked for outside this list would leave no trace
  // in made.
  static constexpr const char* kFamilies[] = {
      "TSkinButton", "TSkinBitButton", "TSkinSpeedButton", "TSkinMenuButton", "TSkinCheckBox",
      "TSkinRadioButton", "TSkinObjImage", "TSkinGroupBox", "TSkinBox", "TSkinBoxH", "TSkinTab",
      "TSkinTab31", "TSkinTabSheet", "TSkinTabBtn", "TSkinAdvPage", "TSkinComBox", "TSkinEdit",
      "TSkinDateTime", "TSkinScrollbar", "TSkinListView", "TSkinStatusBar", "TSkinProgress",
      "TSkinUpDown", "TSkinMP", "TSkinTrackBar", "TSkinSizer"};
  // Creator each family had before the probes replaced it, keyed by family name.
  std::map<std::string, skin::TFamilyCreator> previous_;
};

using Names = std::vector<std::string>;

// Skins a plain form directly with a TSkinForm built on its handle, without the manager, so each
// test drives TControlAssignment by hand and reads the result from probes_ and the form skin's
// list.
class ControlAssignmentTest : public skin_test::TSkinTest {
 protected:
  void SetUp() override {
    TSkinTest::SetUp();
    // Loads the first shipped skin, then clears its Skin3rd rows so only the built-in chain
    // decides unless a test calls Rows.
    ASSERT_NO_FATAL_FAILURE(LoadSkinPath(files_.Shipped(0)));
    data_->SetSkin3rd(base::text::TStringList());
    // Created without an owner, so TearDown deletes it itself.
    form_ = ui::CreateForm<ui::TForm>(nullptr);
    form_->SetBounds(40, 40, 420, 300);
    // Asking for Handle() makes the form's window, which the form skin is built on.
    formSkin_ = std::make_unique<skin::TSkinForm>(nullptr, form_->Handle());
  }
  void TearDown() override {
    // The form skin is released before the form it wraps is deleted, and both before the base
    // fixture tears down the skin data.
    formSkin_.reset();
    delete form_;
    TSkinTest::TearDown();
  }
  // A new TControlAssignment on each call; what persists between calls is the form skin's list,
  // which is why two separate walks can still be checked for double skinning.
  skin::TControlAssignment Assignment() { return skin::TControlAssignment(*formSkin_, *data_); }
  // Replaces the whole Skin3rd list with these rows, in order, since the first matching row wins.
  void Rows(std::initializer_list<const char16_t*> rows) {
    base::text::TStringList list;
    for (const char16_t* r : rows) list.Add(r);
    data_->SetSkin3rd(list);
  }
  // Opens every gate and then closes each listed one; an empty list leaves all open, and each case
  // calls it so one case's closed gates never reach the next.
  void Gates(const std::vector<X>& off) {
    data_->SkinControls = skin::kAllSkinControls;
    for (X x : off) data_->SkinControls &= ~skin::Bit(x);
  }
  // Owned by form_, parented to the given control or to form_, with fixed bounds; the tests delete
  // what they make once checked.
  template <class T>
  T* Child(ui::TWinControl* parent = nullptr) {
    auto* c = new T(form_);
    c->SetParent(parent ? parent : form_);
    c->SetBounds(10, 10, 100, 30);
    return c;
  }
  static skin::TSkinManage* Manager() { return skin::TSkinManage::Instance(); }

  skin_test::TSkinFiles files_;
  ui::TForm* form_ = nullptr;
  std::unique_ptr<skin::TSkinForm> formSkin_;
  // Declared last, so it is constructed after the form skin and destroyed before any other member.
  TFamilyProbes probes_;
};

TEST_F(ControlAssignmentTest, ClassNameRowsDecideBeforeTheBuiltInChain) {
  // Sixty characters; its first fifty are "checkbox" and forty-two x's, which is no known kind, so
  // like "wobble" it stops the chain instead of being read as checkbox.
  const std::string longKind = "checkbox" + std::string(52, 'x');
  struct Case {
    const char* what;
    std::vector<std::u16string> rows;
    std::vector<X> gatesOff;
    Names expected;
  } cases[] = {
      {"a matching row", {u"TFancyButton=checkbox"}, {}, {"TSkinCheckBox"}},
      {"case ignored on both sides", {u"tFANCYbutton=CheckBox"}, {}, {"TSkinCheckBox"}},
      {"the first matching row wins", {u"TFancyButton=radiobutton", u"TFancyButton=checkbox"}, {}, {"TSkinRadioButton"}},
      {"a longer class name is another class", {u"TFancyButtonEx=checkbox"}, {}, {"TSkinButton"}},
      {"a shorter class name is another class", {u"TFancy=checkbox"}, {}, {"TSkinButton"}},
      {"an unknown kind stops the chain", {u"TFancyButton=wobble"}, {}, {}},
      {"a closed gate stops the chain", {u"TFancyButton=checkbox"}, {X::xcCheckBox}, {}},
      {"nil leaves it alone", {u"TFancyButton=nil"}, {}, {}},
      {"an empty kind is no match", {u"TFancyButton="}, {}, {"TSkinButton"}},
      {"a kind is compared on its first fifty characters",
       {std::u16string(u"TFancyButton=") + std::u16string(longKind.begin(), longKind.end())}, {}, {}},
      {"bitbtn needs only the button gate", {u"TFancyButton=bitbtn"}, {X::xcBitBtn}, {"TSkinBitButton"}},
      {"bitbtn closed by the button gate", {u"TFancyButton=bitbtn"}, {X::xcButton}, {}},
  };
  // Each case sets its own rows and gates, clears the record and skins a fresh button, then
  // deletes it so cases do not see each other's skins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base::text::TStringList rows;
    for (const std::u16string& r : c.rows) rows.Add(r);
    data_->SetSkin3rd(rows);
    Gates(c.gatesOff);
    probes_.made.clear();
    auto* button = Child<TFancyButton>();
    // An empty expected list means either an unknown kind, a closed gate or nil ended the search
    // with no skin, while an empty kind or a class name of another length lets the built-in chain
    // give TSkinButton.
    Assignment().SkinVCLControl(button, form_);
    EXPECT_EQ(probes_.FamiliesOf(button), c.expected);
    delete button;
  }
}

TEST_F(ControlAssignmentTest, ThePngRowGivesABitButtonWithItsGlyphProperty) {
  Rows({u"TFancyButton=pngbitbtn"});
  auto* button = Child<TFancyButton>();
  Assignment().SkinVCLControl(button, form_);
  // Exactly one skin, so the row alone decided and the chain added nothing.
  ASSERT_EQ(probes_.made.size(), 1u);
  EXPECT_EQ(probes_.made[0].family, "TSkinBitButton");
  EXPECT_EQ(probes_.made[0].glyphProperty, L"PngImage");
}

// A bit button with its own gate closed gets nothing rather than falling back to a plain button,
// and a group box is gated by the panel gate here, not by the group-box gate.
TEST_F(ControlAssignmentTest, TheBuiltInChainAndItsGates) {
  struct Case {
    const char* what;
    std::function<ui::TControl*()> make;
    std::vector<X> gatesOff;
    Names expected;
    bool changeColor;
  } cases[] = {
      {"button", [&] { return Child<ui::TButton>(); }, {}, {"TSkinButton"}, false},
      {"button, gate closed", [&] { return Child<ui::TButton>(); }, {X::xcButton}, {}, false},
      {"bit button", [&] { return Child<ui::TBitBtn>(); }, {}, {"TSkinBitButton"}, false},
      {"bit button without its gate is not taken for a button",
       [&] { return Child<ui::TBitBtn>(); }, {X::xcBitBtn}, {}, false},
      {"check box", [&] { return Child<ui::TCheckBox>(); }, {}, {"TSkinCheckBox"}, false},
      {"radio button", [&] { return Child<ui::TRadioButton>(); }, {}, {"TSkinRadioButton"}, false},
      {"group box under the panel gate", [&] { return Child<ui::TGroupBox>(); }, {X::xcGroupBox},
       {"TSkinGroupBox"}, false},
      {"group box, panel gate closed", [&] { return Child<ui::TGroupBox>(); }, {X::xcPanel}, {}, false},
      {"panel", [&] { return Child<ui::TPanel>(); }, {}, {"TSkinBox"}, true},
      {"edit", [&] { return Child<ui::TEdit>(); }, {}, {"TSkinEdit"}, false},
      {"memo", [&] { return Child<ui::TMemo>(); }, {}, {"TSkinScrollbar"}, false},
      {"combo box", [&] { return Child<ui::TComboBox>(); }, {}, {"TSkinComBox"}, false},
      {"progress bar", [&] { return Child<ui::TProgressBar>(); }, {}, {"TSkinProgress"}, false},
      {"label: nothing", [&] { return Child<ui::TLabel>(); }, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gates(c.gatesOff);
    probes_.made.clear();
    ui::TControl* control = c.make();
    Assignment().SkinVCLControl(control, form_);
    EXPECT_EQ(probes_.FamiliesOf(control), c.expected);
    // made holds only this case's skins after the clear, so made[0] is the control's one skin;
    // cases that expect nothing have no colour to check.
    if (!probes_.made.empty()) {
      EXPECT_EQ(probes_.made[0].changeColor, c.changeColor);
    }
    delete control;
  }
}

TEST_F(ControlAssignmentTest, TheGroupBoxRowIsGatedByGroupBoxNotPanel) {
  Rows({u"TGroupBox=groupbox"});
  for (bool groupBoxGate : {true, false}) {
    SCOPED_TRACE(groupBoxGate ? "group box gate open" : "group box gate closed");
    // The open case closes the panel gate, showing the panel gate does not govern the row; the
    // closed case closes only the group-box gate.
    Gates(groupBoxGate ? std::vector<X>{X::xcPanel} : std::vector<X>{X::xcGroupBox});
    probes_.made.clear();
    auto* box = Child<ui::TGroupBox>();
    Assignment().SkinVCLControl(box, form_);
    EXPECT_EQ(probes_.FamiliesOf(box), groupBoxGate ? Names{"TSkinGroupBox"} : Names{});
    if (groupBoxGate) {
      ASSERT_FALSE(probes_.made.empty());
      // Unlike the built-in group-box case, the row's skin is asked to change colour.
      EXPECT_TRUE(probes_.made[0].changeColor);
    }
    delete box;
  }
}

TEST_F(ControlAssignmentTest, AGroupCarryingTheDisableTagPassesItToItsChildren) {
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "group tagged" : "group not tagged");
    auto* group = Child<TRzRadioGroup>();
    auto* a = Child<ui::TRadioButton>(group);
    auto* b = Child<ui::TCheckBox>(group);
    // A nonzero tag on one child shows the group overwrites it rather than only filling empty
    // tags; b keeps the default 0 when untagged.
    a->Tag = 5;
    if (tagged) group->Tag = data_->DisableTag;
    probes_.made.clear();
    Assignment().SkinVCLControl(group, form_);
    EXPECT_EQ(a->Tag, tagged ? data_->DisableTag : 5);
    EXPECT_EQ(b->Tag, tagged ? data_->DisableTag : 0);
    if (tagged) {
      // A tagged group gets no skin at all, and neither do its children, since nothing was
      // recorded.
      EXPECT_TRUE(probes_.made.empty());
    }
    delete group;
  }
  // A tagged panel of another name keeps its children's tags.
  auto* panel = Child<ui::TPanel>();
  auto* inner = Child<ui::TButton>(panel);
  panel->Tag = data_->DisableTag;
  Assignment().SkinVCLControl(panel, form_);
  EXPECT_EQ(inner->Tag, 0);
  delete panel;
}

TEST_F(ControlAssignmentTest, TheFormWalkNeverSkinsAControlTwice) {
  auto* button = Child<ui::TButton>();
  auto* check = Child<ui::TCheckBox>();
  auto* tagged = Child<ui::TButton>();
  tagged->Tag = data_->DisableTag;
  auto* panel = Child<ui::TPanel>();
  auto* inPanel = Child<ui::TButton>(panel);
  // Asks for the form's handle so its window exists before the walk.
  form_->Handle();
  Assignment().SkinFormControls(form_);
  Assignment().SkinFormControls(form_);
  EXPECT_EQ(probes_.FamiliesOf(button), Names{"TSkinButton"});
  EXPECT_EQ(probes_.FamiliesOf(check), Names{"TSkinCheckBox"});
  EXPECT_EQ(probes_.FamiliesOf(tagged), Names{});
  EXPECT_EQ(probes_.FamiliesOf(panel), Names{"TSkinBox"});
  EXPECT_EQ(probes_.FamiliesOf(inPanel), Names{"TSkinButton"});
  // The panel's children come before the panel.
  ASSERT_GE(probes_.made.size(), 2u);
  // Each holds the last index where its control appears; both default to 0.
  std::size_t panelAt = 0, innerAt = 0;
  for (std::size_t i = 0; i < probes_.made.size(); ++i) {
    if (probes_.made[i].control == panel) panelAt = i;
    if (probes_.made[i].control == inPanel) innerAt = i;
  }
  EXPECT_LT(innerAt, panelAt);
  // Four skins: button, check, panel and the panel's button; the tagged button adds none and the
  // second walk adds none.
  EXPECT_EQ(formSkin_->SkinControlList().size(), 4u);
}

TEST_F(ControlAssignmentTest, OnSkinControlMayHandTheSkinItMade) {
  std::vector<std::wstring> asked;
  // Called with the control's class name in upper case; setting made to a skin takes the control
  // out of the chain, leaving made alone lets the chain continue.
  data_->OnSkinControl = [&asked](base::TComponent*, skin::TSkinData*, ui::TControl*, ui::TControl* control,
                                  const std::wstring& cls, base::TComponent*& made) {
    asked.push_back(cls);
    if (cls == L"TCHECKBOX") {
      // Built directly rather than through a family, so the probes record nothing for the check
      // box.
      auto* own = new TProbe(control);
      own->ChangeColor = true;
      made = own;
    }
  };
  auto* check = Child<ui::TCheckBox>();
  auto* button = Child<ui::TButton>();
  Assignment().SkinVCLControl(check, form_);
  Assignment().SkinVCLControl(button, form_);
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"TCHECKBOX", L"TBUTTON"}));
  // The handler's skin is set up with its own ChangeColor; the chain does
  // not run for that control.
  EXPECT_EQ(probes_.FamiliesOf(check), Names{});
  EXPECT_EQ(probes_.FamiliesOf(button), Names{"TSkinButton"});
  ASSERT_EQ(formSkin_->SkinControlList().size(), 2u);
  // The check box was skinned first, so the handler's skin sits first in the list.
  TSkinControl* own = formSkin_->SkinControlList()[0];
  EXPECT_EQ(own->Control, check);
  EXPECT_TRUE(own->Initialized);
  // Its ChangeColor made the check box take the skin's ButtonFace colour.
  EXPECT_EQ(ui::ColorToRGB(check->Color()), data_->Colours().ButtonFace);
}

TEST_F(ControlAssignmentTest, RawChildWindowsByClassAndStyle) {
  struct Case {
    const wchar_t* cls;
    DWORD style;
    Names expected;
  } cases[] = {
      {L"Button", BS_PUSHBUTTON, {"TSkinButton"}},
      {L"Button", BS_DEFPUSHBUTTON, {"TSkinButton"}},
      {L"Button", BS_CHECKBOX, {"TSkinCheckBox"}},
      {L"Button", BS_AUTOCHECKBOX, {"TSkinCheckBox"}},
      {L"Button", BS_3STATE, {"TSkinCheckBox"}},
      {L"Button", BS_AUTO3STATE, {"TSkinCheckBox"}},
      {L"Button", BS_RADIOBUTTON, {"TSkinRadioButton"}},
      {L"Button", BS_AUTORADIOBUTTON, {"TSkinRadioButton"}},
      {L"Button", BS_GROUPBOX, {}},
      {L"Button", BS_OWNERDRAW, {}},
      {L"Button", BS_PUSHBUTTON | BS_BITMAP, {}},
      {L"ComboBox", CBS_DROPDOWNLIST, {"TSkinComBox"}},
      {L"ComboBox", CBS_SIMPLE, {}},
      {L"Edit", 0, {"TSkinEdit"}},
      {L"ScrollBar", SBS_SIZEGRIP, {"TSkinSizer"}},
      {L"ScrollBar", WS_TABSTOP, {}},
      {L"SysTreeView32", 0, {}},
      {L"Static", 0, {}},
  };
  // A popup window with no framework form behind it; rawForm wraps only the handle, so
  // SkinChildWindows must go by window class and style.
  const HWND parent = CreateWindowExW(0, L"Static", L"parent", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  skin::TSkinForm rawForm(nullptr, parent);
  skin::TControlAssignment assignment(rawForm, *data_);
  // Each case makes one child, skins it, tries again to show it is already listed, then destroys
  // it and sweeps so the list is empty before the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ui::Utf8FromWide(c.cls) << " style " << c.style);
    probes_.made.clear();
    const HWND child = CreateWindowExW(0, c.cls, L"c", WS_CHILD | c.style, 0, 0, 80, 20, parent, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    assignment.SkinChildWindows(parent);
    EXPECT_EQ(probes_.Families(), c.expected);
    // Every skin recorded belongs to this child; cases that expect nothing skip the loop.
    for (const TMade& m : probes_.made) EXPECT_EQ(m.window, child);
    // A listed window is not skinned again.
    probes_.made.clear();
    assignment.SkinChildWindows(parent);
    EXPECT_TRUE(probes_.made.empty());
    DestroyWindow(child);
    // Drops list entries whose windows are gone, after which the list must be empty again.
    rawForm.SweepControls();
    EXPECT_TRUE(rawForm.SkinControlList().empty());
  }
  DestroyWindow(parent);
}

TEST_F(ControlAssignmentTest, PopupMenusGetTheSkinPainterAndLoseItWhenUnhooked) {
  auto* popup = new ui::TPopupMenu(form_);
  auto* item = new ui::TMenuItem(form_);
  item->SetCaption(L"复制");
  auto* sub = new ui::TMenuItem(form_);
  sub->SetCaption(L"全部");
  item->Add(sub);
  popup->Items()->Add(item);
  bool ownMeasure = false;
  // The application's own measurer on the sub-item, which hooking must keep reachable.
  sub->OnMeasureItem = [&ownMeasure](base::TComponent*, ui::TCanvas&, int&, int&) { ownMeasure = true; };
  auto* tagged = new ui::TPopupMenu(form_);
  tagged->Tag = data_->DisableTag;
  auto* taggedItem = new ui::TMenuItem(form_);
  tagged->Items()->Add(taggedItem);

  Assignment().SkinPopupMenus(form_, true);
  EXPECT_TRUE(popup->OwnerDraw());
  EXPECT_TRUE(item->OnDrawItem);
  EXPECT_TRUE(sub->OnDrawItem);
  EXPECT_TRUE(item->OnMeasureItem);
  int w = 0, h = 0;
  ui::TCanvas canvas;
  // Calls whatever handler the sub-item now carries; it must still end in the application's
  // measurer.
  sub->OnMeasureItem(sub, canvas, w, h);
  EXPECT_TRUE(ownMeasure) << "the application's own measurer stays";
  // A menu carrying the disable tag is left as it was, items included.
  EXPECT_FALSE(tagged->OwnerDraw());
  EXPECT_FALSE(taggedItem->OnDrawItem);

  // Unhooking turns owner drawing off and clears the handlers the hook installed.
  Assignment().SkinPopupMenus(form_, false);
  EXPECT_FALSE(popup->OwnerDraw());
  EXPECT_FALSE(item->OnDrawItem);
  EXPECT_FALSE(item->OnMeasureItem);
  EXPECT_FALSE(sub->OnDrawItem);
}

// The same with the program's skin manager: windows skinned at their start,
// size grips made afterwards, and forms placed in a skinned window.
class ManagedAssignmentTest : public ControlAssignmentTest {
 protected:
  // A framework form skinned by the manager and started.
  ui::TForm* SkinnedHost() {
    // Shows the form, adds it to the manager only if the manager has not picked it up already,
    // then pumps messages until its form skin reaches kStateRunning.
    auto* host = ui::CreateForm<ui::TForm>(nullptr);
    host->SetBounds(60, 60, 500, 360);
    host->SetCaption(L"主窗口");
    host->Show();
    if (!Manager()->FindForm(host->Handle())) {
      EXPECT_TRUE(Manager()->AddForm(host->Handle()));
    }
    skin::TSkinForm* f = Manager()->FindForm(host->Handle());
    EXPECT_NE(f, nullptr);
    EXPECT_TRUE(testing_window::PumpUntil([&] { return f && f->State() == skin::kStateRunning; }));
    return host;
  }
  // A page like the ones the main window hosts.
  ui::TForm* Page(ui::TWinControl* host) {
    // Borderless, parented and client-aligned inside the host, with one button and one check box,
    // so skinning it yields one box and two control skins.
    auto* page = ui::CreateForm<ui::TForm>(host);
    page->SetBorderStyle(ui::TFormBorderStyle::bsNone);
    page->SetParent(host);
    page->SetAlign(ui::TAlign::alClient);
    auto* ok = new ui::TButton(page);
    ok->SetParent(page);
    ok->SetBounds(10, 10, 80, 26);
    auto* check = new ui::TCheckBox(page);
    check->SetParent(page);
    check->SetBounds(10, 50, 120, 20);
    page->Show();
    return page;
  }
  // First TSkinSpy among the components the page owns, or nullptr when the page has none.
  static skin::TSkinSpy* SpyOf(ui::TCustomForm* page) {
    for (int i = 0; i < page->ComponentCount(); ++i)
      if (auto* s = base::As<skin::TSkinSpy>(page->Components(i))) return s;
    return nullptr;
  }
};

TEST_F(ManagedAssignmentTest, AFormsControlsAreSkinnedWhenItsSkinStarts) {
  auto* host = ui::CreateForm<ui::TForm>(nullptr);
  auto* button = new ui::TButton(host);
  button->SetParent(host);
  host->SetBounds(60, 60, 300, 200);
  host->Show();
  if (!Manager()->FindForm(host->Handle())) {
    ASSERT_TRUE(Manager()->AddForm(host->Handle()));
  }
  // Skinning happens as the form skin starts, so messages are pumped until the button's skin
  // appears.
  ASSERT_TRUE(testing_window::PumpUntil([&] { return !probes_.FamiliesOf(button).empty(); }));
  EXPECT_EQ(probes_.FamiliesOf(button), Names{"TSkinButton"});
  // The skinned button answers WM_SKINQUERY with 1.
  EXPECT_EQ(SendMessageW(button->Handle(), skin::WM_SKINQUERY, 0, 0), 1);
  delete host;
}

TEST_F(ManagedAssignmentTest, ASizeGripMadeLaterIsSkinnedByItsParentsFormSkin) {
  ui::TForm* host = SkinnedHost();
  probes_.made.clear();
  const HWND grip = CreateWindowExW(0, L"ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 0, 0, 16, 16,
                                    host->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(grip, nullptr);
  // Checked straight after CreateWindowExW with no pumping, so the grip is skinned while it is
  // being created.
  ASSERT_EQ(probes_.made.size(), 1u);
  EXPECT_EQ(probes_.made[0].family, "TSkinSizer");
  EXPECT_EQ(probes_.made[0].window, grip);
  // A plain scroll bar is not a grip.
  probes_.made.clear();
  const HWND bar = CreateWindowExW(0, L"ScrollBar", nullptr, WS_CHILD | SBS_HORZ, 0, 20, 100, 16, host->Handle(),
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
  EXPECT_TRUE(probes_.made.empty());
  DestroyWindow(bar);
  DestroyWindow(grip);
  delete host;
}

TEST_F(ManagedAssignmentTest, AFormPlacedInASkinnedWindowTakesTheHostsSkin) {
  ui::TForm* host = SkinnedHost();
  skin::TSkinForm* hostSkin = Manager()->FindForm(host->Handle());
  ASSERT_NE(hostSkin, nullptr);
  probes_.made.clear();
  ui::TForm* page = Page(host);
  data_->AddNestedForm(host, page);
  // Count after the first placing, the baseline both the second placing and the skin switch must
  // leave unchanged.
  const std::size_t listed = hostSkin->SkinControlList().size();
  skin::TSkinSpy* spy = SpyOf(page);
  ASSERT_NE(spy, nullptr);
  // The page's spy points at the host's form skin rather than a form skin of its own.
  EXPECT_EQ(spy->SkinForm, hostSkin);
  Names pageFamilies;
  for (const TMade& m : probes_.made) pageFamilies.push_back(m.family);
  EXPECT_EQ(pageFamilies, (Names{"TSkinBox", "TSkinButton", "TSkinCheckBox"}));
  ASSERT_FALSE(probes_.made.empty());
  // The page itself is skinned first, as a box asked to change colour, before its button and check
  // box.
  EXPECT_EQ(probes_.made[0].control, page);
  EXPECT_TRUE(probes_.made[0].changeColor);
  EXPECT_EQ(ui::ColorToRGB(page->Color()), data_->Colours().ButtonFace);

  // Placed again (the page shown a second time): nothing new.
  probes_.made.clear();
  data_->AddNestedForm(host, page);
  EXPECT_TRUE(probes_.made.empty());
  EXPECT_EQ(hostSkin->SkinControlList().size(), listed);
  EXPECT_EQ(SpyOf(page), spy);

  // A live switch: the page follows the host's new skin.
  const skin::TColor before = data_->Colours().ButtonFace;
  ASSERT_TRUE(data_->SetSkinFile(files_.Shipped(1)));
  ASSERT_NE(data_->Colours().ButtonFace, before);
  // The timer tick carries the new skin to the forms; the pump lets the repaint run.
  Manager()->DoTimer();
  testing_window::PumpFor(100);
  EXPECT_EQ(ui::ColorToRGB(page->Color()), data_->Colours().ButtonFace);
  EXPECT_EQ(hostSkin->SkinControlList().size(), listed);

  // The host's skin goes: the page's skins go with its list.
  hostSkin->Unhook();
  // Unhooking the host empties its list, page skins included, and the page's colour returns to
  // clBtnFace.
  EXPECT_TRUE(hostSkin->SkinControlList().empty());
  EXPECT_EQ(page->Color(), ui::clBtnFace);
  delete host;
}

TEST_F(ManagedAssignmentTest, APageHostedBeforeTheSkinStartsIsSkinnedByTheStart) {
  auto* host = ui::CreateForm<ui::TForm>(nullptr);
  host->SetBounds(60, 60, 500, 360);
  ui::TForm* page = Page(host);
  // Placed while the host has no form skin yet: nothing happens now.
  data_->AddNestedForm(host, page);
  EXPECT_TRUE(probes_.made.empty());
  host->Show();
  if (!Manager()->FindForm(host->Handle())) {
    ASSERT_TRUE(Manager()->AddForm(host->Handle()));
  }
  ASSERT_TRUE(testing_window::PumpUntil([&] { return !probes_.FamiliesOf(page).empty(); }));
  EXPECT_EQ(probes_.FamiliesOf(page), Names{"TSkinBox"});
  Names controls;
  for (const TMade& m : probes_.made)
    if (m.control != page) controls.push_back(m.family);
  // Sorted because only the set of control families is checked here, not the order they were made.
  std::sort(controls.begin(), controls.end());
  EXPECT_EQ(controls, (Names{"TSkinButton", "TSkinCheckBox"}));
  EXPECT_EQ(ui::ColorToRGB(page->Color()), data_->Colours().ButtonFace);
  delete host;
}

TEST_F(ManagedAssignmentTest, NoHostSkinOrNoChildFormDoesNothing) {
  auto* plain = ui::CreateForm<ui::TForm>(nullptr);
  plain->SetBounds(60, 60, 300, 200);
  ui::TForm* page = Page(plain);
  ASSERT_EQ(Manager()->FindForm(plain->Handle()), nullptr);
  probes_.made.clear();
  data_->AddNestedForm(plain, page);
  EXPECT_TRUE(probes_.made.empty());
  EXPECT_EQ(SpyOf(page), nullptr);

  ui::TForm* host = SkinnedHost();
  skin::TSkinForm* hostSkin = Manager()->FindForm(host->Handle());
  const std::size_t listed = hostSkin->SkinControlList().size();
  probes_.made.clear();
  // A null child form records nothing and leaves the host's list unchanged.
  data_->AddNestedForm(host, nullptr);
  EXPECT_TRUE(probes_.made.empty());
  EXPECT_EQ(hostSkin->SkinControlList().size(), listed);
  delete host;
  delete plain;
}

}  // namespace
