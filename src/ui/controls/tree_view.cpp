/*
 * Keeps a tree of TTreeNode objects and mirrors it into the system tree control while a window
 * exists. The nodes are owned through unique_ptr vectors, with the top level in TTreeNodes and the
 * rest in each node. Each node holds its control item in id_, and each item's lParam points back
 * to its node, so notices and hit tests lead back to nodes. When the window goes, DestroyWnd
 * copies the expansion state into the nodes and clears every id; CreateHandleDone then inserts all
 * nodes again and restores expansion and selection. The selection is kept in selected_ and changes
 * through SelectionChanged, which runs OnChange only for a different node. Clicks the control
 * reports become MouseUp and Click calls, held back while a left press is still inside the
 * control.
 */
#include "ui/controls/tree_view.h"

#include <commctrl.h>

#include <algorithm>
#include <functional>

namespace ui {

// --- Node -------------------------------------------------------------------

std::vector<std::unique_ptr<TTreeNode>>& TTreeNode::Siblings() const {
  // Top-level nodes have no parent, so their siblings are the tree's root list.
  return parent_ ? parent_->children_ : tree_->items_.roots_;
}

void TTreeNode::SetText(const std::wstring& text) {
  text_ = text;
  tree_->UpdateItem(this);
}

void TTreeNode::SetImageIndex(int index) {
  imageIndex_ = index;
  tree_->UpdateItem(this);
}

void TTreeNode::SetSelectedIndex(int index) {
  selectedIndex_ = index;
  tree_->UpdateItem(this);
}

int TTreeNode::Index() const {
  const auto& s = Siblings();
  // Linear search by pointer over the sibling list, so the cost grows with the number of siblings.
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return -1;
}

TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& s = Siblings();
  const size_t i = static_cast<size_t>(Index()) + 1;
  // Yields nullptr when this node is the last in its sibling list.
  return i < s.size() ? s[i].get() : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
  const int i = Index();
  return i > 0 ? Siblings()[static_cast<size_t>(i - 1)].get() : nullptr;
}

// Walks depth first: the first child if there is one, else the next sibling of this node or of its
// nearest ancestor that has one. Example: roots A (children B, C) and D. From B the walk gives C.
// C has no next sibling, so it climbs to A, whose next sibling D is returned.
TTreeNode* TTreeNode::GetNext() const {
  if (!children_.empty()) return children_.front().get();
  for (const TTreeNode* n = this; n; n = n->parent_)
    if (TTreeNode* s = n->GetNextSibling()) return s;
  return nullptr;
}

int TTreeNode::Level() const {
  // Counts ancestors, so a root is level 0 and its child is level 1.
  int level = 0;
  for (const TTreeNode* n = parent_; n; n = n->parent_) ++level;
  return level;
}

bool TTreeNode::Expanded() const {
  // While the node has an item, the control's state is what counts; expanded_ holds the state only
  // while there is no window, and DestroyWnd copies it in.
  if (id_ && tree_->HandleAllocated())
    return (TreeView_GetItemState(tree_->Handle(), id_, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  return expanded_;
}

void TTreeNode::Expand(bool recurse) {
  // Set even when there is no window, so CreateHandleDone expands the item once it is inserted.
  expanded_ = true;
  if (id_ && tree_->HandleAllocated()) TreeView_Expand(tree_->Handle(), id_, TVE_EXPAND);
  if (recurse)
    for (auto& c : children_) c->Expand(true);
}

void TTreeNode::Collapse() {
  // Children keep their own expanded_ flags; only this item is collapsed.
  expanded_ = false;
  if (id_ && tree_->HandleAllocated()) TreeView_Expand(tree_->Handle(), id_, TVE_COLLAPSE);
}

bool TTreeNode::Selected() const { return tree_->Selected() == this; }

void TTreeNode::MakeVisible() {
  if (id_ && tree_->HandleAllocated()) TreeView_EnsureVisible(tree_->Handle(), id_);
}

void TTreeNode::EditText() {
  if (tree_->ReadOnly()) return;
  HWND h = tree_->Handle();
  // TVM_EDITLABELW takes the item handle in lParam, so a node that has no item yet is not edited.
  if (id_) SendMessageW(h, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(id_));
}

// Goes through the collection so that the selection, the control item and the owning list are all
// updated together.
void TTreeNode::Delete() { tree_->items_.Delete(this); }

// --- Nodes ------------------------------------------------------------------

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::wstring& text, std::intptr_t data) {
  // The new node goes under the same parent as sibling, at the end of that list. A null sibling
  // adds it at the top level.
  return AddChildObject(sibling ? sibling->parent_ : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::wstring& text, std::intptr_t data) {
  auto& list = parent ? parent->children_ : roots_;
  // The node is owned by its list before InsertItem runs; InsertItem creates a control item only
  // if there is a window and the parent already has an item.
  list.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(tree_, parent)));
  TTreeNode* node = list.back().get();
  node->text_ = text;
  node->Data = data;
  tree_->InsertItem(node);
  return node;
}

