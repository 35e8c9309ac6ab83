// Actions: one command (caption, enabled, visible, hint, checked, the
// handler) shared by the tool button and menu item bound to it. OnUpdate runs
// when the message loop is idle.
#pragma once

#include <string>
#include <vector>

#include "ui/component_names.h"
#include "ui/types.h"

namespace ui {

class TControl;
class TMenuItem;
class TActionList;
class TImageList;

class TBasicAction : public TComponent {
  SMS_CLASS(TBasicAction, TComponent)
 public:
  explicit TBasicAction(TComponent* owner);
  ~TBasicAction() override;

  // Runs OnExecute; false when there is none.
  virtual bool Execute();
  // Runs OnUpdate; false when there is none.
  virtual bool Update();
  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

  void RegisterClient(TControl* client);
  void UnregisterClient(TControl* client);
  void RegisterMenuItem(TMenuItem* item);
  void UnregisterMenuItem(TMenuItem* item);

 protected:
  void Change();

 private:
  std::vector<TControl*> clients_;
  std::vector<TMenuItem*> items_;
};

class TAction : public TBasicAction, public IPublished {
  SMS_CLASS(TAction, TBasicAction)
 public:
  explicit TAction(TComponent* owner);
  ~TAction() override;

  TActionList* ActionList() const { return list_; }
  void SetActionList(TActionList* list);

  std::wstring Caption() const { return caption_; }
  void SetCaption(const std::wstring& v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  std::wstring Hint() const { return hint_; }
  void SetHint(const std::wstring& v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  WORD ShortCut = 0;

  // Disabled actions do not run.
  bool Execute() override;
  void DefineProperties(TPropertyList& list) const override;

 private:
  TActionList* list_ = nullptr;
  std::wstring caption_;
  std::wstring hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int imageIndex_ = -1;
};

class TActionList : public TComponent {
  SMS_CLASS(TActionList, TComponent)
 public:
  explicit TActionList(TComponent* owner);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TAction* Actions(int index) const { return actions_.at(static_cast<size_t>(index)); }
  TImageList* Images = nullptr;
  // Runs OnUpdate of every action of every live list (idle time).
  static void UpdateAll();

 private:
  friend class TAction;
  std::vector<TAction*> actions_;
};

}  // namespace ui
