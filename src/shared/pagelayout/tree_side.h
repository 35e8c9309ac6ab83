// The left side of a page that lists its groups in a tree: a 190-pixel panel
// with the tree filling it above a strip of two buttons (add, delete), and
// the main panel filling the rest of the form.
#pragma once

#include <string>

#include "ui/controls/ext_ctrls.h"
#include "ui/controls/std_ctrls.h"
#include "ui/controls/tree_view.h"

namespace shared {

struct TTreeSideNames {
  std::wstring ButtonPanel;  // the strip under the tree
  std::wstring Tree;
  std::wstring AddCaption;     // btnAddGroup
  std::wstring DeleteCaption;  // btnDeletegroup
};

struct TTreeSide {
  ui::TPanel* Left;
  ui::TPanel* Buttons;
  ui::TButton* Add;
  ui::TButton* Delete;
  ui::TTreeView* Tree;
  ui::TPanel* Main;
};

// Makes pnlLeft, the button strip, btnAddGroup, btnDeletegroup and the tree,
// then pnlMain, all in `form` and owned by it.
TTreeSide NewTreeSide(ui::TWinControl* form, const TTreeSideNames& names);

}  // namespace shared
