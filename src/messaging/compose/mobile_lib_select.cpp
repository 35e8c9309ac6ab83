/*
 * Builds the number-library picker: a read-only tree of the service's groups, a list of sample
 * numbers, a count box and OK/Cancel. BuildTree parses a GetMobileGroups reply into FGroups and
 * mirrors it in the tree. Each node's data holds its group's index plus one, and SelectedGroup
 * maps the selected node back through that data. Clicking a group fetches up to 50 of its numbers
 * from the web interface and lists them masked. OK checks the group and count, then sets GroupId
 * and Count before closing with mrOk.
 */
#include "messaging/compose/mobile_lib_select.h"

#include "base/text/encoding.h"
#include "core/messaging/recipient_store.h"
#include "core/params/params.h"
#include "shared/routines/message_boxes.h"
#include "shared/webinterface/web_interface.h"
#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/graphics/canvas.h"

namespace messaging {

TfrmsmsMobileLibSelect* frmsmsMobileLibSelect = nullptr;

namespace cm = core::messaging;
using base::text::FromWide;
using base::text::ToWide;

TfrmsmsMobileLibSelect::TfrmsmsMobileLibSelect(base::TComponent* owner) : ui::TForm(owner) {
  SetName(L"frmsmsMobileLibSelect");
  SetCaption(L"号码库选择");
  SetBorderStyle(ui::TFormBorderStyle::bsDialog);
  Position = ui::TPosition::poScreenCenter;
  SetBounds(0, 0, 470, 380);
  Label1 = ui::NewChild<ui::TLabel>(this, L"Label1", {8, 8, 200, 16}, L"号码库列表");
  tvMobileLib = ui::NewChild<ui::TTreeView>(this, L"tvMobileLib", {8, 26, 250, 270});
  tvMobileLib->SetReadOnly(true);
  tvMobileLib->OnClick = [this](base::TComponent* s) { tvMobileLibClick(s); };
  Label2 = ui::NewChild<ui::TLabel>(this, L"Label2", {268, 8, 190, 16}, L"号码列表（少量例子）");
  lstMobile = ui::NewChild<ui::TListBox>(this, L"lstMobile", {268, 26, 190, 270});
  Label3 = ui::NewChild<ui::TLabel>(this, L"Label3", {8, 312, 100, 16}, L"选用号码个数：");
  edtSelectCount = ui::NewChild<ui::TEdit>(this, L"edtSelectCount", {108, 308, 100, 21});
  btnOk = ui::NewChild<ui::TButton>(this, L"btnOk", {280, 306, 80, 26}, L"确定");
  btnOk->OnClick = [this](base::TComponent* s) { btnOkClick(s); };
  btnCancel = ui::NewChild<ui::TButton>(this, L"btnCancel", {370, 306, 80, 26}, L"取消");
  btnCancel->ModalResult = ui::mrCancel;
}

TfrmsmsMobileLibSelect::~TfrmsmsMobileLibSelect() {
  if (frmsmsMobileLibSelect == this) frmsmsMobileLibSelect = nullptr;
}

void TfrmsmsMobileLibSelect::BuildTree(const std::vector<std::wstring>& reply) {
  std::vector<std::u16string> texts;
  for (const std::wstring& e : reply) texts.push_back(FromWide(e));
  tvMobileLib->Items().Clear();
  FGroups = cm::ParseMobileLibGroups(texts);
  // nodes[i] holds the tree node made for FGroups[i]. A group whose ParentIndex names an entry not
  // yet built finds nullptr there and is added at the root.
  std::vector<ui::TTreeNode*> nodes(FGroups.size(), nullptr);
  for (std::size_t i = 0; i < FGroups.size(); ++i) {
    const cm::TMobileLibGroup& g = FGroups[i];
    ui::TTreeNode* parent = g.ParentIndex >= 0 ? nodes[static_cast<std::size_t>(g.ParentIndex)] : nullptr;
    ui::TTreeNode* node =
        tvMobileLib->Items().AddChildObject(parent, ToWide(g.NodeText()), static_cast<std::intptr_t>(i + 1));
    node->SetImageIndex(1);
    node->SetSelectedIndex(0);
    nodes[i] = node;
  }
}

const cm::TMobileLibGroup* TfrmsmsMobileLibSelect::SelectedGroup() const {
  const ui::TTreeNode* node = tvMobileLib->Selected();
  // No selection, data of 0 or below, or data past FGroups' size gives no group.
  if (!node || node->Data <= 0 || static_cast<std::size_t>(node->Data) > FGroups.size()) return nullptr;
  return &FGroups[static_cast<std::size_t>(node->Data - 1)];
}

void TfrmsmsMobileLibSelect::tvMobileLibClick(base::TComponent*) {
  const cm::TMobileLibGroup* group = SelectedGroup();
  // A group with no numbers, or no web interface, leaves the sample list as it was.
  if (!group || group->MobileCount == 0 || !shared::gWebInterFace) return;
  ui::TCursorScope hourglass;
  const auto reply = shared::gWebInterFace->GetMobiles(ToWide(core::gParam.LoginID), ToWide(core::gParam.AccountPwd),
                                                     ToWide(group->GroupID), 50);
  std::vector<std::u16string> texts;
  for (const std::wstring& e : reply) texts.push_back(FromWide(e));
  const std::vector<std::u16string> numbers = cm::ParseLibraryMobiles(texts);
  // An empty reply also leaves the previous group's samples showing.
  if (numbers.empty()) return;
  lstMobile->Clear();
  for (const std::u16string& n : numbers) lstMobile->Add(ToWide(cm::MaskedText(n)));
}

void TfrmsmsMobileLibSelect::btnOkClick(base::TComponent*) {
  const cm::TMobileLibGroup* group = SelectedGroup();
  // CheckLibrarySelection gets the group even when it is null. Only when it returns no warning is
  // the group dereferenced below.
  if (const auto warning = cm::CheckLibrarySelection(group, FromWide(edtSelectCount->Text()))) {
    shared::ShowWarning(ToWide(*warning));
    return;
  }
  GroupId = ToWide(group->GroupID);
  // The count text is parsed again here, after the check has accepted it.
  Count = shared::TwebInterFace::StrToIntSafe(edtSelectCount->Text());
  ModalResult = ui::mrOk;
}

}  // namespace messaging
