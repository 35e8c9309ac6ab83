// A gallery form with one of each control, laid out by Align, shown on the
// test display and saved as gallery.bmp in the test's working directory so a
// person can look at it.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "ui/application.h"
#include "ui/controls/buttons.h"
#include "ui/controls/date_time_picker.h"
#include "ui/controls/ext_ctrls.h"
#include "ui/controls/list_view.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/splitter.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tree_view.h"
#include "ui/controls/up_down.h"
#include "ui/controls/std_ctrls.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/seams/message_box.h"
#include "support/window/screen.h"

namespace ui {
namespace {

using testing_window::SaveWindowBitmap;
using testing_window::ScreenPixel;

// This is a TColor, so the pixel check converts it with ColorToRGB before comparing it with a
// COLORREF read from the screen.
constexpr TColor kSide = 0x00C0E0FF;  // light orange, easy to find on screen

// Every control is created with the form as owner and placed in a parent. Most are docked with
// Align, and the layout is checked only after the form is shown and its messages are pumped.
TEST(Gallery, EveryControlOnOneFormIsShownAndSaved) {
  TMessageBoxScript boxes;
  TApplication app;
  auto* form = app.CreateForm<TForm>();
  form->SetCaption(L"控件一览 Gallery");
  form->SetBounds(20, 20, 760, 700);

  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  file->SetCaption(L"系统");
  menu->Items()->Add(file);
  auto* quit = new TMenuItem(form);
  quit->SetCaption(L"退出");
  file->Add(quit);
  auto* skins = new TMenuItem(form);
  skins->SetCaption(L"皮肤");
  menu->Items()->Add(skins);
  form->SetMenu(menu);

  auto* toolbar = new TToolBar(form);
  toolbar->SetParent(form);
  toolbar->SetButtonWidth(64);
  toolbar->SetButtonHeight(28);
  toolbar->SetShowCaptions(true);
  toolbar->SetFlat(true);
  // A "-" caption turns the button into a divider with no caption. The other three buttons get
  // their text.
  for (const wchar_t* caption : {L"发送短信", L"通讯录", L"-", L"退出"}) {
    auto* b = new TToolButton(form);
    b->SetParent(toolbar);
    if (caption[0] == L'-')
      b->SetStyle(TToolButtonStyle::tbsDivider);
    else
      b->SetCaption(caption);
  }
  // Presses one toolbar button down so the picture shows the down state.
  toolbar->Buttons(1)->SetDown(true);

  auto* status = new TStatusBar(form);
  status->SetParent(form);
  // AddPanel returns the new panel for direct editing. The second panel gets its width there and
  // its text through SetPanelText by index 1.
  status->AddPanel().Text = L"日期";
  status->AddPanel().Width = 200;
  status->SetPanelText(1, L"注册账号:demo");
  status->AddPanel().Text = L"CopyRight";

  auto* side = new TPanel(form);
  side->SetParent(form);
  side->SetWidth(180);
  side->SetAlign(TAlign::alLeft);
  side->SetColor(kSide);
  side->SetBevelOuter(TBevelCut::bvLowered);

  auto* group = new TGroupBox(form);
  group->SetParent(side);
  group->SetCaption(L"分组框");
  group->SetHeight(150);
  group->SetAlign(TAlign::alTop);
  group->SetParentColor(true);
  auto* check = new TCheckBox(form);
  check->SetParent(group);
  check->SetCaption(L"使用签名");
  check->SetBounds(10, 24, 150, 20);
  check->SetChecked(true);
  auto* radio1 = new TRadioButton(form);
  radio1->SetParent(group);
  radio1->SetCaption(L"限制为一条短信");
  radio1->SetBounds(10, 50, 160, 20);
  radio1->SetChecked(true);
  auto* radio2 = new TRadioButton(form);
  radio2->SetParent(group);
  radio2->SetCaption(L"自动拆分");
  radio2->SetBounds(10, 74, 160, 20);
  auto* progress = new TProgressBar(form);
  progress->SetParent(group);
  progress->SetBounds(10, 104, 160, 16);
  // The range goes well past 65535. Reading Position back as 650000 at the end checks that the
  // large value is kept whole.
  progress->SetRange(0, 1000000);
  progress->SetPosition(650000);

  auto* groups = new TCheckListBox(form);
  groups->SetParent(side);
  groups->SetHeight(90);
  groups->SetAlign(TAlign::alBottom);
  // AllowGrayed permits the third state. Item 0 is checked, item 2 is grayed and item 1 is
  // selected.
  groups->AllowGrayed = true;
  for (const wchar_t* g : {L"朋友", L"同事", L"家人", L"客户"}) groups->Add(g);
  groups->SetChecked(0, true);
  groups->SetState(2, TCheckBoxState::cbGrayed);
  groups->SetItemIndex(1);

  auto* list = new TListBox(form);
  list->SetParent(side);
  list->SetAlign(TAlign::alClient);
  list->SetSorted(true);
  for (const wchar_t* n : {L"13900000002", L"13800000001", L"18900000003"}) list->Add(n);
  list->SetItemIndex(0);

  auto* bottom = new TPanel(form);
  bottom->SetParent(form);
  bottom->SetHeight(150);
  bottom->SetAlign(TAlign::alBottom);
  bottom->SetBevelOuter(TBevelCut::bvNone);
  auto* tree = new TTreeView(form);
  tree->SetParent(bottom);
  tree->SetWidth(160);
  tree->SetAlign(TAlign::alLeft);
  TTreeNode* all = tree->Items().Add(nullptr, L"全部联系人");
  tree->Items().AddChild(all, L"朋友");
  tree->Items().AddChild(all, L"同事");
  auto* bar = new TSplitter(form);
  bar->SetParent(bottom);
  bar->SetLeft(200);
  bar->SetWidth(4);
  bar->SetAlign(TAlign::alLeft);
  bar->Beveled = true;
  auto* numbers = new TListBox(form);
  numbers->SetParent(bottom);
  numbers->SetWidth(170);
  numbers->SetAlign(TAlign::alRight);
  numbers->MultiSelect = true;
  numbers->Columns = 2;
  // In virtual style the box asks OnData for the text of each index it shows. For example, index 5
  // gives 13000000005.
  numbers->SetStyle(TListBoxStyle::lbVirtual);
  // The LL literal keeps the sum in 64 bits, because 13000000000 does not fit in an int.
  numbers->OnData = [](TWinControl*, int index, std::wstring& text) { text = std::to_wstring(13000000000LL + index); };
  numbers->SetCount(1000000);
  numbers->SetSelected(1, true);
  numbers->SetSelected(3, true);
  // The report takes the space left between the splitter and the right-docked numbers list.
  auto* report = new TListView(form);
  report->SetParent(bottom);
  report->SetAlign(TAlign::alClient);
  report->SetViewStyle(TViewStyle::vsReport);
  report->SetRowSelect(true);
  report->SetGridLines(true);
  report->AddColumn(L"号码", 120);
  report->AddColumn(L"内容", 200);
  report->AddColumn(L"状态", 80, TAlignment::taCenter);
  report->AddItem(L"13800000001", {L"您好，欢迎使用。", L"成功"});
  report->AddItem(L"13900000002", {L"Second message", L"失败"});

  auto* pages = new TPageControl(form);
  pages->SetParent(form);
  pages->SetAlign(TAlign::alClient);
  pages->SetStyle(TTabStyle::tsFlatButtons);
  auto* sheet1 = new TTabSheet(form);
  sheet1->SetCaption(L"发送短信");
  sheet1->SetPageControl(pages);
  auto* sheet2 = new TTabSheet(form);
  sheet2->SetCaption(L"通讯录");
  sheet2->SetPageControl(pages);

  auto* label = new TLabel(form);
  label->SetParent(sheet1);
  label->SetCaption(L"手工输入：");
  label->SetBounds(10, 12, 80, 17);
  auto* edit = new TEdit(form);
  edit->SetParent(sheet1);
  edit->SetBounds(100, 10, 200, 22);
  edit->SetText(L"13800000000");
  auto* password = new TEdit(form);
  password->SetParent(sheet1);
  password->SetBounds(310, 10, 120, 22);
  password->SetPasswordChar(L'*');
  password->SetText(L"secret");
  auto* combo = new TComboBox(form);
  combo->SetParent(sheet1);
  combo->SetStyle(TComboBoxStyle::csDropDownList);
  combo->SetBounds(100, 40, 100, 22);
  // Hours are padded to two digits, so h = 8 gives "08" and item 8 is that entry.
  for (int h = 0; h < 24; ++h) combo->Add((h < 10 ? L"0" : L"") + std::to_wstring(h));
  combo->SetItemIndex(8);
  auto* memo = new TMemo(form);
  memo->SetParent(sheet1);
  memo->SetBounds(10, 72, 420, 120);
  memo->ScrollBars = TScrollStyle::ssVertical;
  memo->SetText(L"短信内容：您好，欢迎使用。\r\nSecond line of the memo.");
  auto* bevel = new TBevel(form);
  bevel->SetParent(sheet1);
  bevel->SetBounds(10, 200, 420, 4);
  bevel->Shape = TBevelShape::bsTopLine;
  auto* send = new TButton(form);
  send->SetParent(sheet1);
  send->SetCaption(L"发送");
  send->SetBounds(10, 214, 90, 28);
  send->SetDefault(true);
  auto* wrapped = new TLabel(form);
  wrapped->SetParent(sheet1);
  // AutoSize is off so the 320 by 40 bounds hold, and word wrap breaks the caption into lines
  // inside them.
  wrapped->SetAutoSize(false);
  wrapped->SetWordWrap(true);
  wrapped->SetTransparent(true);
  wrapped->SetBounds(110, 214, 320, 40);
  wrapped->SetCaption(L"A transparent, word-wrapped label that runs over more than one line of text.");
  auto* image = new TImage(form);
  image->SetParent(sheet1);
  image->SetBounds(440, 10, 64, 64);
  // The picture is sized before drawing so that its canvas has a 64 by 64 surface. SetPixel then
  // writes to that canvas's device context one pixel at a time.
  image->Picture().SetSize(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      SetPixel(image->Picture().Canvas().Handle(), x, y, RGB(x * 4, y * 4, 128));

  auto* bitBtn = new TBitBtn(form);
  bitBtn->SetParent(sheet1);
  bitBtn->SetBounds(10, 262, 100, 30);
  bitBtn->SetCaption(L"导出格式");
  bitBtn->Glyph().SetSize(16, 16);
  // Pixels where x + y is a multiple of 15 are magenta, and so is all of row 15, including the
  // bottom-left pixel. Everything else is green.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      SetPixel(bitBtn->Glyph().Canvas().Handle(), x, y,
               (x + y) % 15 == 0 || y == 15 ? RGB(255, 0, 255) : RGB(0, 128, 0));
  auto* speed = new TSpeedButton(form);
  speed->SetParent(sheet1);
  speed->SetBounds(118, 262, 60, 30);
  speed->SetCaption(L"全选");
  // Both speed buttons share GroupIndex 1, and only the first is set down.
  speed->SetGroupIndex(1);
  speed->SetDown(true);
  auto* speed2 = new TSpeedButton(form);
  speed2->SetParent(sheet1);
  speed2->SetBounds(180, 262, 60, 30);
  speed2->SetCaption(L"反选");
  speed2->SetGroupIndex(1);
  auto* radios = new TRadioGroup(form);
  radios->SetParent(sheet1);
  radios->SetBounds(250, 256, 290, 44);
  radios->SetCaption(L"号码类型");
  radios->SetColumns(3);
  radios->SetItems({L"移动", L"联通", L"电信"});
  radios->SetItemIndex(0);
  auto* date = new TDateTimePicker(form);
  date->SetParent(sheet1);
  date->SetBounds(10, 306, 130, 22);
  date->SetDateTime(base::text::EncodeDateTime({2009, 5, 17, 14, 30, 0, 0}));
  date->SetShowCheckbox(true);
  auto* time = new TDateTimePicker(form);
  time->SetParent(sheet1);
  time->SetBounds(150, 306, 100, 22);
  time->SetKind(TDateTimeKind::dtkTime);
  time->SetDateTime(base::text::EncodeDateTime({2009, 5, 17, 14, 30, 0, 0}));
  auto* count = new TEdit(form);
  count->SetParent(sheet1);
  count->SetBounds(260, 306, 60, 22);
  auto* spin = new TUpDown(form);
  spin->SetParent(sheet1);
  spin->SetPosition(1);
  spin->SetAssociate(count);
  auto* track = new TTrackBar(form);
  track->SetParent(sheet1);
  track->SetBounds(330, 302, 200, 30);
  track->SetPosition(4);

  // Messages are pumped for about 800 ms so that layout and painting are done before the checks
  // read positions and screen pixels.
  form->Show();
  const DWORD start = GetTickCount();
  // Unsigned DWORD subtraction keeps the elapsed time right even if the tick count wraps during
  // the wait.
  while (GetTickCount() - start < 800) {
    app.ProcessMessages();
    Sleep(10);
  }

  // Layout by Align, checked before the picture is taken.
  EXPECT_EQ(toolbar->Top(), 0);
  // The toolbar spans the whole client width, and the status bar's bottom edge is the client's
  // bottom edge.
  EXPECT_EQ(toolbar->Width(), form->ClientWidth());
  EXPECT_EQ(status->Top() + status->Height(), form->ClientHeight());
  EXPECT_EQ(bottom->Top() + bottom->Height(), status->Top());
  EXPECT_EQ(report->Left(), tree->Width() + bar->Width());
  EXPECT_EQ(side->Left(), 0);
  EXPECT_EQ(pages->Left(), side->Width());
  EXPECT_EQ(pages->Width(), form->ClientWidth() - side->Width());
  // The point is 8 pixels in from the group box's bottom-right client corner. It lies below the
  // progress bar, which ends at y 120 in a box 150 high, so only background shows there.
  EXPECT_EQ(ScreenPixel(group->Handle(), group->ClientWidth() - 8, group->ClientHeight() - 8), ColorToRGB(kSide))
      << "the group box takes its parent's colour";
  // RGB(160, 120, 128) follows from the fill loop at x 40, y 30: 4 * 40, 4 * 30 and 128. The point
  // is given in sheet coordinates, offset by the image's position.
  EXPECT_EQ(ScreenPixel(sheet1->Handle(), image->Left() + 40, image->Top() + 30), RGB(160, 120, 128))
      << "the image is painted by its parent";
  EXPECT_TRUE(sheet1->Visible());
  EXPECT_FALSE(sheet2->Visible());
  EXPECT_EQ(list->Item(0), L"13800000001");
  // The alBottom check list starts exactly where the alClient list ends, so nothing overlaps
  // between them.
  EXPECT_EQ(groups->Top(), list->Top() + list->Height()) << "the check list sits under the list";
  // The right-docked list ends flush with the bottom panel's right client edge.
  EXPECT_EQ(numbers->Left() + numbers->Width(), bottom->ClientWidth());
  EXPECT_EQ(numbers->SelCount(), 2);
  EXPECT_EQ(progress->Position(), 650000);

  // The saved file lets a person look over every control. The size test below only confirms that a
  // real image was written.
  SaveWindowBitmap(form->Handle(), "gallery.bmp");
  // Opening with ios::ate puts the position at the end, so tellg gives the file size. A missing
  // file gives -1 and fails the check.
  std::ifstream saved("gallery.bmp", std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long long>(saved.tellg()), 100000);
}

}  // namespace
}  // namespace ui