void TTreeNodes::Delete(TTreeNode* node) {
  // A null node, or a node of another tree, is ignored.
  if (!node || node->tree_ != tree_) return;
  // The selection moves off the node (and its children) before it goes.
  for (TTreeNode* s = tree_->selected_; s; s = s->parent_)
    if (s == node) {
      tree_->selected_ = nullptr;
      break;
    }
  if (node->id_ && tree_->HandleAllocated()) {
    // The handle is saved because ForgetIds clears id_ on this node and on its whole subtree.
    HTREEITEM id = node->id_;
    tree_->ForgetIds(node);
    TreeView_DeleteItem(tree_->Handle(), id);
  }
  auto& list = node->Siblings();
  // Erasing the unique_ptr frees this node and all its children, so node must not be used after
  // this line.
  list.erase(std::find_if(list.begin(), list.end(), [node](const auto& p) { return p.get() == node; }));
  if (tree_->HandleAllocated()) tree_->SelectionChanged(tree_->Selected());
}

void TTreeNodes::Clear() {
  // The selection is dropped without running OnChange.
  tree_->selected_ = nullptr;
  if (tree_->HandleAllocated()) {
    // Ids are cleared first, then every item goes in one call, and then all nodes are freed.
    for (auto& n : roots_) tree_->ForgetIds(n.get());
    TreeView_DeleteAllItems(tree_->Handle());
  }
  roots_.clear();
}

int TTreeNodes::Count() const {
  int n = 0;
  // Walks every node at every level, so each call costs time in proportion to the whole tree.
  for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext()) ++n;
  return n;
}

// --- Tree view --------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner), items_(this) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
}

TCustomTreeView::~TCustomTreeView() {
  // The window goes first: its deletion notices must not meet freed nodes.
  DestroyHandle();
  // The nodes are freed here, after the window is gone, rather than later when items_ is
  // destroyed.
  items_.roots_.clear();
}

void TCustomTreeView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Styles are fixed at creation, which is why the style setters below re-create the window.
  p.SystemClass = WC_TREEVIEWW;
  if (showLines_) p.Style |= TVS_HASLINES;
  if (showButtons_) p.Style |= TVS_HASBUTTONS;
  if (showRoot_) p.Style |= TVS_LINESATROOT;
  // A read-only tree leaves out TVS_EDITLABELS, so the control does not start label edits.
  if (!readOnly_) p.Style |= TVS_EDITLABELS;
  if (!hideSelection_) p.Style |= TVS_SHOWSELALWAYS;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomTreeView::CreateHandleDone() {
  HWND h = Handle();
  TreeView_SetBkColor(h, ColorToRGB(Color()));
  if (images_) TreeView_SetImageList(h, images_->Handle(), TVSIL_NORMAL);
  // The lambda is held in a std::function so that it can call itself. Each parent is inserted
  // before its children, because InsertItem skips a node whose parent has no item. The item is
  // expanded only after its children are in place.
  std::function<void(TTreeNode*)> insert = [&](TTreeNode* n) {
    InsertItem(n);
    for (auto& c : n->children_) insert(c.get());
    if (n->expanded_) TreeView_Expand(h, n->id_, TVE_EXPAND);
  };
  for (auto& n : items_.roots_) insert(n.get());
  // If the control reports this selection, SelectionChanged finds the same node already selected
  // and does not run OnChange.
  if (selected_) TreeView_SelectItem(h, selected_->id_);
}

