/*
 * Chooses and creates a skin for each control of a form, or for each raw child window, and hooks
 * menu items to the skin's painters. SkinFormControls is the entry point: it sweeps the form's
 * skin list, skins the owned components and popup menus, then visits the tab-order windows not yet
 * reached. SkinVCLControl dispatches each control by its class name and ancestry, first through
 * the user callback and then through the third-party name table read by Skin3rdControl.
 * SkinNativeWindow does the same for windows that have no control object, going by window class
 * and style bits. Each creation goes through Create, and every case is gated by one bit of the
 * skin data's SkinControls.
 */
#include "skin/engine/controls/control_assignment.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "skin/engine/controls/control_families.h"
#include "skin/engine/controls/menu_item_painters.h"
#include "skin/engine/controls/skin_control.h"
#include "skin/engine/controls/toolbar_painters.h"
#include "skin/engine/forms/skin_form.h"
#include "skin/engine/forms/skin_messages.h"
#include "ui/controls/tool_bar.h"
#include "ui/exception.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/win_control.h"

namespace skin {

namespace {

using X = TSkinControlType;

// Each character is lowered on its own with towlower, so class names and table rows compare
// without regard to case.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Upper-cases the class names so they can be compared with the upper-case literals in
// SkinVCLControl, e.g. "TPanel" becomes "TPANEL".
std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// Widens the narrow class name one char at a time, so only plain ASCII names come through
// unchanged.
std::wstring ClassNameOf(const base::TComponent* c) {
  const std::string_view name = c->ClassName();
  return std::wstring(name.begin(), name.end());
}

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Null for controls that are not windowed, and callers test for that before using a handle.
ui::TWinControl* Windowed(ui::TControl* c) { return base::As<ui::TWinControl>(c); }

// The buffer takes 100 characters plus the terminator, so a longer class name is cut short. The
// lower-cased result matches the lower-case literals in SkinNativeWindow.
std::wstring WindowClass(HWND window) {
  wchar_t name[101] = {};
  GetClassNameW(window, name, 100);
  return Lower(name);
}

// Every item below `item`, depth first.
template <class F>
void EachItem(ui::TMenuItem* item, F&& f) {
  // Depth first: each child goes to f before its own children. The starting item itself is never
  // passed, so callers that want it call f on it first, as HookMenuItems does.
  for (int i = 0; i < item->Count(); ++i) {
    ui::TMenuItem* child = item->Items(i);
    f(child);
    EachItem(child, f);
  }
}

}  // namespace

// Each skin member is one bit of SkinControls, e.g. member 3 is tested with mask 8. Members must
// stay below 32 for the shift to be defined.
bool TControlAssignment::Gate(int member) const { return (data_.SkinControls & (1u << member)) != 0; }

// Every tab case needs the Tabs element. Without it those controls stay unskinned.
bool TControlAssignment::HasTabElement() const { return data_.Element(TElementSlot::Tabs) != nullptr; }

// Sets the form, skin data and canvas on every call, so callers fill in only the control-specific
// fields. Returns true only when the family name produced a skin.
bool TControlAssignment::Create(const char* name, TFamilySetUp& setUp) {
  setUp.Form = &form_;
  setUp.SkinData = &data_;
  setUp.Canvas = form_.ControlCanvas();
  return CreateControlFamily(name, setUp) != nullptr;
}

// Kind goes to the family unchanged, e.g. TSkinObjImage gets 1 for check boxes, 2 for radio
// buttons and 3 for the cx check boxes.
bool TControlAssignment::Make(const char* name, ui::TControl* control, bool changeColor, int kind) {
  TFamilySetUp s;
  s.Control = control;
  s.ChangeColor = changeColor;
  s.Kind = kind;
  return Create(name, s);
}

// Used for windows without a control object: only the handle is set, and ChangeColor and Kind keep
// their defaults.
bool TControlAssignment::MakeRaw(const char* name, HWND window) {
  TFamilySetUp s;
  s.Window = window;
  return Create(name, s);
}

// Three tests in order: the window answers WM_SKINQUERY with 1, the form already has a skin for
// the handle, or a listed skin holds this control. The last test also covers controls that have no
// handle.
bool TControlAssignment::AlreadySkinned(ui::TControl* control) const {
  if (ui::TWinControl* w = Windowed(control); w && w->HandleAllocated()) {
    if (SendMessageW(w->Handle(), WM_SKINQUERY, 0, 0) == 1) return true;
    if (form_.FindSkinControl(w->Handle())) return true;
  }
  for (TSkinControl* s : form_.SkinControlList())
    if (s->Control == control) return true;
  return false;
}

// Sweeping comes first so that stale skins are gone before the lookups below. The tab-order pass
// then reaches only windowed controls that have a handle, lack the disable tag and have no skin
// yet.
void TControlAssignment::SkinFormControls(ui::TWinControl* form) {
  form_.SweepControls();
  SkinComponents(form);
  std::vector<ui::TWinControl*> list;
  form->GetTabOrderList(list);
  for (ui::TWinControl* c : list) {
    if (!c->HandleAllocated() || c->Tag == data_.DisableTag) continue;
    if (SendMessageW(c->Handle(), WM_SKINQUERY, 0, 0) == 1 || form_.FindSkinControl(c->Handle())) continue;
    SkinVCLControl(c, form);
  }
}

void TControlAssignment::SkinChildren(ui::TWinControl* container) {
  // A copy: skins may add controls of their own.
  std::vector<ui::TControl*> children;
  for (int i = 0; i < container->ControlCount(); ++i) children.push_back(container->Controls(i));
  // Each child goes through the whole dispatch with the container as its parent.
  for (ui::TControl* c : children) SkinVCLControl(c, container);
}

// The controls are collected first, so skins created during the loop cannot shift the component
// indices. Popup menus get painters only when the popup-menu gate is set.
void TControlAssignment::SkinComponents(base::TComponent* component) {
  std::vector<ui::TControl*> controls;
  for (int i = 0; i < component->ComponentCount(); ++i)
    if (auto* c = base::As<ui::TControl>(component->Components(i))) controls.push_back(c);
  for (ui::TControl* c : controls) SkinVCLControl(c, base::As<ui::TControl>(component));
  if (Gate(static_cast<int>(X::xcPopupMenu))) SkinPopupMenus(component, true);
}

// A window's own scroll-bar styles decide first. Without them, descent from a list box, memo or
// tree view class counts as scrollable.
bool TControlAssignment::ScrollCapable(ui::TControl* control) const {
  if (ui::TWinControl* w = Windowed(control); w && w->HandleAllocated()) {
    const LONG_PTR style = GetWindowLongPtrW(w->Handle(), GWL_STYLE);
    if (style & (WS_HSCROLL | WS_VSCROLL)) return true;
  }
  return control->InheritsFrom("TListBox") || control->InheritsFrom("TMemo") ||
         control->InheritsFrom("TCustomListBox") || control->InheritsFrom("TCustomTreeView");
}

// Order of steps: disable tag, parent and already-skinned tests, handle creation, user callback,
// third-party table, then the class cases. The first case that matches wins, and is() also matches
// descendants, so a class tested earlier takes precedence over its base tested later.
void TControlAssignment::SkinVCLControl(ui::TControl* control, ui::TControl* parent) {
  if (!control) return;
  ui::TWinControl* windowed = Windowed(control);
  // A disabled radio or check group passes the disable tag to its direct children, so they are
  // skipped when they come up on their own.
  if (control->Tag == data_.DisableTag) {
    if (windowed && windowed->ControlCount() > 0) {
      const std::wstring lower = Lower(ClassNameOf(control));
      if (Contains(lower, L"radiogroup") || Contains(lower, L"checkgroup"))
        for (int i = 0; i < windowed->ControlCount(); ++i) windowed->Controls(i)->Tag = data_.DisableTag;
    }
    return;
  }
  // Controls with no parent are never skinned.
  if (!control->Parent() || AlreadySkinned(control)) return;
  const std::wstring cls = Upper(ClassNameOf(control));
  if (windowed && !windowed->HandleAllocated()) {
    try {
      windowed->HandleNeeded();
    } catch (const std::exception& e) {
      // The control is still tested; its skin makes the window later.
      LogControlFailure(cls + L": " + ui::ExceptionMessage(e));
    }
  }

  if (data_.OnSkinControl) {
    base::TComponent* made = nullptr;
    // The callback may hand back a skin in made. A skin already in the form's list is taken as set
    // up. Any other skin is initialised here with its own ChangeColor, and a panel then has its
    // children skinned, because the panel case below is never reached.
    data_.OnSkinControl(form_.Form(), &data_, parent, control, cls, made);
    if (auto* s = base::As<TSkinControl>(made)) {
      const auto& listed = form_.SkinControlList();
      if (std::find(listed.begin(), listed.end(), s) != listed.end()) return;
      s->InitControl(&form_, &data_, s->ChangeColor, form_.ControlCanvas());
      if (auto* panel = base::As<ui::TWinControl>(control); panel && control->InheritsFrom("TCustomPanel"))
        SkinChildren(panel);
      return;
    }
  }

  // A matching table row settles the control, even when its kind is "nil". The names below compare
  // in upper case.
  if (Skin3rdControl(cls, control)) return;
  if (cls == L"TDBCOMBOBOXEH" || cls == L"TFRDESIGNERPAGE" || cls == L"TFRPBOX") return;

  // A page control takes the button-tab family unless its Style reads exactly tsTabs. Other tab
  // controls take the plain family with kind 2.
  if (control->InheritsFrom("TCustomTabControl") && Gate(static_cast<int>(X::xcTab)) && HasTabElement()) {
    if (control->InheritsFrom("TPageControl")) {
      if (skin::GetPropAsString(control, "Style") != L"tsTabs")
        Make("TSkinTabBtn", control, false);
      else
        Make("TSkinTab", control, false);
    } else {
      Make("TSkinTab", control, false, 2);
    }
    return;
  }
  // When the form skins its frame, a tool button gets only its menu hooked and no control skin of
  // its own.
  if (auto* toolButton = base::As<ui::TToolButton>(control); toolButton && form_.FrameSkinning()) {
    if (toolButton->MenuItem) HookMenuItems(toolButton->MenuItem, true);
    return;
  }

  auto gate = [this](X member) { return Gate(static_cast<int>(member)); };
  auto tabs = [&] { return gate(X::xcTab) && HasTabElement(); };
  auto is = [control](const char* name) { return control->InheritsFrom(name); };

  if (cls == L"TTABSET") {
    if (tabs()) Make("TSkinTab31", control, false);
  } else if (is("TTabSheet")) {
    if (tabs()) Make("TSkinTabSheet", control, false);
  } else if (cls == L"TTABBEDNOTEBOOK") {
    if (tabs()) Make("TSkinTab", control, false);
  } else if (cls == L"TMVCPANEL") {
    if (windowed) SkinChildren(windowed);
  } else if (is("TCustomCheckBox")) {
    if (gate(X::xcCheckBox)) Make("TSkinCheckBox", control, false);
  } else if (cls == L"TUPDOWN" || cls == L"TSPINBUTTON") {
    if (gate(X::xcSpin)) Make("TSkinUpDown", control, false);
  } else if (cls == L"TMEDIAPLAYER") {
    if (gate(X::xcButton)) Make("TSkinMP", control, false);
  } else if (is("TCustomRadioGroup")) {
    if (gate(X::xcRadioButton)) {
      // Each child of the group gets a radio-button skin before the group gets its frame.
      for (int i = 0; windowed && i < windowed->ControlCount(); ++i)
        Make("TSkinRadioButton", windowed->Controls(i), false);
      Make("TSkinGroupBox", control, true);
    }
  } else if (cls == L"TDBNAVIGATOR") {
    if (gate(X::xcPanel)) {
      Make("TSkinBox", control, true);
      // The navigator's children go through the full dispatch again with it as parent.
      for (int i = 0; windowed && i < windowed->ControlCount(); ++i)
        SkinVCLControl(windowed->Controls(i), control);
    }
  } else if (cls == L"TRZDBCHECKBOX" || cls == L"TRZCHECKBOX") {
    if (gate(X::xcCheckBox)) Make("TSkinObjImage", control, true, 1);
  } else if (cls == L"TRZRADIOBUTTON" || cls == L"TRZDBRADIOBUTTON") {
    if (gate(X::xcRadioButton)) Make("TSkinObjImage", control, true, 2);
  } else if (cls == L"TCXDBCHECKBOX" || cls == L"TCXCHECKBOX") {
    if (gate(X::xcCheckBox)) Make("TSkinObjImage", control, true, 3);
  } else if (is("TCustomGroupBox")) {
    if (gate(X::xcPanel)) {
      if (windowed) SkinChildren(windowed);
      Make("TSkinGroupBox", control, false);
    }
  } else if (is("TRadioButton")) {
    if (gate(X::xcRadioButton)) Make("TSkinRadioButton", control, false);
  } else if (auto* toolBar = base::As<ui::TToolBar>(control)) {
    if (gate(X::xcToolbar)) {
      // Flat is set through the property by name before the painters are attached.
      skin::SetPropByName(toolBar, "Flat", L"True");
      AssignToolbarPainters(*toolBar, &data_, &form_);
      // The bar needs a listed control skin even without a box family: the
      // painters are taken off through it when the skin goes.
      if (!Make("TSkinBox", control, false)) {
        TFamilySetUp s;
        s.Control = control;
        s.Form = &form_;
        s.SkinData = &data_;
        s.Canvas = form_.ControlCanvas();
        StandardCreator<TSkinControl>()(s);
      }
      if (toolBar->Menu()) HookMenuItems(toolBar->Menu(), true);
    }
  } else if (is("TCustomStatusBar")) {
    if (gate(X::xcStatusBar)) Make("TSkinStatusBar", control, false);
  } else if (is("TProgressBar")) {
    if (gate(X::xcProgress)) Make("TSkinProgress", control, false);
  } else if (cls == L"TTNTCOMBOBOX" || is("TCustomComboBox")) {
    if (gate(X::xcCombo)) Make("TSkinComBox", control, false);
  } else if (is("TDateTimePicker")) {
    if (gate(X::xcEdit)) {
      // A time picker or an up-down date picker has no drop-down, so it takes the plain edit skin.
      const bool plainEdit =
          skin::GetPropAsString(control, "Kind") == L"dtkTime" || skin::GetPropAsString(control, "DateMode") == L"dmUpDown";
      Make(plainEdit ? "TSkinEdit" : "TSkinDateTime", control, false);
    }
  } else if (cls == L"TRICHEDIT" || cls == L"TWWDBRICHEDIT" || cls == L"TDXDBMEMO") {
    if (gate(X::xcScrollbar)) Make("TSkinScrollbar", control, false);
  } else if (is("TBitBtn")) {
    if (gate(X::xcBitBtn)) Make("TSkinBitButton", control, false);
  } else if (is("TSpeedButton")) {
    if (gate(X::xcSpeedButton)) Make("TSkinSpeedButton", control, false);
  } else if (is("TCustomPanel")) {
    if (gate(X::xcPanel)) {
      if (windowed) SkinChildren(windowed);
      Make("TSkinBox", control, true);
    }
  } else if (cls == L"TDXTREELIST" || cls == L"TDXDBTREELIST" || cls == L"TDXDBGRID") {
    if (gate(X::xcScrollbar)) Make("TSkinScrollbar", control, false);
  } else if (is("TCustomListView")) {
    if (gate(X::xcScrollbar)) Make("TSkinListView", control, false);
  } else if (is("TScrollBar")) {
    // A scroll-bar control has no window scroll bars of its own, so the
    // scroll-capable test below never takes it: its own family, under the
    // same gate as every other scroll bar.
    if (gate(X::xcScrollbar)) Make("TSkinScControl", control, false);
  } else if (is("TCustomMemo") || is("TCustomGrid") || ScrollCapable(control)) {
    if (gate(X::xcScrollbar)) Make("TSkinScrollbar", control, false);
  } else if (is("TButton")) {
    if (gate(X::xcButton)) Make("TSkinButton", control, false);
  } else if (is("TCustomEdit")) {
    if (gate(X::xcEdit)) Make("TSkinEdit", control, false);
  } else if (cls != L"TDCEDIT" && cls != L"TDCDBEDIT") {
    // Falls through here for every unmatched class except the two DC edits. Only nested forms get
    // a box, and then their own components are skinned.
    if (is("TCustomForm")) {
      Make("TSkinBox", control, true);
      SkinComponents(control);
    }
  } else {
    // The DC edits: one button takes the combo skin, none takes an edit skin on the raw handle,
    // and any other count gets nothing.
    const std::int64_t buttons = skin::GetOrdPropByName(control, "NumButtons");
    if (buttons == 1 && gate(X::xcCombo)) {
      Make("TSkinComBox", control, false);
    } else if (buttons == 0 && gate(X::xcEdit) && windowed) {
      MakeRaw("TSkinEdit", windowed->Handle());
    }
  }
}

bool TControlAssignment::Skin3rdControl(const std::wstring& className, ui::TControl* control) {
  // Rows read "classname=kind" in any case, and the first row that starts with the key wins. E.g.
  // class TCXBUTTON gives the key "tcxbutton="; a row "TcxButton=BitBtn" then gives the kind
  // "bitbtn", cut to at most 50 characters.
  const std::wstring key = Lower(className) + L"=";
  const base::text::TStringList& rows = data_.Skin3rd();
  std::wstring kind;
  bool found = false;
  for (int i = 0; i < rows.Count() && !found; ++i) {
    const std::u16string& raw = rows[i];
    const std::wstring row = Lower(std::wstring(raw.begin(), raw.end()));
    if (row.compare(0, key.size(), key) != 0) continue;
    found = true;
    kind = row.substr(key.size(), 50);
  }
  // A missing row or an empty kind falls back to the built-in cases. From here on the result is
  // true even when the gate is off or the kind is unknown, so such a control stays unskinned.
  if (!found || kind.empty()) return false;
  if (kind == L"nil") return true;

  auto gate = [this](X member) { return Gate(static_cast<int>(member)); };
  ui::TWinControl* windowed = Windowed(control);
  // Children are copied before f runs, so skins added during the walk do not shift the indices.
  auto eachChild = [windowed](auto&& f) {
    if (!windowed) return;
    std::vector<ui::TControl*> children;
    for (int i = 0; i < windowed->ControlCount(); ++i) children.push_back(windowed->Controls(i));
    for (ui::TControl* c : children) f(c);
  };

  if (kind == L"combobox") {
    if (gate(X::xcCombo)) Make("TSkinComBox", control, false);
  } else if (kind == L"edit") {
    if (gate(X::xcEdit) && windowed) {
      RECT w{}, c{};
      GetWindowRect(windowed->Handle(), &w);
      GetClientRect(windowed->Handle(), &c);
      // Only a bordered edit is skinned: e.g. a 100x21 window with a 96x17 client area is skinned,
      // while equal sizes are left alone.
      if (w.right - w.left != c.right - c.left || w.bottom - w.top != c.bottom - c.top)
        Make("TSkinEdit", control, false);
    }
  } else if (kind == L"radiobutton") {
    if (gate(X::xcRadioButton)) Make("TSkinRadioButton", control, false);
  } else if (kind == L"panel") {
    if (gate(X::xcPanel)) {
      skin::SetPropByName(control, "Transparent", L"True");
      Make("TSkinBox", control, true);
    }
  } else if (kind == L"trackbar") {
    if (gate(X::xcButton)) {
      skin::SetPropByName(control, "Transparent", L"True");
      Make("TSkinTrackBar", control, false);
    }
  } else if (kind == L"button") {
    if (gate(X::xcButton)) Make("TSkinButton", control, false);
  } else if (kind == L"datetimepicker") {
    if (gate(X::xcCombo)) Make("TSkinDateTime", control, false);
  } else if (kind == L"mediaplayer") {
    if (gate(X::xcButton)) Make("TSkinMP", control, false);
  } else if (kind == L"bitbtn") {
    if (gate(X::xcButton)) {
      // Only the tcxbutton row can give a drop-down button, and only when its Kind reads
      // cxbkDropDownButton in any case.
      const bool dropDown =
          key == L"tcxbutton=" && Lower(skin::GetPropAsString(control, "Kind")) == L"cxbkdropdownbutton";
      Make(dropDown ? "TSkinMenuButton" : "TSkinBitButton", control, false);
    }
  } else if (kind == L"pngbitbtn") {
    if (gate(X::xcButton)) {
      TFamilySetUp s;
      s.Control = control;
      // This family takes its glyph from the PngImage property and keeps the default ChangeColor.
      s.GlyphProperty = L"PngImage";
      Create("TSkinBitButton", s);
    }
  } else if (kind == L"menubtn") {
    if (gate(X::xcButton)) Make("TSkinMenuButton", control, false);
  } else if (kind == L"speedbutton") {
    if (gate(X::xcSpeedButton)) Make("TSkinSpeedButton", control, false);
  } else if (kind == L"tab") {
    if (gate(X::xcTab) && HasTabElement()) Make("TSkinTab", control, false);
  } else if (kind == L"progress") {
    if (gate(X::xcProgress)) Make("TSkinProgress", control, false);
  } else if (kind == L"scrollbar") {
    if (gate(X::xcScrollbar)) {
      Make("TSkinScrollbar", control, false);
      if (windowed) SkinChildren(windowed);
    }
  } else if (kind == L"singlescrollbar") {
    if (gate(X::xcScrollbar)) {
      TFamilySetUp s;
      s.Control = control;
      // The same scroll-bar family, told to handle a single bar.
      s.SingleBar = true;
      Create("TSkinScrollbar", s);
    }
  } else if (kind == L"embedscrollbar") {
    if (gate(X::xcScrollbar))
      eachChild([this](ui::TControl* c) {
        if (ScrollCapable(c)) Make("TSkinScrollbar", c, false);
      });
  } else if (kind == L"container") {
    if (windowed) SkinChildren(windowed);
  } else if (kind == L"groupbox") {
    if (gate(X::xcGroupBox)) Make("TSkinGroupBox", control, true);
  } else if (kind == L"advpagecontrol") {
    // Pages of this family take kind 4 and change colour.
    if (gate(X::xcTab)) Make("TSkinAdvPage", control, true, 4);
  } else if (kind == L"radiogroup") {
    if (gate(X::xcGroupBox)) {
      if (gate(X::xcRadioButton))
        eachChild([this](ui::TControl* c) {
          // Children whose upper-cased class name contains TRZ take the object-image skin as radio
          // buttons (kind 2); every other child takes the radio-button skin.
          if (Contains(Upper(ClassNameOf(c)), L"TRZ"))
            Make("TSkinObjImage", c, true, 2);
          else
            Make("TSkinRadioButton", c, false);
        });
      Make("TSkinGroupBox", control, true);
    }
  } else if (kind == L"checkgroup") {
    if (gate(X::xcPanel)) {
      // The children's check-box skins hang on the radio-button gate, and the frame has its own
      // group-box gate.
      if (gate(X::xcRadioButton))
        eachChild([this](ui::TControl* c) {
          if (Contains(Upper(ClassNameOf(c)), L"TRZ"))
            Make("TSkinObjImage", c, true, 1);
          else
            Make("TSkinCheckBox", c, false);
        });
      if (gate(X::xcGroupBox)) Make("TSkinGroupBox", control, true);
    }
  } else if (kind == L"checkbox") {
    if (gate(X::xcCheckBox)) Make("TSkinCheckBox", control, false);
  }
  return true;
}

void TControlAssignment::SkinChildWindows(HWND window) {
  std::vector<HWND> children;
  // GetTopWindow and GW_HWNDNEXT walk only the direct children, in z-order. They are listed first
  // because skinning can change the window list.
  for (HWND child = GetTopWindow(window); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) children.push_back(child);
  for (HWND child : children) SkinNativeWindow(child);
}

void TControlAssignment::SkinNativeWindow(HWND window) {
  // Windows that already have a skin are left alone. The rest are sorted by lower-case class name
  // and by style bits.
  if (form_.FindSkinControl(window)) return;
  const std::wstring cls = WindowClass(window);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  auto faceColour = [this](HWND w) {
    if (ui::TWinControl* owner = ui::FindControl(w))
      owner->SetColor(static_cast<ui::TColor>(data_.Colours().ButtonFace));
  };
  if (cls == L"button") {
    // The tests run in this order on the low button-style bits: two patterns are skipped, then
    // check box, then push button, and whatever remains becomes a radio button.
    if ((style & 0xB) == 0xB) return;
    if ((style & 7) == 7 || (style & 0x80)) return;
    if ((style & 3) == 3 || (style & 2) || (style & 5) == 5)
      MakeRaw("TSkinCheckBox", window);
    else if ((style & 9) != 9 && (style & 4) == 0)
      MakeRaw("TSkinButton", window);
    else
      MakeRaw("TSkinRadioButton", window);
  } else if (cls == L"combobox") {
    // Combo windows whose low two style bits equal 1 stay unskinned.
    if ((style & 3) != 1) MakeRaw("TSkinComBox", window);
  } else if (cls == L"comboboxex32") {
    // Only the first child window of the extended combo is skinned.
    if (HWND child = GetWindow(window, GW_CHILD)) MakeRaw("TSkinComBox", child);
  } else if (cls == L"scrollbar") {
    if (!(style & 0x00010000)) MakeRaw("TSkinSizer", window);
  } else if (cls == L"systreeview32") {
  } else if (cls == L"#32770") {
    // Children are skinned before the dialog's own box, and both are skipped when that style bit
    // is set.
    if (!(style & 0x00010000)) {
      SkinChildWindows(window);
      MakeRaw("TSkinBoxH", window);
    }
  } else if (cls == L"tpanel" || cls == L"ttntpanel.unicodeclass" || cls == L"ttntsilentpaintpanel.unicodeclass") {
    // These panels get no skin object; their children are skinned and the owning control's colour
    // becomes the skin's button face.
    SkinChildWindows(window);
    faceColour(window);
  } else if (cls == L"tcheckbox") {
    MakeRaw("TSkinCheckBox", window);
  } else if (cls == L"tcombobox") {
    MakeRaw("TSkinComBox", window);
  } else if (cls == L"tbutton") {
    MakeRaw("TSkinButton", window);
  } else if (cls == L"tprogressbar") {
    MakeRaw("TSkinProgress", window);
  } else if (cls == L"tsilentpaintpanel") {
    faceColour(window);
  } else if (cls == L"systabcontrol32") {
    // Tab windows with that style bit set stay unskinned.
    if (!(style & 0x2000)) MakeRaw("TSkinTab", window);
  } else if (cls == L"edit") {
    MakeRaw("TSkinEdit", window);
  }
}

void TControlAssignment::SkinPopupMenus(base::TComponent* component, bool enable) {
  // Nothing is done on forms of that class name. Nested forms among the owned components are
  // walked recursively.
  if (ui::TWinControl* f = form_.Form(); f && base::SameClassName(f->ClassName(), "TwwRichEditForm")) return;
  const TMenuItemPainters painters = MenuItemPainters(&data_);
  std::vector<base::TComponent*> owned;
  for (int i = 0; i < component->ComponentCount(); ++i) owned.push_back(component->Components(i));
  for (base::TComponent* c : owned) {
    if (base::As<ui::TCustomForm>(c)) {
      SkinPopupMenus(c, enable);
      continue;
    }
    auto* popup = base::As<ui::TPopupMenu>(c);
    if (!popup || !Gate(static_cast<int>(X::xcPopupMenu)) || popup->Tag == data_.DisableTag) continue;
    popup->SetOwnerDraw(enable);
    // Enabling always sets the draw painter but sets the measure painter only where an item has
    // none. Disabling clears both. The menu's root item is not hooked.
    EachItem(popup->Items(), [&](ui::TMenuItem* item) {
      if (enable) {
        item->OnDrawItem = painters.Draw;
        if (!item->OnMeasureItem) item->OnMeasureItem = painters.Measure;
      } else {
        item->OnDrawItem = nullptr;
        item->OnMeasureItem = nullptr;
      }
    });
  }
}

// The bar's top items are never given painters; they are only cleared on disabling. Items below
// them get Draw and MeasureSub only when they have no draw handler yet, so handlers set beforehand
// stay.
void TControlAssignment::HookMainMenus(ui::TCustomForm* form, bool enable) {
  if (!form) return;
  const TMenuItemPainters painters = MenuItemPainters(&data_);
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* menu = base::As<ui::TMainMenu>(form->Components(i));
    if (!menu) continue;
    menu->SetOwnerDraw(enable);
    ui::TMenuItem* bar = menu->Items();
    for (int top = 0; top < bar->Count(); ++top) {
      ui::TMenuItem* first = bar->Items(top);
      if (!enable) {
        first->OnDrawItem = nullptr;
        first->OnMeasureItem = nullptr;
      }
      // The bar's own items are the menu line's to paint.
      EachItem(first, [&](ui::TMenuItem* item) {
        if (!enable) {
          item->OnDrawItem = nullptr;
          item->OnMeasureItem = nullptr;
        } else if (!item->OnDrawItem) {
          item->OnDrawItem = painters.Draw;
          item->OnMeasureItem = painters.MeasureSub;
        }
      });
    }
  }
}

// The item and everything below it take Draw and MeasureSub. Disabling clears only the draw
// handler, so the measure handler stays in place.
void TControlAssignment::HookMenuItems(ui::TMenuItem* item, bool enable) {
  if (!item) return;
  const TMenuItemPainters painters = MenuItemPainters(&data_);
  auto hook = [&](ui::TMenuItem* i) {
    if (enable) {
      i->OnDrawItem = painters.Draw;
      i->OnMeasureItem = painters.MeasureSub;
    } else {
      i->OnDrawItem = nullptr;
    }
  };
  hook(item);
  EachItem(item, hook);
}

}  // namespace skin
