/*
 * Checks whether a text already names some node of a tree view.
 */
#include "shared/routines/tree_text.h"

namespace shared {

bool IsTreeTextUnique(const ui::TCustomTreeView& tree, const std::wstring& text) {
  // GetNext steps through every node depth first, so children are checked too; the loop stops at
  // the first equal text.
  for (const ui::TTreeNode* node = tree.Items().GetFirstNode(); node != nullptr; node = node->GetNext()) {
    if (node->Text() == text) return false;
  }
  return true;
}

}  // namespace shared
