#include "shared/pagelayout/tree_side.h"

#include "ui/child_control.h"

namespace shared {

TTreeSide NewTreeSide(ui::TWinControl* form, const TTreeSideNames& names) {
  TTreeSide side{};
  side.Left = ui::NewChild<ui::TPanel>(form, L"pnlLeft", form);
  side.Left->SetAlign(ui::TAlign::alLeft);
  side.Left->SetWidth(190);
  side.Left->SetBevelOuter(ui::TBevelCut::bvNone);
  side.Left->SetCaption(L"");
  side.Buttons = ui::NewChild<ui::TPanel>(side.Left, names.ButtonPanel, form);
  side.Buttons->SetAlign(ui::TAlign::alBottom);
  side.Buttons->SetHeight(40);
  side.Buttons->SetBevelOuter(ui::TBevelCut::bvNone);
  side.Buttons->SetCaption(L"");
  side.Add = ui::NewChild<ui::TButton>(side.Buttons, L"btnAddGroup", {6, 6, 84, 28}, names.AddCaption, form);
  side.Delete = ui::NewChild<ui::TButton>(side.Buttons, L"btnDeletegroup", {96, 6, 84, 28}, names.DeleteCaption, form);
  side.Tree = ui::NewChild<ui::TTreeView>(side.Left, names.Tree, form);
  side.Tree->SetAlign(ui::TAlign::alClient);
  side.Tree->SetReadOnly(true);
  side.Tree->SetHideSelection(false);
  // The chosen group stays marked while the grid has the focus.
  side.Tree->SetHighlightSelection(true);
  // The tree is the column's first stop: a picker opens on it, not on the
  // add button under it.
  side.Tree->SetTabOrder(0);

  side.Main = ui::NewChild<ui::TPanel>(form, L"pnlMain", form);
  side.Main->SetAlign(ui::TAlign::alClient);
  side.Main->SetBevelOuter(ui::TBevelCut::bvNone);
  side.Main->SetCaption(L"");
  return side;
}

}  // namespace shared
