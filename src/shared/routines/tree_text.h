// Name checks on tree pages (groups, folders, phrase types).
#pragma once

#include <string>

#include "ui/controls/tree_view.h"

namespace shared {

// False when any node of the tree, at any depth, has exactly `text` as its
// text (letter case counts); true otherwise, also for an empty tree.
bool IsTreeTextUnique(const ui::TCustomTreeView& tree, const std::wstring& text);

}  // namespace shared
