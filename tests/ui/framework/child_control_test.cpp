// NewChild: one call names, places and captions a control built in code.
#include "ui/child_control.h"

#include "framework_fixture.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"

namespace ui::testing {
namespace {

// The five-argument form takes the parent, the name, bounds as {left, top, width, height} and a
// caption. With no owner given, the parent owns the control, which is why the form's FindComponent
// finds it.
TEST_F(FrameworkTest, NewChildNamesPlacesAndCaptionsTheControl) {
  auto* form = CreateForm<TForm>(app.get());
  TButton* ok = NewChild<TButton>(form, L"btnOk", {170, 118, 75, 25}, L"确定");
  EXPECT_EQ(ok->Owner(), form);
  EXPECT_EQ(ok->Parent(), form);
  EXPECT_EQ(ok->Name(), L"btnOk");
  EXPECT_EQ(form->FindComponent(L"btnOk"), ok);
  EXPECT_EQ(ok->Left(), 170);
  EXPECT_EQ(ok->Top(), 118);
  EXPECT_EQ(ok->Width(), 75);
  EXPECT_EQ(ok->Height(), 25);
  EXPECT_EQ(ok->Caption(), L"确定");
  // The checks above read only framework properties. Forcing the handles here shows that the
  // caption and the width also reach the real window.
  form->HandleNeeded();
  wchar_t text[16] = {};
  GetWindowTextW(ok->Handle(), text, 16);
  EXPECT_STREQ(text, L"确定");
  RECT r{};
  GetWindowRect(ok->Handle(), &r);
  EXPECT_EQ(r.right - r.left, 75);
}

TEST_F(FrameworkTest, NewChildInAPanelBelongsToTheOwnerGiven) {
  auto* form = CreateForm<TForm>(app.get());
  auto* panel = NewChild<TPanel>(form, L"pnlTop", {0, 0, 200, 50});
  // A sixth argument sets the owner apart from the parent. The panel holds the edit, but the name
  // is registered with the form, so the panel's FindComponent misses it.
  auto* edit = NewChild<TEdit>(panel, L"edtName", {4, 4, 100, 20}, L"", form);
  EXPECT_EQ(edit->Owner(), form);
  EXPECT_EQ(edit->Parent(), panel);
  EXPECT_EQ(form->FindComponent(L"edtName"), edit);
  EXPECT_EQ(panel->FindComponent(L"edtName"), nullptr);
  EXPECT_EQ(edit->Text(), L"");
  // Without an owner the parent owns it, and an empty name leaves it unnamed.
  auto* label = NewChild<TLabel>(panel, L"", {4, 30, 100, 12}, L"姓名");
  EXPECT_EQ(label->Owner(), panel);
  EXPECT_TRUE(label->Name().empty());
  EXPECT_EQ(label->Caption(), L"姓名");
}

TEST_F(FrameworkTest, NewChildWithoutBoundsKeepsTheDefaultSize) {
  auto* form = CreateForm<TForm>(app.get());
  // This panel has no owner and no bounds, and is used only as the reference for the class's
  // default size.
  TPanel standalone(nullptr);
  auto* top = NewChild<TPanel>(form, L"pnlTop");
  EXPECT_EQ(top->Parent(), form);
  EXPECT_EQ(top->Owner(), form);
  EXPECT_EQ(top->Name(), L"pnlTop");
  EXPECT_EQ(top->Width(), standalone.Width());
  EXPECT_EQ(top->Height(), standalone.Height());
  // The three-argument overload takes the owner right after the name, with no bounds and no
  // caption.
  auto* inner = NewChild<TPanel>(top, L"pnlInner", form);
  EXPECT_EQ(inner->Owner(), form);
  EXPECT_EQ(inner->Parent(), top);
}

}  // namespace
}  // namespace ui::testing
