// TSkinPopMenu: the skin of one pop-up menu window (class "#32768": a
// context menu, a drop-down of a skinned menu bar or a system menu). It
// replaces the window's procedure while the window lives, paints the
// window's background and three-pixel border from the skin's
// MenuBackground element and erases by the skin's options. The items are
// drawn by the owner-drawn menu item painters, which take the background
// picture built here through the manager's FindPopupBitmap.
#pragma once

#include <windows.h>

#include "skin/gdi/gdi_handles.h"

namespace skin {

class TSkinData;
class TSkinManage;

class TSkinPopMenu {
 public:
  explicit TSkinPopMenu(TSkinManage* manager);
  ~TSkinPopMenu();
  TSkinPopMenu(const TSkinPopMenu&) = delete;
  TSkinPopMenu& operator=(const TSkinPopMenu&) = delete;

  // Takes over the window's procedure; the repaint flag is cleared.
  void Subclass(HWND window, TSkinData* skinData, HMENU menu);
  // Gives the window its procedure back (nothing when not attached).
  void Unsubclass();

  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

  HWND Window() const { return window_; }
  bool Attached() const { return attached_; }
  HMENU Menu() const { return menu_; }
  void SetMenu(HMENU menu) { menu_ = menu; }
  // The last background picture built for the window (null before one).
  HBITMAP WorkBitmap() const { return workBitmap_.get(); }
  bool Repaint() const { return repaint_; }
  void SetRepaint(bool on) { repaint_ = on; }
  int HotIndex() const { return hotIndex_; }

 private:
  LRESULT Saved(UINT msg, WPARAM wParam, LPARAM lParam);
  // Builds the background picture at the window's size; false when the
  // skin has none (the system's own frame and print stay then).
  bool BuildBackground();
  void PaintFrame(WPARAM region);
  LRESULT PrintWithBackground(WPARAM dc, LPARAM flags);

  TSkinManage* manager_;
  WNDPROC savedProc_ = nullptr;
  bool attached_ = false;
  bool unicode_ = true;
  unsigned char scratch_ = 0;
  HWND window_ = nullptr;
  TSkinData* skinData_ = nullptr;
  int hotIndex_ = -1;
  TOwnedBitmap workBitmap_;
  HMENU menu_ = nullptr;
  bool ownsObject_ = false;
  HGDIOBJ ownedObject_ = nullptr;
  bool repaint_ = false;
};

}  // namespace skin
