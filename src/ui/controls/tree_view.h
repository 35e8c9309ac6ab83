// A tree of nodes with text, images and a value of the caller's each, shown in
// the system tree control. The nodes live here, so they survive the window
// being re-created; labels can be edited in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/image_list.h"
#include "ui/win_control.h"

namespace ui {

class TCustomTreeView;

class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  const std::wstring& Text() const { return text_; }
  void SetText(const std::wstring& text);
  std::intptr_t Data = 0;
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);

  TCustomTreeView* TreeView() const { return tree_; }
  TTreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TTreeNode* Item(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
  bool HasChildren() const { return !children_.empty(); }
  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in display order over the whole tree (depth first).
  TTreeNode* GetNext() const;
  int Index() const;
  int Level() const;

  bool Expanded() const;
  void Expand(bool recurse = false);
  void Collapse();
  bool Selected() const;
  void MakeVisible();
  // Starts editing the label in place (the tree must not be read-only).
  void EditText();
  // Deletes this node with its children.
  void Delete();
  HTREEITEM ItemId() const { return id_; }

 private:
  friend class TCustomTreeView;
  friend class TTreeNodes;
  TTreeNode(TCustomTreeView* tree, TTreeNode* parent) : tree_(tree), parent_(parent) {}
  std::vector<std::unique_ptr<TTreeNode>>& Siblings() const;
  TCustomTreeView* tree_;
  TTreeNode* parent_;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  std::wstring text_;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  bool expanded_ = false;
  HTREEITEM id_ = nullptr;
};

// The nodes of a tree view.
class TTreeNodes {
 public:
  explicit TTreeNodes(TCustomTreeView* tree) : tree_(tree) {}
  // A node after the last sibling of `sibling` (nullptr: at the top level).
  TTreeNode* Add(TTreeNode* sibling, const std::wstring& text) { return AddObject(sibling, text, 0); }
  TTreeNode* AddObject(TTreeNode* sibling, const std::wstring& text, std::intptr_t data);
  // A node after the last child of `parent` (nullptr: at the top level).
  TTreeNode* AddChild(TTreeNode* parent, const std::wstring& text) { return AddChildObject(parent, text, 0); }
  TTreeNode* AddChildObject(TTreeNode* parent, const std::wstring& text, std::intptr_t data);
  void Delete(TTreeNode* node);
  void Clear();
  // All nodes, at every level.
  int Count() const;
  TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
  int TopCount() const { return static_cast<int>(roots_.size()); }
  TTreeNode* Top(int index) const { return roots_.at(static_cast<size_t>(index)).get(); }

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TCustomTreeView* tree_;
  std::vector<std::unique_ptr<TTreeNode>> roots_;
};

// Where a point lies relative to the tree's items.
enum THitTest : unsigned {
  htAbove = 1,
  htBelow = 2,
  htNowhere = 4,
  htOnItem = 8,
  htOnButton = 16,
  htOnIcon = 32,
  htOnIndent = 64,
  htOnLabel = 128,
  htOnRight = 256,
  htOnStateIcon = 512,
  htToLeft = 1024,
  htToRight = 2048,
};
using THitTests = unsigned;

using TTVChangedEvent = std::function<void(TComponent* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TComponent* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TComponent* Sender, TTreeNode* Node, std::wstring& S)>;
using TTVExpandedEvent = std::function<void(TComponent* Sender, TTreeNode* Node)>;

class TCustomTreeView : public TWinControl {
  SMS_CLASS(TCustomTreeView, TWinControl)
 public:
  explicit TCustomTreeView(TComponent* owner);
  ~TCustomTreeView() override;

  TTreeNodes& Items() { return items_; }
  const TTreeNodes& Items() const { return items_; }
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  // Whether the selected node keeps the highlight colours while another
  // control has the focus (the control itself then shows only a faint mark).
  bool HighlightSelection() const { return highlightSelection_; }
  void SetHighlightSelection(bool v);
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool v);
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool v);
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool v);
  bool IsEditing() const;
  // Ends an in-place edit, keeping (or with cancel, dropping) the typed text.
  void EndEdit(bool cancel);

  TTreeNode* GetNodeAt(int x, int y);
  THitTests GetHitTestInfoAt(int x, int y);
  void FullExpand();
  void FullCollapse();

  TTVChangedEvent OnChange;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVExpandedEvent OnExpanded;
  TTVExpandedEvent OnCollapsed;
  void DefineProperties(TPropertyList& list) const override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  void InsertItem(TTreeNode* node);
  void UpdateItem(TTreeNode* node);
  void ForgetIds(TTreeNode* node);
  void SelectionChanged(TTreeNode* node);
  TTreeNodes items_;
  TTreeNode* selected_ = nullptr;
  TImageList* images_ = nullptr;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  bool highlightSelection_ = false;
  bool showLines_ = true;
  bool showButtons_ = true;
  bool showRoot_ = true;
  bool cancelingEdit_ = false;
  // A left press in the control's hands, and the click it reported.
  bool inLeftPress_ = false;
  bool pendingClick_ = false;
  POINT pendingClickAt_{};
};

class TTreeView : public TCustomTreeView {
  SMS_CLASS(TTreeView, TCustomTreeView)
 public:
  using TCustomTreeView::TCustomTreeView;
};

}  // namespace ui
