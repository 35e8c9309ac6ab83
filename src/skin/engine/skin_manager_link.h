// What the skin data component asks of the skin manager, as a narrow
// interface: the manager (which hooks the windows) implements it; tests use a
// double. There is one manager per program, made on first need by the
// factory the manager's code registers.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

namespace ui {
class TForm;
class TCustomForm;
}  // namespace ui

namespace skin {

class TSkinData;

class ISkinManager {
 public:
  virtual ~ISkinManager() = default;

  virtual void AddSkinData(TSkinData* skinData) = 0;
  // Forgets the component: it is no longer registered, no longer the current
  // or the main skin data, and an action pending for it is cancelled.
  virtual void RemoveSkinData(TSkinData* skinData) = 0;
  // Installs the window-creation hook; a second call changes nothing.
  virtual void InstallHook() = 0;
  // Runs `action` (1 skin all, 2 unskin all, 3 re-apply a changed skin) for
  // the current skin data `intervalMs` later.
  virtual void PostAction(int action, int intervalMs) = 0;
  virtual void SetCurrentSkinData(TSkinData* skinData) = 0;
  virtual void SetSkinningOn(bool on) = 0;
  virtual int StartCounter() const = 0;
  virtual void SetStartCounter(int value) = 0;
  virtual bool AddForm(HWND window) = 0;
  // Every form skin of the current skin data frees its skin objects.
  virtual void UpdateSkinObjects() = 0;
  // Gives an embedded child form the skin of its host form's window; nothing
  // when the host is not skinned.
  virtual void AddNestedForm(ui::TCustomForm* host, ui::TCustomForm* child) = 0;
};

using TSkinManagerFactory = std::function<std::unique_ptr<ISkinManager>()>;

// The program's manager, or nullptr while there is none.
ISkinManager* SkinManager();
// The manager, made by the registered factory when there is none yet;
// nullptr when no factory is registered.
ISkinManager* EnsureSkinManager();
void SetSkinManagerFactory(TSkinManagerFactory factory);
// Frees the manager (the program's end, and tests).
void FreeSkinManager();

}  // namespace skin
