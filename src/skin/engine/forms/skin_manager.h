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

  // The manager of this program when it is a TSkinManage (nullptr else).
  static TSkinManage* Instance();

 private:
  static LRESULT CALLBACK CBTHookProc(int code, WPARAM wParam, LPARAM lParam);
  void UnskinOne(std::size_t index);

  std::unique_ptr<ui::TTimer> timer_;
  HHOOK hook_ = nullptr;
  std::vector<std::unique_ptr<TSkinForm>> forms_;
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
