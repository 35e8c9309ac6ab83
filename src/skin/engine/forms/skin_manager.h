// TSkinManage: the program's one skin manager. It watches the GUI thread's
// windows through a thread-local CBT hook, attaches a form skin to each
// window it admits, keeps the registered skin data components and runs the
// engine's deferred work (skin all, unskin all, re-apply a changed skin)
// through a one-shot action timer.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/engine/skin_manager_link.h"

namespace ui {
class TTimer;
class TWinControl;
}  // namespace ui

namespace skin {

class TSkinForm;
class TSkinPopMenu;

class TSkinManage final : public ISkinManager {
 public:
  TSkinManage();
  ~TSkinManage() override;

  // ISkinManager.
  void AddSkinData(TSkinData* skinData) override;
  void RemoveSkinData(TSkinData* skinData) override;
  void InstallHook() override;
  void PostAction(int action, int intervalMs) override;
  void SetCurrentSkinData(TSkinData* skinData) override { currentSkinData_ = skinData; }
  void SetSkinningOn(bool on) override { skinningOn_ = on; }
  int StartCounter() const override { return startCounter_; }
  void SetStartCounter(int value) override { startCounter_ = value; }
  bool AddForm(HWND window) override;
  void UpdateSkinObjects() override;
  void AddNestedForm(ui::TCustomForm* host, ui::TCustomForm* child) override;

  void AddVCLForm(ui::TCustomForm* form);
  TSkinForm* FindForm(HWND window) const;
  // Called by a form skin's destructor.
  void RemoveForm(const TSkinForm* formSkin);
  TSkinData* FindSkinData(HWND window) const;
  bool CanSkinForm(HWND window, const std::wstring& className) const;
  // The framework control of a window; never makes a window handle.
  static ui::TWinControl* FindVCLForm(HWND window);
  void DropStaleForms();
  void ReleaseForms();
  void DoTimer();

  bool SkinningOn() const { return skinningOn_; }
  bool HookInstalled() const { return hook_ != nullptr; }
  int PendingAction() const { return pendingAction_; }
  bool ActionTimerRunning() const;
  bool StartupHide() const { return startupHide_; }
  void ClearStartupHide() { startupHide_ = false; }
  void SetMenuKind(int kind) { menuKind_ = kind; }
  int MenuKind() const { return menuKind_; }
  TSkinData* MainSkinData() const { return mainSkinData_; }
  std::size_t FormCount() const { return forms_.size(); }

  // The pop-up menu windows (class "#32768") skinned now. The menu kind says
  // what the next one belongs to: 0 a context menu, 1 a drop-down of a
  // skinned menu bar, 2 a system menu; it goes back to 0 with the last one.
  bool AddPopupMenu(HWND window);
  bool RemovePopupMenu(HWND window);
  bool IsPopupListed(HWND window) const;
  void InvalidatePopups();
  // The newest skin without a menu handle gets `menu`.
  void SetPopupMenuHandle(HMENU menu);
  // The background picture of the pop-up showing `menu` (null for none).
  HBITMAP FindPopupBitmap(HMENU menu) const;
  TSkinPopMenu* FindPopup(HWND window) const;
  std::size_t PopupCount() const { return popups_.size(); }
  void SetMenuBarTracking(bool on) { menuBarTracking_ = on; }
  bool MenuBarTracking() const { return menuBarTracking_; }

  // The manager of this program when it is a TSkinManage (nullptr else).
  static TSkinManage* Instance();

 private:
  static LRESULT CALLBACK CBTHookProc(int code, WPARAM wParam, LPARAM lParam);
  void UnskinOne(std::size_t index);

  std::unique_ptr<ui::TTimer> timer_;
  HHOOK hook_ = nullptr;
  std::vector<std::unique_ptr<TSkinForm>> forms_;
  std::vector<std::unique_ptr<TSkinPopMenu>> popups_;
  bool menuBarTracking_ = false;
  std::vector<TSkinData*> skinData_;
  bool skinningOn_ = false;
  bool bulkAdd_ = false;
  int startCounter_ = 0;
  int menuKind_ = 0;
  bool startupHide_ = false;
  int pendingAction_ = 0;
  TSkinData* currentSkinData_ = nullptr;
  TSkinData* mainSkinData_ = nullptr;
};

// Registers TSkinManage as the program's skin manager (the factory the skin
// data component calls on first need).
void RegisterSkinManager();

}  // namespace skin