void TCustomTreeView::DestroyWnd() {
  // Expanded() reads the control only while id_ is set, so the state must be copied into expanded_
  // before ForgetIds clears the ids.
  for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext()) n->expanded_ = n->Expanded();
  for (auto& n : items_.roots_) ForgetIds(n.get());
  TWinControl::DestroyWnd();
}

void TCustomTreeView::ForgetIds(TTreeNode* node) {
  node->id_ = nullptr;
  for (auto& c : node->children_) ForgetIds(c.get());
}

// Without a window the node only waits in the tree; CreateHandleDone inserts it later.
void TCustomTreeView::InsertItem(TTreeNode* node) {
  if (!HandleAllocated()) return;
  if (node->parent_ && !node->parent_->id_) return;
  TVINSERTSTRUCTW ins{};
  ins.hParent = node->parent_ ? node->parent_->id_ : TVI_ROOT;
  // TVI_LAST keeps the control's order the same as the push_back order of the node lists.
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = const_cast<wchar_t*>(node->text_.c_str());
  // This back-link is how notices, custom draw and GetNodeAt find the node.
  ins.item.lParam = reinterpret_cast<LPARAM>(node);
  ins.item.iImage = node->imageIndex_;
  ins.item.iSelectedImage = node->selectedIndex_;
  node->id_ = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

void TCustomTreeView::UpdateItem(TTreeNode* node) {
  // A node without an item keeps its new values, and InsertItem sends them when the item is
  // created.
  if (!node->id_ || !HandleAllocated()) return;
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = node->id_;
  item.pszText = const_cast<wchar_t*>(node->text_.c_str());
  item.iImage = node->imageIndex_;
  item.iSelectedImage = node->selectedIndex_;
  SendMessageW(Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

TTreeNode* TCustomTreeView::Selected() const { return selected_; }

void TCustomTreeView::SetSelected(TTreeNode* node) {
  // A node from another tree is ignored.
  if (node && node->tree_ != this) return;
  if (HandleAllocated()) {
    // The control reports the change, which runs OnChange.
    TreeView_SelectItem(const_cast<TCustomTreeView*>(this)->Handle(), node ? node->id_ : nullptr);
    // A node with no item cannot be selected in the control, so no notice arrives; the node is
    // recorded directly.
    if (node && !node->id_) SelectionChanged(node);
  } else {
    // Without a window there is no control to report the change, so it is recorded here and
    // OnChange runs directly.
    SelectionChanged(node);
  }
}

void TCustomTreeView::SelectionChanged(TTreeNode* node) {
  // Setting the same node again does nothing, so OnChange runs only on a real change.
  if (node == selected_) return;
  selected_ = node;
  if (OnChange) OnChange(this, node);
}

void TCustomTreeView::SetImages(TImageList* images) {
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  // Free notification makes Notification clear this pointer when the image list is destroyed.
  if (images_) images_->FreeNotification(this);
  if (HandleAllocated()) TreeView_SetImageList(Handle(), images_ ? images_->Handle() : nullptr, TVSIL_NORMAL);
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == images_) SetImages(nullptr);
}

void TCustomTreeView::SetReadOnly(bool v) {
  // Each of these style setters re-creates the window; the nodes survive it through DestroyWnd and
  // CreateHandleDone.
  readOnly_ = v;
  RecreateWnd();
}
void TCustomTreeView::SetHideSelection(bool v) {
  hideSelection_ = v;
  RecreateWnd();
}
void TCustomTreeView::SetHighlightSelection(bool v) {
  highlightSelection_ = v;
  // The colours come from custom draw, so a repaint is enough and the window is not re-created.
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}
void TCustomTreeView::SetShowLines(bool v) {
  showLines_ = v;
  RecreateWnd();
}
void TCustomTreeView::SetShowButtons(bool v) {
  showButtons_ = v;
  RecreateWnd();
}
void TCustomTreeView::SetShowRoot(bool v) {
  showRoot_ = v;
  RecreateWnd();
}

bool TCustomTreeView::IsEditing() const {
  return HandleAllocated() && TreeView_GetEditControl(const_cast<TCustomTreeView*>(this)->Handle()) != nullptr;
}

void TCustomTreeView::EndEdit(bool cancel) {
  if (!HandleAllocated()) return;
  // Not every control leaves out the typed text when told to cancel.
  cancelingEdit_ = cancel;
  TreeView_EndEditLabelNow(Handle(), cancel ? TRUE : FALSE);
  cancelingEdit_ = false;
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) {
  TVHITTESTINFO hit{};
  hit.pt = POINT{x, y};
  TreeView_HitTest(Handle(), &hit);
  // Points that miss every part of a row, for example below the last item, give nullptr.
  if (!hit.hItem || !(hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT)))
    return nullptr;
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = hit.hItem;
  SendMessageW(Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The item's lParam is the node pointer stored by InsertItem.
  return reinterpret_cast<TTreeNode*>(item.lParam);
}

THitTests TCustomTreeView::GetHitTestInfoAt(int x, int y) {
  TVHITTESTINFO hit{};
  hit.pt = POINT{x, y};
  TreeView_HitTest(Handle(), &hit);
  const UINT f = hit.flags;
  THitTests out = 0;
  if (f & TVHT_ABOVE) out |= htAbove;
  if (f & TVHT_BELOW) out |= htBelow;
  if (f & TVHT_NOWHERE) out |= htNowhere;
  if (f & TVHT_ONITEMBUTTON) out |= htOnButton;
  // The icon, the label and the state icon each also set htOnItem. Example: a point on a label
  // gives htOnLabel | htOnItem = 128 + 8 = 136.
  if (f & TVHT_ONITEMICON) out |= htOnIcon | htOnItem;
  if (f & TVHT_ONITEMINDENT) out |= htOnIndent;
  if (f & TVHT_ONITEMLABEL) out |= htOnLabel | htOnItem;
  if (f & TVHT_ONITEMRIGHT) out |= htOnRight;
  if (f & TVHT_ONITEMSTATEICON) out |= htOnStateIcon | htOnItem;
  if (f & TVHT_TOLEFT) out |= htToLeft;
  if (f & TVHT_TORIGHT) out |= htToRight;
  return out;
}

void TCustomTreeView::FullExpand() {
  for (auto& n : items_.roots_) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  // GetNext follows the nodes, not the display, so children inside collapsed branches are
  // collapsed as well.
  for (TTreeNode* n = items_.GetFirstNode(); n; n = n->GetNext()) n->Collapse();
}

void TCustomTreeView::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(m.LParam);
    switch (hdr->code) {
      case TVN_SELCHANGEDW: {
        const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(m.LParam);
        // A notice with no new item clears the selection.
        SelectionChanged(nm->itemNew.hItem ? reinterpret_cast<TTreeNode*>(nm->itemNew.lParam) : nullptr);
        return;
      }
      case TVN_ITEMEXPANDEDW: {
        const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(m.LParam);
        auto* node = reinterpret_cast<TTreeNode*>(nm->itemNew.lParam);
        if (!node) return;
        node->expanded_ = nm->action == TVE_EXPAND;
        if (node->expanded_ && OnExpanded) OnExpanded(this, node);
        if (!node->expanded_ && OnCollapsed) OnCollapsed(this, node);
        return;
      }
      case TVN_BEGINLABELEDITW: {
        const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(m.LParam);
        // A read-only tree refuses the edit without asking OnEditing. A result of TRUE tells the
        // control not to start the edit.
        bool allow = !readOnly_;
        if (allow && OnEditing) OnEditing(this, reinterpret_cast<TTreeNode*>(nm->item.lParam), allow);
        m.Result = allow ? FALSE : TRUE;
        return;
      }
      case TVN_ENDLABELEDITW: {
        const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(m.LParam);
        auto* node = reinterpret_cast<TTreeNode*>(nm->item.lParam);
        // FALSE tells the control not to store the label itself, so only the SetText below writes
        // it.
        m.Result = FALSE;
        if (!nm->item.pszText || !node || cancelingEdit_) return;  // cancelled
        std::wstring text = nm->item.pszText;
        if (OnEdited) OnEdited(this, node, text);
        // We set the text ourselves, so the handler's change is what shows.
        node->SetText(text);
        return;
      }
      case NM_CUSTOMDRAW: {
        // With the option off, the notice falls through to the default handling.
        if (!highlightSelection_) break;
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(m.LParam);
        m.Result = CDRF_DODEFAULT;
        // At pre-paint the control is asked for a notice per item. For each item, the selected
        // node is recoloured only while another window has the focus.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
          m.Result = CDRF_NOTIFYITEMDRAW;
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && selected_ &&
                   reinterpret_cast<TTreeNode*>(cd->nmcd.lItemlParam) == selected_ && GetFocus() != Handle()) {
          cd->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
          cd->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
        }
        return;
      }
      case NM_CLICK:
      case NM_RCLICK: {
        // The control keeps the button-up to itself (it tracks the press
        // for dragging) and reports the click instead: the release reaches
        // OnMouseUp at the pointer, a left click OnClick. A left click is
        // delivered once the control has finished with the press, so the
        // clicked node is selected by then. Returning 0 lets the control go
        // on to WM_CONTEXTMENU after a right click.
        const DWORD at = GetMessagePos();
        // The message position is in screen coordinates; the casts to short keep negative values,
        // which occur on monitors left of or above the primary one.
        const POINT p = ScreenToClient(POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
        if (hdr->code == NM_RCLICK) {
          MouseUp(TMouseButton::mbRight, KeyboardShiftState(), p.x, p.y);
        } else if (inLeftPress_) {
          pendingClick_ = true;
          pendingClickAt_ = p;
        } else {
          MouseUp(TMouseButton::mbLeft, KeyboardShiftState(), p.x, p.y);
          Click();
        }
        m.Result = 0;
        return;
      }
      default:
        break;
    }
  }
  if (m.Msg == WM_LBUTTONDOWN) {
    // These flags bracket the control's own handling of the press, during which NM_CLICK may
    // arrive.
    inLeftPress_ = true;
    pendingClick_ = false;
    TWinControl::WndProc(m);  // the control's own handling reports NM_CLICK
    inLeftPress_ = false;
    if (pendingClick_) {
      pendingClick_ = false;
      MouseUp(TMouseButton::mbLeft, KeyboardShiftState(), pendingClickAt_.x, pendingClickAt_.y);
      Click();
    }
    return;
  }
  if (m.Msg == WM_GETDLGCODE && IsEditing()) {
    // Return and Escape end the in-place edit instead of pressing buttons.
    m.Result = DLGC_WANTALLKEYS;
    return;
  }
  TWinControl::WndProc(m);
}

void TCustomTreeView::DefineProperties(TPropertyList& list) const {
  TWinControl::DefineProperties(list);
  list.Boolean("ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly);
  list.Boolean("HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection);
  list.Boolean("ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines);
  list.Boolean("ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons);
  list.Boolean("ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot);
  // The image list is written as a reference to another component, not as a value.
  list.Object<TCustomTreeView>("Images", [](const TCustomTreeView& t) {
    return TObjectRef{static_cast<TComponent*>(t.Images()), nullptr};
  });
}

}  // namespace ui
